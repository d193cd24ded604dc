#pragma once
// The file side of every import and writer: the dialogs, the reader with its one message, the
// name check, and writing a result file with its one error message.

#include "data/core/labelled_table.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The open and save dialogs with the data-file filter; nullopt when the user cancelled. The save
// dialog asks before replacing a file.
std::optional<QString> AskOpenFileName(const QString& title);
std::optional<QString> AskSaveFileName();

// The message of a file that cannot be read as a labelled table.
extern const QString FormatErrorText;
// FormatErrorText, followed by the cell that stopped the reading when the reader could name one.
QString FormatErrorMessage(const LabelledTable& t);

// "Site number inconsistent." for a climate file whose rows are not the `sites` reference sites,
// with the file and both counts. `t` and `error` are the refused read; one that stopped at its row
// limit is counted again in full.
QString SiteCountMessage(const QString& path, const LabelledTable& t, TableReadError error, int sites);

// The format message of a refused read of `path`; a file with more rows than DataRowLimit is
// told so, with the file and the limit.
QString ReadFailureMessage(const QString& path, const LabelledTable& t, TableReadError error);

// Reads a labelled table; a blank value cell shows "Blanc cell detected." and a value cell
// without a number TextCellMessage before the failure is returned to the caller.
TableReadError ImportLabelledTable(const QString& path, int rowLimit, LabelledTable& out);

// Compares list `a` (the file being imported) with `b` (the list it must match) at 1..m; asks
// about every difference. Returns false as soon as the user answers No. On acceptance
// `mismatches` holds the accepted differences at 1..c and c as text at 0 (sized 0..m).
bool ConfirmNameMatch(const Names& a, const Names& b, int m, Names& mismatches);

// Writes a result file as a whole; on failure shows an "Error" message naming the file.
bool WriteResultFile(const QString& path, const QByteArray& bytes);
