/*
 * Checks the element part of the script: geometric transformations, frame elements, shells and
 * bricks, with their tags and the sections or materials they refer to. Each test adjusts a small
 * model from frameModel or shellsAndSolid, generates the script and cuts out the block between two
 * marker lines for an exact comparison. Codes outside their range must end in a CommandError whose
 * text is compared as well, while dubious references only add warnings.
 */
#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Marker lines in the order the script prints them; each block ends where the next marker begins,
// so between needs them in this order.
const char* const TRANSFORMATION = "puts \"transformation\"";
const char* const ELEMENT = "puts \"element\"";
const char* const SHELL = "puts \"shell element\"";
const char* const SOLID = "puts \"SOLID element\"";
const char* const RECORDER = "puts \"recorder\"";

// Frame 3 from node 1 to node 2 on section 1, whose properties are given directly (an
// unrecognised shape keeps them through the section computations).
Model frameModel(int type) {
    Model model;
    model.NODES.rebuild(2);
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"C", ELASTIC, 30000, 0.2, 12500};
    model.SECTIONS.rebuild(4);
    TSECTION& s = model.SECTIONS[1];
    s.NAME = "C1";
    s.TY = type;
    s.MAT = 1;
    // The paired properties (B2 and B3, S2 and S3, LPI and LPJ) have different values, so a swap
    // of the two shows up in the expected lines.
    s.A = 90000;
    s.B2 = 6.75e8;
    s.B3 = 6.5e8;
    s.S2 = 75000;
    s.S3 = 70000;
    s.T = 1.14e9;
    s.G = 12500;
    s.LPI = 350.4;
    s.LPJ = 299.5;
    s.GEO_TRANSF = 1;
    model.FRAMES.rebuild(3);
    // All three frames are alike; the tests read the third, whose tag 3 differs from its section
    // number 1 and its node numbers.
    for (int f = 1; f <= 3; ++f)
        model.FRAMES[f] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 1, .J = 2, .TY = 1};
    return model;
}

struct FrameCase {
    int type;
    const char* transformation;  // empty: none
    const char* element;
};

TEST(ElementWriter, EveryElementTypeWithItsLine) {
    // B3 is the inertia about local y and B2 the one about local z. The elastic and Timoshenko
    // elements take y before z, the hinged one z before y, hence the changed order of 6.500E+008
    // and 6.750E+008. Hinge lengths are rounded to whole numbers: 350.4 becomes 350 and 299.5
    // becomes 300. Trusses and zero-length elements need no transformation.
    const FrameCase cases[] = {
        {1, "geomTransf Linear 3 0.000 1.000 0.000 ",
         "element elasticBeamColumn 3 1 2 9.000E+004 3.000E+004 1.250E+004 1.140E+009 6.500E+008 "
         "6.750E+008 3"},
        {2, "geomTransf Linear 3 0.000 1.000 0.000 ", "element nonlinearBeamColumn 3 1 2 3 1 3"},
        {3, "geomTransf Linear 3 0.000 1.000 0.000 ", "element dispBeamColumn 3 1 2 3 1 3"},
        {4, "geomTransf Linear 3 0.000 1.000 0.000 ",
         "element beamWithHinges 3 1 2 1 350 1 300 3.000E+004 9.000E+004 6.750E+008 6.500E+008 "
         "1.250E+004 "
         "1.140E+009 3 "},
        {5, "", "element trussSection 3 1 2 1"},
        {6, "", "element corotTrussSection 3 1 2 1"},
        {7, "", "element zeroLength 3 1 2 -mat 1 1 1 -dir 4 5 6"},
        {8, "geomTransf Linear 3 0.000 1.000 0.000 ",
         "element ElasticTimoshenkoBeam 3 1 2 3.000E+004 1.250E+004 9.000E+004 1.140E+009 "
         "6.500E+008 6.750E+008 "
         "7.000E+004 7.500E+004 3"},  // Avy = AS3, Avz = AS2: local z is the model's local 2
    };
    for (const auto& c : cases) {
        Model model = frameModel(c.type);
        Lines lines = GENOPENSEES(model, Settings{}).lines;
        Lines transformations = between(lines, TRANSFORMATION, ELEMENT);
        Lines elements = between(lines, ELEMENT, SHELL);
        if (*c.transformation) {
            // The size is asserted, not just expected, because the next line reads index 2 and
            // must not run past a shorter list.
            ASSERT_EQ(transformations.size(), 3u) << "type " << c.type;
            EXPECT_EQ(transformations[2], c.transformation) << "type " << c.type;
        } else {
            EXPECT_EQ(transformations, Lines{}) << "type " << c.type;
        }
        if (*c.element) {
            ASSERT_EQ(elements.size(), 3u) << "type " << c.type;
            EXPECT_EQ(elements[2], c.element) << "type " << c.type;
        } else {
            EXPECT_EQ(elements, Lines{}) << "type " << c.type;
        }
    }
    // A type the writer does not know stops generation rather than dropping the frames; a frame
    // without a section (the import reports it) gets no element.
    for (int type : {0, 9}) {
        Model model = frameModel(type);
        try {
            GENOPENSEES(model, Settings{});
            ADD_FAILURE() << "type " << type << " was written";
        } catch (const CommandError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "section C1: TY must be from 1 to 8, not " + std::to_string(type));
        }
    }
    Model model = frameModel(ELASTIC_BEAM_COLUMN);
    // Only frame 3 loses its section, so frames 1 and 2 must still be written and nothing is
    // thrown.
    model.FRAMES[3].SECNUM = 0;
    EXPECT_EQ(between(GENOPENSEES(model, Settings{}).lines, ELEMENT, SHELL).size(), 2u);
}

TEST(ElementWriter, TransformationsAndAggregatedSections) {
    Model model = frameModel(NONLINEAR_BEAM_COLUMN);
    model.FRAMES[1].TX = 0.70710678;
    model.FRAMES[1].TZ = -0.70710678;
    model.SECTIONS[1].GEO_TRANSF = 2;
    // Order matters: section 4 copies section 1 after its code became 2 and is then set to 3 on
    // its own, which gives one PDelta and one Corotational frame.
    model.SECTIONS[4] = model.SECTIONS[1];
    model.SECTIONS[4].GEO_TRANSF = 3;
    model.SECTIONS[3] = model.SECTIONS[1];
    model.SECTIONS[3].TY = TRUSS;
    model.FRAMES[2].SECNUM = 4;
    model.FRAMES[3].SECNUM = 3;
    Settings settings;
    // With this setting the beam-columns refer to tag 1000 plus the section number: 1001 for
    // section 1 and 1004 for section 4.
    settings.SEC_AGGREGATOR = -1;
    Lines lines = GENOPENSEES(model, settings).lines;
    // A transformation carries its frame's number. Frame 3 is a truss and has none, so two lines
    // remain.
    EXPECT_EQ(between(lines, TRANSFORMATION, ELEMENT),
              (Lines{"geomTransf PDelta 1 0.707 1.000 -0.707 ",
                     "geomTransf Corotational 2 0.000 1.000 0.000 "}));
    // Beam-columns refer to the aggregated section, trusses to the plain fibre section.
    EXPECT_EQ(between(lines, ELEMENT, SHELL), (Lines{"element nonlinearBeamColumn 1 1 2 3 1001 1",
                                                     "element nonlinearBeamColumn 2 1 2 3 1004 2",
                                                     "element trussSection 3 1 2 3"}));

    model.SECTIONS[1].GEO_TRANSF = 0;
    try {
        GENOPENSEES(model, settings);
        ADD_FAILURE() << "a transformation code of 0 was written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "section C1: GEO_TRANSF must be 1, 2 or 3, not 0");
    }
}

// Two frames, three shells (the third on a slot without a section) and a brick.
Model shellsAndSolid() {
    Model model = frameModel(ELASTIC_BEAM_COLUMN);
    model.FRAMES.rebuild(2);
    model.FRAMES[1] = model.FRAMES[2] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 1, .J = 2, .TY = 1};
    // Twelve nodes, because the brick uses nodes 5 to 12.
    model.NODES.rebuild(12);
    model.AREASECS.rebuild(3);
    model.AREASECS[1] = TAREASEC{.THICK = 200, .TY = 1, .MAT = 1, .NAME = "SLAB"};
    model.AREASECS[2] = TAREASEC{.THICK = 150, .TY = 1, .MAT = 1, .NAME = "WALL", .NON_TY = 1};
    model.SHELLS.rebuild(3);
    model.SHELLS[1] = TSHELL{"SLAB", 1, 1, 2, 4, 3};
    model.SHELLS[2] = TSHELL{"WALL", 2, 3, 4, 5, 3};
    // Section 3 is never filled in, so this shell gets no element, yet it still takes up a number
    // in the tag count.
    model.SHELLS[3] = TSHELL{"NONE", 3, 1, 2, 4, 3};
    model.SOLIDS.rebuild(1);
    model.SOLIDS[1] = TSOLID{1, 5, 6, 7, 8, 9, 10, 11, 12};
    return model;
}

TEST(ElementWriter, ShellAndSolidTagsFollowTheFrames) {
    Model model = shellsAndSolid();
    // Tags run on from the frames: shells 1 and 2 become 2 + 1 = 3 and 2 + 2 = 4. The brick is 2 +
    // 3 + 1 = 6, not 5, because the unwritten third shell keeps its number. Shell sections are
    // referred to as 700 plus their number.
    Script script = GENOPENSEES(model, Settings{});
    EXPECT_EQ(between(script.lines, SHELL, SOLID),
              (Lines{"element ShellMITC4 3 1 2 4 3 701", "element ShellMITC4 4 3 4 5 3 702"}));
    EXPECT_EQ(between(script.lines, SOLID, RECORDER),
              Lines{"element stdBrick 6 5 6 7 8 9 10 11 12 1"});
    EXPECT_EQ(blockWarnings(script), Lines{});

    Settings settings;
    settings.SHELL_ELEM_TYPE = 1;
    settings.GEN_NDMAT = 0;
    // Without frames the shells start at 1 and the brick gets 0 + 3 + 1 = 4.
    model.FRAMES.rebuild(0);
    // The model defines only material 1. The brick is still written with 100, and the problem
    // shows up only as a warning.
    model.SOLIDS[1].MAT = 100;
    script = GENOPENSEES(model, settings);
    EXPECT_EQ(between(script.lines, SHELL, SOLID),
              (Lines{"element ShellNLDKGQ 1 1 2 4 3 701", "element ShellNLDKGQ 2 3 4 5 3 702"}));
    EXPECT_EQ(between(script.lines, SOLID, RECORDER),
              Lines{"element stdBrick 4 5 6 7 8 9 10 11 12 100"});
    EXPECT_EQ(
        blockWarnings(script),
        (Lines{
            "shell elements refer to plate-fibre sections that are not written: GEN_NDMAT is off",
            "solid 1 uses material 100, which the model does not define"}));
}

TEST(ElementWriter, UnknownShellCodesStopGeneration) {
    Model model = shellsAndSolid();
    Settings settings;
    settings.SHELL_ELEM_TYPE = 2;
    try {
        GENOPENSEES(model, settings);
        ADD_FAILURE() << "shell element code 2 was written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "SHELL_ELEM_TYPE must be 0 or 1, not 2");
    }
    // A formulation outside the list would drop the section's shells unseen.
    model.AREASECS[2].NON_TY = 5;
    try {
        // Default settings again, so the shell element code is valid and the exception can only
        // come from the formulation.
        GENOPENSEES(model, Settings{});
        ADD_FAILURE() << "formulation 5 was written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "shell section WALL: NON_TY must be 0 or 1, not 5");
    }
}

}  // namespace
}  // namespace kavrin::test
