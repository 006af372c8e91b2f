// Whether a Python can run OpenSeesPy scripts: it is asked to print its version and to import
// OpenSeesPy, in words that Python 2 reads too, and what it answers is judged here (plain C++, so
// that the desktop and the command line judge it alike; run/opensees_search.h asks it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// The arguments of the question: "-c" and a line that prints "MAJOR.MINOR" and imports
// openseespy.opensees.
std::vector<std::string> pythonCheckArguments();

// How the question ended.
struct PythonAnswer {
    bool started = true;   // false: the program could not be started
    bool exited = true;    // false: it crashed, or did not answer in time
    int exitCode = 0;
    std::string output = {};      // what it printed on standard output
    std::string errors = {};      // and on standard error
    std::string startError = {};  // why it could not be started
};

// What is wrong with PROGRAM as the Python of OpenSeesPy scripts, given its ANSWER: "/usr/bin/python
// is Python 2.7, and OpenSeesPy needs Python 3", "/usr/bin/python3 has no OpenSeesPy: import
// openseespy.opensees fails with ModuleNotFoundError: No module named 'openseespy'"; nothing
// when it can run them.
std::optional<std::string> pythonProblem(const std::string& program, const PythonAnswer& answer);

// What to do about a Python that has no OpenSeesPy or is Python 2, for the end of a message.
inline constexpr const char* kPythonAdvice =
    "install OpenSeesPy into a Python 3 (python3 -m pip install openseespy)";

}  // namespace kavrin
