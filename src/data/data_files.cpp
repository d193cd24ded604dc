/*
 * Wraps the file dialogs, labelled-table reading and result writing with the user-facing message
 * each one needs. Readers go through ImportLabelledTable, which reports blank and text cells
 * itself. Callers build the other refusal texts from the same LabelledTable and TableReadError
 * with ReadFailureMessage, FormatErrorMessage or SiteCountMessage. Result bytes built elsewhere
 * reach disk through WriteResultFile, which turns a SaveTextFile failure into an error message.
 */
#include "data/data_files.h"

#include "data/core/text_writer.h"
#include "platform/dialogs.h"

std::optional<QString> AskOpenFileName(const QString& title) {
    FileDialogRequest r;
    r.title = title;
    return Dialogs().OpenFileName(r);
}

std::optional<QString> AskSaveFileName() {
    FileDialogRequest r;
    r.title = QStringLiteral("Save");
    return Dialogs().SaveFileName(r);
}

const QString FormatErrorText = QStringLiteral(
    "Format error. (Does the table contain site labels?  Isn't there any empty cell in the data "
    "field?  Doesn't any cell contain comma?  Doesn't any cell out of the data field contain "
    "space?)");

QString FormatErrorMessage(const LabelledTable& t) {
    const QString cell = StopCellMessage(t);
    return cell.isEmpty() ? FormatErrorText : FormatErrorText + QStringLiteral("\n\n") + cell;
}

QString ReadFailureMessage(const QString& path, const LabelledTable& t, TableReadError error) {
    if (error == TableReadError::TooManyRows) return RowLimitMessage(FormatErrorText, path, DataRowLimit);
    return FormatErrorMessage(t);
}

QString SiteCountMessage(const QString& path, const LabelledTable& t, TableReadError error, int sites) {
    const auto rows = [](int n) { return CountOf(n, QStringLiteral("row"), QStringLiteral("rows")); };
    QString held = rows(t.rows);
    if (error == TableReadError::TooManyRows) {
        // A read stopped at its row limit holds only the rows up to that limit, so the file is
        // read again with DataRowLimit to count it in full. If that read also fails, the message
        // says "more than" the partial count.
        LabelledTable whole;
        held = ReadLabelledTableFile(path, DataRowLimit, whole) == TableReadError::None
                   ? rows(whole.rows)
                   : QStringLiteral("more than ") + rows(t.rows);
    }
    return CountRefusalMessage(QStringLiteral("Site number inconsistent."), path, held,
                               CountOf(sites, QStringLiteral("reference site is loaded"),
                                       QStringLiteral("reference sites are loaded")));
}

TableReadError ImportLabelledTable(const QString& path, int rowLimit, LabelledTable& out) {
    const TableReadError e = ReadLabelledTableFile(path, rowLimit, out);
    if (e == TableReadError::BlankCell) ErrorMessage(QStringLiteral("Blanc cell detected."));
    if (e == TableReadError::TextCell) ErrorMessage(TextCellMessage(out));
    return e;
}

bool ConfirmNameMatch(const Names& a, const Names& b, int m, Names& mismatches) {
    // Slot 0 holds the count, so the list is sized m + 1; a negative m gives a one-slot list whose
    // count is 0.
    Names accepted(std::size_t(std::max(m, 0)) + 1);
    int c = 0;
    for (int i = 1; i <= m; ++i) {
        // A name beyond the end of either list compares as an empty string, so a shorter list
        // shows up as differences instead of being read out of range.
        const QString& x = i < int(a.size()) ? a[i] : QString();
        const QString& y = i < int(b.size()) ? b[i] : QString();
        if (x == y) continue;
        if (!ErrorQuestion(QStringLiteral("Name inconsistent.  [%1] = [%2]?").arg(x, y))) return false;
        ++c;
        accepted[c] = QStringLiteral("[%1]/[%2]").arg(x, y);
    }
    accepted[0] = QString::number(c);
    // The caller's list is replaced only after every difference was accepted; a No leaves it as it
    // was passed in.
    mismatches = std::move(accepted);
    return true;
}

bool WriteResultFile(const QString& path, const QByteArray& bytes) {
    QString reason;
    if (SaveTextFile(path, bytes, &reason)) return true;
    ErrorMessage(QStringLiteral("The file %1 could not be written: %2").arg(path, reason));
    return false;
}
