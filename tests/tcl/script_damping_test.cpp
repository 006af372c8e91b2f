// The damping a script says it runs with, read back from what the generator writes for each
// choice.
#include "script_test_support.h"
#include "tcl/script_damping.h"

#include "model/errors.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Feeds the lines in script order, because the ratio and the modes are set on earlier lines than
// the damping command that uses them. The result is empty when no damping could be described.
std::optional<std::string> dampingOf(const Lines& script) {
    ScriptDamping damping;
    for (const std::string& line : script)
        damping.see(line);
    return damping.describe();
}

TEST(ScriptDamping, SaysTheDampingTheScriptWrites) {
    Model model;
    model.NODES.rebuild(3);
    // Two masses on each of three free nodes make six, enough for mode 5, the highest mode a case
    // names.
    for (int n = 1; n <= 3; ++n)
        model.NODES[n].M = {0, 1, 1, 0, 0, 0, 0};
    struct Case {
        std::vector<std::string> set;
        std::optional<std::string> damping;
    };
    // The cases go through the generator, so a change in how it spells its damping lines fails
    // here if the reader does not follow. Ratios come back as percent: 0.03 reads "3 %".
    // ANA_TYPE=4 must give no description.
    const Case cases[] = {
        {{"ANA_TYPE=5"},
         "Rayleigh, 5 % of critical at modes 1 and 2, its stiffness part on the current "
         "stiffness"},
        {{"ANA_TYPE=7", "DAMP_RATIO=0.03", "DAMP_MODE_J=3", "DAMP_STIFFNESS=2"},
         "Rayleigh, 3 % of critical at modes 1 and 3, its stiffness part on the initial "
         "stiffness"},
        {{"ANA_TYPE=5", "DAMP_MODE_J=5", "DAMP_STIFFNESS=3"},
         "Rayleigh, 5 % of critical at modes 1 and 5, its stiffness part on the last committed "
         "stiffness"},
        {{"ANA_TYPE=5", "DAMP_TYPE=2", "DAMP_RATIO=0.02", "DAMP_MODES=4"},
         "modal, 2 % of critical in each of the first 4 modes"},
        {{"ANA_TYPE=4"}, std::nullopt},
    };
    for (const Case& c : cases) {
        Model copy = model;
        EXPECT_EQ(dampingOf(GENOPENSEES(copy, settingsWith(c.set)).lines), c.damping)
            << c.set.front();
    }
    // A ratio alone is not enough: this rayleigh line has bare coefficients and nothing says which
    // modes they came from, so no description is given.
    EXPECT_EQ(dampingOf({"set xDamp 0.05;", "rayleigh 0.1 0.002 0 0"}), std::nullopt);
}

// The file has CRLF line ends, which must not spoil the values: 0.04 gives 4 % and nModes gives
// the 2 modes. A missing file throws instead of reading as a script without damping.
TEST(ScriptDamping, ReadsTheScriptFileUpToItsDampingLine) {
    TempDir dir;
    const std::string script =
        dir.write("th.tcl", "wipe\r\nset xDamp 0.04;\r\nset nModes 2;\r\nset lambdaN [eigen "
                            "$nModes];\r\nmodalDamping $xDamp\r\n");
    EXPECT_EQ(scriptDamping(script), "modal, 4 % of critical in each of the first 2 modes");
    EXPECT_THROW(scriptDamping(dir.file("missing.tcl")), FileError);
}

}  // namespace
}  // namespace kavrin::test
