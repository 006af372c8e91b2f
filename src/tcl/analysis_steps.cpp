// The step loop of scripts whose materials yield, crack or crush: a step that does not converge
// is tried again with other algorithms and then in substeps, instead of one `analyze n` that
// stops the analysis silently half-way. The script says how far each analysis got.
#include "model/material_models.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

// kavrinTry runs one step (the command STEP) with Newton, then with the fallbacks; it returns
// the algorithm that converged, or "" when none did. kavrinParts runs ten such steps.
// kavrinAnalyze runs N steps (of DT for a transient analysis); a static one divides a failing
// step through its integrator command INTEGRATOR with a tenth of INCREMENT, unless INTEGRATOR is
// empty. OpenSees's messages go to the log file while a step is tried: those of the attempt that
// converged are shown all the same (they may tell of a state to distrust), those of attempts
// that failed only stay in the file, and a step that never converges is reported in one line.
// Opening the log file again (logFile) flushes it, once per attempt, so that its size tells
// whether the attempt printed anything. OpenSees prints what puts writes through the same
// stream; puts stderr goes past it.
const char* const STEP_PROCEDURES[] = {
    "# Steps one at a time: a step that does not converge is tried again with other algorithms,",
    "# then in ten substeps. OpenSees's messages go to analysis.log; those of the attempt that",
    "# converged are shown as well, those of the attempts that failed are only kept there.",
    "proc kavrinTry {step} {",
    "    foreach algorithm {Newton {Newton -initial} ModifiedNewton KrylovNewton} {",
    "        if {$algorithm ne \"Newton\"} {eval algorithm $algorithm}",
    "        set from [file size analysis.log]",
    "        set ok [eval $step]",
    "        logFile analysis.log -append -noEcho",
    "        if {$ok == 0} break",
    "    }",
    "    if {$algorithm ne \"Newton\"} {algorithm Newton}",
    "    if {$ok != 0} {return \"\"}",
    "    if {[file size analysis.log] > $from} {",
    "        set log [open analysis.log r]",
    "        seek $log $from",
    "        puts -nonewline stderr [read $log]",
    "        close $log",
    "    }",
    "    return $algorithm",
    "}",
    "proc kavrinParts {step} {",
    "    for {set j 1} {$j <= 10} {incr j} {",
    "        if {[kavrinTry $step] eq \"\"} {return \"\"}",
    "    }",
    "    return \"ten substeps\"",
    "}",
    "proc kavrinAnalyze {n dt integrator increment} {",
    "    logFile analysis.log -append -noEcho",
    "    for {set k 1} {$k <= $n} {incr k} {",
    "        set used [kavrinTry \"analyze 1 $dt\"]",
    "        if {$used eq \"\" && $dt ne \"\"} {",
    "            set used [kavrinParts \"analyze 1 [expr {$dt / 10.0}]\"]",
    "        } elseif {$used eq \"\" && $integrator ne \"\"} {",
    "            eval $integrator [expr {$increment / 10.0}]",
    "            set used [kavrinParts \"analyze 1\"]",
    "            eval $integrator $increment",
    "        }",
    "        if {$used eq \"\"} break",
    "        if {$used ne \"Newton\"} {puts stderr \"step $k of $n converged with $used\"}",
    "    }",
    "    logFile analysis.log -append",
    "    if {$k <= $n} {",
    "        puts \"analysis stopped at step $k of $n (OpenSees's messages are in analysis.log)\"",
    "        return -1",
    "    }",
    "    puts \"analysis reached step $n of $n\"",
    "    return 0",
    "}",
    "file delete analysis.log",
    "set ok 0",
};

// The same in Python: a step is a function of no arguments that returns what analyze returns, an
// integrator the words of its command before the increment.
const char* const STEP_PROCEDURES_PY[] = {
    "# Steps one at a time: a step that does not converge is tried again with other algorithms,",
    "# then in ten substeps. OpenSees's messages go to analysis.log; those of the attempt that",
    "# converged are shown as well, those of the attempts that failed are only kept there.",
    "import os",
    "import sys",
    "",
    "",
    "def kavrinTry(step):",
    "    for algorithm in (('Newton',), ('Newton', '-initial'), ('ModifiedNewton',),",
    "                      ('KrylovNewton',)):",
    "        if algorithm != ('Newton',):",
    "            ops.algorithm(*algorithm)",
    "        start = os.path.getsize('analysis.log')",
    "        ok = step()",
    "        ops.logFile('analysis.log', '-append', '-noEcho')",
    "        if ok == 0:",
    "            break",
    "    if algorithm != ('Newton',):",
    "        ops.algorithm('Newton')",
    "    if ok != 0:",
    "        return ''",
    "    if os.path.getsize('analysis.log') > start:",
    "        with open('analysis.log') as log:",
    "            log.seek(start)",
    "            sys.stderr.write(log.read())",
    "    return ' '.join(algorithm)",
    "",
    "",
    "def kavrinParts(step):",
    "    for j in range(10):",
    "        if kavrinTry(step) == '':",
    "            return ''",
    "    return 'ten substeps'",
    "",
    "",
    "def kavrinAnalyze(n, dt, integrator, increment):",
    "    ops.logFile('analysis.log', '-append', '-noEcho')",
    "    k = 1",
    "    while k <= n:",
    "        if dt is None:",
    "            used = kavrinTry(lambda: ops.analyze(1))",
    "        else:",
    "            used = kavrinTry(lambda: ops.analyze(1, dt))",
    "        if used == '' and dt is not None:",
    "            used = kavrinParts(lambda: ops.analyze(1, dt / 10.0))",
    "        elif used == '' and integrator is not None:",
    "            ops.integrator(*integrator, increment / 10.0)",
    "            used = kavrinParts(lambda: ops.analyze(1))",
    "            ops.integrator(*integrator, increment)",
    "        if used == '':",
    "            break",
    "        if used != 'Newton':",
    "            print(f'step {k} of {n} converged with {used}', file=sys.stderr)",
    "        k += 1",
    "    ops.logFile('analysis.log', '-append')",
    "    if k <= n:",
    "        print(f\"analysis stopped at step {k} of {n} (OpenSees's messages are in analysis.log)\")",
    "        return -1",
    "    print(f'analysis reached step {n} of {n}')",
    "    return 0",
    "",
    "",
    "if os.path.exists('analysis.log'):",
    "    os.remove('analysis.log')",
    "ok = 0",
};

}  // namespace

bool usesStepLoop(const Model& model) {
    for (int m = 1; m <= model.NMAT(); ++m)
        if (isNonlinearMaterial(model.MATS[m].TY)) return true;
    return false;
}

void addStepProcedures(ScriptWriter& w) {
    w.addCode({STEP_PROCEDURES, STEP_PROCEDURES_PY});
}

namespace {

// "kavrinAnalyze(100, None, ('LoadControl',), 1.000E-002)"
std::string pythonSteps(const ScriptWriter& w, long long steps, const StepDivision& division) {
    std::string line = "kavrinAnalyze(";
    appendInt(line, steps);
    line += ", ";
    if (division.dt)
        appendGeneral(line, *division.dt);
    else
        line += "None";
    line += ", ";
    // The integrator's command without its first word, "integrator".
    const std::string_view integrator = division.integrator;
    if (integrator.empty()) {
        line += "None, 0";
    } else {
        line += "(" + pythonArguments(integrator.substr(integrator.find(' ') + 1)) + ",), ";
        appendE(line, division.increment, w.digits);
    }
    line += ")";
    return line;
}

}  // namespace

void addSteps(ScriptWriter& w, long long steps, const StepDivision& division) {
    if (w.python()) {
        w.addCode({nullptr, "if ok == 0:"});
        w.addCode({nullptr, "    ok = %s"}, {pythonSteps(w, steps, division)});
        return;
    }
    std::string line = "if {$ok == 0} {set ok [kavrinAnalyze ";
    appendInt(line, steps);
    line += " {";
    if (division.dt) appendGeneral(line, *division.dt);
    line += "} {";
    line += division.integrator;
    line += "} ";
    if (division.integrator.empty())
        line += '0';
    else
        appendE(line, division.increment, w.digits);
    line += "]}";
    w.addCode({"%s", nullptr}, {line});
}

}  // namespace kavrin
