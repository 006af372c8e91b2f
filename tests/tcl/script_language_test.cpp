// The spelling of OpenSees commands in each language, and the Python scripts of every block and
// analysis: what Python reads is what the Tcl script says.
#include "tcl/script_language.h"

#include "script_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kavrin::test {
namespace {

// Keeps two outcomes apart: nullopt means the line has no counterpart in Python and is dropped,
// while an empty string is a blank line that stays in the script.
std::optional<std::string> python(std::string_view tcl) {
    std::string out;
    if (!appendCommandLine(out, ScriptLanguage::Python, tcl)) return std::nullopt;
    return out;
}

TEST(ScriptLanguage, PythonCallsTheCommandWithItsWords) {
    struct Case {
        std::string_view tcl;
        std::optional<std::string> python;
    };
    // Words are sorted into numbers and texts by their form alone. A number is copied digit for
    // digit, except that 007 becomes 7, since Python rejects an integer with leading zeros.
    // Half-written numbers such as 1e, and 0x10, inf and nan, are quoted as texts; bare, they
    // would be a syntax error, another value or an undefined name.
    const Case cases[] = {
        {"node 2 6.000E+003 0 3.200E+003", "ops.node(2, 6.000E+003, 0, 3.200E+003)"},
        {"model basic -ndm 3 -ndf 6", "ops.model('basic', '-ndm', 3, '-ndf', 6)"},
        {"wipe", "ops.wipe()"},
        {"puts \"material\"", "print('material')"},
        // A quoted word stays one text, a number inside it too.
        {"recorder Node -file eigen1_node0.out -time -nodeRange 1 100 -dof 1 2 3 \"eigen 1\"",
         "ops.recorder('Node', '-file', 'eigen1_node0.out', '-time', '-nodeRange', 1, 100, "
         "'-dof', 1, 2, 3, 'eigen 1')"},
        {"modalProperties -file \"ModalProperties.txt\"",
         "ops.modalProperties('-file', 'ModalProperties.txt')"},
        // Blanks around the line, the closing ";" and the block's braces go.
        {"fix 5 1 1 1 1 1 1;", "ops.fix(5, 1, 1, 1, 1, 1, 1)"},
        {"constraints Transformation; ", "ops.constraints('Transformation')"},
        {"section Fiber 1 -GJ 2.500E+010 {", "ops.section('Fiber', 1, '-GJ', 2.500E+010)"},
        {"    imposedMotion 3 1 1  ", "ops.imposedMotion(3, 1, 1)"},
        {"}", std::nullopt},
        {" }", std::nullopt},
        {"}  ", std::nullopt},
        {"", ""},
        {"  ", ""},
        // Numbers in every form the writers give them; other words are texts.
        {"geomTransf PDelta 3 -0.707 0.000 .5 ", "ops.geomTransf('PDelta', 3, -0.707, 0.000, .5)"},
        {"test EnergyIncr 1.0e-6 200", "ops.test('EnergyIncr', 1.0e-6, 200)"},
        {"timeSeries Path 1 -dt 1E-5 -filePath 1.5E20 -factor 007",
         "ops.timeSeries('Path', 1, '-dt', 1E-5, '-filePath', 1.5E20, '-factor', 7)"},
        {"section Aggregator 1001 201 Vy 301 Vz 401 T -section 1",
         "ops.section('Aggregator', 1001, 201, 'Vy', 301, 'Vz', 401, 'T', '-section', 1)"},
        {"element zeroLength 7 1 2 -mat 1 1 1 -dir 4 5 6",
         "ops.element('zeroLength', 7, 1, 2, '-mat', 1, 1, 1, '-dir', 4, 5, 6)"},
        {"uniaxialMaterial Elastic 1e 2.0E+", "ops.uniaxialMaterial('Elastic', '1e', '2.0E+')"},
        {"recorder Element -file x -time -ele 0x10 inf nan",
         "ops.recorder('Element', '-file', 'x', '-time', '-ele', '0x10', 'inf', 'nan')"},
        // OpenSeesPy's own name of a pattern type.
        {"pattern MultiSupport  1   { ", "ops.pattern('MultipleSupport', 1)"},
        {"pattern UniformExcitation 1002 1 -accel 1002",
         "ops.pattern('UniformExcitation', 1002, 1, '-accel', 1002)"},
        // Comments stand as they are; what is not UTF-8 becomes \xNN, quotes are escaped.
        {"##B300 ", "##B300"},
        {"## Load Case = D\xE9" "AD \xC3\xA9t\xC3\xA9", "## Load Case = D\\xE9AD \xC3\xA9t\xC3\xA9"},
        {"element ShellMITC4 it's \"a\\b\"", "ops.element('ShellMITC4', 'it\\'s', 'a\\\\b')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(python(c.tcl), c.python) << c.tcl;
    // Tcl takes every line as it stands.
    for (const Case& c : cases) {
        // The same inputs pass through unchanged for Tcl, trailing blanks included, and even a
        // lone closing brace counts as a line here, because Tcl needs it to end the block.
        std::string out;
        EXPECT_TRUE(appendCommandLine(out, ScriptLanguage::Tcl, c.tcl));
        EXPECT_EQ(out, c.tcl);
    }
}

// A variable, a bracketed command or an unclosed quote cannot be turned into plain arguments. It
// throws std::logic_error, because such a line is a mistake in the calling code and not in the
// user's input; script logic has to be written for Python separately.
TEST(ScriptLanguage, ScriptLogicInACommandIsAProgrammingError) {
    for (std::string_view line : {"rayleigh $alphaM 0 0 0", "set lambda [eigen 2]",
                                  "puts \"unclosed"})
        EXPECT_THROW(python(line), std::logic_error) << line;
}

// The values are filled in first and the finished line is then split into words, so the text put
// in for %s is quoted like any other word. The %E field is not printf's: it has a three-digit
// exponent, and 1234.5, exactly halfway between two results, goes up to 1.235E+003.
TEST(ScriptLanguage, PatternsAreSpelledAfterTheirValuesAreWritten) {
    std::string out;
    ASSERT_TRUE(appendCommand(out, ScriptLanguage::Python, "element %s %D %D %0.3F %E %G",
                              {"ShellMITC4", 3, -4, 0.70710678, 1234.5, 0.02}, 4));
    EXPECT_EQ(out, "ops.element('ShellMITC4', 3, -4, 0.707, 1.235E+003, 0.02)");
    // Gives the argument list without a call around it, for places where the words of a command
    // stand inside other Python code.
    EXPECT_EQ(pythonArguments("DisplacementControl 2 1"), "'DisplacementControl', 2, 1");
    EXPECT_EQ(pythonString("GMX.txt"), "'GMX.txt'");
}

TEST(ScriptLanguage, NamesAndExtensions) {
    // Only the extension decides, in either case of letters, and it must match in full: .pyc is
    // not .py. A file named just ".py" has no extension, so it names no language.
    EXPECT_EQ(languageOfPath("/a/model.py"), ScriptLanguage::Python);
    EXPECT_EQ(languageOfPath("MODEL.TCL"), ScriptLanguage::Tcl);
    EXPECT_EQ(languageOfPath("model.pyc"), std::nullopt);
    EXPECT_EQ(languageOfPath(".py"), std::nullopt);
    EXPECT_EQ(languageOfPath("model"), std::nullopt);
    // This takes the name of a language, not an extension, so "py" is refused although ".py" is
    // the extension of Python scripts.
    EXPECT_EQ(parseScriptLanguage("Python"), ScriptLanguage::Python);
    EXPECT_EQ(parseScriptLanguage("tcl"), ScriptLanguage::Tcl);
    EXPECT_EQ(parseScriptLanguage("py"), std::nullopt);
    EXPECT_EQ(scriptExtension(ScriptLanguage::Python), ".py");
    EXPECT_EQ(languageName(ScriptLanguage::Tcl), "Tcl");
    // Default settings mean Tcl, so Python has to be chosen; the choice is stored as the number 2
    // in SCRIPT_LANGUAGE.
    Settings settings;
    EXPECT_EQ(scriptLanguageOf(settings), ScriptLanguage::Tcl);
    setScriptLanguage(settings, ScriptLanguage::Python);
    EXPECT_EQ(settings.SCRIPT_LANGUAGE, 2);
}

}  // namespace
}  // namespace kavrin::test
