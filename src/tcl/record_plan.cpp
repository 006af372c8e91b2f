#include "tcl/record_plan.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/plain_names.h"
#include "records/ground_motion.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace kavrin {

namespace {

std::string seconds(double s) {
    return formatGeneral(s) + " s";
}

// Whether PATH can stand in the script's double quotes as it is: no character Tcl reads as a
// substitution, a quote or a line break.
bool isNameableInScript(std::string_view path) {
    for (char c : path)
        if (c == '"' || c == '$' || c == '[' || c == ']' || c == '\\' || c == '{' || c == '}' ||
            static_cast<unsigned char>(c) < ' ')
            return false;
    return true;
}

// "<stem>.gm.txt": the record's name without folder and extension, other characters as "_".
std::string copyName(std::string_view path) {
    std::string stem = plainStem(path);
    if (stem.empty()) stem = "record";
    return stem + ".gm.txt";
}

}  // namespace

bool isReadRecord(std::string_view file) {
    return isAt2Path(file) || !isPlainName(file);
}

RecordPlan planRecord(const Settings& settings, BesideFiles beside) {
    RecordPlan plan;
    plan.factor = settings.GM_FACTOR;
    plan.direction = settings.GM_DIR;
    // The same ranges as --set and the windows: planned records come from suites and projects too.
    for (const char* name : {"GM_DIR", "GM_DT", "GM_NSTEP", "GM_FACTOR"}) {
        const SettingInfo& info = *findSetting(name);
        if (auto problem = settingRangeProblem(info, settingValue(settings, info)))
            throw CommandError(std::string(name) + " " + *problem);
    }
    const std::string& file = settings.GM_FILE;
    if (file.empty()) throw CommandError("GM_FILE names no ground-motion record");

    if (!isReadRecord(file)) {
        // Named as it stands: OpenSees finds it beside the script, where the user puts it.
        if (settings.GM_DT == 0)
            throw CommandError("GM_DT is 0, which takes the time step of an .AT2 record; the "
                               "plain record " +
                               file + " needs GM_DT");
        if (settings.GM_NSTEP == 0)
            throw CommandError("GM_NSTEP is 0, which takes the length of the record, but " + file +
                               " is not read here (OpenSees reads it beside the script): give "
                               "GM_NSTEP");
        plan.scriptName = file;
        plan.dt = settings.GM_DT;
        plan.steps = settings.GM_NSTEP;
        return plan;
    }

    // Only the values the analysis takes are copied: a long record's copy is as short as the
    // analysis, and nothing but the copy is held.
    const long long wanted = settings.GM_NSTEP > 0 ? settings.GM_NSTEP : -1;
    const bool named = beside == BesideFiles::NotWritten && !isAt2Path(file) &&
                       isNameableInScript(std::filesystem::absolute(file).string());
    GroundMotionRecord record;
    long long length = 0;
    scanGroundMotion(file, record, [&](double v) {
        if (!named && (wanted < 0 || length < wanted)) {
            appendGeneral(plan.copy, v);
            plan.copy += "\r\n";
        }
        ++length;
    });
    if (length > std::numeric_limits<int>::max())
        throw CommandError(file + " has " + std::to_string(length) +
                           " values, more steps than an analysis can take");
    plan.source = file;
    plan.dt = settings.GM_DT > 0 ? settings.GM_DT : record.dt;
    if (plan.dt == 0)
        throw CommandError("GM_DT is 0, which takes the time step of an .AT2 record; the plain "
                           "record " +
                           file + " needs GM_DT");
    plan.steps = settings.GM_NSTEP > 0 ? settings.GM_NSTEP : int(length);
    if (record.dt > 0 && std::fabs(plan.dt - record.dt) > 1e-9 * record.dt)
        plan.notes.push_back("GM_DT " + seconds(plan.dt) + " is not the time step " +
                             seconds(record.dt) + " of " + file +
                             ": the record is played at another speed");
    if (plan.steps > length)
        plan.notes.push_back("GM_NSTEP is " + std::to_string(plan.steps) + " but " + file +
                             " has " + countOf(length, "value", "values") +
                             ": OpenSees takes the ground acceleration as 0 after " +
                             seconds(double(length) * plan.dt));
    if (named) {
        // OpenSees reads a plain record as it stands.
        plan.scriptName = std::filesystem::absolute(file).string();
        return plan;
    }
    plan.scriptName = copyName(file);
    plan.copied = true;
    if (beside == BesideFiles::NotWritten)
        plan.notes.push_back("the script reads " + plan.scriptName +
                             ", which only a script saved into a file gets beside it");
    return plan;
}

}  // namespace kavrin
