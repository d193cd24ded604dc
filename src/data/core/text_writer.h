#pragma once
// The text-file conventions of every result file: items separated by commas, texts in double
// quotes (no escaping), numbers unquoted in their default text, lines ending in CR LF. Files are
// written through QSaveFile, so a failed write leaves no half-written file behind.

#include <QByteArray>
#include <QString>

#include <cstdint>

class CsvWriter {
  public:
    CsvWriter& text(const QString& item);
    CsvWriter& number(double value);
    CsvWriter& number(float value);
    CsvWriter& number(int value);
    CsvWriter& empty(); // an empty item: nothing between its commas
    CsvWriter& endLine();
    const QByteArray& bytes() const { return out_; }
    void reserve(qsizetype n) { out_.reserve(n); }

  private:
    void separate();
    QByteArray out_;
    bool lineStarted_ = false;
};

// Writes the bytes to the file as a whole; on failure nothing is left of a new file and an
// existing file keeps its old contents. `error` receives the reason.
bool SaveTextFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
