/*
 * These tests check numtext's conversions between text and numbers, plus its rounding helpers and
 * its date stamp, mostly through tables of input and expected value compared exactly. The readers
 * are checked against each other: LeadingNumber reads the longest number at the front of a text,
 * LeadingNumberIfAny also tells whether any number was found at all, and StrictNumber takes a text
 * only when all of it is one number. Writers are read back through the readers. The round-trip
 * test draws values from a RandomSource with a fixed seed, so every run checks the same numbers.
 */
#include "platform/core/numtext.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace numtext;

namespace {

// Overflowing exponents are expected to give exact infinities, and EXPECT_EQ compares infinities
// exactly.
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(LeadingNumber, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks anywhere inside the number are skipped, so " 1 2.5" gives 12.5. Reading stops at the
    // first character that cannot extend it: "1.2.3" gives 1.2, "&o19" gives 1 because 9 is not
    // octal, and an exponent without digits is dropped ("1e+" gives 1). Out-of-range magnitudes
    // become infinity or 0.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"+.", 0},
        {"12", 12},
        {"  42", 42},
        {" 1 2.5", 12.5},
        {"\t1\r\n2", 12},
        {"-3.25", -3.25},
        {"+7", 7},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"12abc", 12},
        {"3..4", 3},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"1E3", 1000},
        {"2.5e-2", 0.025},
        {"1.5D2", 150},
        {"1.5d+2", 150},
        {"1 e 3", 1000},
        {"1e", 1},
        {"1e+", 1},
        {"7E-x", 7},
        {"4Ex3", 4},
        {"&H1F", 31},
        {"&hff", 255},
        {"&O17", 15},
        {"&o19", 1},
        {"&H", 0},
        {"&X12", 0},
        {"1-2", 1},
        {"0.1", 0.1},
        {"000123.4500", 123.45},
        {"1e400", Inf},
        {"-1e400", -Inf},
        {"1e-400", 0},
        {"0.000001e-330", 0},
        {"123456789e-320", 123456789e-320},
        {"1e99999999999999999999", Inf},
    };
    // fromLatin1 maps each byte to the same code point, so tabs and line breaks reach the reader
    // unchanged. Streaming the text names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Exact equality with strtod needs correct rounding at hard points. "9007199254740993" is 2^53+1,
// halfway between two doubles, and must round to the even one, 2^53.
TEST(LeadingNumber, AgreesWithStrtodOnDecimals) {
    const char* texts[] = {"0.1",
                           "0.3",
                           "2.675",
                           "1.0000000000000002",
                           "9007199254740993",
                           "123456.789e-3",
                           "4.9406564584124654e-324",
                           "1.7976931348623157e308",
                           "0.30000000000000004441"};
    for (const char* t : texts)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(t)), std::strtod(t, nullptr)) << t;
}

// Digits outside ASCII count as no number, and any other non-ASCII character ends the number, as
// the degree sign does after 5.
TEST(LeadingNumber, IgnoresNonAsciiDigits) {
    EXPECT_EQ(LeadingNumber(QStringLiteral("\u0663\u0664")), 0.0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("5\u00b0C")), 5.0);
}

// An import must tell a cell written "0" from one written "n/a": both read as 0.
TEST(LeadingNumberIfAny, TellsATextWithoutANumberFromZero) {
    // A sign, point, exponent or "&H" without digits still counts as no number.
    const char* const without[] = {"", "  ", "n/a", "warm", "-", ".", "+.", "-.e5", "e5", "&H", "&X12", "&"};
    for (const char* t : without)
        EXPECT_FALSE(LeadingNumberIfAny(QString::fromLatin1(t)).has_value()) << t;
    EXPECT_FALSE(LeadingNumberIfAny(QStringLiteral("\u0663\u0664")).has_value());

    // Each of these must agree with LeadingNumber, including "0n/a", which reads as 0 but does
    // have a number.
    const char* const with[] = {"0",  "-0", "0n/a",   "12abc", ".5",  "-.5",
                                "5.", "1e", " 1 2.5", "&H1F",  "&o19"};
    for (const char* t : with) {
        const std::optional<double> value = LeadingNumberIfAny(QString::fromLatin1(t));
        ASSERT_TRUE(value.has_value()) << t;
        EXPECT_EQ(*value, LeadingNumber(QString::fromLatin1(t))) << t;
        // EXPECT_EQ treats 0 and -0 as equal, so the sign bit is compared separately; "-0" must
        // stay negative zero.
        EXPECT_EQ(std::signbit(*value), std::signbit(LeadingNumber(QString::fromLatin1(t)))) << t;
    }
}

// Blanks around the number are allowed ("\t7\n"), but unlike LeadingNumber an inner blank ("1 2")
// is refused. A D exponent, &H prefix, comma, inf, nan or any trailing text also fails.
TEST(StrictNumber, AcceptsOnlyOneWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12", 12},
        {" -3.5 ", -3.5},
        {"+4", 4},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"1e+2", 100},
        {".5", 0.5},
        {"5.", 5},
        {"0.1", 0.1},
        {"\t7\n", 7},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1d2", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"&H1F", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrictNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Doubles keep 15 significant digits, so 0.1+0.2 prints "0.3". 999999999999999 fits in 15 digits
// and stays plain, but 1e15 needs 16 and switches to "1E+15". Values below 1e-4 switch too, with
// at least two exponent digits ("9.9E-05"), and negative zero loses its sign.
TEST(NumberText, DoubleDefaultText) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-7, "-7"},
        {2.5, "2.5"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E+16"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {1e-4, "0.0001"},
        {1.25e-4, "0.000125"},
        {9.99999999999999999e-5, "0.0001"},
        {9.9e-5, "9.9E-05"},
        {1.5e-5, "1.5E-05"},
        {1.23456789e-10, "1.23456789E-10"},
        {1e100, "1E+100"},
        {-2.5e-300, "-2.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {1234.5678, "1234.5678"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

// Floats round to 7 significant digits, so 6.4f prints "6.4" rather than its widened double value.
// 12345678 needs 8 digits and becomes "1.234568E+07".
TEST(NumberText, FloatUsesItsOwnSevenDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {6.4f, "6.4"},
        {0.1f, "0.1"},
        {-0.3f, "-0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e-4f, "0.0001"},
        {1.5e-5f, "1.5E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(NumberText, IntIsPlainDecimal) {
    EXPECT_EQ(NumberText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(-42), QStringLiteral("-42"));
    EXPECT_EQ(NumberText(std::numeric_limits<int>::min()), QStringLiteral("-2147483648"));
}

// "%.14e" prints 15 significant digits, and strtod of that text is the expected value. The text
// must then reproduce itself when written again, and StrictNumber must accept it whole.
TEST(NumberText, ReadsBackAsTheValueRoundedToFifteenDigits) {
    RandomSource source(2024);
    for (int exponent = -320; exponent <= 305; exponent += 5) {
        for (int i = 0; i < 40; ++i) {
            // Next() lies in [0, 1), so x lies in (-0.5, 0.5) times 10^exponent and takes both
            // signs. Exponents near -320 reach subnormal values.
            const double x = (source.Next() - 0.5) * std::pow(10.0, exponent);
            char rounded[32];
            std::snprintf(rounded, sizeof rounded, "%.14e", x);
            const QString text = NumberText(x);
            const double back = LeadingNumber(text);
            ASSERT_EQ(back, std::strtod(rounded, nullptr)) << text.toStdString();
            ASSERT_EQ(NumberText(back), text) << rounded;
            ASSERT_EQ(StrictNumber(text), back) << rounded;
        }
    }
}

// A non-negative value, negative zero included, gets a blank where a minus sign would go, and
// every value gets a trailing blank.
TEST(PictureNumberText, BlankBeforeNonNegativeAndAfterEvery) {
    EXPECT_EQ(PictureNumberText(3.0), QStringLiteral(" 3 "));
    EXPECT_EQ(PictureNumberText(-2.5), QStringLiteral("-2.5 "));
    EXPECT_EQ(PictureNumberText(0.0), QStringLiteral(" 0 "));
    EXPECT_EQ(PictureNumberText(-0.0), QStringLiteral(" 0 "));
    EXPECT_EQ(PictureNumberText(6.4f), QStringLiteral(" 6.4 "));
    EXPECT_EQ(PictureNumberText(-1.5e-5f), QStringLiteral("-1.5E-05 "));
}

// 4503599627370495.5 is 2^52 - 0.5, an exact half, and goes to the even 2^52. For
// 0.49999999999999994, adding 0.5 and flooring would give 1, because the sum rounds to 1.0. The
// expected result is 0.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-1.5, -2},
        {-0.5, 0},
        {2.4999, 2},
        {2.5000001, 3},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496},
        {4503599627370497.0, 4503599627370497},
        {1e300, 1e300},
        {-7, -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
    EXPECT_EQ(RoundHalfEven(-Inf), -Inf);
}

TEST(ToInt16, RoundsHalfEvenAndRefusesOutOfRange) {
    struct Case {
        double value;
        std::optional<std::int16_t> expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {32767.0, 32767},
        {32766.5, 32766},
        {32767.5, std::nullopt},
        {32768.0, std::nullopt},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {-32769.0, std::nullopt},
        {1e300, std::nullopt},
        {Inf, std::nullopt},
        {-Inf, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;
}

// The INT_MIN case is written as -2147483647 - 1 because the literal 2147483648 does not fit in
// int.
TEST(ToInt32, RoundsHalfEvenAndRefusesOutOfRange) {
    struct Case {
        double value;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {-3.5, -4},
        {2147483647.0, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, std::nullopt},
        {-2147483648.5, -2147483647 - 1},
        {-2147483649.0, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
}

// For negative fractions Floor moves down and Truncate moves toward zero: -0.7 gives -1 and 0,
// respectively.
TEST(FloorAndTruncate, DifferForNegativeFractions) {
    struct Case {
        double value;
        double floor;
        double truncate;
    };
    const Case cases[] = {
        {2.5, 2, 2}, {-2.5, -3, -2}, {-2.0, -2, -2}, {0.7, 0, 0}, {-0.7, -1, 0}, {1e300, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Floor(c.value), c.floor) << c.value;
        EXPECT_EQ(Truncate(c.value), c.truncate) << c.value;
    }
}

// Milliseconds are dropped, not rounded: 00:00:00.999 still prints 00:00:00. The current stamp has
// the same 21 characters as its pattern.
TEST(DateTimeStamp, DateThenTimeInParentheses) {
    EXPECT_EQ(DateTimeStamp(QDateTime(QDate(2026, 12, 12), QTime(13, 9, 5))),
              QStringLiteral("2026-12-12 (13:09:05)"));
    EXPECT_EQ(DateTimeStamp(QDateTime(QDate(1999, 1, 2), QTime(0, 0, 0, 999))),
              QStringLiteral("1999-01-02 (00:00:00)"));
    EXPECT_EQ(FormatDateTimeStamp().size(), QStringLiteral("yyyy-MM-dd (HH:mm:ss)").size());
}

} // namespace
