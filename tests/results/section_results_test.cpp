/*
 * Checks that section deformations recorded by OpenSees reach the right frame ends of a model. The
 * first test pins how many values a frame adds to a step line, by element type, file and
 * aggregator. The others call LOAD_SECTION_DEFORM, which stores one quantity in FI and FJ of the
 * model's frames and returns the range of what it stored. The expected numbers belong to the
 * recorded tower pushover, so towerModel() and pushoverSettings() must stay in step with that run.
 */
#include "results/section_results.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The settings the pushover's script was written with (tests/data/tower/README.md).
Settings pushoverSettings() {
    // Settings not named here keep their defaults. The aggregator has to be off: with it on, the
    // widths no longer fit the recorded files, as the layout test below shows.
    Settings settings;
    settings.ANA_TYPE = GRAVITY_PUSHOVER;
    settings.REC_SEC_DEFORM = -1;
    return settings;
}

TEST(SectionDeformationWidth, FollowsWhatOpenSeesWritesForEachFile) {
    // Values per step of each element type 0..8 in the file of section 1, of section
    // NUM_INTGR_PTS and of the J-end hinges, without and with the aggregator, as real OpenSees
    // runs of every element type write them.
    struct Case {
        int integrationPoints;
        SectionFile file;
        // Indexed as widths[type][aggregator], so {4, 6} means 4 values without the aggregator and
        // 6 with it.
        int widths[9][2];
    } cases[] = {
        {3, SectionFile::First, {{0, 0}, {0, 0}, {4, 6}, {4, 6}, {4, 6}, {4, 4}, {4, 4}, {0, 0}, {0, 0}}},
        // a beam with hinges has an elastic section there; a truss has no section 3
        {3, SectionFile::Last, {{0, 0}, {0, 0}, {4, 6}, {4, 6}, {4, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {5, SectionFile::Last, {{0, 0}, {0, 0}, {4, 6}, {4, 6}, {4, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        // section 6 of a beam with hinges is its hinge at end J
        {6, SectionFile::Last, {{0, 0}, {0, 0}, {4, 6}, {4, 6}, {4, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        // a beam with hinges has six sections
        {7, SectionFile::Last, {{0, 0}, {0, 0}, {4, 6}, {4, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {3, SectionFile::HingeJ, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    Model model;
    // Numbering starts at 1: a single frame refers to a single section, and the loops below change
    // the type of that section in place.
    model.SECTIONS.rebuild(1);
    model.FRAMES.rebuild(1);
    model.FRAMES[1].SECNUM = 1;
    Settings settings;
    for (const Case& c : cases) {
        settings.NUM_INTGR_PTS = c.integrationPoints;
        for (int type = 0; type <= 8; ++type) {
            model.SECTIONS[1].TY = type;
            for (int aggregator : {0, 1}) {
                // Switches in Settings are -1 for on and 0 for off, hence the mapping from the
                // table index 0 or 1.
                settings.SEC_AGGREGATOR = aggregator ? -1 : 0;
                EXPECT_EQ(sectionDeformationWidth(model, settings, 1, c.file),
                          c.widths[type][aggregator])
                    << "points " << c.integrationPoints << " file " << int(c.file) << " type "
                    << type << " aggregator " << aggregator;
            }
        }
    }
    model.FRAMES[1].SECNUM = 0;  // no section: no element
    EXPECT_EQ(sectionDeformationWidth(model, settings, 1, SectionFile::First), 0);
}

TEST(LOAD_SECTION_DEFORM, TakesTheQuantityOfEachColumnAtBothEnds) {
    Model model = towerModel();
    const Settings settings = pushoverSettings();
    struct Case {
        int quantity;
        double fi1, fj1, fi30, fi99, fi204;
    } cases[] = {
        {AXIAL_STRAIN, -7.32702e-05, -7.32702e-05, -6.88097e-05, -0.000143225, -4.97049e-05},
        {CURVATURE_KZ, 3.46717e-08, -6.93434e-08, 9.79694e-08, -9.6237e-08, 2.07772e-07},
        {CURVATURE_KY, -1.15161e-06, 1.76293e-07, -5.36673e-07, -6.44134e-07, -2.13739e-07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        // The 7 must be gone after the load. It is set again in each round because the round
        // before has already left zeros here, which would hide a load that skips beams.
        model.FRAMES[13].FI = model.FRAMES[13].FJ = 7;  // a beam, from an earlier load
        // The path names the node file, yet the values come from ele1_secs.out and ele3_secs.out
        // beside it: the loader uses the path to find the folder.
        LOAD_SECTION_DEFORM(model, settings, towerResult("pushover", "node0.out"), c.quantity, 200);
        EXPECT_DOUBLE_EQ(model.FRAMES[1].FI, c.fi1);
        EXPECT_DOUBLE_EQ(model.FRAMES[1].FJ, c.fj1);
        EXPECT_DOUBLE_EQ(model.FRAMES[30].FI, c.fi30);    // the 13th column: after 12 blocks
        EXPECT_DOUBLE_EQ(model.FRAMES[99].FI, c.fi99);    // the 48th and last of ele1_secs.out
        EXPECT_DOUBLE_EQ(model.FRAMES[204].FI, c.fi204);  // the first of ele3_secs.out
        EXPECT_EQ(model.FRAMES[13].FI, 0);                // elastic beams record nothing
        EXPECT_EQ(model.FRAMES[13].FJ, 0);
    }
}

TEST(LOAD_SECTION_DEFORM, ReturnsTheRangeOfAllLoadedValues) {
    Model model = towerModel();
    auto range = LOAD_SECTION_DEFORM(model, pushoverSettings(),
                                     towerResult("pushover", "ele1_secs.out"), AXIAL_STRAIN, 200);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->SECDEF_MIN, -0.000264783);
    EXPECT_DOUBLE_EQ(range->SECDEF_MAX, 0);  // the beams' zeros count too
    // The same model is loaded a second time. The minimum of the first load, -0.000264783, lies
    // far below the new one, so a range carried over between calls would show up here.
    range = LOAD_SECTION_DEFORM(model, pushoverSettings(), towerResult("pushover", "node0.out"),
                                CURVATURE_KZ, std::nullopt);  // the last step
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->SECDEF_MIN, -3.57172e-07);
    EXPECT_DOUBLE_EQ(range->SECDEF_MAX, 3.57172e-07);
}

TEST(LOAD_SECTION_DEFORM, AModelWithoutFramesReadsNothing) {
    // Without frames the result is an empty optional, even for a path whose folder does not exist.
    Model model = modelOfNodes(3);
    EXPECT_FALSE(
        LOAD_SECTION_DEFORM(model, Settings{}, "/no/such/folder/ele1_secs.out", AXIAL_STRAIN, 1));
}

TEST(LOAD_SECTION_DEFORM, ALayoutThatDoesNotMatchTheSettingsIsAnError) {
    // The widths in the messages are the time plus the frames' blocks. The run has 48 recording
    // frames among frames 1 to 100: 1 + 48 * 4 = 193. With the aggregator a block has 6 values: 1
    // + 48 * 6 = 289. With fibre sections everywhere all 100 frames record: 1 + 100 * 4 = 401.
    struct Case {
        const char* what;
        std::function<void(Model&, Settings&)> change;
        std::string message;
    } cases[] = {
        {"aggregator switched on", [](Model&, Settings& s) { s.SEC_AGGREGATOR = -1; },
         "ele1_secs.out has 193 values per step; frames 1 to 100 with the current section types "
         "need 289: were the section types, the integration points or the aggregator changed "
         "after the run?"},
        {"beams given fibre sections",
         [](Model& m, Settings&) {
             for (int s = 1; s <= m.NSECTION(); ++s)
                 m.SECTIONS[s].TY = NONLINEAR_BEAM_COLUMN;
         },
         "ele1_secs.out has 193 values per step; frames 1 to 100 with the current section types "
         "need 401: were the section types, the integration points or the aggregator changed "
         "after the run?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that the change of one case does not leak into the next.
        Model model = towerModel();
        Settings settings = pushoverSettings();
        c.change(model, settings);
        try {
            LOAD_SECTION_DEFORM(model, settings, towerResult("pushover", "node0.out"), AXIAL_STRAIN,
                                150);
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), 150);
            EXPECT_EQ(error.file(), towerResult("pushover", "ele1_secs.out"));
        }
    }
}

TEST(LOAD_SECTION_DEFORM, AStepBeyondTheEndIsAnError) {
    Model model = towerModel();
    try {
        LOAD_SECTION_DEFORM(model, pushoverSettings(), towerResult("pushover", "node0.out"),
                            AXIAL_STRAIN, 201);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // The file ends at step 200, so 201 is the first step that must be refused.
        EXPECT_EQ(error.message(), "step 201 was asked for; the file has 200 steps");
        EXPECT_EQ(error.line(), 201);
    }
}

}  // namespace
}  // namespace kavrin::test
