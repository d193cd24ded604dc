/*
 * Builds comma-separated text in one byte buffer and writes a finished buffer to disk through
 * QSaveFile. Each item method calls separate() first, so a comma goes before every item but the
 * first of a line. endLine() appends CR LF and clears the flag, so the next line starts without a
 * comma.
 */
#include "data/core/text_writer.h"

#include "platform/core/numtext.h"

#include <QSaveFile>

void CsvWriter::separate() {
    if (lineStarted_) out_.append(',');
    lineStarted_ = true;
}

CsvWriter& CsvWriter::text(const QString& item) {
    separate();
    out_.append('"').append(item.toUtf8()).append('"');
    return *this;
}

CsvWriter& CsvWriter::number(double value) {
    separate();
    out_.append(numtext::NumberText(value).toLatin1());
    return *this;
}

CsvWriter& CsvWriter::number(float value) {
    separate();
    out_.append(numtext::NumberText(value).toLatin1());
    return *this;
}

CsvWriter& CsvWriter::number(int value) {
    separate();
    out_.append(QByteArray::number(value));
    return *this;
}

// Only the separator is written, so empty() then number(1) on a fresh line gives ",1".
CsvWriter& CsvWriter::empty() {
    separate();
    return *this;
}

CsvWriter& CsvWriter::endLine() {
    out_.append("\r\n");
    lineStarted_ = false;
    return *this;
}

bool SaveTextFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        // Discarding the temporary file here means commit is never reached, so the target file is
        // left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}
