// The main window's data road: the reference and fossil imports, the projection of the fossil
// set and the loading and score files.
#include "app/frmMain.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "display/plots.h"
#include "eof/core/eof_analysis.h"
#include "eof/core/result_files.h"
#include "eof/frmCorrelVar.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <cmath>

namespace {

// The display-axis lists keep at least the three display axes, whatever the taxon count.
void resizeAxisLists(int n) {
    const std::size_t size = std::size_t(std::max(n, 3)) + 1;
    View.SelectedAxes.resize(size, 0);
    View.DisplayAxes.resize(size, 0);
}

void restartRotation(frmMain& m) {
    if (m.Option4[1].Value() && m.Check2->Value() != 1) m.Timer1->setEnabled(true);
}

} // namespace

void frmMain::Command5_Click() {
    if (!Pca.EOFOnReference && !Pca.EOFOnFossil) Pca.EOFOnReference = true;
    Timer1->setEnabled(false);
    setEnabled(false);

    // Everything is read into a local table; the records change only when the whole import
    // succeeded.
    LabelledTable t;
    const std::optional<QString> file = AskOpenFileName(QStringLiteral("Import reference data"));
    const TableReadError error = file ? ImportLabelledTable(*file, DataRowLimit, t) : TableReadError::None;
    const bool ok = file && error == TableReadError::None && t.columns >= 1;
    if (!ok) {
        Ref.RefTaxonCount = 0;
        // A cancelled dialog is no error: it ends silently, as every other dialog's cancel does.
        if (file) ErrorMessage(ReadFailureMessage(*file, t, error));
        restartRotation(*this);
        SetMousePointer(PointerDefault);
        Command5->setEnabled(true);
        setEnabled(true);
        return;
    }

    const int n = t.columns, rows = t.rows;
    Ref.RefHasTextLabels = t.textLabels;
    Ref.RefTaxonCount = i16(n);
    Pca.EOFTaxonCount = i16(n);
    resizeAxisLists(n);
    Ref.RefSiteCount = i16(rows);
    Ref.RefFileName = *file;
    Envelope.SiteOnEnvelope.assign(std::size_t(rows) + 1, false);
    update();

    Pca.EOFRowCount = Ref.RefSiteCount;
    Command5->setEnabled(false);
    Command3->setEnabled(true);
    for (MenuItem* item :
         {mnuControl, mnuCopy1R, mnuCopy1L, mnuCopy2R, mnuCopy2L, mnuSaveS, mnuSaveS2, mnuSaveL, mnuSaveL2})
        item->setEnabled(true);
    Slider4->setEnabled(true);

    Eof.RefRawScores = Table::Zero(rows + 1, n + 1);
    Eof.RefScores = Table::Zero(rows + 1, n + 1);

    Combo3->setText(t.names[1]);
    for (int j = 1; j <= n; ++j)
        Combo3->AddItem(t.names[j]);
    Combo4->setText(t.labels[1]);
    for (int i = 1; i <= rows; ++i)
        Combo4->AddItem(t.labels[i]);

    Pca.EigenOrder = i16(n);
    Ref.RefSiteNames = std::move(t.labels);
    Ref.RefTaxonNames = std::move(t.names);
    Ref.RefData = std::move(t.values);

    FormOf<frmCorrelVar>().Show(); // the main window stays disabled until its OK
    SetMousePointer(PointerDefault);
    restartRotation(*this);
    Command6->setEnabled(true);
}

void frmMain::Command6_Click() {
    Timer1->setEnabled(false);

    LabelledTable t;
    Names mismatches;
    auto fail = [this] {
        Fossil.FossilTaxonCount = 0;
        restartRotation(*this);
        SetMousePointer(PointerDefault);
        Command6->setEnabled(true);
    };

    const std::optional<QString> file = AskOpenFileName(QStringLiteral("Import fossil data"));
    if (!file) return fail();
    const TableReadError error = ImportLabelledTable(*file, DataRowLimit, t);
    if (error == TableReadError::BlankCell || error == TableReadError::TextCell) return fail(); // said so
    // A file that is not a table (empty, a header only, binary) must not fail without a word.
    if (error != TableReadError::None || t.columns < 1) {
        ErrorMessage(ReadFailureMessage(*file, t, error));
        return fail();
    }
    if (t.columns != Ref.RefTaxonCount) {
        ErrorMessage(
            CountRefusalMessage(QStringLiteral("Parameter number inconsistent."), *file,
                                CountOf(t.columns, QStringLiteral("taxon"), QStringLiteral("taxa")),
                                CountOf(Ref.RefTaxonCount, QStringLiteral("reference taxon is loaded"),
                                        QStringLiteral("reference taxa are loaded"))));
        return fail();
    }
    if (!ConfirmNameMatch(t.names, Ref.RefTaxonNames, Ref.RefTaxonCount, mismatches)) return fail();

    const int n = t.columns, rows = t.rows;
    // A sample whose values are all 0 (sum of squares in single precision) has no place in the
    // plots, the sample list or the analogue search.
    std::vector<bool> empty(std::size_t(rows) + 1, false);
    int firstUsed = 0;
    for (int i = 1; i <= rows; ++i) {
        float sum = 0;
        for (int j = 1; j <= n; ++j)
            sum += float(t.values(i, j)) * float(t.values(i, j));
        empty[i] = sum == 0;
        if (!empty[i] && firstUsed == 0) firstUsed = i;
    }
    if (firstUsed == 0) return fail();

    // From here the import cannot fail: the records take the new data set.
    Fossil.FossilEvenSpacing = t.textLabels;
    Fossil.FossilTaxonCount = i16(n);
    Fossil.FossilSampleCount = i16(rows);
    Fossil.FossilFileName = *file;
    Envelope.FossilOutsideEnvelope.assign(std::size_t(rows) + 1, false);
    Fossil.TaxonNameMismatches = std::move(mismatches);
    Diagram.TaxonColumnX.assign(std::size_t(n) + 2, 0.0f);
    Eof.FossilRawScores = Table::Zero(rows + 1, n + 1);
    Eof.FossilStandardised = Table::Zero(rows + 1, n + 1);
    Eof.FossilScores = Table::Zero(rows + 1, n + 1);
    Fossil.FossilSampleEmpty = std::move(empty);
    update();

    for (int i = 1; i <= rows; ++i)
        if (!Fossil.FossilSampleEmpty[i]) Combo1->AddItem(t.labels[i]);
    for (int i = 1; i <= firstUsed; ++i) {
        Combo1->setText(t.labels[i]);
        View.CurrentSample = i16(i);
    }

    for (QWidget* w : std::initializer_list<QWidget*>{Slider1, Label1, Label2, Label4, Command14})
        w->setEnabled(true);

    Fossil.FossilDepths = std::move(t.labels);
    Fossil.FossilTaxonNames = std::move(t.names);
    Fossil.FossilData = std::move(t.values);
    PretreatFossil(CurrentPretreatment());

    DoProjection();
    SetMousePointer(PointerDefault);

    const double quarter = numtext::Floor(rows * 0.25);
    Fossil.DepthScaleTop = float(10 - quarter);
    Fossil.DepthScaleHeight = float(2 * quarter + 10.0 * (rows - 1));

    Command6->setEnabled(false);
    mnuSaveF->setEnabled(true);
    mnuSaveF2->setEnabled(true);
    if (Flags.EOFDone && Flags.FossilProjected) Command8->setEnabled(true);
    restartRotation(*this);
}

void frmMain::DoProjection() {
    const int m = Fossil.FossilTaxonCount;
    ProgressBar1->setVisible(true);
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(m);
    ProgressBar1->setValue(0);
    SetMousePointer(PointerHourglass);

    ProjectFossil([this](int k) { ProgressBar1->setValue(k); });

    if (Fossil.FossilSampleCount >= 3) {
        const auto& a = View.DisplayAxes;
        DrawFossilTrajectory(a[1], a[2], a[3]);
        Flags.FossilProjected = true;
    }
    Command11->setEnabled(true);
    Command8->setEnabled(true);
    for (int i = 0; i < 3; ++i)
        Option5[i].setEnabled(true);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    SetMousePointer(PointerDefault);
}

namespace {

// The common course of the three writers: ask, show progress, build the text, write it whole.
template <class Build> void writeResult(frmMain& m, int maximum, Build build) {
    const std::optional<QString> file = AskSaveFileName();
    if (!file) return; // a cancel ends the writer silently
    SetMousePointer(PointerHourglass);
    m.ProgressBar1->setVisible(true);
    m.ProgressBar1->setMin(0);
    m.ProgressBar1->setMax(maximum);
    const QByteArray text = build([&m](int v) { m.ProgressBar1->setValue(v); });
    m.ProgressBar1->setVisible(false);
    m.ProgressBar1->setValue(0);
    SetMousePointer(PointerDefault);
    WriteResultFile(*file, text);
}

} // namespace

void frmMain::SaveLoading() {
    writeResult(*this, Pca.EOFRowCount + Pca.EOFTaxonCount,
                [](const RowProgress& p) { return LoadingFileText(numtext::FormatDateTimeStamp(), p); });
}

void frmMain::sSaveScore() {
    writeResult(*this, Ref.RefSiteCount + Ref.RefTaxonCount, [](const RowProgress& p) {
        return ReferenceScoreFileText(numtext::FormatDateTimeStamp(), CurrentPretreatment(), p);
    });
}

void frmMain::fSaveScore() {
    writeResult(*this, Fossil.FossilSampleCount, [](const RowProgress& p) {
        return FossilScoreFileText(numtext::FormatDateTimeStamp(), CurrentPretreatment(), p);
    });
}
