// Running generated scripts through a real Tcl interpreter with the OpenSees stand-ins of
// tests/tcl/harness.
#pragma once

#include "model/text_file.h"
#include "script_test_support.h"

#include <string>

namespace kavrin::test {

struct HarnessRun {
    int status;
    std::string summary;  // "nodes N elements N ..." of a script that ran through
    std::string error;
};

// A folder with small stand-ins of the ground-motion files the dynamic templates read.
class ScriptFolder {
public:
    ScriptFolder() {
        dir_.write("GMX.txt", "0.0 0.1 0.3 0.1\n-0.2 0.0\n");
        dir_.write("DM1X.txt", "0.0 1.0 2.0 1.0 0.0\n");
    }

    HarnessRun run(const Lines& script, const std::string& name = "script.tcl") {
        const std::string path = dir_.file(name);
        writeTextFile(path, script);
        ProcessResult result =
            runProcess(KAVRIN_TCLSH, {testsPath("tcl/harness/run_script.tcl"), path});
        HarnessRun run{result.status, "", result.err};
        size_t at = result.out.rfind("harness: ");
        if (at != std::string::npos)
            run.summary = result.out.substr(at + 9, result.out.find('\n', at) - at - 9);
        return run;
    }

private:
    TempDir dir_;
};

}  // namespace kavrin::test
