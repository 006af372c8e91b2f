// How the answer of a Python to the question of run/python_check.h is judged: what is wrong with
// it, in words the run window and kavrin-cli show.
#include "run/python_check.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

TEST(PythonCheck, SaysWhatIsWrongWithThePython) {
    struct Case {
        PythonAnswer answer;
        std::optional<std::string> problem;
    };
    const std::string p = "/usr/bin/python3";
    const Case cases[] = {
        {{.output = "3.11\n"}, std::nullopt},
        {{.output = "3.12\r\n"}, std::nullopt},
        {{.exitCode = 1,
          .output = "3.11\n",
          .errors = "Traceback (most recent call last):\n  File \"<string>\", line 1\n"
                    "ModuleNotFoundError: No module named 'openseespy'\n\n"},
         p + " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails with "
             "ModuleNotFoundError: No module named 'openseespy'"},
        {{.exitCode = 1,
          .output = "3.11\n",
          .errors = "ImportError: libpython3.11.so.1.0: cannot open shared object file\n"},
         p + " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails with "
             "ImportError: libpython3.11.so.1.0: cannot open shared object file"},
        {{.exitCode = 1, .output = "3.11\n"},
         p + " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails"},
        // Python 2 says what it is whatever the import does.
        {{.exitCode = 1, .output = "2.7\n", .errors = "ImportError: No module named openseespy\n"},
         p + " is Python 2.7, and OpenSeesPy needs Python 3"},
        {{.output = "2.7\n"}, p + " is Python 2.7, and OpenSeesPy needs Python 3"},
        {{.exited = false, .output = "3.11\n"}, p + " stopped while it imported OpenSeesPy"},
        {{.exitCode = 2, .errors = "Unknown option: -c\n"},
         p + " did not answer as a Python does: Unknown option: -c"},
        {{.output = "Python 3.11\n"}, p + " did not answer as a Python does"},
        {{.started = false, .startError = "No such file or directory"},
         p + " could not be started: No such file or directory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pythonProblem(p, c.answer), c.problem) << c.answer.output << c.answer.errors;
}

TEST(PythonCheck, TheQuestionReadsInPythonTwoAndThree) {
    const std::vector<std::string> arguments = pythonCheckArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "-c");
    // No print function, no f-string: a Python 2 gets as far as saying its version.
    EXPECT_EQ(arguments[1].find("print"), std::string::npos);
    EXPECT_LT(arguments[1].find("sys.version_info"), arguments[1].find("import openseespy"));
}

}  // namespace
}  // namespace kavrin
