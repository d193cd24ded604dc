#pragma once
// Base fixture of the window tests: fresh records, scripted dialogs, and every window destroyed
// at the end so the next test starts from a program that has not run yet.

#include "analogue/frmMAT.h"
#include "data/core/records.h"
#include "platform/forms.h"
#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// For tests that set the reconstruction window's results up by hand: the inputs a search and an
// error model run now would record, as the reconstruction window (when loaded) shows them.
inline void MarkAnalogueInputsShown() {
    if (!Recon.ErrorModelStamp) Recon.ErrorModelStamp = NewResultStamp();
    if (!Recon.SearchStamp) Recon.SearchStamp = NewResultStamp();
    const frmMAT* f = IfLoaded<frmMAT>();
    if (!f) return;
    const AnalogueShown shown = f->AnalogueInputsShown();
    Recon.SearchSettings = Recon.ErrorModelSettings = shown.settings;
    Recon.SearchAxes = Recon.ErrorModelAxes =
        shown.settings.eofScores ? std::optional(shown.axes) : std::nullopt;
    Recon.SearchClimate = Recon.ErrorModelClimate = shown.climate;
}
// ... and the records an error model and a search, then a "Return" of a calibration of parameter
// p, leave behind.
inline void MarkCalibrationReturned(int p) {
    Flags.ErrorModelDone = Flags.CalibDone = true;
    MarkAnalogueInputsShown();
    Returned.Param = i16(p);
    Returned.ErrorModel = Recon.ErrorModelStamp;
    Returned.Stamp = NewResultStamp();
}
// ... and a histogram built on it for parameter p at `smoothing`, on Hist.VertSteps levels.
inline void MarkHistogramBuilt(int p, int smoothing) {
    Flags.HistDone = true;
    Hist.Param = i16(p);
    Hist.Smoothing = smoothing;
    Hist.Search = Recon.SearchStamp;
    Hist.Calibration = Returned.Stamp;
}

// An example data file (examples/), read whole.
inline QByteArray ExampleBytes(const char* name) {
    QFile f(QDir(QStringLiteral(STRATIV_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        ClearEndRequest();
    }
    void TearDown() override {
        FormRegistry::Instance().SetUnloadObserver(nullptr);
        FormRegistry::Instance().DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearEndRequest();
    }
    // Writes a data file into the test's own folder and gives its path.
    QString file(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // An example data file copied into the test's own folder, under its own name.
    QString exampleFile(const char* name) { return file(QString::fromLatin1(name), ExampleBytes(name)); }
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
};
