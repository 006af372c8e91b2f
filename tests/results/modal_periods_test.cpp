/*
 * Turns the eigenvalues of a recorded modal run into periods and checks the numbers, then checks
 * how bad text is refused. Tower output and small files written to a temporary folder both go
 * through readPeriods, which yields one ModalPeriod per eigenvalue in file order. Failures are
 * compared by message, line and path, since these lead a user to the bad value.
 */
#include "results/modal_periods.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin::test {
namespace {

std::vector<double> lambdasOf(const std::vector<ModalPeriod>& periods) {
    std::vector<double> lambdas;
    for (const ModalPeriod& p : periods)
        lambdas.push_back(p.lambda);
    return lambdas;
}

TEST(ReadPeriods, TheTowersEigenvaluesWithTheirPeriods) {
    const auto periods = readPeriods(towerResult("modal", "Periods.txt"));
    EXPECT_EQ(lambdasOf(periods),
              (std::vector<double>{132.37277219720457, 205.10467724772818, 1235.5191831847944}));
    // The square root of 132.3728 is omega, 11.5053; T is 2 pi over it, 0.546111, and f is 1 / T,
    // 1.831131.
    const ModalPeriod& first = periods.at(0);
    EXPECT_NEAR(first.omega, 11.5053, 5e-5);
    EXPECT_NEAR(first.T, 0.546111, 5e-7);
    EXPECT_NEAR(first.f, 1.831131, 5e-7);
}

TEST(ReadPeriods, ValuesOnEveryLineInAnyRunOfBlanks) {
    TempDir dir;
    // Tabs, double blanks, an empty line and a missing final newline must neither add a value nor
    // lose one.
    const std::string file = dir.write("Periods.txt", "\t 4  9\r\n\n  16\t25 ");
    EXPECT_EQ(lambdasOf(readPeriods(file)), (std::vector<double>{4, 9, 16, 25}));
    const ModalPeriod p = modalPeriod(2, 9);
    EXPECT_EQ(p.mode, 2);
    EXPECT_EQ(p.omega, 3);
    EXPECT_DOUBLE_EQ(p.T, 2 * M_PI / 3);
    EXPECT_DOUBLE_EQ(p.f, 3 / (2 * M_PI));
}

TEST(ReadPeriods, ErrorsNameTheFileAndTheLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"", 0, "the file holds no eigenvalues"},
        {"  \r\n \n", 0, "the file holds no eigenvalues"},
        {"128.4 198.5\n1182,2\n", 2, "'1182,2' is not a valid floating point value"},
        {"128.4 nan", 1, "'nan' is not a valid floating point value"},
        {"128.4\n\n-3.5e-9 12", 3,
         "the eigenvalue of mode 2 is '-3.5e-9': a mode needs a positive eigenvalue to have a "
         "period (zero or negative ones come from a mechanism)"},
        {"0", 1,
         "the eigenvalue of mode 1 is '0': a mode needs a positive eigenvalue to have a period "
         "(zero or negative ones come from a mechanism)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        const std::string file = dir.write("Periods.txt", c.text);
        try {
            readPeriods(file);
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.file(), file);
        }
    }
    // The pushover folder has no periods file, so the error is about the path and not about any
    // text.
    try {
        readPeriods(towerResult("pushover", "Periods.txt"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), towerResult("pushover", "Periods.txt"));
    }
}

}  // namespace
}  // namespace kavrin::test
