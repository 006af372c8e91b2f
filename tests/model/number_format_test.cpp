/*
 * Checks how numbers become text and how text becomes numbers again. Tables with expected strings
 * pin down single cases, while thousands of pseudo-random values are compared with a slow
 * reference: referenceDigits rounds printf's digits as a string, and referenceE, referenceF and
 * referenceGeneral lay them out. The later tests cover patterns, reading back, refused words,
 * error messages and the locale. The random tests seed the generator with a fixed number, so a
 * failure repeats with the same C library.
 */
#include "model/number_format.h"
#include "model/errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kavrin {
namespace {

// One row of a table; digits counts significant digits for formatE but decimals for formatF.
struct ECase {
    double value;
    int digits;
    const char* expected;
};

TEST(NumberFormat, ScientificRoundsDecimalTiesAwayFromZero) {
    const ECase cases[] = {
        {1234.5, 4, "1.235E+003"},  // exact tie: up, unlike printf
        {-1234.5, 4, "-1.235E+003"},
        {0.00012345, 4, "1.234E-004"},  // binary value lies below the tie
        {9.9996, 4, "1.000E+001"},      // carry into a new digit
        {0, 4, "0.000E+000"},
        {-0.0, 4, "0.000E+000"},
        {0.1, 4, "1.000E-001"},
        {-25, 4, "-2.500E+001"},
        {1000, 5, "1.0000E+003"},
        {1, 3, "1.00E+000"},
        {6.123233995736766e-17, 4, "6.123E-017"},  // residues are written as computed
        {1e300, 4, "1.000E+300"},
        {2.5e-320, 4, "2.500E-320"},  // subnormal
        {12345.6, 4, "1.235E+004"},
        {78.54, 4, "7.854E+001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatE(c.value, c.digits), c.expected) << c.value;
}

TEST(NumberFormat, FixedRoundsOnDecimalDigits) {
    // A tie moves away from zero, so 2.5 gives 3 and -2.5 gives -3. Whether a value is a tie
    // depends on the double: 0.05 is stored slightly above its decimal value and goes up to 0.1,
    // while 9.9995 is stored slightly below and stays 9.999.
    const ECase cases[] = {
        {2.5, 0, "3"},
        {350.4, 0, "350"},
        {-2.5, 0, "-3"},
        {0.4, 0, "0"},
        {-0.4, 0, "0"},  // prints as zero: no minus sign
        {-1e-17, 3, "0.000"},
        {0, 3, "0.000"},
        {200, 2, "200.00"},
        {1000, 0, "1000"},
        {0.70710678, 3, "0.707"},
        {-0.0005, 3, "-0.001"},
        {0.05, 1, "0.1"},
        {0.0049, 2, "0.00"},
        {9.9995, 3, "9.999"},  // 9.99949999... stays below the tie
        {99.95, 1, "100.0"},   // 99.9500000000000028: up
        {1e20, 2, "100000000000000000000.00"},
        {-12.5, 2, "-12.50"},
        {1.5, 0, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatF(c.value, c.digits), c.expected) << c.value;
}

// Plain notation reaches down to 0.0001; 1e-5 already takes an exponent, which is written without
// padding or a plus sign. One third shows the limit of fifteen digits.
TEST(NumberFormat, GeneralIsShortestUpToFifteenDigits) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {1000, "1000"},     {1.0 / 3, "0.333333333333333"},
        {0.1, "0.1"},       {-2.5, "-2.5"},
        {0, "0"},           {1e20, "1E20"},
        {1e-5, "1E-5"},     {1.5e-7, "1.5E-7"},
        {0.0001, "0.0001"}, {123456789012345.0, "123456789012345"},
        {1.23, "1.23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value), c.expected) << c.value;
}

// The three formats worked out the long way for finite, non-zero values: printf's 17 correctly
// rounded significant digits, rounded half up as a string.
struct ReferenceDigits {
    std::string digits;  // significant digits, the first non-zero
    int pointPos = 0;    // |value| = 0.digits x 10^pointPos
    bool negative = false;
};

// Rounds to n significant digits, or to n decimals when significant is false. For 1234.5 and four
// significant digits, the digits are 12345 followed by zeros and pointPos is 4; the fifth digit is
// a 5, so 1234 becomes 1235.
ReferenceDigits referenceDigits(double value, bool significant, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value));
    ReferenceDigits r;
    r.negative = value < 0;
    // Takes the digit before the point and the 16 after it, leaving out the point itself at
    // buf[1].
    r.digits = std::string(1, buf[0]) + std::string(buf + 2, 16);
    // printf puts one digit before the point, whereas pointPos counts from 0.digits, hence the
    // added one: 1234.5 has the exponent 3 and pointPos 4.
    r.pointPos = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    // With decimals, the digits before the point are kept as well: 78.54 to one decimal has
    // pointPos 2 and keeps 3 digits. For small values pointPos is negative and the sum can be zero
    // or less.
    const int keep = significant ? n : r.pointPos + n;
    // The value is below a tenth of the last decimal's unit, so it rounds to zero, which the empty
    // digits stand for. 0.0049 to one decimal gives -2 + 1 = -1.
    if (keep < 0) return {"", r.pointPos, r.negative};
    // Nothing to round off; places beyond the 17 digits are later filled with zeros by
    // referenceDigitAt.
    if (keep >= int(r.digits.size())) return r;
    // keep may be 0, and then the first digit alone decides: 0.05 to one decimal has pointPos -1,
    // keeps no digit and rounds up on its 5.
    const bool up = r.digits[size_t(keep)] >= '5';
    r.digits.resize(size_t(keep));
    if (!up) return r;
    int i = keep - 1;
    // The carry turns trailing nines into zeros until it meets a digit it can raise; i ends at -1
    // if there is none.
    for (; i >= 0 && r.digits[size_t(i)] == '9'; --i)
        r.digits[size_t(i)] = '0';
    if (i >= 0) {
        ++r.digits[size_t(i)];
    } else {
        // The carry ran out at the front: 9.9996 to four digits goes from 9999 to 0000, then 10000
        // with the point one place further right, and the last zero is dropped to keep four
        // digits. With keep at 0 the new 1 is the sole digit and must stay, as for 0.05, which
        // becomes 0.1.
        r.digits.insert(r.digits.begin(), '1');
        ++r.pointPos;
        if (keep > 0) r.digits.pop_back();
    }
    return r;
}

// Positions before the first digit or after the last one read as zero, so the callers can ask for
// leading and trailing zeros without checking the range.
char referenceDigitAt(const ReferenceDigits& r, int i) {
    return i >= 0 && i < int(r.digits.size()) ? r.digits[size_t(i)] : '0';
}

std::string referenceE(double value, int n) {
    const ReferenceDigits r = referenceDigits(value, true, n);
    std::string out = r.negative ? "-" : "";
    out += referenceDigitAt(r, 0);
    if (n > 1) out += '.';
    for (int i = 1; i < n; ++i)
        out += referenceDigitAt(r, i);
    char exponent[16];
    // The width of 4 includes the sign, so the exponent has at least three digits: 3 is written as
    // +003. One is subtracted because a digit stands before the point here.
    std::snprintf(exponent, sizeof exponent, "E%+04d", r.pointPos - 1);
    return out + exponent;
}

std::string referenceF(double value, int decimals) {
    ReferenceDigits r = referenceDigits(value, false, decimals);
    if (r.digits.empty()) r.pointPos = 1;
    // A minus sign needs a non-zero digit left after rounding; -0.4 without decimals has none and
    // prints as 0.
    std::string out = r.negative && r.digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    if (r.pointPos <= 0) out += '0';
    for (int i = 0; i < r.pointPos; ++i)
        out += referenceDigitAt(r, i);
    if (decimals > 0) out += '.';
    // For values below one the index starts negative and yields the zeros after the point: 0.05 to
    // three decimals has pointPos -1 and reads the positions -1, 0 and 1, giving 050.
    for (int i = 0; i < decimals; ++i)
        out += referenceDigitAt(r, r.pointPos + i);
    return out;
}

std::string referenceGeneral(double value) {
    ReferenceDigits r = referenceDigits(value, true, 15);
    // Trailing zeros go, but one digit always stays so that zero still prints as 0.
    while (r.digits.size() > 1 && r.digits.back() == '0')
        r.digits.pop_back();
    std::string out = r.negative ? "-" : "";
    const int exponent = r.pointPos - 1;
    // The same limits as in the table above: 0.0001 has the exponent -4 and stays plain, 1e15
    // becomes 1E15.
    if (exponent < -4 || exponent >= 15) {
        out += r.digits[0];
        if (r.digits.size() > 1) out += "." + r.digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    // pointPos is minus the number of zeros after the point: 0.0001 has -3, which gives 0. then
    // 000 then 1.
    if (r.pointPos <= 0) return out + "0." + std::string(size_t(-r.pointPos), '0') + r.digits;
    for (int i = 0; i < r.pointPos; ++i)
        out += referenceDigitAt(r, i);
    if (int(r.digits.size()) > r.pointPos) out += "." + r.digits.substr(size_t(r.pointPos));
    return out;
}

// Short decimals (6000, 0.25, 1.0005, 1e-7) take a quicker way to their digits than other values;
// both must give the same text, ties and carries included.
TEST(NumberFormat, ShortDecimalsFormatAsAnyOtherValue) {
    std::vector<double> values = {1e-7,
                                  1e-8,
                                  1e-5,
                                  0.3,
                                  0.7,
                                  1.0005,
                                  9.9995,
                                  99.95,
                                  0.0625,
                                  2.5,
                                  999999999999999.0,
                                  123456789012345.6,
                                  0.123456789,
                                  1e14 + 0.5,
                                  4503599627370497.0,
                                  1e15,
                                  0.000099995,
                                  12345.678901234};
    std::srand(7);
    // These powers of ten are exact as doubles. A whole number that a double holds exactly,
    // divided by one of them, is rounded just once, to the double nearest the short decimal.
    const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    for (int i = 0; i < 20000; ++i) {
        // Integers of up to 16 digits over powers of ten: ties at every rounding position.
        using Int = long long;
        // Widened before the shift, because a large rand() moved 20 bits to the left would not fit
        // an int.
        const Int digits = (Int(std::rand()) << 20 | std::rand()) % 10000000000000000LL;
        const Int cut = Int(std::rand()) % 16 + 1;
        Int n = digits;
        // Divides 16 - cut times, so a number of 16 digits keeps its first cut digits; this mixes
        // short numbers with long ones.
        for (Int c = 16; c > cut; --c)
            n /= 10;
        values.push_back(double(n) / powers[std::rand() % 11]);
        // A fraction with arbitrary digits, to test values that are mostly no short decimals.
        values.push_back(double(std::rand()) / RAND_MAX * powers[std::rand() % 11]);
    }
    for (double value : values) {
        for (double v : {value, -value}) {
            ASSERT_EQ(formatGeneral(v), referenceGeneral(v)) << v;
            for (int n : {1, 2, 4, 7, 10, 15, 16, 17})
                ASSERT_EQ(formatE(v, n), referenceE(v, n)) << v << " to " << n;
            for (int n : {0, 1, 2, 3, 4, 6, 9, 12, 15})
                ASSERT_EQ(formatF(v, n), referenceF(v, n)) << v << " to " << n;
        }
    }
}

// Fixed-point numbers away from a tie take their digits from the scaled value; those within a
// thousandth of a unit of one, and the large ones, the long way. Both must agree on each side of
// the line between them.
TEST(NumberFormat, FixedPointNearTiesAndOrientationsFormatAsTheLongWay) {
    // -0.49999999999999994 is the double next to minus one half. Adding 0.5 to its magnitude gives
    // exactly 1 in doubles, so rounding that way would print 1 instead of 0.
    std::vector<double> values = {6.123233995736766e-17, 0.7071067811865476, 0.8660254037844386,
                                  -0.49999999999999994, 999999999.9995, 999999999999.4,
                                  1e12 - 0.5, 4.9999e-4, 0.0004995};
    std::srand(11);
    const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Distances from the tie in units of the last decimal, on both sides of the thousandth at
    // which the way changes.
    const double offsets[] = {0, 1e-9, 1e-6, 1e-4, 9.9e-4, 1e-3, 1.1e-3, 0.01, 0.3};
    for (int i = 0; i < 3000; ++i) {
        const double unit = double((long long)std::rand() << 8 | std::rand() % 256);
        const double power = powers[std::rand() % 9];
        for (double offset : offsets) {
            // With unit 1234, power 100 and offset 0.001 the value is 12.34501, which scaled to
            // two decimals lies a thousandth above the tie at 1234.5.
            values.push_back((unit + 0.5 + offset) / power);
            values.push_back((unit + 0.5 - offset) / power);
        }
        values.push_back(std::cos(std::rand() * 1e-3));
    }
    for (double value : values)
        for (double v : {value, -value})
            for (int n : {0, 1, 2, 3, 4, 5, 8})
                ASSERT_EQ(formatF(v, n), referenceF(v, n)) << v << " to " << n;
}

TEST(NumberFormat, PatternsReplaceConversionsInOrder) {
    EXPECT_EQ(formatPattern("node %D %0.4E %0.4E %0.4E", {5, 0.0, 0.0, 3000.0}),
              "node 5 0.000E+000 0.000E+000 3.000E+003");
    EXPECT_EQ(formatPattern("geomTransf %s %D %0.3F %0.3F %0.3F ", {"Linear", 3, 0.0, 1.0, 0.0}),
              "geomTransf Linear 3 0.000 1.000 0.000 ");
    EXPECT_EQ(formatPattern("##%S ", {"B300"}), "##B300 ");
    EXPECT_EQ(formatPattern("%0.0f,%0.0f,%0.0f", {1.4, -2.6, 0.0}), "1,-3,0");
    // A doubled percent sign prints one and takes no argument.
    EXPECT_EQ(formatPattern("100%%", {}), "100%");
    // "%E" takes the digits it is given: the script's NUM_DIGITS.
    EXPECT_EQ(formatPattern("load %D %E", {2, 2729.373}), "load 2 2.729E+003");
    EXPECT_EQ(formatPattern("load %D %E", {2, 2729.373}, 6), "load 2 2.72937E+003");
    // Arguments must match the conversions in kind and number: a text for a number, too few and
    // too many all throw.
    EXPECT_THROW(formatPattern("%E", {"x"}), std::logic_error);
    EXPECT_THROW(formatPattern("%D %D", {1}), std::logic_error);
    EXPECT_THROW(formatPattern("%D", {1, 2}), std::logic_error);
    EXPECT_THROW(formatPattern("%D", {"x"}), std::logic_error);
}

// With 17 significant digits a number is read back as the very double it was.
TEST(NumberFormat, SeventeenSignificantDigitsReadBackExactly) {
    std::srand(17);
    // Includes the largest finite double and the smallest subnormal one.
    std::vector<double> values = {2729.373, 0.1, 1.0 / 3, -0.0020001, 6e-17, 1.7976931348623157e308,
                                  4.9406564584124654e-324, 123456789012345678.0};
    for (int k = 0; k < 20000; ++k)
        values.push_back(std::ldexp(double(std::rand()) / RAND_MAX - 0.5, std::rand() % 200 - 100));
    for (double v : values)
        ASSERT_EQ(parseReal(formatE(v, 17)), v) << formatE(v, 17);
}

TEST(NumberFormat, ParsesIntegersOfThirtyTwoBits) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 is no int literal.
    EXPECT_EQ(parseInt("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", "-", "1.0", "2147483648", "12a", " 1", "1e3", "0x10"})
        EXPECT_FALSE(tryParseInt(bad).has_value()) << bad;
}

TEST(NumberFormat, ParsesDecimalRealsAsStrtodDoes) {
    EXPECT_EQ(parseReal("1e5"), 1e5);
    EXPECT_EQ(parseReal(".3"), 0.3);
    EXPECT_EQ(parseReal("-2.5E+003"), -2500);
    EXPECT_EQ(parseReal("+4"), 4);
    // A number too large for a double, such as 1e999, is refused rather than read as infinity.
    EXPECT_EQ(parseReal("5."), 5);
    // Hexadecimal forms are no numbers of an engineer's file or field: 0x10 is not 16.
    for (const char* bad : {"", "abc", "1.2.3", "1,5", "1e", "--1", "+-1", " 1", "1e999", "nan",
                            "inf", "0x10", "-0X1p3", "+0x.8"})
        EXPECT_FALSE(tryParseReal(bad).has_value()) << bad;
}

TEST(NumberFormat, PlainDecimalsOfAnyLengthAreCorrectlyRounded) {
    // Around the limits of the exact short path (15 significant digits, 15 decimals, 19 digits):
    // the value strtod gives, correctly rounded.
    for (const char* word :
         {"123456789012345", "1234567890123456", "999999999999999.9", "0.123456789012345",
          "0.1234567890123456789", "0.000000000000001", "0.0000000000000001",
          "0.00000000000000000000012", "99999999999999999999", "-0.00711042", "44.7127",
          "9007199254740993", "00000000000000000000001.5"})
        EXPECT_EQ(parseReal(word), std::strtod(word, nullptr)) << word;
    // Comparing with == cannot tell -0 from 0, so the sign bit is tested.
    EXPECT_TRUE(std::signbit(parseReal("-0")));
    EXPECT_TRUE(std::signbit(parseReal("-0.000")));
}

TEST(NumberFormat, ErrorsQuoteTheWord) {
    try {
        parseReal("1.2.3");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "'1.2.3' is not a valid floating point value");
    }
    try {
        parseInt("");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(NumberFormat, ErrorsQuoteAtMostFortyCharactersOfAWord) {
    struct Case {
        std::string word;
        std::string quoted;
    };
    const std::string forty(40, '7');
    // In the last case the two-byte character would straddle the limit of forty, so the quote ends
    // after 39.
    const Case cases[] = {
        {forty, "'" + forty + "'"},
        {forty + "8", "'" + forty + "...'"},
        {std::string(50'000'000, '9') + "x", "'" + std::string(40, '9') + "...'"},
        // A character of several bytes is never cut in two.
        {std::string(39, 'a') + "\xC3\x84" + "b", "'" + std::string(39, 'a') + "...'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoteWord(c.word), c.quoted);
        EXPECT_EQ(invalidRealMessage(c.word), c.quoted + " is not a valid floating point value");
        EXPECT_EQ(invalidIntegerMessage(c.word), c.quoted + " is not a valid integer value");
    }
}

TEST(NumberFormat, IgnoresTheUsersLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale may overwrite the string that the pointer refers to.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(formatE(1234.5, 4), "1.235E+003");
    EXPECT_EQ(formatF(0.5, 2), "0.50");
    EXPECT_EQ(parseReal("2.5"), 2.5);
    // The locale belongs to the whole process; left changed, it would reach the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kavrin
