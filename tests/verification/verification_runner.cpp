/*
 * Turns verification cases into interpreter runs and judges what comes back. A case without a
 * section goes through runModel, which has the CLI write a script, appends one numbered print line
 * per wanted quantity and runs the script; probeValue then finds each number again in the captured
 * output. A case with a section goes through runMomentCurvature, which reads the curve from a CSV
 * file, and curveQuantity takes the wanted figure from it. Both paths end in judge, which fills
 * the VerificationResult. runVerification groups the cases so that those with the same run key
 * share one run, and returns the results in the order of the cases.
 */
#include "verification.h"

#include "model/number_format.h"
#include "model/text_file.h"
#include "run/opensees_output.h"
#include "support/test_support.h"
#include "tcl/script_language.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>

namespace kavrin::test {

namespace {

// Written by runModel and searched for by probeValue, so both must use this same text. The closing
// space separates it from the probe's number.
constexpr std::string_view kProbe = "kavrin-probe ";

// Keeps blank lines and a last line without a newline; text that ends in a newline gives no extra
// empty line. The carriage return is dropped so that whole-line comparisons, such as the marker
// search in runModel, also match CRLF text.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A Python spelling given with the case wins; otherwise the quantity that a Tcl run evaluates as
// it stands is converted to a Python call.
std::string pythonQuantity(const VerificationCase& c) {
    if (!c.python.empty()) return c.python;
    std::string spelled;
    appendCommandLine(spelled, ScriptLanguage::Python, c.quantity);
    return spelled;
}

// An early return leaves the reason in output and started untouched, which is how judge tells a
// run that never reached the interpreter from one that printed no value.
OpenSeesRun runModel(const Interpreter& interpreter, const std::string& folder,
                     const std::string& model, const std::vector<std::string>& options,
                     const std::vector<std::string>& probes, const std::vector<std::string>& extra) {
    OpenSeesRun run;
    run.folder = folder;
    std::filesystem::create_directories(folder);
    const std::string name = interpreter.python ? "script.py" : "script.tcl";
    const std::string script = folder + "/" + name;
    std::vector<std::string> args = {"generate", fixturePath("opensees/" + model), "-o", script};
    args.insert(args.end(), options.begin(), options.end());
    const ProcessResult generated = runCli(args);
    if (generated.status != 0) {
        run.output = "kavrin-cli generate failed: " + generated.err;
        return run;
    }
    // The records the dynamic analyses read live beside the script.
    for (const char* record : {"tower/GMX.txt", "opensees/DM1X.txt"})
        std::filesystem::copy_file(fixturePath(record),
                                   folder + "/" + std::filesystem::path(record).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);

    std::vector<std::string> lines = splitLines(readBytes(script));
    if (!extra.empty()) {
        // The extra lines go directly after the script's own "recorder" message, or at the end
        // when no line equals it exactly. They are inserted before the probes are appended, so the
        // probes stay last and see the finished analysis.
        auto at = std::find(lines.begin(), lines.end(),
                            interpreter.python ? "print('recorder')" : "puts \"recorder\"");
        lines.insert(at == lines.end() ? at : at + 1, extra.begin(), extra.end());
    }
    // Lets the Python probe expressions call math functions.
    if (interpreter.python && !probes.empty()) lines.push_back("import math");
    // Both languages print the same form, for example "kavrin-probe 0 12.5": Python's print puts
    // the space between its two arguments, the Tcl string holds it itself.
    for (size_t k = 0; k < probes.size(); ++k)
        lines.push_back(interpreter.python
                            ? "print('" + std::string(kProbe) + std::to_string(k) + "', " +
                                  probes[k] + ")"
                            : "puts \"" + std::string(kProbe) + std::to_string(k) + " [eval {" +
                                  probes[k] + "}]\"");
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    writeFileBytes(script, text);
    // Checked after the probes and extra lines are in the file, so a mistake in those is reported
    // here too, before the interpreter is called.
    if (interpreter.python)
        if (std::string problem = pythonCompileProblem(script); !problem.empty()) {
            run.output = problem;
            return run;
        }

    // The script is passed by its bare name because the process runs in the folder, where the
    // record files were copied as well. Python's -u turns off output buffering, so lines printed
    // before a crash are not lost.
    const ProcessResult result =
        interpreter.python ? runProcessIn(folder, interpreter.program, {"-u", name})
                           : runProcessIn(folder, interpreter.program, {name});
    run.started = true;
    run.status = result.status;
    run.output = result.out + result.err;
    for (const std::string& line : splitLines(run.output))
        if (isProblemLine(line)) run.problems.push_back(line);
    return run;
}

// Returns the first number printed for probe k, or nothing when no such line starts with a number.
// The space that ends the prefix keeps probe 1 from matching the line of probe 10.
std::optional<double> probeValue(const OpenSeesRun& run, int k) {
    const std::string prefix = std::string(kProbe) + std::to_string(k) + " ";
    for (const std::string& line : splitLines(run.output)) {
        if (!line.starts_with(prefix)) continue;
        std::string value = line.substr(prefix.size());
        while (!value.empty() && value.front() == ' ')
            value.erase(value.begin());
        char* end = nullptr;
        const double parsed = std::strtod(value.c_str(), &end);
        // strtod leaves end at the start when it reads no digits, as for an error text; the search
        // then goes on to later lines.
        if (end != value.c_str()) return parsed;
    }
    return std::nullopt;
}

// Runs the CLI's moment-curvature command and reads its CSV file and its "first yield" line. When
// the command fails, only output is filled, and curveQuantity then gives no value.
MomentCurvatureRun runMomentCurvature(const Interpreter& interpreter, const std::string& folder,
                                      const std::string& model, const std::string& section,
                                      const std::vector<std::string>& options) {
    MomentCurvatureRun run;
    std::filesystem::create_directories(folder);
    const std::string csv = folder + "/moment_curvature.csv";
    std::vector<std::string> args = {"moment-curvature", fixturePath("opensees/" + model),
                                     section, "-o", csv, "--folder", folder + "/run"};
    if (interpreter.python)
        args.insert(args.end(), {"--language", "python", "--python", interpreter.program});
    else
        args.insert(args.end(), {"--opensees", interpreter.program});
    args.insert(args.end(), options.begin(), options.end());
    const ProcessResult result = runCli(args);
    run.output = result.out + result.err;
    if (result.status != 0) return run;
    // Anything the command says on stderr tells of a problem of the run.
    for (const std::string& line : splitLines(result.err))
        if (line.find("warning:") != std::string::npos) run.problems.push_back(line);
    for (const std::string& line : splitLines(readBytes(csv))) {
        if (line.starts_with("curvature")) continue;
        std::istringstream in(line);
        std::string curvature, moment;
        std::getline(in, curvature, ',');
        std::getline(in, moment, ',');
        run.curvature.push_back(std::strtod(curvature.c_str(), nullptr));
        run.moment.push_back(std::strtod(moment.c_str(), nullptr));
    }
    const std::string yield = "first yield: ";
    for (const std::string& line : splitLines(result.out)) {
        if (!line.starts_with(yield)) continue;
        // The last "moment " on the line is taken, and 7 is the length of that word with its
        // space, so parsing starts at the number.
        const size_t at = line.rfind("moment ");
        if (at != std::string::npos) run.yieldMoment = std::strtod(line.c_str() + at + 7, nullptr);
    }
    // True only with at least one point, which is what lets curveQuantity call moment.back().
    run.ran = !run.moment.empty();
    if (interpreter.python)
        if (std::string problem = pythonCompileProblem(folder + "/run/model.py"); !problem.empty())
            run.problems.push_back(problem);
    return run;
}

namespace {

std::optional<double> curveQuantity(const MomentCurvatureRun& run, const std::string& quantity) {
    if (!run.ran) return std::nullopt;
    double peak = 0;
    // The peak is the moment of largest size with its sign kept: 3, -5, 4 gives -5, and
    // "last/peak" is then 4 / -5 = -0.8.
    for (double m : run.moment)
        peak = std::abs(m) > std::abs(peak) ? m : peak;
    if (quantity == "peak") return peak;
    if (quantity == "yield") return run.yieldMoment;
    if (quantity == "last/peak") return peak == 0 ? std::nullopt : std::optional(run.moment.back() / peak);
    return std::nullopt;
}

// A reported problem fails the case even when its value is within tolerance, but the value is
// still stored so that it can be shown. Without a value the problem line, if there is one, takes
// precedence over the whole output as the message.
void judge(const VerificationCase& c, std::optional<double> value, const std::string& problem,
           const std::string& output, bool started, VerificationResult& r) {
    if (!problem.empty()) r.failure = "OpenSees reported: " + problem;
    if (!value) {
        if (r.failure.empty())
            r.failure = started ? "no value; OpenSees printed:\n" + output : output;
        return;
    }
    r.ran = true;
    r.value = *value;
    const double scale = std::abs(c.expected);
    // With an upper bound, every value between the two bounds has difference 0, and one outside is
    // measured from the nearer bound but still relative to expected: bounds 10 and 12 with value
    // 12.6 give 0.6 / 10 = 0.06.
    if (c.upper) {
        const double low = std::min(c.expected, *c.upper), high = std::max(c.expected, *c.upper);
        r.difference = r.value < low    ? (r.value - low) / scale
                       : r.value > high ? (r.value - high) / scale
                                        : 0;
    } else {
        r.difference = (r.value - c.expected) / scale;
    }
    r.passed = r.failure.empty() && std::abs(r.difference) <= c.tolerance;
}

}  // namespace

std::vector<VerificationResult> runVerification(const std::vector<VerificationCase>& cases,
                                                const Interpreter& interpreter,
                                                const std::string& work) {
    // Cases of one model with the same options and extra lines (or of one section) share a run.
    using RunKey = std::tuple<std::string, std::string, std::vector<std::string>,
                              std::vector<std::string>>;
    // Holds indices into cases rather than copies, so each result can be written to the place of
    // its case although the map visits the runs in key order.
    std::map<RunKey, std::vector<size_t>> runs;
    for (size_t k = 0; k < cases.size(); ++k)
        runs[{cases[k].model, cases[k].section, cases[k].options,
              interpreter.python ? cases[k].pythonExtra : cases[k].extra}]
            .push_back(k);

    std::vector<VerificationResult> results(cases.size());
    int number = 0;
    for (const auto& [key, members] : runs) {
        const auto& [model, section, options, extra] = key;
        const std::string folder = work + "/run" + std::to_string(++number);
        if (!section.empty()) {
            const MomentCurvatureRun run =
                runMomentCurvature(interpreter, folder, model, section, options);
            for (size_t k : members)
                judge(cases[k], curveQuantity(run, cases[k].quantity),
                      run.problems.empty() ? "" : run.problems.front(), run.output, true,
                      results[k]);
            continue;
        }
        std::vector<std::string> probes;
        for (size_t k : members)
            probes.push_back(interpreter.python ? pythonQuantity(cases[k]) : cases[k].quantity);
        const OpenSeesRun run = runModel(interpreter, folder, model, options, probes, extra);
        // The probes were added in the order of members, so position p is also the probe's number
        // in the output.
        for (size_t p = 0; p < members.size(); ++p)
            judge(cases[members[p]], probeValue(run, int(p)),
                  run.problems.empty() ? "" : run.problems.front(), run.output, run.started,
                  results[members[p]]);
    }
    return results;
}

}  // namespace kavrin::test
