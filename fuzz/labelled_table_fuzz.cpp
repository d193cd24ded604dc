// Feeds arbitrary bytes to the labelled-table reader. Every import reads files the user picks,
// so no input may crash it or hand back a table whose sizes disagree with its counts.
#include "data/core/labelled_table.h"

#include "platform/core/numtext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "labelled table invariant broken: %s\n", what);
    std::abort();
}

void CheckTable(const LabelledTable& t) {
    Require(t.columns >= 1 && t.rows >= 0, "counts");
    Require(t.values.rows() == t.rows + 1, "values.rows() == rows + 1");
    Require(t.values.cols() == t.columns + 1, "values.cols() == columns + 1");
    Require(t.labels.size() == static_cast<std::size_t>(t.rows) + 1, "labels.size() == rows + 1");
    Require(t.names.size() == static_cast<std::size_t>(t.columns) + 1, "names.size() == columns + 1");
    Require(t.labels[0].isEmpty(), "label 0 empty");
    Require(t.values.row(0).isZero() && t.values.col(0).isZero(), "row 0 and column 0 zero");
}

// The reader converts plain decimals on a quick path of its own; it must give the very double
// the general leading-number conversion gives. The input's first bytes, made into one unquoted
// item, become the value of row 3 of a small table.
void CheckValueConversion(const std::uint8_t* data, std::size_t size) {
    std::string item;
    for (std::size_t i = 0; i < size && item.size() < 40; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != ',' && c != '"' && c != '\r' && c != '\n') item += c;
    }
    const std::string content = "C,A\r\nL,1\r\nM,2\r\nN," + item;
    LabelledTable t;
    const TableReadError error = ReadLabelledTable(QByteArrayView(content), 9999, t);
    if (error == TableReadError::BlankCell) return; // an item of blanks only
    const std::optional<double> expected =
        numtext::LeadingNumberIfAny(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    if (!expected) {
        Require(error == TableReadError::TextCell && t.textRow == 3 && t.textColumn == 1,
                "an item without a number is refused where it stands");
        return;
    }
    Require(error == TableReadError::None && t.rows == 3, "one-value table reads");
    const double read = t.values(3, 1);
    Require(read == *expected && std::signbit(read) == std::signbit(*expected), "value == LeadingNumber");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LabelledTable table;
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (ReadLabelledTable(content, 9999, table) == TableReadError::None) CheckTable(table);
    CheckValueConversion(data, size);
    return 0;
}
