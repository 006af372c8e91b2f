// The freedoms that carry mass once restraints and ties hold, read from the warning of a modal
// analysis of more modes than that, and the eigen solver they decide.
#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The count a modal analysis of 99 modes is cut down to (the warning says it), 0 when it is
// refused for want of mass, or -1.
int massFreedoms(Model model, Settings settings = {}) {
    settings.ANA_TYPE = MODAL_ANALYSIS;
    settings.NUM_MODES = 99;
    try {
        for (const std::string& warning : GENOPENSEES(model, settings).warnings) {
            const size_t at = warning.find("only ");
            if (at != std::string::npos) return std::stoi(warning.substr(at + 5));
        }
    } catch (const CommandError& error) {
        if (std::string(error.what()).find("mass") != std::string::npos) return 0;
    }
    return -1;
}

// Four column tops at the corners of a 6 x 4 floor (nodes 1 to 4) and node 5 at its centre.
Model floorModel() {
    Model model;
    model.NODES.rebuild(5);
    place(model, 1, 0, 0, 3), place(model, 2, 6, 0, 3), place(model, 3, 6, 4, 3);
    place(model, 4, 0, 4, 3), place(model, 5, 3, 2, 3);
    return model;
}

void tieFloor(Model& model, std::vector<int> slaves, int master) {
    model.DIAPHS.rebuild(1);
    model.DIAPHS[1].NUM = int(slaves.size());
    model.DIAPHS[1].SLAVE = {0};
    model.DIAPHS[1].SLAVE.insert(model.DIAPHS[1].SLAVE.end(), slaves.begin(), slaves.end());
    model.DIAPHS[1].SLAVE.push_back(master);
    model.DIAPHS[1].MASTER = master;
}

TEST(MassFreedoms, CountWhatTheRestraintsAndTiesLeave) {
    Model free = floorModel();
    free.NODES[1].M = {0, 1, 0, 1, 0, 0, 0};
    free.NODES[2].M = {0, 0, 1, 0, 0, 0, 1};  // masses along Y and about Z alone count
    EXPECT_EQ(massFreedoms(free), 4);

    Model supported = free;
    supported.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};  // a mass on a support moves nothing
    EXPECT_EQ(massFreedoms(supported), 2);

    Settings noMass;
    noMass.GEN_MASS = 0;
    EXPECT_EQ(massFreedoms(free, noMass), 0);

    // The corners' masses move with the floor: its sway in X and Y and its turn about Z.
    Model floor = floorModel();
    for (int n = 1; n <= 4; ++n)
        floor.NODES[n].M = {0, 2, 2, 0, 0, 0, 0};
    tieFloor(floor, {1, 2, 3, 4}, 5);
    EXPECT_EQ(massFreedoms(floor), 3);
    // A mass along X at the master alone gives the floor one freedom; with a vertical mass at a
    // corner, which the diaphragm does not tie, two.
    Model master = floorModel();
    master.NODES[5].M = {0, 5, 0, 0, 0, 0, 0};
    tieFloor(master, {1, 2, 3, 4}, 5);
    EXPECT_EQ(massFreedoms(master), 1);
    master.NODES[1].M = {0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(massFreedoms(master), 2);
    // A floor held in X at one of its joints (the restraint goes to the master).
    floor.NODES[2].FIX = {0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(massFreedoms(floor), 2);

    // A rigid link's far end follows its retained node in translation.
    Model linked = floorModel();
    linked.SECTIONS.rebuild(1);
    linked.SECTIONS[1].TY = RIGID_BEAM;
    linked.FRAMES.rebuild(1);
    linked.FRAMES[1] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 1, .J = 2, .MASTER = 1};
    linked.NODES[1].M = {0, 1, 0, 0, 0, 0, 0};
    linked.NODES[2].M = {0, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(massFreedoms(linked), 2);
}

TEST(MassFreedoms, TooFewForArpackTakeTheDenseSolver) {
    // Three storeys with a mass along Y each: Arpack finds one mode in the space of three masses,
    // not two; the dense solver finds all three.
    Model model;
    model.NODES.rebuild(4);
    model.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};
    for (int n = 2; n <= 4; ++n)
        model.NODES[n].M = {0, 0, 50, 0, 0, 0, 0};
    Settings settings;
    settings.ANA_TYPE = MODAL_ANALYSIS;
    for (const auto& [modes, line] :
         {std::pair{1, "set lambda [eigen  $numModes]"},
          std::pair{2, "set lambda [eigen -fullGenLapack $numModes]"},
          std::pair{3, "set lambda [eigen -fullGenLapack $numModes]"}}) {
        settings.NUM_MODES = modes;
        EXPECT_TRUE(has(GENOPENSEES(model, settings).lines, line)) << modes;
    }
}

}  // namespace
}  // namespace kavrin::test
