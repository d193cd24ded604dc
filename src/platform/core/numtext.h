#pragma once
// Number and text conversions every window and writer shares. One definition of how numbers
// become text (files, captions, pictures) and how text becomes numbers, so that a value read
// back from a file or a text box is exactly the value the program wrote.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace numtext {

// Leading number of a text: blanks, tabs and line feeds are skipped wherever they stand; an
// optional sign, digits with at most one period and an optional exponent (E or D, optional sign,
// digits) are read as far as they form a number; integers after &H (hex) or &O (octal) too.
// Reading stops at the first other character; a text without a number gives 0.
double LeadingNumber(const QString& text);
// The same reading, but nullopt for a text that does not begin with a number (an empty text, a
// word, a lone sign or period, &H without digits), so that a caller can tell "0" from "n/a".
std::optional<double> LeadingNumberIfAny(const QString& text);

// Strict conversion: the whole text (surrounding blanks allowed) must be one decimal number
// (optional sign, digits with at most one period, optional exponent). Anything else fails.
std::optional<double> StrictNumber(const QString& text);

// Default text of a number: no leading blank, a period as decimal separator, a leading zero
// before the point, no trailing zeros, at most 15 significant digits for a 64-bit value and 7 for
// a 32-bit one; exponent form ("1.5E-05", "1E+15") only for very large or very small magnitudes.
QString NumberText(double value);
QString NumberText(float value);
QString NumberText(int value);

// A number printed into a picture: one blank before it when it is not negative, one after it.
QString PictureNumberText(double value);
QString PictureNumberText(float value);

// Rounding to a whole number with halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
double RoundHalfEven(double value);

// Conversion to a 16-bit or 32-bit integer with halves to even; nullopt when the rounded value
// does not fit (32767.5 rounds to 32768 and is refused).
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);

// Integer part towards minus infinity (Int) and towards zero (Fix).
double Floor(double value);
double Truncate(double value);

// "date (time)": the date as text, then " (", the last 8 characters of the time text, then ")".
QString DateTimeStamp(const QDateTime& when);
QString FormatDateTimeStamp(); // for the current date and time

} // namespace numtext
