// The two languages of OpenSees scripts: Tcl, which the OpenSees program reads, and Python, which
// OpenSeesPy runs. The writers describe every OpenSees command once, by the words of its line
// ("node %D %G %G %G", "element zeroLength %d %d %d -mat %D %D %D -dir 4 5 6"): a Tcl script
// holds that line as it stands, a Python script the same words as a call of OpenSeesPy
// (ops.node(2, 6.000E+003, 0, 3.200E+003)). Script logic that is more than a command (variables,
// the eigenvalue file, the step loop) each language writes in its own way, side by side in the
// writers.
#pragma once

#include "model/number_format.h"
#include "model/settings.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

// The values of the setting SCRIPT_LANGUAGE.
enum class ScriptLanguage { Tcl = 1, Python = 2 };

// Gen_tcl > OpenSEES tcl File language; kavrin-cli generate|suite|moment-curvature --language.
ScriptLanguage scriptLanguageOf(const Settings& settings);
void setScriptLanguage(Settings& settings, ScriptLanguage language);

// "Tcl", "Python": as the script window lists them.
std::string_view languageName(ScriptLanguage language);
// ".tcl", ".py": the extension of a script file.
std::string_view scriptExtension(ScriptLanguage language);
// The language of a script file by its extension (any case); nothing for another extension.
std::optional<ScriptLanguage> languageOfPath(std::string_view path);
// The language named WORD: "tcl" or "python" (any case); nothing for another word.
std::optional<ScriptLanguage> parseScriptLanguage(std::string_view word);

// The first line of a Python script: OpenSeesPy's commands as ops.<command>.
inline constexpr const char* kOpenSeesPyImport = "import openseespy.opensees as ops";

// Appends to OUT the line of the command LINE, an OpenSees command line as Tcl writes it, spelled
// in LANGUAGE. Tcl takes it as it stands. Python takes the words of the line as a call:
//   node 2 6.000E+003 0 3.200E+003     ops.node(2, 6.000E+003, 0, 3.200E+003)
//   recorder Node -file node0.out ...  ops.recorder('Node', '-file', 'node0.out', ...)
//   "eigen 1"                          'eigen 1'          (a quoted word stays one text)
//   puts "material"                    print('material')
//   section Fiber 1 -GJ 2.5E+010 {     ops.section('Fiber', 1, '-GJ', 2.5E+010)
//   }                                  (no line: the calls inside need no block)
//   ## Load Case = DEAD                ## Load Case = DEAD   (a comment; bytes that are not
//                                      UTF-8 are written as \xNN, so that Python reads the file)
// A word that is a decimal number is a number, any other word a text; blanks around the line and
// a closing ";" go. Returns false when the line has nothing to say in LANGUAGE (the "}").
bool appendCommandLine(std::string& out, ScriptLanguage language, std::string_view line);

// The same for a command PATTERN with ARGS (number_format.h; "%E" with DIGITS digits).
bool appendCommand(std::string& out, ScriptLanguage language, std::string_view pattern,
                   std::initializer_list<FormatArg> args, int digits);

// The arguments of a command's words in Python ("DisplacementControl 2 1" gives
// "'DisplacementControl', 2, 1"), as appendCommandLine() spells them.
std::string pythonArguments(std::string_view words);

// TEXT as a Python string literal: 'GMX.txt'.
std::string pythonString(std::string_view text);

}  // namespace kavrin
