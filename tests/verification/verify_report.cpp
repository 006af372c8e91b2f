// kavrin-verify REPORT.md: runs the verification suite in real OpenSees ($KAVRIN_OPENSEES, else
// OpenSees on the PATH), and its Python scripts in OpenSeesPy ($KAVRIN_OPENSEESPY, when given),
// and writes the report: each case, its closed form, the expected value, OpenSees's and
// OpenSeesPy's values and their differences. Exit status 1 when a case fails or OpenSees is
// missing.
#include "verification.h"

#include "model/number_format.h"
#include "model/text_file.h"
#include "support/test_support.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>

using namespace kavrin;
using namespace kavrin::test;

namespace {

std::string number(double value) {
    return formatPattern("%G", {value});
}

// Small values switch to exponent form because four decimals would hide them: a fraction of 1e-9
// is 1e-7 percent, while 0.001 is 0.1 percent and stays in fixed form.
std::string percent(double fraction) {
    if (fraction == 0) return "0";
    const double p = fraction * 100;
    return std::abs(p) < 1e-4 ? formatE(p, 2) + " %" : formatF(p, 4) + " %";
}

// Searches stdout and stderr together, so it does not matter which of them carries the version.
// The text runs from "Version " to the end of that line, and "unknown" stands in when it is not
// found, so the report can still be written.
std::string openSeesVersion(const std::string& program) {
    TempDir dir;
    const ProcessResult result = runProcessIn(dir.path().string(), program, {"-version"});
    const std::string text = result.out + result.err;
    const size_t at = text.find("Version ");
    if (at == std::string::npos) return "unknown";
    std::string version = text.substr(at, text.find('\n', at) - at);
    // A build without its source's revision prints "Version 3.8.0 64-Bit ()".
    if (version.ends_with(" ()")) version.resize(version.size() - 3);
    return version;
}

// Only the first line of stdout is used. A failed import of openseespy ends Python with a nonzero
// status, which gives "unknown".
std::string openSeesPyVersion(const std::string& python) {
    const ProcessResult result = runProcess(
        python, {"-c", "import sys, openseespy.opensees as ops; print(ops.version(), "
                       "'(Python %d.%d)' % sys.version_info[:2])"});
    const std::string text = result.out.substr(0, result.out.find('\n'));
    return result.status == 0 && !text.empty() ? text : "unknown";
}

// The value and difference columns of one run of a case.
std::string resultColumns(const VerificationResult& r) {
    // Depends on whether a value was read, not on whether the case passed, so a failed case still
    // shows its number and difference. A dash marks a case without a value.
    return (r.ran ? number(r.value) : "-") + " | " + (r.ran ? percent(r.difference) : "-");
}

// The node file's steps and the problem lines of the run of one analysis type.
struct TypeRun {
    // Stays 0 when node0.out cannot be read.
    int steps = 0;
    size_t problems = 0;
    bool passed = false;
};

// Declared ahead because runAnalysisType uses it before its definition.
size_t splitLinesOf(const std::string& text);

// Runs frame3d.s2k with the settings of one analysis type, without probes: the verdict rests on
// the recorded steps, the problem lines and the exit status, not on a computed quantity.
TypeRun runAnalysisType(const Interpreter& interpreter, const AnalysisTypeRun& r,
                        const std::string& folder) {
    std::vector<std::string> options;
    for (const std::string& setting : r.settings)
        options.insert(options.end(), {"--set", setting});
    const OpenSeesRun run = runModel(interpreter, folder, "frame3d.s2k", options, {});
    TypeRun typeRun;
    // An analysis that fails early may leave no node file. The exception is swallowed so that the
    // type is reported as failed with 0 steps and the remaining types still run.
    try {
        typeRun.steps = int(splitLinesOf(readBytes(folder + "/node0.out")));
    } catch (const std::exception&) {
    }
    typeRun.problems = run.problems.size();
    // All three are needed: an analysis can stop early and still exit with status 0, and one that
    // reaches its last step may have printed a problem on the way.
    typeRun.passed = typeRun.steps == r.steps && run.problems.empty() && run.status == 0;
    return typeRun;
}

// Counts newline characters, so a last line that was cut off before its newline is not taken as a
// step: "1 2\n3" counts as 1.
size_t splitLinesOf(const std::string& text) {
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace

// Status 2 is kept for wrong usage. Without OpenSees nothing is run or written, whereas missing
// OpenSeesPy only prints a message and leaves its columns as dashes.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kavrin-verify REPORT.md\n";
        return 2;
    }
    const std::string opensees = openSeesProgram();
    if (opensees.empty()) {
        std::cerr << "kavrin-verify: " << openSeesMissing() << "\n";
        return 1;
    }
    const std::string python = openSeesPyProgram();
    if (python.empty()) std::cerr << "kavrin-verify: " << openSeesPyMissing() << "\n";
    const std::vector<VerificationCase>& cases = verificationCases();
    TempDir work;
    // The Tcl and Python runs get separate work folders because runVerification numbers its
    // folders from run1 in each call, and the second call would otherwise write into the first
    // one's.
    const std::vector<VerificationResult> results =
        runVerification(cases, {opensees}, work.file("tcl"));
    // Sized to the cases even when Python is not run, since the loop below indexes it for every
    // case.
    std::vector<VerificationResult> pythonResults(cases.size());
    if (!python.empty()) pythonResults = runVerification(cases, {python, true}, work.file("py"));

    // Counts table rows, from the closed-form cases and the analysis types alike; a row that fails
    // in both interpreters counts once.
    int failed = 0;
    std::string body;
    std::string group;
    for (size_t k = 0; k < cases.size(); ++k) {
        const VerificationCase& c = cases[k];
        const VerificationResult& r = results[k];
        const VerificationResult& p = pythonResults[k];
        // A new heading and table start whenever the group differs from that of the case before,
        // so the cases of a group must stand next to each other in the list or its heading appears
        // twice.
        if (c.group != group) {
            group = c.group;
            body += "\n## " + group + "\n\n";
            body += "| Case | Closed form | Expected | OpenSees | Difference | OpenSeesPy | "
                    "Difference | Tolerance | |\n";
            body += "|---|---|---|---|---|---|---|---|---|\n";
        }
        // The two bounds may be given in either order, as with negative values; they are sorted
        // here the same way as in judge.
        const std::string expected =
            c.upper ? number(std::min(c.expected, *c.upper)) + " to " +
                          number(std::max(c.expected, *c.upper))
                    : number(c.expected);
        // OpenSeesPy counts against a case only when it was run.
        const bool passed = r.passed && (python.empty() || p.passed);
        if (!passed) ++failed;
        body += "| " + c.name + " | " + c.closedForm + " | " + expected + " | " +
                resultColumns(r) + " | " + resultColumns(p) + " | " + percent(c.tolerance) +
                " | " + (passed ? "ok" : "**FAILED**") + " |\n";
        // One message per interpreter, so the console shows which of the two failed, while the
        // table has a single verdict for the row.
        if (!r.passed) std::cerr << "kavrin-verify: FAILED: " << c.group << ": " << c.name << "\n";
        if (!python.empty() && !p.passed)
            std::cerr << "kavrin-verify: FAILED in OpenSeesPy: " << c.group << ": " << c.name
                      << "\n";
    }

    // Every analysis type: to its last step, without a problem line.
    body += "\n## Every analysis type on a small 3D frame with two rigid diaphragms\n\n"
            "`frame3d.s2k`: eight fibre columns, eight elastic beams, a diaphragm and a mass on "
            "each floor; gravity DEAD (uniform beam loads), pushover PUSH (storey forces), the "
            "records GMX.txt and DM1X.txt. Steps are the lines of `node0.out`.\n\n"
            "| ANA_TYPE | Steps expected | Steps recorded | Problem lines | Steps in OpenSeesPy | "
            "Problem lines | |\n"
            "|---|---|---|---|---|---|---|\n";
    for (const AnalysisTypeRun& r : analysisTypeRuns()) {
        const std::string name = "type" + std::to_string(r.type);
        const TypeRun tcl = runAnalysisType({opensees}, r, work.file("tcl-" + name));
        TypeRun py;
        // When Python is not run, py keeps its zeros and the row prints dashes instead, so that a
        // skipped run does not look like one that recorded no steps.
        if (!python.empty()) py = runAnalysisType({python, true}, r, work.file("py-" + name));
        const bool passed = tcl.passed && (python.empty() || py.passed);
        if (!passed) {
            ++failed;
            std::cerr << "kavrin-verify: FAILED: ANA_TYPE " << r.type << "\n";
        }
        body += "| " + std::to_string(r.type) + " | " + std::to_string(r.steps) + " | " +
                std::to_string(tcl.steps) + " | " + std::to_string(tcl.problems) + " | " +
                (python.empty() ? "-" : std::to_string(py.steps)) + " | " +
                (python.empty() ? "-" : std::to_string(py.problems)) + " | " +
                (passed ? "ok" : "**FAILED**") + " |\n";
    }

    // Put together last because the introduction states the number of failures, which is known
    // only after both tables are filled; body is appended after it.
    std::string report =
        "# Verification report\n\n"
        "Small models of our own (`tests/data/opensees/`) are written into scripts by "
        "`kavrin-cli generate`, run in real OpenSees, and a quantity of the result is compared "
        "with its closed form. Every case is run twice: its Tcl script in OpenSees, and its "
        "Python script (`--language python`) in OpenSeesPy. The tolerance is relative to the "
        "expected value. Where the theory "
        "is exact the cases allow 0.1 %: by default (NUM_DIGITS 4) the script writes loads, "
        "section properties and moduli with four significant digits; the cases run with "
        "NUM_DIGITS 17, which writes every number exactly, allow 1E-007 %. Fibre sections (a 20 "
        "x 20 grid) are up to 0.25 % softer than "
        "the section they stand for, so their cases allow 0.5 %. `./scripts/verify` writes this "
        "page; `ctest -L opensees` runs the same cases as tests.\n\n"
        "Units: N, mm, s, tonne. Every model run without a line that tells of a problem.\n\n"
        "OpenSees: " + openSeesVersion(opensees) + ". OpenSeesPy: " +
        (python.empty() ? std::string("not run (KAVRIN_OPENSEESPY not set)")
                        : openSeesPyVersion(python)) +
        ". Closed-form cases: " + std::to_string(cases.size()) +
        "; failed, analysis types included: " + std::to_string(failed) + ".\n" + body;
    // A report that cannot be written gives exit status 1 even when every case passed.
    try {
        writeFileBytes(argv[1], report);
    } catch (const std::exception& error) {
        std::cerr << "kavrin-verify: " << error.what() << "\n";
        return 1;
    }
    std::cout << "kavrin-verify: " << cases.size() - size_t(failed) << " of " << cases.size()
              << " cases within tolerance; report written to " << argv[1] << "\n";
    return failed == 0 ? 0 : 1;
}
