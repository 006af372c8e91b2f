// The frame section editor's fields: what they show of a section, what "OK" stores and what it
// refuses (storing nothing then), and the warning line under the preview.
#include "editors/frame_section_form.h"

#include "model/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kavrin {
namespace {

// A section whose codes all have an item in the form's lists, given three materials. FX, FY, NX
// and NY differ from each other so that swapped fields would show, and T3 to T6 exercise the
// number texts: a long fraction, a plain decimal, a small and a large exponent. CORE_MAT and
// HOOP_SPIRAL keep their defaults.
TSECTION column() {
    TSECTION s;
    s.SHAPE = RECTANGLE;
    s.TY = NONLINEAR_BEAM_COLUMN;
    s.NAME = "NCOL600";
    s.MAT = 3;
    s.T1 = 600, s.T2 = 400, s.T3 = 1.0 / 3, s.T4 = 35.5, s.T5 = 1e-5, s.T6 = 1.5e20;
    s.COLOR = rgb(1, 2, 3);
    s.FX = 5, s.FY = 6, s.NX = 7, s.NY = 8;
    s.AS1 = 35, s.ASX = 1000, s.ASY = 1200.25;
    s.FIBTY = 2;
    s.GEO_TRANSF = 2;
    s.LPI = 600, s.LPJ = 0.5;
    s.REBAR_MAT = 2;
    s.HOOP_AREA = 78.5, s.HOOP_S = 100, s.HOOP_FY = 400;
    s.HOOP_LEGS_2 = 2, s.HOOP_LEGS_3 = 4;
    return s;
}

// A model of three materials, the third (the column's) of concrete.
Model threeMaterials() {
    // Materials are numbered from 1, so rebuild(3) makes MATS[3] valid, and MAT = 3 in column()
    // names C35. Its Concrete design type matters: without it no bars would be counted as fibres.
    Model model;
    model.MATS.rebuild(3);
    model.MATS[1].NAME = "S355";
    model.MATS[2].NAME = "B500";
    model.MATS[3].NAME = "C35";
    model.MATS[3].DESIGN = DesignType::Concrete;
    return model;
}

// Builds a fresh model and default settings for each call, so the section is the only thing a
// store can change between checks.
void store(const FrameSectionForm& form, TSECTION& section) {
    storeFrameSectionForm(form, threeMaterials(), Settings{}, section);
}

TEST(FrameSectionForm, LoadsListPositionsAndNumberTexts) {
    // The second argument is the number of materials. List positions start at 0 and codes at 1, so
    // MAT 3 shows as position 2 and FIBTY 2 as position 1.
    const FrameSectionForm form = loadFrameSectionForm(column(), 3);
    EXPECT_EQ(form.frameType, 1);
    EXPECT_EQ(form.name, "NCOL600");
    EXPECT_EQ(form.shape, 0);
    EXPECT_EQ(form.material, 2);
    // Texts carry at most 15 significant digits, so 1/3 is shown cut short, and exponents have
    // neither padding nor a plus sign.
    EXPECT_EQ(form.dimensions, (std::array<std::string, 6>{"600", "400", "0.333333333333333",
                                                           "35.5", "1E-5", "1.5E20"}));
    EXPECT_EQ(form.sectionType, 1);
    EXPECT_EQ(form.FX, "5");
    EXPECT_EQ(form.FY, "6");
    EXPECT_EQ(form.NX, "7");
    EXPECT_EQ(form.NY, "8");
    EXPECT_EQ(form.AS1, "35");
    EXPECT_EQ(form.ASX, "1000");
    EXPECT_EQ(form.ASY, "1200.25");
    EXPECT_EQ(form.geoTransf, 1);
    EXPECT_EQ(form.LPI, "600");
    EXPECT_EQ(form.LPJ, "0.5");
    EXPECT_EQ(form.colour, rgb(1, 2, 3));
}

TEST(FrameSectionForm, CodesWithoutAnItemShowNothing) {
    TSECTION s = column();
    // One past the last frame type, which is 8.
    s.TY = 9;
    s.SHAPE = 0;
    s.MAT = 4;  // beyond the three materials
    s.FIBTY = 0;
    // Subtracting one would give -2; the form must still give -1, its single value for "no item".
    s.GEO_TRANSF = -1;
    const FrameSectionForm form = loadFrameSectionForm(s, 3);
    for (int index : {form.frameType, form.shape, form.material, form.sectionType, form.geoTransf})
        EXPECT_EQ(index, -1);

    // Stored back, a list without a position gives the code 0, which no field takes.
    try {
        // Several positions are -1 here, but only the first one checked, the frame type, is
        // reported: -1 + 1 gives the code 0.
        store(form, s);
        ADD_FAILURE() << "stored";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "Frame Type: must be from 1 to 8, not 0");
    }
    // The refused store leaves even these invalid codes as they were.
    EXPECT_EQ(s.TY, 9);
    EXPECT_EQ(s.FIBTY, 0);
    EXPECT_EQ(s.MAT, 4);
}

// One step of "OK", in the order it stores: how the test changes the form and how it reads the
// field back.
struct StoreStep {
    // Printed when a check fails, to tell which step went wrong.
    const char* field;
    std::function<void(FrameSectionForm&)> change;
    // Has to be false for column() and true once the change is stored, because one test expects
    // every step to have taken effect and another expects none. A new step therefore needs a value
    // that differs from the one in column().
    std::function<bool(const TSECTION&)> changed;
};

// The steps are applied together, so their values must also form a valid section in combination:
// the hoop spacing of 75, for instance, has to stay below the core size. Some texts also try other
// notations, such as "2.5E+003" for 2500 and ".25" for 0.25.
std::vector<StoreStep> storeSteps() {
    return {
        {"TY", [](auto& f) { f.frameType = 6; }, [](auto& s) { return s.TY == RIGID_BEAM; }},
        {"FIBTY", [](auto& f) { f.sectionType = 0; }, [](auto& s) { return s.FIBTY == 1; }},
        {"FX", [](auto& f) { f.FX = "10"; }, [](auto& s) { return s.FX == 10; }},
        {"FY", [](auto& f) { f.FY = "11"; }, [](auto& s) { return s.FY == 11; }},
        {"NX", [](auto& f) { f.NX = "2"; }, [](auto& s) { return s.NX == 2; }},
        {"NY", [](auto& f) { f.NY = "0"; }, [](auto& s) { return s.NY == 0; }},
        {"ASX", [](auto& f) { f.ASX = "2.5E+003"; }, [](auto& s) { return s.ASX == 2500; }},
        {"ASY", [](auto& f) { f.ASY = "12"; }, [](auto& s) { return s.ASY == 12; }},
        {"AS1", [](auto& f) { f.AS1 = "40.5"; }, [](auto& s) { return s.AS1 == 40.5; }},
        {"LPI", [](auto& f) { f.LPI = "300"; }, [](auto& s) { return s.LPI == 300; }},
        {"LPJ", [](auto& f) { f.LPJ = ".25"; }, [](auto& s) { return s.LPJ == 0.25; }},
        {"COLOR", [](auto& f) { f.colour = rgb(9, 8, 7); },
         [](auto& s) { return s.COLOR == rgb(9, 8, 7); }},
        {"GEO_TRANSF", [](auto& f) { f.geoTransf = 2; }, [](auto& s) { return s.GEO_TRANSF == 3; }},
        {"REBAR_MAT", [](auto& f) { f.barMaterial = 0; }, [](auto& s) { return s.REBAR_MAT == 0; }},
        // The last item of the core list: confined by the hoops.
        {"CORE_MAT", [](auto& f) { f.coreMaterial = 4; },
         [](auto& s) { return s.CORE_MAT == kConfinedCore; }},
        {"HOOP_AREA", [](auto& f) { f.hoopArea = "113"; }, [](auto& s) { return s.HOOP_AREA == 113; }},
        {"HOOP_S", [](auto& f) { f.hoopSpacing = "75"; }, [](auto& s) { return s.HOOP_S == 75; }},
        {"HOOP_FY", [](auto& f) { f.hoopFy = "500"; }, [](auto& s) { return s.HOOP_FY == 500; }},
        {"HOOP_LEGS_2", [](auto& f) { f.hoopLegs2 = "3"; },
         [](auto& s) { return s.HOOP_LEGS_2 == 3; }},
        {"HOOP_LEGS_3", [](auto& f) { f.hoopLegs3 = "5"; },
         [](auto& s) { return s.HOOP_LEGS_3 == 5; }},
        {"HOOP_SPIRAL", [](auto& f) { f.hoopKind = 1; }, [](auto& s) { return s.HOOP_SPIRAL == 1; }},
    };
}

TEST(FrameSectionForm, BarAndCoreMaterialsByTheirListPositions) {
    // Bars: the model-wide setting, then the three materials; the core: the section's own
    // material, the three, then confined by the hoops.
    const FrameSectionForm form = loadFrameSectionForm(column(), 3);
    // Position 0 is the model-wide setting, so material 2 stands at position 2, without the shift
    // by one that the section's own material list has.
    EXPECT_EQ(form.barMaterial, 2);
    EXPECT_EQ(form.coreMaterial, 0);
    EXPECT_EQ(form.hoopArea, "78.5");
    EXPECT_EQ(form.hoopLegs3, "4");
    EXPECT_EQ(form.hoopKind, 0);
    // The confined entry follows the materials, at count + 1: with three materials that is 4. Its
    // position moves with the count, so both conversions must be given the same one.
    EXPECT_EQ(coreMaterialIndex(kConfinedCore, 3), 4);
    EXPECT_EQ(coreMaterialOfIndex(4, 3), kConfinedCore);
    EXPECT_EQ(coreMaterialOfIndex(2, 3), 2);
    EXPECT_EQ(barMaterialIndex(5, 3), -1);  // names no material of the list
}

TEST(FrameSectionForm, StoresEveryFieldInItsOrder) {
    const std::vector<StoreStep> steps = storeSteps();
    TSECTION s = column();
    FrameSectionForm form = loadFrameSectionForm(s, 3);
    // All changes go into the form before a single store, so a field that is skipped or
    // overwritten by another shows up below.
    for (const StoreStep& step : steps)
        step.change(form);
    form.name = "OTHER";  // shown only
    // The dimensions are not stored either: T1 stays 600.
    form.dimensions[0] = "1";
    store(form, s);
    for (const StoreStep& step : steps)
        EXPECT_TRUE(step.changed(s)) << step.field;
    EXPECT_EQ(s.NAME, "NCOL600");
    EXPECT_EQ(s.T1, 600);
}

// Every field is first given a new valid value and then one is spoiled. A store that wrote fields
// as it went along would leave the earlier ones changed, so all checks have to come before the
// first write.
TEST(FrameSectionForm, ABadFieldStoresNothing) {
    struct Case {
        std::function<void(FrameSectionForm&)> spoil;
        const char* message;
    };
    // The last two messages follow from the steps' values. ASX 2500 over NX 2 gives bars of 1250,
    // radius 19.95; a hoop area of 113 gives a radius of 6.00. The hoops' centre line then lies
    // 40.5 - 19.95 - 6.00 = 14.55 inside the faces, leaving a core of 400 - 29.1 = 370.9 by 600 -
    // 29.1 = 570.9. For the fibres, 20000 x 20000 plus the 2 + 0 bars of the beam layout gives
    // 400000002.
    const Case cases[] = {
        {[](auto& f) { f.FX = "five"; }, "Divide FX: 'five' is not a valid integer value"},
        {[](auto& f) { f.NX = "x"; }, "Bar Num NX: 'x' is not a valid integer value"},
        {[](auto& f) { f.NY = "4.0"; }, "Bar Num NY: '4.0' is not a valid integer value"},
        {[](auto& f) { f.ASX = "1,5"; }, "X-Bar(Top): '1,5' is not a valid floating point value"},
        {[](auto& f) { f.AS1 = ""; }, "Cover: '' is not a valid floating point value"},
        {[](auto& f) { f.LPJ = "1e999"; },
         "Hinge Length Node J: '1e999' is not a valid floating point value"},
        // Values outside the range of their field.
        {[](auto& f) { f.NX = "-2"; }, "Bar Num NX: must be 0 or more, not -2"},
        {[](auto& f) { f.LPI = "-1"; }, "Hinge Length Node I: must be 0 or more, not -1"},
        {[](auto& f) { f.geoTransf = -1; }, "GeoTransf: must be 1, 2 or 3, not 0"},
        {[](auto& f) { f.hoopSpacing = "0"; }, "Hoop Spacing: must be above 0, not 0"},
        {[](auto& f) { f.hoopLegs2 = "1"; }, "Hoop Legs Along 2: must be 2 or more, not 1"},
        {[](auto& f) { f.hoopArea = "-5"; }, "Hoop Bar Area: must be above 0, not -5"},
        // Hoops farther apart than the core is wide confine nothing.
        {[](auto& f) { f.hoopSpacing = "600"; },
         "section NCOL600: the hoop spacing HOOP_S (600) must not be larger than the core (370.9 "
         "by 570.9, to the hoops' centre line)"},
        // Fibres that could not be held in memory.
        {[](auto& f) { f.frameType = 1, f.FX = f.FY = "20000"; },
         "section NCOL600 asks for 400000002 fibres, more than the 10000000 a section can hold "
         "in memory: lower FX, FY, NX or NY"},
    };
    const std::vector<StoreStep> steps = storeSteps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new section for each case, so that no case can hide behind values left by the one
        // before.
        TSECTION s = column();
        FrameSectionForm form = loadFrameSectionForm(s, 3);
        for (const StoreStep& step : steps)
            step.change(form);
        c.spoil(form);
        try {
            store(form, s);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        for (const StoreStep& step : steps)
            EXPECT_FALSE(step.changed(s)) << step.field;
    }
}

TEST(FrameSectionForm, WarnsOfSlowFibreSections) {
    // The initialisers are positional: type, divisions FX and FY, bar counts NX and NY, then the
    // warning, empty when none is due.
    struct Case {
        int TY, FX, FY, NX, NY;
        const char* warning;
    };
    const Case cases[] = {
        {2, 5, 5, 5, 5, ""},
        // A column layout of 20 x 24 + 2 x (5 + 5) = 500 fibres is still quick; a pair of bars more
        // is not.
        {2, 20, 24, 5, 5, ""},
        {3, 20, 24, 6, 5, "502 fibres: above 500 OpenSees becomes slow."},
        {1, 20, 24, 6, 5, ""},  // an elastic section has no fibres
        {6, 30, 30, 0, 0, "900 fibres: above 500 OpenSees becomes slow."},
    };
    for (const Case& c : cases) {
        // FIBTY stays 2, the column layout, in which each of NX and NY counts twice: 20 x 24 + 2 x
        // (6 + 5) = 502.
        TSECTION s = column();
        s.TY = c.TY, s.FX = c.FX, s.FY = c.FY, s.NX = c.NX, s.NY = c.NY;
        // The materials decide whether bars are counted; here the section's material is concrete,
        // so they are.
        EXPECT_EQ(sectionCountWarning(s, fiberMaterials(threeMaterials(), Settings{}, s)),
                  c.warning)
            << c.TY << " " << c.FX << "x" << c.FY;
    }
}

TEST(FrameSectionForm, ElementTypeCaptions) {
    EXPECT_EQ(elementTypeCaption(1), "Elastic BeamColumn");
    // The argument is the type code, not the list position: 7 is what position 6 stores.
    EXPECT_EQ(elementTypeCaption(7), "rigid beam");
    EXPECT_EQ(elementTypeCaption(8), "ElasticTimoshenkoBeam");
    // Codes on either side of 1 to 8 give an empty caption instead of failing.
    EXPECT_EQ(elementTypeCaption(0), "");
    EXPECT_EQ(elementTypeCaption(9), "");
}

}  // namespace
}  // namespace kavrin
