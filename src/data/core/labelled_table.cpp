#include "data/core/labelled_table.h"

#include "platform/core/numtext.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The name buffer of the reader: the header and the look-ahead share positions 0..1000.
constexpr int NameBufferSize = 1001;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text items are written by many programs: take them as UTF-8 when they are valid UTF-8 and as
// Latin-1 otherwise, so that an old file with accented names still imports.
QString ItemText(std::string_view item) {
    const auto size = static_cast<qsizetype>(item.size());
    const bool ascii = std::all_of(item.begin(), item.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(item.data(), size));
        if (!decoder.hasError()) return text;
    }
    return QString::fromLatin1(item.data(), size);
}

// Almost every value is plain decimal text ("12.5", "-3", "0"). With at most 15 digits the digits
// form an exact integer and the power of ten is exact, so one division gives the correctly rounded
// value: the same double as the general conversion. Reads such a number from `at` on and moves
// `at` past it; false (with `at` anywhere) when the text there is not of that form.
bool PlainDecimal(const char*& at, const char* end, double& value) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* s = at;
    const bool negative = s != end && *s == '-';
    if (negative) ++s;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    for (; s != end && IsDigit(*s) && digits <= 15; ++s, ++digits)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s - '0');
    if (s != end && *s == '.') {
        for (++s; s != end && IsDigit(*s) && digits <= 15; ++s, ++digits, ++fraction)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*s - '0');
    }
    if (digits == 0 || digits > 15) return false;
    value = static_cast<double>(mantissa) / PowersOfTen[fraction];
    if (negative) value = -value;
    at = s;
    return true;
}

// Leading number of a value item, or nullopt when the item does not begin with a number. Anything
// but plain decimal text (exponents, blanks inside, a plus sign, hex, long digit strings, trailing
// text) goes the general way.
std::optional<double> ValueNumber(std::string_view item) {
    const char* at = item.data();
    const char* const end = at + item.size();
    double value = 0;
    if (PlainDecimal(at, end, value) && at == end) return value;
    return numtext::LeadingNumberIfAny(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
}

// Splits the file's bytes into items. An item ends at a comma or a line end (CR, LF or CRLF);
// blanks before it are skipped and, unless it is quoted, blanks after it dropped. A quoted item
// runs to the next double quote and may hold commas and line ends; what follows its closing
// quote up to the next separator is dropped. Line ends carry no meaning, so blank lines between
// items are one separator, but a comma directly before a line end or the end of the file closes
// an empty item.
class ItemReader {
  public:
    explicit ItemReader(QByteArrayView content)
        : at_(content.data()), end_(content.data() + content.size()) {}

    // False when the file has no further item.
    bool Next(std::string_view& item) {
        lineStart_ = !afterComma_;
        if (afterComma_) {
            while (at_ != end_ && IsBlank(*at_))
                ++at_;
            if (at_ == end_) {
                afterComma_ = false;
                item = {};
                return true;
            }
        } else {
            while (at_ != end_ && (IsBlank(*at_) || IsLineEnd(*at_)))
                ++at_;
            if (at_ == end_) return false;
        }

        if (*at_ == '"') {
            const char* const begin = at_ + 1;
            const auto* close = static_cast<const char*>(std::memchr(begin, '"', Remaining(begin)));
            if (close == nullptr) close = end_;
            item = std::string_view(begin, static_cast<std::size_t>(close - begin));
            at_ = close == end_ ? end_ : close + 1;
            while (at_ != end_ && *at_ != ',' && !IsLineEnd(*at_))
                ++at_;
        } else {
            const char* const begin = at_;
            while (at_ != end_ && *at_ != ',' && !IsLineEnd(*at_))
                ++at_;
            const char* last = at_;
            while (last != begin && IsBlank(last[-1]))
                --last;
            item = std::string_view(begin, static_cast<std::size_t>(last - begin));
        }
        EndItem();
        return true;
    }

    // The next item as a value: its leading number, or empty, or (`text` non-empty) an item that
    // does not begin with a number. The values are nearly all of the file, so a plain number
    // directly followed by its separator is converted where it stands, without taking the item
    // apart first. False when the file has no further item.
    bool NextValue(double& value, bool& empty, std::string_view& text) {
        const char* at = at_;
        while (at != end_ && IsBlank(*at))
            ++at;
        if (at != end_ && (afterComma_ || !IsLineEnd(*at)) && PlainDecimal(at, end_, value) &&
            (at == end_ || *at == ',' || IsLineEnd(*at))) {
            lineStart_ = !afterComma_;
            at_ = at;
            EndItem();
            empty = false;
            text = {};
            return true;
        }
        std::string_view item;
        if (!Next(item)) return false;
        // A quoted item of blanks or line ends only is as empty as an unquoted one.
        empty = item.find_first_not_of(" \t\r\n") == std::string_view::npos;
        text = {};
        if (!empty) {
            const std::optional<double> number = ValueNumber(item);
            if (number)
                value = *number;
            else
                text = item;
        }
        return true;
    }

    // Whether the item read last was the first of its line. Line ends carry no meaning for the
    // reading; they only tell a message which line a surplus value stands on.
    bool LineStart() const { return lineStart_; }

    // The end of the file is only tested before a row; trailing blank lines do not count as
    // content.
    bool AtEnd() const {
        const char* p = at_;
        while (p != end_ && (IsBlank(*p) || IsLineEnd(*p)))
            ++p;
        return p == end_;
    }

  private:
    std::size_t Remaining(const char* from) const { return static_cast<std::size_t>(end_ - from); }

    void EndItem() {
        afterComma_ = false;
        if (at_ == end_) return;
        if (*at_ == ',') {
            afterComma_ = true;
            ++at_;
        } else if (*at_ == '\r') {
            ++at_;
            if (at_ != end_ && *at_ == '\n') ++at_;
        } else {
            ++at_;
        }
    }

    const char* at_;
    const char* end_;
    bool afterComma_ = false;
    bool lineStart_ = false;
};

bool IsStrictNumber(std::string_view item) {
    return numtext::StrictNumber(ItemText(item)).has_value();
}

// A guess at the number of items in the file, so that the value buffer is allocated once for
// an ordinary file: every item but the last ends at a comma or a line end.
std::size_t EstimatedItems(QByteArrayView content) {
    const auto* begin = content.data();
    const auto* end = begin + content.size();
    const auto commas = std::count(begin, end, ',');
    const auto lineEnds = std::max(std::count(begin, end, '\n'), std::count(begin, end, '\r'));
    return static_cast<std::size_t>(commas + lineEnds) + 1;
}

// Why a number is not written as the default text of its value.
QString WritingReason(const QString& text, double value) {
    const QString plain = numtext::NumberText(value);
    if (text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E')) {
        QString s = text;
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
        if (s.startsWith(u'.'))
            s.prepend(u'0');
        else if (s.startsWith(QStringLiteral("-.")))
            s.insert(1, u'0');
        if (s == plain || (s == QStringLiteral("-0") && plain == QStringLiteral("0")))
            return QStringLiteral("written with trailing zeros or a leading point");
    }
    return QStringLiteral("not written as ") + plain;
}

// The items of the first two lines that hold any, as a text table's header and first row.
std::vector<std::vector<std::string_view>> FirstTwoLines(QByteArrayView content) {
    std::vector<std::vector<std::string_view>> lines;
    const char* at = content.data();
    const char* const end = at + content.size();
    while (at != end && lines.size() < 2) {
        const char* lineEnd = at;
        while (lineEnd != end && !IsLineEnd(*lineEnd))
            ++lineEnd;
        const QByteArrayView line(at, lineEnd - at);
        if (line.trimmed().size() > 0) {
            ItemReader reader(line);
            std::vector<std::string_view> items;
            std::string_view item;
            while (reader.Next(item))
                items.push_back(item);
            lines.push_back(std::move(items));
        }
        at = lineEnd;
        while (at != end && IsLineEnd(*at))
            ++at;
    }
    return lines;
}

// When the header rule's own reading names no cell: a file laid out as a header of names and
// rows of a label and values, whose first row holds a cell that is no number as the rule reads
// it (a word, a blank, a number with text after it). That cell shifts where the rule finds the
// first value, so it is what stopped the reading.
std::optional<StopCell> FirstRowStopCell(QByteArrayView content) {
    const auto lines = FirstTwoLines(content);
    if (lines.size() < 2) return std::nullopt;
    const auto& header = lines[0];
    const auto& row = lines[1];
    const int n = static_cast<int>(header.size()) - 1;
    if (n < 1 || row.size() != header.size()) return std::nullopt;
    for (int j = 1; j <= n; ++j)
        if (IsCanonicalNumber(ItemText(header[static_cast<std::size_t>(j)]))) return std::nullopt;
    for (int j = 1; j <= n; ++j) {
        const QString text = ItemText(row[static_cast<std::size_t>(j)]);
        if (IsCanonicalNumber(text)) continue;
        StopCell cell;
        cell.row = 1;
        cell.column = j;
        cell.text = text;
        cell.label = ItemText(row[0]);
        cell.name = ItemText(header[static_cast<std::size_t>(j)]);
        if (text.trimmed().isEmpty())
            cell.reason = QStringLiteral("a blank cell");
        else if (const auto number = numtext::StrictNumber(text))
            cell.reason = WritingReason(text, *number);
        else
            cell.reason = QStringLiteral("not a number");
        return cell;
    }
    return std::nullopt;
}

// After the header rule failed: the cell that made it fail, found by the same rule with every
// number counted, however written. The data begin at the first item after the corner cell that
// reads as a number; the 2K - 4 rule on that position gives the label kind; row 1 must then be a
// label and n numbers for this layout to be the one the file means. Of the cells the rule needs
// written canonically, the first that is not is named.
std::optional<StopCell> FindStopCell(QByteArrayView content) {
    ItemReader reader(content);
    std::vector<std::string_view> items;
    std::string_view item;
    int first = -1;
    while (first < 0 && static_cast<int>(items.size()) < NameBufferSize && reader.Next(item)) {
        items.push_back(item);
        if (items.size() > 1 && IsStrictNumber(item)) first = static_cast<int>(items.size()) - 1;
    }
    if (first < 0) return std::nullopt;
    const int lookAhead = 2 * first - 2;
    while (static_cast<int>(items.size()) <= lookAhead && reader.Next(item))
        items.push_back(item);
    const auto at = [&items](int i) { return items[static_cast<std::size_t>(i)]; };
    const bool textLabels = static_cast<int>(items.size()) <= lookAhead || !IsStrictNumber(at(lookAhead));
    const int n = textLabels ? first - 2 : first - 1;
    if (n < 1) return std::nullopt;
    const int label = n + 1;
    while (static_cast<int>(items.size()) <= label + n && reader.Next(item))
        items.push_back(item);
    if (static_cast<int>(items.size()) <= label + n) return std::nullopt;
    for (int j = 1; j <= n; ++j)
        if (!IsStrictNumber(at(label + j))) return std::nullopt;

    std::vector<int> columns = textLabels ? std::vector<int>{1} : std::vector<int>{0};
    if (!textLabels && n >= 2) columns.push_back(n - 1);
    for (const int column : columns) {
        const QString text = ItemText(at(label + column));
        if (IsCanonicalNumber(text)) continue;
        StopCell cell;
        cell.row = 1;
        cell.column = column;
        cell.text = text;
        cell.label = ItemText(at(label));
        cell.name = ItemText(at(column));
        cell.reason = WritingReason(text, numtext::StrictNumber(text).value_or(0.0));
        return cell;
    }
    return std::nullopt;
}

} // namespace

QString StopCellMessage(const LabelledTable& t) {
    if (!t.stopCell) return {};
    const StopCell& c = *t.stopCell;
    return QStringLiteral("The reading stopped at [%1] in row %2 (%3), column %4 (%5): %6.")
        .arg(c.text, QString::number(c.row), c.label, QString::number(c.column), c.name, c.reason);
}

QString CountOf(int n, const QString& one, const QString& many) {
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

QString CountRefusalMessage(const QString& sentence, const QString& path, const QString& held,
                            const QString& against) {
    const QString file =
        path.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file %1").arg(path);
    return sentence + QStringLiteral("\n\n%1 holds %2; %3.").arg(file, held, against);
}

QString RowLimitMessage(const QString& sentence, const QString& path, int limit) {
    return CountRefusalMessage(sentence, path,
                               QStringLiteral("more than ") +
                                   CountOf(limit, QStringLiteral("row"), QStringLiteral("rows")),
                               QStringLiteral("at most %1 can be read").arg(limit));
}

QString RowLengthMessage(int row, const QString& label, int values, int columns) {
    return QStringLiteral("Row %1 (%2) holds %3; the header names %4.")
        .arg(QString::number(row), label, CountOf(values, QStringLiteral("value"), QStringLiteral("values")),
             CountOf(columns, QStringLiteral("column"), QStringLiteral("columns")));
}

QString TextCellMessage(const LabelledTable& t) {
    const auto at = [](const Names& names, int i) {
        return i >= 0 && i < int(names.size()) ? names[std::size_t(i)] : QString();
    };
    if (t.longRow > 0)
        return RowLengthMessage(t.longRow, at(t.labels, t.longRow), t.longRowValues, t.columns);
    return QStringLiteral("Text cell detected.  [%1] in row %2 (%3), column %4 (%5).")
        .arg(t.textItem, QString::number(t.textRow), at(t.labels, t.textRow), QString::number(t.textColumn),
             at(t.names, t.textColumn));
}

bool IsCanonicalNumber(const QString& item) {
    return numtext::NumberText(numtext::LeadingNumber(item)) == item;
}

TableReadError ReadLabelledTable(QByteArrayView content, int rowLimit, LabelledTable& out) {
    out = LabelledTable{};
    ItemReader reader(content);
    std::vector<std::string_view> buffer;
    buffer.reserve(NameBufferSize);
    std::vector<bool> bufferLineStart; // whether each buffered item began its line
    std::string_view item;

    // Header: items up to and including the first canonical number. The corner cell may be any
    // text, but a column name that reads as a number means the header would end in the wrong
    // place: a file written with trailing zeros (0.00, 12.50) has no canonical number where its
    // first value stands and the rule would stop somewhere inside the data. The item just before
    // the first number may be the label of row 1, so it is judged once the label kind is known.
    // A failure names the cell that misled the header rule where there is one.
    const auto stop = [&content, &out](TableReadError error) {
        out.stopCell = FindStopCell(content);
        if (!out.stopCell) out.stopCell = FirstRowStopCell(content);
        return error;
    };
    bool previousReadsAsNumber = false;
    for (;;) {
        if (static_cast<int>(buffer.size()) == NameBufferSize) return stop(TableReadError::NoNumberInHeader);
        if (!reader.Next(item)) return stop(TableReadError::EndInsideRow);
        buffer.push_back(item);
        bufferLineStart.push_back(reader.LineStart());
        if (IsCanonicalNumber(ItemText(item))) break;
        if (previousReadsAsNumber) return stop(TableReadError::HeaderNumber);
        previousReadsAsNumber = buffer.size() > 1 && IsStrictNumber(item);
    }
    const int K = static_cast<int>(buffer.size());

    // Look-ahead to position 2K - 4, which tells the label kind.
    const int lookAhead = 2 * K - 4;
    if (lookAhead < 0 || lookAhead >= NameBufferSize) return stop(TableReadError::LookAheadRange);
    while (static_cast<int>(buffer.size()) <= lookAhead) {
        if (!reader.Next(item)) return stop(TableReadError::EndInsideRow);
        buffer.push_back(item);
        bufferLineStart.push_back(reader.LineStart());
    }
    const bool textLabels = !IsCanonicalNumber(ItemText(buffer[static_cast<std::size_t>(lookAhead)]));
    const int n = textLabels ? K - 3 : K - 2;
    if (n < 1) return stop(TableReadError::NotATable);
    // With numeric labels the item before the first number is the last column name.
    if (!textLabels && previousReadsAsNumber) return stop(TableReadError::HeaderNumber);

    const auto width = static_cast<std::size_t>(n) + 1;
    out.textLabels = textLabels;
    out.columns = n;
    out.names.reserve(width);
    for (std::size_t j = 0; j < width; ++j)
        out.names.push_back(ItemText(buffer[j]));

    std::vector<double> values;
    values.reserve(
        std::min(EstimatedItems(content) / width + 2, static_cast<std::size_t>(std::max(rowLimit, 0)) + 1) *
        width);
    values.assign(width, 0.0);
    out.labels.emplace_back();

    // Publishes what has been read; after a failure inside a row that row is included, with its
    // unread cells 0, so that the caller can show where a blank cell stands.
    int r = 1;
    // Whether the label of the row being read began a line: a row whose label follows values on
    // the line before means that line holds more values than the header names columns.
    bool labelLineStart = true;
    bool rowOnLabelLine = true; // no value of the row being read has begun a line of its own
    const auto finish = [&](TableReadError error, int rows) {
        const auto rowCount = static_cast<std::size_t>(rows) + 1;
        values.resize(rowCount * width, 0.0);
        out.labels.resize(rowCount);
        out.rows = rows;
        out.values = Eigen::Map<const Table>(values.data(), static_cast<Eigen::Index>(rowCount),
                                             static_cast<Eigen::Index>(width));
        // A layout misread from a number written otherwise than the rule needs fails later, at
        // whatever the misreading meets first; the refusal names the cause.
        return error == TableReadError::None ? error : stop(error);
    };
    const auto readValue = [&](int column) {
        double value = 0;
        bool empty = false;
        std::string_view text;
        if (!reader.NextValue(value, empty, text)) {
            // The file ends inside a row whose label and values so far stood at the end of the line
            // before: that line, the last, holds them beyond the header's columns.
            if (r > 1 && !labelLineStart && rowOnLabelLine) {
                out.longRow = r - 1;
                out.longRowValues = n + column;
            }
            return TableReadError::EndInsideRow;
        }
        if (reader.LineStart()) rowOnLabelLine = false;
        if (empty) {
            values.push_back(Missing);
            out.blankRow = r;
            out.blankColumn = column;
            return TableReadError::BlankCell;
        }
        // A word where a value belongs ("n/a", "warm") would otherwise be taken as 0.
        if (!text.empty()) {
            values.push_back(Missing);
            out.textRow = r;
            out.textColumn = column;
            out.textItem = ItemText(text);
            // A text at the head of a line, read as a value of a row whose label stood at the end
            // of the line before: that line holds the label and the first values of this row too.
            if (r > 1 && !labelLineStart && reader.LineStart()) {
                out.longRow = r - 1;
                out.longRowValues = n + column;
            }
            return TableReadError::TextCell;
        }
        values.push_back(value);
        return TableReadError::None;
    };

    for (;; ++r) {
        // Row 1, and row 2 with text labels, have begun in the look-ahead: the file cannot end
        // before them.
        const bool begun = r == 1 || (r == 2 && textLabels);
        if (!begun && reader.AtEnd()) break;
        if (r > rowLimit) return finish(TableReadError::TooManyRows, r - 1);

        if (r == 1) {
            out.labels.push_back(ItemText(buffer[width]));
            values.push_back(0.0);
            const int fromBuffer = textLabels ? n : n - 1;
            for (int j = 1; j <= fromBuffer; ++j) {
                const auto number =
                    numtext::StrictNumber(ItemText(buffer[width + static_cast<std::size_t>(j)]));
                if (!number) return finish(TableReadError::BadFirstRow, r);
                values.push_back(*number);
            }
            if (!textLabels) {
                if (const TableReadError error = readValue(n); error != TableReadError::None)
                    return finish(error, r);
            }
            continue;
        }

        if (r == 2 && textLabels) {
            out.labels.push_back(ItemText(buffer[2 * width]));
            labelLineStart = bufferLineStart[2 * width];
            rowOnLabelLine = true;
        } else {
            if (!reader.Next(item)) return finish(TableReadError::EndInsideRow, r);
            labelLineStart = reader.LineStart();
            rowOnLabelLine = true;
            out.labels.push_back(textLabels ? ItemText(item)
                                            : numtext::NumberText(ValueNumber(item).value_or(0.0)));
        }
        values.push_back(0.0);
        for (int j = 1; j <= n; ++j) {
            if (const TableReadError error = readValue(j); error != TableReadError::None)
                return finish(error, r);
        }
    }
    return finish(TableReadError::None, r - 1);
}

TableReadError ReadLabelledTableFile(const QString& path, int rowLimit, LabelledTable& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return TableReadError::CannotOpen;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return TableReadError::CannotOpen;
    return ReadLabelledTable(content, rowLimit, out);
}

std::vector<Names> LabelledTableLines(QByteArrayView content) {
    std::vector<Names> lines;
    ItemReader reader(content);
    std::string_view item;
    while (reader.Next(item)) {
        if (lines.empty() || reader.LineStart()) lines.emplace_back();
        lines.back().push_back(ItemText(item));
    }
    return lines;
}
