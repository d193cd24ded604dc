#include "platform/core/numtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace numtext {

namespace {

// LeadingNumberIfAny drops these characters anywhere in the text, while StrictNumber only trims
// them from the two ends.
bool IsSkipped(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A decimal number taken apart: sign, digits before and after the period, exponent. Converting
// from the parts (rather than from the user's text) keeps the conversion independent of the
// process locale, which QCoreApplication sets from the environment.
struct DecimalParts {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    std::int64_t exponent = 0;
};

// Exponent digits are read with a ceiling far beyond any double so that a silly exponent cannot
// overflow the counter; the conversion below turns such values into infinity or zero anyway.
constexpr std::int64_t ExponentCeiling = 1'000'000'000'000LL;

void AddExponentDigit(std::int64_t& exponent, char16_t digit) {
    // Digits after the counter reaches the ceiling are ignored; the largest value multiplied here
    // is below 10^12, so the result fits in int64.
    if (exponent < ExponentCeiling) exponent = exponent * 10 + (digit - u'0');
}

double ToDouble(DecimalParts parts) {
    // Leading zeros are stripped, leaving "0" when nothing else remains, so the size of intDigits
    // counts the integer places in the overflow test below.
    const auto firstNonZero = parts.intDigits.find_first_not_of('0');
    parts.intDigits =
        firstNonZero == std::string::npos ? std::string("0") : parts.intDigits.substr(firstNonZero);

    std::string buffer = parts.intDigits;
    if (!parts.fracDigits.empty()) buffer += '.' + parts.fracDigits;
    if (parts.exponent != 0) buffer += 'e' + std::to_string(parts.exponent);

    double value = 0.0;
    const std::errc error = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value).ec;
    // from_chars does not say which way the value fell out of range. For "5e400" the magnitude is
    // 400 + 1 = 401, so the result is infinity. For "0.0001e-400" the first nonzero fraction digit
    // is at index 3, so the magnitude is -403 and the result is zero.
    if (error == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first significant digit.
        std::int64_t magnitude = parts.exponent;
        if (parts.intDigits != "0") {
            magnitude += static_cast<std::int64_t>(parts.intDigits.size());
        } else {
            const auto firstFrac = parts.fracDigits.find_first_not_of('0');
            magnitude -= static_cast<std::int64_t>(firstFrac == std::string::npos ? 0 : firstFrac);
        }
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    // The sign is applied after conversion, so a negative text that rounds to zero gives -0.0.
    return parts.negative ? -value : value;
}

// Returns -1 for a non-digit or for a digit not allowed in the base, for example '8' in base 8,
// which ends the caller's digit loop.
int HexOrOctalDigit(char16_t c, int base) {
    int digit = -1;
    if (IsDigit(c))
        digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
        digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        digit = c - u'A' + 10;
    return digit < base ? digit : -1;
}

// Places the significant digits of a value rounded to a given precision: `digits` holds the
// digits without trailing zeros, `exponent` the decimal exponent of the first one.
QString PlaceDigits(bool negative, const std::string& digits, int exponent, int fixedBelow) {
    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // Example with digits "123": exponent -2 gives "0.00123", 4 gives "12300", 1 gives "12.3", 20
    // gives "1.23E+20" and -5 gives "1.23E-05". The exponent always has at least two digits.
    if (exponent >= -4 && exponent < fixedBelow) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (count <= exponent + 1) {
            text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        text += digits.substr(0, 1);
        if (count > 1) text += '.' + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Shortest text of a value rounded to `significant` digits; fixed notation for decimal exponents
// from -4 up to fixedBelow - 1.
template <typename Real> QString FormatReal(Real value, int significant, int fixedBelow) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0) return QStringLiteral("0");

    // to_chars is exact and, unlike printf, ignores the process locale.
    std::array<char, 64> buffer{};
    // With precision significant - 1 the output looks like "d.ddd…e±XX", giving exactly
    // `significant` digits before the 'e'.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                      std::chars_format::scientific, significant - 1);
    const std::string scientific(buffer.data(), result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1);
    // When the precision is zero the text is "de±XX" and 'e' is at index 1, so no fraction digits
    // are taken.
    if (e > 2) digits += scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    const auto last = digits.find_last_not_of('0');
    // Trailing zeros are removed but one digit is always kept. For example, 0.1 at 15 digits gives
    // "1.00000000000000e-01", which becomes digits "1" and exponent -1, then "0.1".
    digits.erase(last == std::string::npos ? 1 : last + 1);
    return PlaceDigits(value < 0, digits, exponent, fixedBelow);
}

} // namespace

// Because blanks are removed first, "1 2" reads as 12. "&H" or "&O" reads hex or octal digits,
// with no sign, up to the first invalid character, so "&H1Fz" gives 31. Any other letter after
// '&', or no digit at all, gives nullopt.
std::optional<double> LeadingNumberIfAny(const QString& text) {
    std::u16string chars;
    chars.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (!IsSkipped(c.unicode())) chars.push_back(c.unicode());
    }
    const std::size_t n = chars.size();
    std::size_t i = 0;

    if (n >= 2 && chars[0] == u'&') {
        const char16_t kind = chars[1];
        const int base = (kind == u'h' || kind == u'H') ? 16 : (kind == u'o' || kind == u'O') ? 8 : 0;
        if (base == 0) return std::nullopt;
        double value = 0.0;
        for (i = 2; i < n; ++i) {
            const int digit = HexOrOctalDigit(chars[i], base);
            if (digit < 0) break;
            value = value * base + digit;
        }
        if (i == 2) return std::nullopt;
        return value;
    }

    DecimalParts parts;
    // Decimal form: an optional sign, digits, and an optional period with more digits; any text
    // after the number is ignored. A sign or period alone yields nullopt.
    if (i < n && (chars[i] == u'+' || chars[i] == u'-')) parts.negative = chars[i++] == u'-';
    for (; i < n && IsDigit(chars[i]); ++i)
        parts.intDigits.push_back(static_cast<char>(chars[i]));
    if (i < n && chars[i] == u'.') {
        for (++i; i < n && IsDigit(chars[i]); ++i)
            parts.fracDigits.push_back(static_cast<char>(chars[i]));
    }
    if (parts.intDigits.empty() && parts.fracDigits.empty()) return std::nullopt;

    // The exponent letter may be e, E, d or D. A marker without digits is ignored instead of
    // rejected, so "2e" and "2e+x" both give 2.
    if (i < n && (chars[i] == u'e' || chars[i] == u'E' || chars[i] == u'd' || chars[i] == u'D')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (chars[j] == u'+' || chars[j] == u'-')) negativeExponent = chars[j++] == u'-';
        if (j < n && IsDigit(chars[j])) {
            for (; j < n && IsDigit(chars[j]); ++j)
                AddExponentDigit(parts.exponent, chars[j]);
            if (negativeExponent) parts.exponent = -parts.exponent;
        }
    }
    return ToDouble(parts);
}

// Text with no leading number reads as 0.
double LeadingNumber(const QString& text) {
    return LeadingNumberIfAny(text).value_or(0.0);
}

// Unlike the leading parser, the whole trimmed text must be one decimal number: there is no &
// prefix, only e or E marks an exponent, and the exponent needs a digit. So "  .5 " gives 0.5,
// while "1e" and "1 2" give nullopt.
std::optional<double> StrictNumber(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsSkipped(text[begin].unicode()))
        ++begin;
    while (end > begin && IsSkipped(text[end - 1].unicode()))
        --end;
    auto at = [&](qsizetype k) { return text[k].unicode(); };

    DecimalParts parts;
    qsizetype i = begin;
    if (i < end && (at(i) == u'+' || at(i) == u'-')) parts.negative = at(i++) == u'-';
    for (; i < end && IsDigit(at(i)); ++i)
        parts.intDigits.push_back(static_cast<char>(at(i)));
    if (i < end && at(i) == u'.') {
        for (++i; i < end && IsDigit(at(i)); ++i)
            parts.fracDigits.push_back(static_cast<char>(at(i)));
    }
    if (parts.intDigits.empty() && parts.fracDigits.empty()) return std::nullopt;

    if (i < end && (at(i) == u'e' || at(i) == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (at(i) == u'+' || at(i) == u'-')) negativeExponent = at(i++) == u'-';
        if (i == end || !IsDigit(at(i))) return std::nullopt;
        for (; i < end && IsDigit(at(i)); ++i)
            AddExponentDigit(parts.exponent, at(i));
        if (negativeExponent) parts.exponent = -parts.exponent;
    }
    if (i != end) return std::nullopt;
    return ToDouble(parts);
}

// A double gets 15 significant digits and uses fixed notation up to decimal exponent 14, so 1e14
// prints as "100000000000000" and 1e15 as "1E+15".
QString NumberText(double value) {
    return FormatReal(value, 15, 15);
}
QString NumberText(float value) {
    return FormatReal(value, 7, 7);
}
QString NumberText(int value) {
    return QString::number(value);
}

// A non-negative value gets a leading space where a minus sign would go, and every value gets a
// trailing space: 2.5 gives " 2.5 " and -2.5 gives "-2.5 ".
QString PictureNumberText(double value) {
    const QString text = NumberText(value);
    return (value < 0 ? text : QLatin1Char(' ') + text) + QLatin1Char(' ');
}

QString PictureNumberText(float value) {
    const QString text = NumberText(value);
    return (value < 0 ? text : QLatin1Char(' ') + text) + QLatin1Char(' ');
}

// Examples: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, because floor is -3, the fraction is
// exactly 0.5 and -3 is odd.
double RoundHalfEven(double value) {
    // Every double of magnitude 2^52 or more is already whole; below that value - floor(value)
    // is exact, so the comparison with one half decides without any rounding of its own. This
    // does not depend on the floating-point rounding mode.
    if (!std::isfinite(value) || std::abs(value) >= 4503599627370496.0) return value;
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    // fmod keeps the sign of `below`, so an even negative value yields -0.0, which still compares
    // equal to 0.0.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

namespace {
// The range test uses the rounded value: 32767.4 fits in int16, but 32767.5 rounds to 32768 and
// yields nullopt, as do NaN and infinities.
template <typename Int> std::optional<Int> ToInteger(double value) {
    const double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}
} // namespace

std::optional<std::int16_t> ToInt16(double value) {
    return ToInteger<std::int16_t>(value);
}
std::optional<std::int32_t> ToInt32(double value) {
    return ToInteger<std::int32_t>(value);
}

// Floor rounds toward minus infinity and Truncate toward zero, so -2.5 gives -3 and -2
// respectively.
double Floor(double value) {
    return std::floor(value);
}
double Truncate(double value) {
    return std::trunc(value);
}

// Produces "yyyy-MM-dd (HH:mm:ss)" with a 24-hour clock.
QString DateTimeStamp(const QDateTime& when) {
    return when.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" (") +
           when.time().toString(QStringLiteral("HH:mm:ss")).right(8) + QLatin1Char(')');
}

// Uses the local current date and time.
QString FormatDateTimeStamp() {
    return DateTimeStamp(QDateTime::currentDateTime());
}

} // namespace numtext
