/*
 * Parses participation mass ratios out of modal reports and checks what the periods curve makes of
 * them. readModalMassRatios joins two sections of a report, ratios and cumulative ratios, into one
 * entry per mode, and firstModeReaching searches those entries in a chosen direction. The last
 * test takes the same report through loadCurve, where it lies beside Periods.txt and both must
 * hold the same number of modes.
 */
#include "results/modal_properties.h"

#include "model/errors.h"
#include "results/curves.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin::test {
namespace {

// The two sections of the report of a plane model (columns MX, MY, RMZ), as OpenSees writes
// them, with what stands between them.
const char* const kPlaneReport =
    "# MODAL ANALYSIS REPORT\n\n"
    "* 9. MODAL PARTICIPATION MASS RATIOS (%):\n"
    "# The modal participation mass ratios (%) for each mode.\n"
    "#          MODE            MX            MY           RMZ\n"
    "# ------------- ------------- ------------- -------------\n"
    "              1       72.6683             0       27.2211\n"
    "              2       21.5447             0       52.7147\n"
    "              3       5.78695             0       20.0642\n\n\n"
    "* 10. MODAL PARTICIPATION MASS RATIOS (%) (cumulative):\n"
    "# The cumulative modal participation mass ratios (%) for each mode.\n"
    "#          MODE            MX            MY           RMZ\n"
    "# ------------- ------------- ------------- -------------\n"
    "              1       72.6683             0       27.2211\n"
    "              2        94.213             0       79.9358\n"
    "              3           100             0           100\n\n\n";

TEST(ReadModalMassRatios, TheTowersThreeModesInThreeDimensions) {
    const auto modes = readModalMassRatios(towerResult("modal", "ModalProperties.txt"));
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0].mode, 1);
    EXPECT_EQ(modes[0].X, 0);
    EXPECT_EQ(modes[0].Y, 77.9714);
    EXPECT_EQ(modes[1].X, 78.8478);
    EXPECT_EQ(modes[2].cumulativeY, 88.9592);
    EXPECT_EQ(modes[2].cumulativeRZ, 0);  // the masters carry no rotational mass
    // The default threshold is 90 %. The three modes gather 88.9592 % along Y, so none reaches it
    // and the result is 0, which cannot be mistaken for a mode because modes count from 1. At 85 %
    // mode 3 is enough.
    EXPECT_EQ(firstModeReaching(modes, &ModalMassRatio::cumulativeY), 0);
    EXPECT_EQ(firstModeReaching(modes, &ModalMassRatio::cumulativeY, 85), 3);
}

TEST(ReadModalMassRatios, APlaneModelsColumnsAndWhereNinetyPercentIsReached) {
    TempDir dir;
    const auto modes = readModalMassRatios(dir.write("ModalProperties.txt", kPlaneReport));
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].X, 21.5447);
    // RMZ is the third column here, and its value must land in RZ, not in a translation along Z.
    EXPECT_EQ(modes[1].RZ, 52.7147);
    EXPECT_EQ(modes[1].cumulativeX, 94.213);
    // Along X the sum is 72.6683 at mode 1 and 94.213 at mode 2. About Z it is still 79.9358 at
    // mode 2, so mode 3 is the first past 90.
    EXPECT_EQ(firstModeReaching(modes, &ModalMassRatio::cumulativeX), 2);
    EXPECT_EQ(firstModeReaching(modes, &ModalMassRatio::cumulativeRZ), 3);
}

TEST(ReadModalMassRatios, ErrorsNameTheFileAndTheLine) {
    // Changes the first match only, so text that stands in both sections is altered in the first.
    // FROM must occur in the text: std::string::replace throws when given npos as its position.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string plane = kPlaneReport;
    struct Case {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"", 0, "the file has no section \"MODAL PARTICIPATION MASS RATIOS (%)\""},
        {plane.substr(0, plane.find("* 10.")), 0,
         "the file has no section \"MODAL PARTICIPATION MASS RATIOS (%) (cumulative)\""},
        {replaced(plane, "21.5447", "21,5447"), 8, "'21,5447' is not a valid floating point value"},
        {replaced(plane, "   2       21.5447", "   4       21.5447"), 8, "'4' is not mode 2"},
        {replaced(plane, "5.78695             0", "5.78695"), 9, "mode 3 has 2 values for 3 columns"},
        {replaced(plane, "              3           100             0           100\n", ""), 12,
         "the cumulative ratios are of 2 modes, the ratios of 3"},
        {replaced(plane, "#          MODE            MX            MY           RMZ\n", ""), 6,
         "a row before the column names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        const std::string file = dir.write("ModalProperties.txt", c.text);
        try {
            readModalMassRatios(file);
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.file(), file);
        }
    }
}

// The periods view takes the mass ratios of the same run, or none when the run wrote none.
TEST(ModalCurve, TakesTheMassRatiosOfTheSameRun) {
    TempDir dir;
    const std::string folder = dir.path().string() + "/";
    // Three eigenvalues, to match the three modes of the report written below.
    dir.write("Periods.txt", "63.3676 2716.88 19612.9\n");
    const Model model;
    CurveRequest request;
    request.kind = CurveKind::ModalPeriods;
    EXPECT_TRUE(loadCurve(model, Settings{}, folder, request).massRatios.empty());

    dir.write("ModalProperties.txt", kPlaneReport);
    const Curve curve = loadCurve(model, Settings{}, folder, request);
    EXPECT_EQ(curve.massRatios.size(), 3u);
    EXPECT_EQ(curve.notes, std::vector<std::string>{"90 % of the mass: along X at mode 2, about Z "
                                                    "at mode 3"});

    dir.write("Periods.txt", "63.3676 2716.88\n");
    try {
        loadCurve(model, Settings{}, folder, request);
        ADD_FAILURE() << "read";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(),
                  "the file holds 3 modes and Periods.txt 2: they are not of one run");
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(error.file(), folder + "ModalProperties.txt");
    }
}

}  // namespace
}  // namespace kavrin::test
