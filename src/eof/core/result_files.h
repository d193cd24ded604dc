#pragma once
// The loading file and the reference and fossil score files, built from the records.

#include "eof/core/pretreatment.h"

#include <QByteArray>
#include <QString>

#include <functional>

using RowProgress = std::function<void(int value)>;

// `stamp` is the "Date/Time: " text, passed in so that files can be compared in tests.
QByteArray LoadingFileText(const QString& stamp, const RowProgress& progress = {});
QByteArray ReferenceScoreFileText(const QString& stamp, const PretreatmentSettings& s,
                                  const RowProgress& progress = {});
QByteArray FossilScoreFileText(const QString& stamp, const PretreatmentSettings& s,
                               const RowProgress& progress = {});
