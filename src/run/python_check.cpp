#include "run/python_check.h"

#include "model/number_format.h"

namespace kavrin {

namespace {

// The last line of TEXT that holds more than blanks, without its line break.
std::string lastLine(const std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        size_t start = text.find_last_of('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty()) return line;
        if (start == 0) break;
        end = start - 1;
    }
    return "";
}

}  // namespace

std::vector<std::string> pythonCheckArguments() {
    // The version is printed before the import, so that a Python 2 says what it is whatever
    // the import does; "%" and sys.stdout.write read alike in Python 2 and 3.
    return {"-c",
            "import sys; sys.stdout.write('%d.%d\\n' % sys.version_info[:2]); sys.stdout.flush(); "
            "import openseespy.opensees"};
}

std::optional<std::string> pythonProblem(const std::string& program, const PythonAnswer& answer) {
    if (!answer.started)
        return program + " could not be started" +
               (answer.startError.empty() ? std::string() : ": " + answer.startError);
    const std::string version = lastLine(answer.output.substr(0, answer.output.find('\n')));
    const size_t dot = version.find('.');
    const std::optional<int> major = tryParseInt(version.substr(0, dot));
    if (!major || dot == std::string::npos || !tryParseInt(version.substr(dot + 1)))
        return program + " did not answer as a Python does" +
               (lastLine(answer.errors).empty() ? std::string() : ": " + lastLine(answer.errors));
    if (*major < 3)
        return program + " is Python " + version + ", and OpenSeesPy needs Python 3";
    if (!answer.exited) return program + " stopped while it imported OpenSeesPy";
    if (answer.exitCode != 0) {
        const std::string why = lastLine(answer.errors);
        return program + " (Python " + version + ") has no OpenSeesPy: import openseespy.opensees " +
               (why.empty() ? "fails" : "fails with " + why);
    }
    return std::nullopt;
}

}  // namespace kavrin
