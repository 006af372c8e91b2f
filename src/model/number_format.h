// Number formats of every file, script and text the program writes, and the number
// parsers of every reader and dialog. Independent of the user's locale: files always use ".".
//
// Format patterns, as used throughout the program:
//   "%D", "%d"        decimal integer
//   "%0.nE", "%0.ne"  scientific, n significant digits, upper-case E, at least 3 exponent digits
//   "%E"              the same with the significant digits appendPattern() is given (the
//                     script's NUM_DIGITS), 4 unless given
//   "%0.nF", "%0.nf"  fixed point with n decimals
//   "%G"              the general format of formatGeneral(): exact coordinates
//   "%s", "%S"        text unchanged
// Exact decimal ties round away from zero, judged on the value's 17 significant digits,
// and a value that prints as all zeros never carries a minus sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

std::string formatInt(long long value);                    // "%D"
std::string formatE(double value, int significantDigits);  // "%0.nE"
std::string formatF(double value, int decimals);           // "%0.nF"
// Shortest form with up to 15 significant digits, no trailing zeros (1000, 0.333333333333333,
// 1E-5, 1.5E20): how reals are shown in edit fields.
std::string formatGeneral(double value);
// VALUE rounded to DIGITS significant digits, as the "E" form writes it (370.889063118421 with 4
// gives 370.9); 0 for either zero, and VALUE itself when it is not finite or the rounded value
// would be.
double roundedToSignificant(double value, int digits);
// The general form of roundedToSignificant(VALUE, DIGITS): a computed value for a message or a
// window.
std::string formatSignificant(double value, int digits);
// "the step has 1 value" / "... 127 values": counts as messages write them.
std::string countOf(long long n, const char* singular, const char* plural);
// Appends to OUT what comes before item K (from 0) of COUNT listed as messages list them, "A, B
// and C": nothing before the first, " and " before the last, ", " before the others.
void appendListSeparator(std::string& out, size_t k, size_t count);

void appendE(std::string& out, double value, int significantDigits);
void appendF(std::string& out, double value, int decimals);
void appendInt(std::string& out, long long value);
void appendGeneral(std::string& out, double value);

// One argument of formatPattern(): an integer, a real or a text.
class FormatArg {
public:
    FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}

    enum class Kind { Integer, Real, Text };
    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return kind_ == Kind::Integer ? double(integer_) : real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    std::string_view text_;
};

// Appends PATTERN to OUT with each conversion replaced by the next argument, e.g.
// appendPattern(line, "node %D %0.4E %0.4E %0.4E", {5, 0.0, 0.0, 3000.0}) gives
// "node 5 0.000E+000 0.000E+000 3.000E+003"; "%E" writes DIGITS significant digits. Throws
// std::logic_error when the pattern and the arguments do not match (a programming error).
void appendPattern(std::string& out, std::string_view pattern,
                   std::initializer_list<FormatArg> args, int digits = 4);
std::string formatPattern(std::string_view pattern, std::initializer_list<FormatArg> args,
                          int digits = 4);

// Parsers. An integer is an optional sign and decimal digits that fit in 32 bits; a real is a
// whole word that strtod accepts in the "C" locale ("1e5", ".3", "-2.5E+003"), in decimal (not
// "0x10"), and whose value is finite. Anything else, the empty word included, is not a number.
std::optional<int> tryParseInt(std::string_view word);
std::optional<double> tryParseReal(std::string_view word);

// The same, throwing FormatError with "'WORD' is not a valid integer value" or
// "'WORD' is not a valid floating point value".
int parseInt(std::string_view word);
double parseReal(std::string_view word);

std::string invalidIntegerMessage(std::string_view word);
std::string invalidRealMessage(std::string_view word);

}  // namespace kavrin
