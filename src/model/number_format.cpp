#include "model/number_format.h"

#include "model/errors.h"
#include "model/platform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kavrin {

namespace {

// The decimal digits of a finite, non-zero |value|: |value| = 0.d1 d2 d3 ... x 10^pointPos,
// with d1 != 0. Rounding works on this digit string, never on the binary value, so that exact
// decimal ties (1234.5 to four digits) round away from zero.
struct Digits {
    char digit[24];  // '0'..'9'
    int count = 0;
    int pointPos = 0;
};

// 10^0 .. 10^15, each exact as a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

Digits digits17(double magnitude) {
    // 17 significant digits identify every double and are correctly rounded by to_chars.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 16);
    Digits d;
    const char* p = buf;
    d.digit[d.count++] = *p++;
    if (*p == '.') ++p;
    while (p < res.ptr && *p != 'e')
        d.digit[d.count++] = *p++;
    ++p;  // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
    d.pointPos = exponent + 1;
    return d;
}

// How far a value is rounded: to a number of significant digits, or to a number of decimals.
enum class RoundTo { Significant, Decimals };

// MAGNITUDE as a short decimal N / 10^k (N below 10^15, k at most 8) of which it is the nearest
// double: the digits of N, or nothing. Most numbers a model holds are such (6000, 0.25, 1.5),
// and their digits come far cheaper from N than from the general conversion. K is set to k.
bool shortDecimalDigits(double magnitude, Digits& d, int& k) {
    if (!(magnitude < 1e15)) return false;
    for (k = 0; k <= 8; ++k) {
        const double scaled = magnitude * kPowersOfTen[k];
        if (scaled >= 1e15) return false;
        const auto n = static_cast<unsigned long long>(scaled + 0.5);
        if (n == 0 || (k == 0 ? double(n) : double(n) / kPowersOfTen[k]) != magnitude) continue;
        d.count = int(std::to_chars(d.digit, d.digit + sizeof d.digit, n).ptr - d.digit);
        d.pointPos = d.count - k;
        while (d.count > 1 && d.digit[d.count - 1] == '0')
            --d.count;
        return true;
    }
    return false;
}

// Keeps the first KEEP digits, rounding half up on the next digit. KEEP may be 0 or negative:
// the result is then either empty (rounds to zero) or the single digit 1 one place higher.
void roundDigits(Digits& d, int keep) {
    if (keep >= d.count) return;
    if (keep < 0) {
        d.count = 0;
        return;
    }
    bool up = d.digit[keep] >= '5';
    d.count = keep;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digit[i] == '9') {
        d.digit[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digit[i];
        return;
    }
    // Carry out of the first digit: 999.5 -> 1000.
    for (int k = d.count; k > 0; --k)
        d.digit[k] = d.digit[k - 1];
    d.digit[0] = '1';
    ++d.count;
    ++d.pointPos;
    if (keep > 0) --d.count;  // keep the requested number of significant digits
}

// The digits of a finite, non-zero MAGNITUDE rounded to N significant digits or N decimals, as
// digits17() and roundDigits() give them. A short decimal gives the same from its own digits:
// an integer's digits are exact; otherwise the value and its 17 digits lie within 0.12 of a unit
// in the 15th digit of N / 10^k, short of the half unit that would change a rounding there, so
// wherever the digits of N need no rounding at 15 digits or fewer, the result is N.
Digits roundedDigits(double magnitude, RoundTo to, int n) {
    Digits d;
    int k = 0;
    if (shortDecimalDigits(magnitude, d, k)) {
        const int keep = to == RoundTo::Significant ? n : d.pointPos + n;
        if (k == 0 || (d.count <= keep && keep <= 15)) {
            roundDigits(d, keep);
            return d;
        }
    }
    d = digits17(magnitude);
    roundDigits(d, to == RoundTo::Significant ? n : d.pointPos + n);
    return d;
}

char digitAt(const Digits& d, int i) {
    return i >= 0 && i < d.count ? d.digit[i] : '0';
}

bool appendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

void appendExponent(std::string& out, int exponent, int minDigits, bool plusSign) {
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    char buf[12];
    auto res = std::to_chars(buf, buf + sizeof buf, exponent);
    for (int pad = minDigits - int(res.ptr - buf); pad > 0; --pad)
        out += '0';
    out.append(buf, size_t(res.ptr - buf));
}

// |VALUE| rounded to DECIMALS places as a count of units of the last place, straight from the
// scaled value, when that is below 10^12 and its fraction is not within 0.001 of a half. The
// scaled value and the 17 digits the general way rounds are then both within 2e-4 units of the
// exact value, so both round to the same unit. Orientations and coordinates (0.707..., 6e-17)
// mostly take this way; ties and larger values take the general one.
bool scaledUnits(double magnitude, int decimals, unsigned long long& units) {
    if (decimals > 8) return false;
    const double scaled = magnitude * kPowersOfTen[decimals];
    if (!(scaled < 1e12)) return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-3) return false;
    units = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

void appendInt(std::string& out, long long value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, size_t(res.ptr - buf));
}

std::string formatInt(long long value) {
    std::string out;
    appendInt(out, value);
    return out;
}

void appendE(std::string& out, double value, int significantDigits) {
    if (appendNonFinite(out, value)) return;
    significantDigits = std::max(1, significantDigits);
    Digits d;
    if (value == 0) {
        d.count = 0;
        d.pointPos = 1;
    } else {
        d = roundedDigits(std::fabs(value), RoundTo::Significant, significantDigits);
        if (value < 0) out += '-';
    }
    // The digits written in place, as in appendF().
    const size_t at = out.size();
    out.resize(at + size_t(significantDigits) + (significantDigits > 1 ? 2 : 1));
    char* p = out.data() + at;
    *p++ = digitAt(d, 0);
    if (significantDigits > 1) {
        *p++ = '.';
        for (int i = 1; i < significantDigits; ++i)
            *p++ = digitAt(d, i);
    }
    *p = 'E';
    appendExponent(out, value == 0 ? 0 : d.pointPos - 1, 3, true);
}

std::string formatE(double value, int significantDigits) {
    std::string out;
    appendE(out, value, significantDigits);
    return out;
}

void appendF(std::string& out, double value, int decimals) {
    if (appendNonFinite(out, value)) return;
    decimals = std::max(0, decimals);
    Digits d;
    d.count = 0;
    d.pointPos = 1;
    if (unsigned long long units; scaledUnits(std::fabs(value), decimals, units)) {
        d.count = int(std::to_chars(d.digit, d.digit + sizeof d.digit, units).ptr - d.digit);
        d.pointPos = d.count - decimals;
    } else if (value != 0) {
        d = roundedDigits(std::fabs(value), RoundTo::Decimals, decimals);
        if (d.count == 0) d.pointPos = 1;  // rounded to zero
    }
    bool allZero = true;
    for (int i = 0; i < d.count; ++i)
        allZero = allZero && d.digit[i] == '0';
    // The text is written in place, its length known beforehand: the lines of a large script
    // hold millions of these numbers.
    const bool minus = value < 0 && !allZero;
    const int whole = std::max(d.pointPos, 1);
    const size_t at = out.size();
    out.resize(at + size_t(minus) + size_t(whole) + (decimals > 0 ? size_t(decimals) + 1 : 0));
    char* p = out.data() + at;
    if (minus) *p++ = '-';
    if (d.pointPos <= 0) {
        *p++ = '0';
    } else {
        for (int i = 0; i < d.pointPos; ++i)
            *p++ = digitAt(d, i);
    }
    if (decimals > 0) {
        *p++ = '.';
        for (int i = 0; i < decimals; ++i)
            *p++ = digitAt(d, d.pointPos + i);
    }
}

std::string formatF(double value, int decimals) {
    std::string out;
    appendF(out, value, decimals);
    return out;
}

std::string formatGeneral(double value) {
    std::string out;
    appendGeneral(out, value);
    return out;
}

double roundedToSignificant(double value, int digits) {
    if (value == 0) return 0;
    if (!std::isfinite(value)) return value;
    // The digits of the "E" form, read back, are the rounded value.
    return tryParseReal(formatE(value, digits)).value_or(value);
}

std::string formatSignificant(double value, int digits) {
    return formatGeneral(roundedToSignificant(value, digits));
}

std::string countOf(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void appendListSeparator(std::string& out, size_t k, size_t count) {
    if (k > 0) out += k + 1 == count ? " and " : ", ";
}

void appendGeneral(std::string& out, double value) {
    if (appendNonFinite(out, value)) return;
    if (value == 0) {
        out += '0';  // -0 too
        return;
    }
    Digits d = roundedDigits(std::fabs(value), RoundTo::Significant, 15);
    while (d.count > 1 && d.digit[d.count - 1] == '0')
        --d.count;
    if (value < 0) out += '-';
    int exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= 15) {
        out += d.digit[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digit + 1, d.digit + d.count);
        }
        out += 'E';
        appendExponent(out, exponent, 1, false);
        return;
    }
    if (d.pointPos <= 0) {
        out += "0.";
        out.append(size_t(-d.pointPos), '0');
        out.append(d.digit, d.digit + d.count);
        return;
    }
    for (int i = 0; i < d.pointPos; ++i)
        out += digitAt(d, i);
    if (d.count > d.pointPos) {
        out += '.';
        out.append(d.digit + d.pointPos, d.digit + d.count);
    }
}

void appendPattern(std::string& out, std::string_view pattern,
                   std::initializer_list<FormatArg> args, int digits) {
    const FormatArg* arg = args.begin();
    auto next = [&]() -> const FormatArg& {
        if (arg == args.end())
            throw std::logic_error("too few arguments for " + std::string(pattern));
        return *arg++;
    };
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        size_t percent = pattern.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        out.append(pattern.substr(i, percent - i));
        i = percent + 1;
        if (i >= n) throw std::logic_error("bad pattern " + std::string(pattern));
        char c = pattern[i];
        if (c == '%') {
            out += '%';
            ++i;
        } else if (c == 'd' || c == 'D') {
            const FormatArg& a = next();
            if (a.kind() != FormatArg::Kind::Integer)
                throw std::logic_error("%d needs an integer in " + std::string(pattern));
            appendInt(out, a.integer());
            ++i;
        } else if (c == 'G' || c == 'E') {
            const FormatArg& a = next();
            if (a.kind() == FormatArg::Kind::Text)
                throw std::logic_error(std::string("%") + c + " needs a number in " +
                                       std::string(pattern));
            if (c == 'G')
                appendGeneral(out, a.real());
            else
                appendE(out, a.real(), digits);
            ++i;
        } else if (c == 's' || c == 'S') {
            const FormatArg& a = next();
            if (a.kind() != FormatArg::Kind::Text)
                throw std::logic_error("%s needs a text in " + std::string(pattern));
            out.append(a.text());
            ++i;
        } else if (c == '0' && i + 1 < n && pattern[i + 1] == '.') {
            // %0.nE / %0.nF with a one- or two-digit n
            size_t j = i + 2;
            int digits = 0;
            while (j < n && pattern[j] >= '0' && pattern[j] <= '9')
                digits = digits * 10 + (pattern[j++] - '0');
            if (j >= n) throw std::logic_error("bad pattern " + std::string(pattern));
            char kind = pattern[j];
            const FormatArg& a = next();
            if (a.kind() == FormatArg::Kind::Text)
                throw std::logic_error("number conversion given a text in " + std::string(pattern));
            if (kind == 'E' || kind == 'e')
                appendE(out, a.real(), digits);
            else if (kind == 'F' || kind == 'f')
                appendF(out, a.real(), digits);
            else
                throw std::logic_error("bad pattern " + std::string(pattern));
            i = j + 1;
        } else {
            throw std::logic_error("bad pattern " + std::string(pattern));
        }
    }
    if (arg != args.end()) throw std::logic_error("too many arguments for " + std::string(pattern));
}

std::string formatPattern(std::string_view pattern, std::initializer_list<FormatArg> args,
                          int digits) {
    std::string out;
    appendPattern(out, pattern, args, digits);
    return out;
}

std::optional<int> tryParseInt(std::string_view word) {
    const char* p = word.data();
    const char* end = p + word.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || end - p > 10) {
        // Leading zeros may make a valid number longer than ten digits.
        while (end - p > 10 && *p == '0')
            ++p;
        if (p == end || end - p > 10) return std::nullopt;
    }
    long long value = 0;
    for (; p < end; ++p) {
        unsigned digit = unsigned(*p) - '0';
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return int(value);
}

namespace {

// Plain decimals with at most 15 significant digits ("6000", "-30", "0.25", "2.4E-09" is not one):
// the digits make an exact integer and dividing or multiplying it by an exact power of ten rounds
// once, so the result is the correctly rounded value, as from_chars would give. Anything else,
// and the rare plain decimal of more than 19 digits, is left to the general parser.
std::optional<double> parseSimpleDecimal(std::string_view word) {
    const char* p = word.data();
    const char* end = p + word.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Up to 19 digits cannot overflow 64 bits; 15 significant digits are below 10^15.
    unsigned long long mantissa = 0;
    const char* first = p;
    for (unsigned digit; p < end && (digit = unsigned(*p) - '0') <= 9; ++p)
        mantissa = mantissa * 10 + digit;
    long digits = p - first, decimals = 0;
    if (p < end && *p == '.') {
        const char* point = ++p;
        for (unsigned digit; p < end && (digit = unsigned(*p) - '0') <= 9; ++p)
            mantissa = mantissa * 10 + digit;
        decimals = p - point;
        digits += decimals;
    }
    if (p != end || digits == 0 || digits > 19 || decimals > 15 || mantissa >= 1000000000000000ULL)
        return std::nullopt;
    double value = double(mantissa) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

}  // namespace

std::optional<double> tryParseReal(std::string_view word) {
    if (word.empty()) return std::nullopt;
    if (auto simple = parseSimpleDecimal(word)) return simple;

    unsigned char first = word.front();
    if (first <= ' ') return std::nullopt;  // strtod would skip it; a word never starts so

    // Scientific forms through from_chars, everything else strtod accepts through strtod.
    std::string_view body = word;
    if (body.front() == '+' && body.size() > 1 && body[1] != '-' && body[1] != '+')
        body.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value);
    if (res.ec == std::errc() && res.ptr == body.data() + body.size()) {
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    }
    // strtod takes hexadecimal forms too ("0x10" for 16), which no file or field of ours means.
    if (body.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    std::string copy(word);
    char* end = nullptr;
    value = parseCReal(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string invalidIntegerMessage(std::string_view word) {
    return quoteWord(word) + " is not a valid integer value";
}

std::string invalidRealMessage(std::string_view word) {
    return quoteWord(word) + " is not a valid floating point value";
}

int parseInt(std::string_view word) {
    if (auto v = tryParseInt(word)) return *v;
    throw FormatError(invalidIntegerMessage(word));
}

double parseReal(std::string_view word) {
    if (auto v = tryParseReal(word)) return *v;
    throw FormatError(invalidRealMessage(word));
}

}  // namespace kavrin
