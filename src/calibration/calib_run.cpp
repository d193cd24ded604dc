// The calibration window's run and resets, the pairs in and the result out, the pair import,
// the matrix saves, the chart hand-over, the copies, pop-up menus and tool tips, and printing.
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/about_window.h"
#include "calibration/core/calib_chart.h"
#include "calibration/core/calib_files.h"
#include "calibration/core/calib_regression.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "data/data_files.h"
#include "display/core/colour_scale.h"
#include "display/frmColor.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString EmptyTip = QStringLiteral("X: / Y: ");
// The source of the station pairs of an interpolated climate table: the interpolation tool.
const QString StationPairSource = QStringLiteral("Quilmera 1.1");

} // namespace

// ---- the run ------------------------------------------------------------------------------------

// The chain from one stage on: 1 the error model, 2 the discrete model, 3 the smoothing, 4 the
// row and 5 the column normalisation, 6 the confidence regions. An error model without spread
// stops it.
void frmCalib::runFrom(int stage) {
    if (stage <= 1 && !GaussianModel()) return;
    if (stage <= 2) DescreteModel();
    if (stage <= 3) Smoothing();
    if (stage <= 4) NormalizeH();
    if (stage <= 5) NormalizeV();
    ComputeConfidenceRegions();
    FitSusono();
}

bool frmCalib::ErrorModelToBuildOn(const QString& notDone) {
    if (ErrorModelInForce()) return true;
    ErrorMessage(QStringLiteral("The settings, EOFs or climate table have changed and the error model was "
                                "withdrawn: %1.")
                     .arg(notDone));
    return false;
}

void frmCalib::Command3_Click() {
    if (!ErrorModelToBuildOn(QStringLiteral("the calibration was not started"))) return;
    Command3->setEnabled(false);
    if (PictDrawn(3) == 0) {
        if (!generatedModel()) {
            runFrom(1);
        } else if (GenerateModelLayer()) {
            runFrom(2);
        }
    } else if (generatedModel()) {
        runFrom(2);
    }
    GuideFocus(Command10);
}

void frmCalib::Picture2_Click(int index) {
    if (index == 4 && PictDrawn(7) == 1)
        ShowDetail(4);
    else if (index == 5 && PictDrawn(8) == 1)
        ShowDetail(5);
    else if (index == 0 && PictDrawn(3) == 0)
        runFrom(1);
    else if (index == 1 && PictDrawn(4) == 0)
        runFrom(2);
    else if (index == 2 && PictDrawn(5) == 0)
        runFrom(3);
    else if (index == 3 && PictDrawn(6) == 0)
        runFrom(4);
    else if (index == 5 && PictDrawn(8) == 0)
        runFrom(6);
}

// ---- resets -------------------------------------------------------------------------------------

// The reconstruction window no longer shows a calibration nor a histogram built on it.
void frmCalib::withdraw() {
    Unload<frmOutPut2>();
    Flags.CalibDone = false;
    Flags.HistDone = false;
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat) return;
    const QColor back = mat->palette().color(QPalette::Window);
    mat->Picture4->setVisible(false);
    mat->Picture4->Blank(back);
    mat->Command4->setEnabled(false);
    // The histogram was drawn on white: the emptied panel takes the window's colour as its own,
    // so that a taller window grows it in that colour too.
    mat->Picture3->setBackColor(back);
    mat->EnableCalibrationMenus(false);
    mat->EnableHistogramMenus(false);
    // Only curves that exist are redrawn (the redraw would declare a reconstruction done).
    if (Flags.ReconstructionDone) DrawReconstruction();
    // The scatter takes the slot back, with its own caption.
    mat->ShowSlot();
}

namespace {
void disable(std::initializer_list<QWidget*> controls) {
    for (QWidget* c : controls)
        c->setEnabled(false);
}
} // namespace

void frmCalib::ResetRange() {
    Check1->setValue(0);
    disable({Check2, Check6});
    for (int k = 0; k <= 4; ++k)
        Picture2[std::size_t(k)]->Cls();
    blankFigure(*Picture2[5]);
    // The generated model stands in for pair file 1: no import while it is on.
    if (!Flags.ClimateInterpolated && !generatedModel()) Command1[1]->setEnabled(true);
    if (runPossible()) {
        Command3->setEnabled(true);
        if (!Flags.RangeSyncInProgress) GuideFocus(Command3);
    }
    disable({Picture2[1], Picture2[2], Picture2[3], Picture2[5]});
    for (int f = 3; f <= 8; ++f)
        PictDrawn(f) = 0;
    Command10->setEnabled(false);
    mnuCommonOutput->setEnabled(false);
    withdraw();
}

void frmCalib::ResetData(int file) {
    if (file == 0) {
        if (PictDrawn(2) == 0) {
            Check1->setValue(0);
            Check1->setEnabled(false);
        }
        Picture1[0]->FilledBox(0, 0, 1875, 1875, windowColour());
        PictDrawn(1) = 0;
        Check4->setEnabled(false);
        Label13[0]->setCaption(QString());
        Check4->setValue(0);
        Slider4->setVisible(false);
        Label22->setCaption(QStringLiteral("Std.Dev.:"));
        Label22->setVisible(false);
    } else {
        Check1->setValue(0);
        Check1->setEnabled(false);
        Picture1[1]->FilledBox(0, 0, 1875, 1875, windowColour());
        PictDrawn(2) = 0;
        CalibFields.PairFit1 = false;
        for (::Label* l : {Label13[1], Label17, Label19})
            l->setCaption(QString());
    }
    disable({Check2, Check6});
    blankFigure(*Picture2[5]);
    for (int k = 0; k <= 4; ++k)
        Picture2[std::size_t(k)]->Cls();
    if (!Flags.ClimateInterpolated && !generatedModel()) Command1[1]->setEnabled(true);
    disable({Picture2[0], Picture2[1], Picture2[2], Picture2[3], Picture2[5]});
    for (int f = 3; f <= 8; ++f)
        PictDrawn(f) = 0;
    Command10->setEnabled(false);
    mnuCommonOutput->setEnabled(false);
    for (int k : {0, 1, 2, 3, 5})
        Picture2[std::size_t(k)]->setToolTip(EmptyTip);
    withdraw();
}

// Pair file 1 takes the place of the generated model again, with the count, names and source of
// the pairs it holds; its line is fitted anew when it is drawn.
void frmCalib::ResetModel() {
    if (!Flags.ClimateInterpolated) {
        Command1[1]->setEnabled(true);
        if (PictDrawn(1) == 1) GuideFocus(Command1[1]);
    }
    for (::Label* l : {Label1[1], Label1[2], Label2[1], Label2[2]})
        l->setEnabled(true);
    if (PictDrawn(2) == 1) Check1->setEnabled(true);
    Slider4->setVisible(false);
    Slider4->setEnabled(false);
    showPairFile(1);
    Label17->setCaption(QString());
    Label19->setCaption(QString());
    Label22->setCaption(QStringLiteral("Std.Dev.: "));
    Label22->setVisible(false);
    // Last: unticking raises Check4_Click, which draws pair file 1 and shows its fit; nothing here
    // may empty that afterwards.
    Check4->setValue(0);
}

void frmCalib::ResetFromSmoothing() {
    if (PictDrawn(5) == 1) {
        for (int k : {2, 3, 4})
            Picture2[std::size_t(k)]->Cls();
        blankFigure(*Picture2[5]);
        Picture2[2]->setEnabled(true);
        disable({Picture2[3], Picture2[5], Check2, Check6});
        for (int f = 5; f <= 8; ++f)
            PictDrawn(f) = 0;
        Command10->setEnabled(false);
        mnuCommonOutput->setEnabled(false);
    }
    withdraw();
}

void frmCalib::ResetFromNormalizeH() {
    Picture2[3]->Cls();
    Picture2[4]->Cls();
    blankFigure(*Picture2[5]);
    if (PictDrawn(6) == 1) {
        disable({Picture2[5], Check2, Check6});
        for (int f = 6; f <= 8; ++f)
            PictDrawn(f) = 0;
        Command10->setEnabled(false);
        mnuCommonOutput->setEnabled(false);
    }
    withdraw();
}

void frmCalib::ResetFromNormalizeV() {
    if (PictDrawn(7) == 1) {
        Picture2[4]->Cls();
        blankFigure(*Picture2[5]);
        disable({Picture2[5], Check2, Check6});
        PictDrawn(7) = PictDrawn(8) = 0;
        Command10->setEnabled(false);
        mnuCommonOutput->setEnabled(false);
    }
    withdraw();
}

void frmCalib::ResetCoefficient() {
    if (PictDrawn(8) == 1) {
        blankFigure(*Picture2[5]);
        Picture2[5]->setEnabled(true);
        PictDrawn(8) = 0;
        Command10->setEnabled(false);
        mnuCommonOutput->setEnabled(false);
        disable({Check2, Check6});
    }
    withdraw();
}

// ---- pairs in, result out -------------------------------------------------------------------

void frmCalib::TransferData() {
    if (Flags.ClimateInterpolated) {
        Command1[1]->setEnabled(false);
        // The station column of the reconstruction's current parameter (the last match wins). The
        // parameter box can hold typed text that names no parameter, so the name comes from the
        // parameter in use, not from the box.
        const int p = View.CurrentParam;
        const QString name = p >= 1 && p < int(Climate.ClimateParamNames.size())
                                 ? Climate.ClimateParamNames[std::size_t(p)]
                                 : QString();
        int column = 0;
        for (int c = 4; c <= Interp.ColumnCount && c < int(Interp.ColumnNames.size()); ++c)
            if (Interp.ColumnNames[std::size_t(c)] == name) column = c;
        // The station pairs are named as the tool's accuracy file names them, the tool their
        // source; a parameter without a station column gives no pairs and no names.
        CalibWindowFields::PairFile stations;
        if (column > 0) {
            stations.Rows = std::min<int>(Interp.StationCount, CalibPairRows);
            stations.XName = name + QStringLiteral(" (Estimated)");
            stations.YName = name + QStringLiteral(" (Observed)");
            stations.Source = StationPairSource;
        }
        const auto cell = [column](const Table& t, int s) {
            return s < t.rows() && column < t.cols() ? float(t(s, column)) : float(Missing);
        };
        for (int s = 1; s <= stations.Rows; ++s) {
            Grid.CalibPairs(1, s, 1) = cell(Interp.StationEstimates, s);
            Grid.CalibPairs(1, s, 2) = cell(Interp.StationValues, s);
        }
        CalibFields.PairFiles[1] = stations;
        showPairFile(1);
    } else {
        Command1[1]->setEnabled(true);
    }
    if (Flags.CalibWindowOpen) {
        const int p = View.CurrentParam;
        const QString name = p >= 0 && p < int(Climate.ClimateParamNames.size())
                                 ? Climate.ClimateParamNames[std::size_t(p)]
                                 : QString();
        const int sites = std::min<int>(Ref.RefSiteCount, CalibPairRows);
        const auto cell = [p](const Table& t, int r) {
            return r < t.rows() && p >= 0 && p < t.cols() ? float(t(r, p)) : float(Missing);
        };
        for (int r = 1; r <= sites; ++r) {
            Grid.CalibPairs(0, r, 1) = cell(Recon.RefClimateEstimate, r);
            Grid.CalibPairs(0, r, 2) = cell(Climate.RefClimate, r);
        }
        CalibFields.PairFiles[0] = {sites, name + QStringLiteral("(Reconstructed)"),
                                    name + QStringLiteral("(Estimated)"), DialogFileName};
        const int count = ValidPairCount(0);
        showPairFile(0);
        Label13[0]->setCaption(QString());
        ResetData(0);
        if (count > 1 && PairFileFits(0, count)) {
            Regression(0);
            Label13[0]->setCaption(numtext::NumberText(RoundToDecimals(Grid.FitCorrelation[0], 4)));
        }
        if (PictDrawn(3) == 1 && PictDrawn(2) == 1) {
            Picture2[1]->setEnabled(true);
            GuideFocus(Picture2[1]);
        } else if (PictDrawn(2) == 1 && errorModelReady()) {
            Picture2[0]->setEnabled(true);
            GuideFocus(Picture2[0]);
        }
        DrawScatter(0);
        if (Flags.ClimateInterpolated) DrawScatter(1);
        if (runPossible()) Command3->setEnabled(true);
    }
    Check4->setEnabled(true);
}

void frmCalib::ReturnData() {
    frmMAT& mat = FormOf<frmMAT>();
    // The matrix goes with what it was computed with: every later change here withdraws it, but
    // the reconstruction window's range may differ and this window may be closed meanwhile.
    Returned.RangeMin = Grid.RangeMin;
    Returned.RangeMax = Grid.RangeMax;
    Returned.StepWidth = Grid.StepWidth;
    Returned.Coefficient1 = Label4[0]->Caption();
    Returned.Coefficient2 = Label4[1]->Caption();
    Returned.Smoothing = Slider3->Value();
    Returned.ModelSpread = Slider4->Value();
    // ... and what it was computed from: the pairs of the parameter shown, from the error model in
    // use; a change of either withdraws it there.
    Returned.Param = i16(mat.ParameterShown());
    Returned.ErrorModel = Recon.ErrorModelStamp;
    Returned.Stamp = NewResultStamp();
    Returned.Caption = QStringLiteral("R1 = %1 / R2 = %2").arg(Label13[0]->Caption(), Label13[1]->Caption());
    ProgressBar1->setVisible(true);
    Table3F& m = Grid.CalibMatrix;
    for (int x = 0; x < CalibNodes; ++x)
        for (int y = 0; y < CalibNodes; ++y)
            m(8, x, y) = m(7, x, y) + m(6, x, y);
    PictureBox& p4 = *mat.Picture4;
    ScaleToCalibrationGrid(p4);
    p4.FilledBox(p4.ScaleLeft(), p4.ScaleTop(), p4.ScaleLeft() + p4.ScaleWidth(),
                 p4.ScaleTop() + p4.ScaleHeight(), Qt::white);
    LoadDotColours();
    {
        PictureBatch batch(p4);
        const bool probability = mat.Option4[0].Value();
        for (int x = 25; x <= 225; ++x) {
            ProgressBar1->setValue(x);
            for (int y = 25; y <= 225; ++y) {
                const float cls = std::fabs(m(7, x, y));
                if (probability) {
                    // A cell outside every region stays white, whatever its probability.
                    if (cls > 0) {
                        const Rgb c = ProbabilityCellColour(m(6, x, y));
                        DrawGridCell(p4, x, y, QColor(c.R, c.G, c.B));
                    }
                } else if (cls >= 2) {
                    DrawGridCell(p4, x, y, QColor(Colours.DotR[0], Colours.DotG[0], Colours.DotB[0]));
                } else if (cls == 1) {
                    DrawGridCell(p4, x, y, QColor(Colours.DotR[1], Colours.DotG[1], Colours.DotB[1]));
                }
            }
        }
    }
    Flags.CalibDone = true;
    stopBar();
    p4.Freeze();
    const QColor back = mat.palette().color(QPalette::Window);
    // The emptied histogram panel in the window's colour, also where a taller window grows it.
    mat.Picture3->setBackColor(back);
    Flags.HistDone = false;
    // The calibrated picture takes the slot, with its caption, menus and "Morvith 2.5".
    mat.ShowSlot();
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (mat.Command4->isEnabled() && mat.Command4->isVisible()) mat.Command4->setFocus();
}

void frmCalib::Command10_Click() {
    if (!ErrorModelToBuildOn(QStringLiteral("the calibration was not returned"))) return;
    Unload<frmAbout2>();
    Unload<frmCC1>();
    Unload<frmCC2>();
    Unload<frmColor>();
    Unload<frmOutPut2>();
    ReturnData();
    // The user is handed over to the view just put in place.
    FormOf<frmMAT>().BringToFront();
}

void frmCalib::StationPairsCounted() {
    // N2 counts the pairs pair file 1 holds, not the accuracy window's column: shown again as it
    // stands, unless the generated model stands in for the file.
    if (!generatedModel()) showPairFile(1);
}

// The count, names and source of a pair file as its record holds them.
void frmCalib::showPairFile(int file) {
    const CalibWindowFields::PairFile& f = CalibFields.PairFiles[std::size_t(file)];
    const std::size_t i = std::size_t(file);
    const int valid = ValidPairCount(file);
    // No pairs, no names: rows without a value name nothing.
    Label12[i]->setCaption(numtext::NumberText(valid));
    Label14[i]->setCaption(valid > 0 ? f.XName : QString());
    Label15[i]->setCaption(valid > 0 ? f.YName : QString());
    Label21[i]->setCaption(valid > 0 ? f.Source : QString());
}

// ---- pair import ----------------------------------------------------------------------------------

void frmCalib::Command1_Click(int index) {
    if (index != 1) return;
    const std::optional<QString> path = AskOpenFileName(QStringLiteral("Import Vest-Vobs file"));
    if (!path) {
        GuideFocus(Command1[1]);
        return;
    }
    // The whole file is read before anything changes: a faulty file leaves pair file 1, its
    // names, its count and Fig.2 as they were.
    QFile f(*path);
    ValuePairs pairs;
    PairReadError error = PairReadError::None;
    int line = 0;
    QString reason;
    if (!f.open(QIODevice::ReadOnly))
        reason = f.errorString();
    else
        error = ReadValuePairs(f.readAll(), pairs, &line);
    if (error != PairReadError::None) reason = PairReadMessage(error, line);
    if (!reason.isEmpty()) {
        ErrorMessage(QStringLiteral("The file %1 could not be imported: %2").arg(*path, reason));
        GuideFocus(Command1[1]);
        return;
    }
    // A file read replaces the generated model as pair file 1, as unticking it would; leaving the
    // model afterwards would blank the names and the file name just shown.
    if (generatedModel()) Check4->setValue(0);
    InstallValuePairs(pairs);
    DialogFileName = *path;
    CalibFields.PairFiles[1] = {int(pairs.pairs.size()), pairs.xName, pairs.yName, *path};
    showPairFile(1);
    for (::Label* l : {Label13[1], Label17, Label19})
        l->setCaption(QString());
    ResetData(1);
    DrawScatter(1);
    if (runPossible()) {
        Command3->setEnabled(true);
        GuideFocus(Command3);
    }
}

// ---- matrix saves --------------------------------------------------------------------------------

bool WriteCommonOutput(const QString& fileName, const QString& kind, float smoothingLevel, float coefficient1,
                       float coefficient2) {
    (void)kind; // both kinds of matrix give the same file
    BusyPointer busy;
    CommonOutputHead head;
    head.smoothing = smoothingLevel;
    head.coefficient1 = coefficient1;
    head.coefficient2 = coefficient2;
    frmCalib* calib = IfLoaded<frmCalib>();
    if (calib) {
        head.file1 = calib->Label21[0]->Caption();
        head.x1 = calib->Label14[0]->Caption();
        head.y1 = calib->Label15[0]->Caption();
        head.file2 = calib->Label21[1]->Caption();
        head.x2 = calib->Label14[1]->Caption();
        head.y2 = calib->Label15[1]->Caption();
        head.generatedModel = calib->Check4->Value() == 1;
        head.modelSpread = calib->Slider4->Value();
        head.verticalThreshold = calib->Slider5->Value();
        head.horizontalThreshold = calib->Slider6->Value();
        head.min = numtext::LeadingNumber(calib->Text1->Text());
        head.max = numtext::LeadingNumber(calib->Text2->Text());
        calib->ProgressBar1->setMin(0);
        calib->ProgressBar1->setMax(200);
        calib->ProgressBar1->setVisible(true);
    }
    const QByteArray bytes = CommonOutputBytes(head, CalibFields.CommonOutMatrix, [calib](int row) {
        if (calib) calib->ProgressBar1->setValue(row);
    });
    if (calib) {
        calib->ProgressBar1->setVisible(false);
        calib->ProgressBar1->setValue(0);
        calib->ProgressBar1->setMax(250);
    }
    return WriteResultFile(fileName, bytes);
}

namespace {
const QString NothingSaved = QStringLiteral("nothing was saved");

void saveMatrix(frmCalib& w, const QString& kind) {
    if (!w.ResultKeptAfterTyping(NothingSaved)) return;
    const std::optional<QString> path = AskSaveFileName();
    if (!path) return;
    // The matrix must still be the one computed on the range the file states.
    if (w.PictDrawn(7) != 1) {
        ErrorMessage(w.ResultWithdrawnMessage(NothingSaved));
        return;
    }
    w.DialogFileName = *path;
    CalibFields.CommonOutMatrix = CommonOutMatrixFrom(Grid.CalibMatrix);
    WriteCommonOutput(*path, kind, float(numtext::LeadingNumber(w.Label7->Caption())),
                      float(numtext::LeadingNumber(w.Label4[0]->Caption())),
                      float(numtext::LeadingNumber(w.Label4[1]->Caption())));
}
} // namespace

void frmCalib::SaveProbabilityMatrix() {
    saveMatrix(*this, QStringLiteral("Probability"));
}
void frmCalib::SaveConfidenceMatrix() {
    saveMatrix(*this, QStringLiteral("Confidence"));
}
void frmCalib::mnuCommonOutput_Click() {
    SaveConfidenceMatrix();
}
void frmCalib::SaveMartixProb_Click() {
    SaveProbabilityMatrix();
}
void frmCalib::SaveMatrixConfi_Click() {
    SaveConfidenceMatrix();
}

// ---- chart hand-over -----------------------------------------------------------------------------

void frmCalib::ShowDetail(int index) {
    if (!((index == 4 && PictDrawn(7) == 1) || (index == 5 && PictDrawn(8) == 1))) return;
    if (!ResultKeptAfterTyping(QStringLiteral("the chart was not opened"))) return;
    BusyPointer busy;
    ProgressBar1->setVisible(true); // the chart window hides it when it becomes active
    FillCalibrationChart(Slider1->Value(), Slider2->Value());
    frmOutPut2& chart = FormOf<frmOutPut2>();
    const bool confidence = index == 5;
    // Selecting one option deselects the other; a selection that does not change raises nothing.
    chart.Option1[confidence ? 1 : 0].setValue(true);
    chart.Check1->setValue(confidence ? 1 : 0);
    chart.Check4->setValue(confidence ? 1 : 0);
    chart.Show();
}

void frmCalib::DetailProb_Click() {
    ShowDetail(4);
}
void frmCalib::DetailConfi_Click() {
    ShowDetail(5);
}

// ---- copies, pop-up menus and tool tips ------------------------------------------------------

namespace {
PictureBox& figure(frmCalib& w, int n) {
    return n <= 2 ? *w.Picture1[std::size_t(n - 1)] : *w.Picture2[std::size_t(n - 3)];
}
} // namespace

void frmCalib::Copy_Click() {
    for (int n = 1; n <= 8; ++n)
        CopyFig[std::size_t(n)]->setEnabled(PictDrawn(n) == 1);
}

void frmCalib::CopyFigure(int n) {
    figure(*this, n).CopyToClipboard();
}

void frmCalib::Picture1_MouseDown(int index, int button, int, double, double) {
    if (button != 2) return;
    const int n = index + 1;
    CopyItem[std::size_t(n)]->setEnabled(PictDrawn(n) == 1);
    Dialogs().PopupMenu(*FigMenu[std::size_t(n)]->Menu());
}

void frmCalib::Picture2_MouseDown(int index, int button, int, double, double) {
    if (button != 2) return;
    const int n = index + 3;
    const bool drawn = PictDrawn(n) == 1;
    if (index >= 4) SetHoverState(index, 1);
    CopyItem[std::size_t(n)]->setEnabled(drawn);
    if (index == 4) {
        SaveMartixProb->setEnabled(drawn);
        DetailProb->setEnabled(drawn);
    } else if (index == 5) {
        SaveMatrixConfi->setEnabled(drawn);
        DetailConfi->setEnabled(drawn);
    }
    Dialogs().PopupMenu(*FigMenu[std::size_t(n)]->Menu());
}

void frmCalib::Picture1_MouseMove(int index, int, int, double, double) {
    if (index == 1 && generatedModel()) {
        Picture1[1]->setToolTip(EmptyTip);
        return;
    }
    const std::size_t i = std::size_t(index);
    Picture1[i]->setToolTip(
        QStringLiteral("X: %1 / Y: %2").arg(Label14[i]->Caption(), Label15[i]->Caption()));
}

void frmCalib::Picture2_MouseMove(int index, int, int, double, double) {
    if (PictDrawn(index + 3) != 1) return;
    // The error model maps pair file 1's X to its Y; the later figures pair file 0's
    // reconstruction with pair file 1's observation.
    const QString x = (index == 0 ? Label14[1] : Label14[0])->Caption();
    Picture2[std::size_t(index)]->setToolTip(QStringLiteral("X: %1 / Y: %2").arg(x, Label15[1]->Caption()));
    if (index >= 4) SetHoverState(index, 0);
}

// ---- printing ------------------------------------------------------------------------------------

void frmCalib::PrintOptions_Click() {
    ShowPrintOptions(*Check3);
}

void frmCalib::PrintAll_Click() {
    if (!ResultKeptAfterTyping(QStringLiteral("nothing was printed"))) return;
    PrintPageCommand([](PrinterSurface& printer) { PrintAllFigures(printer, 200, 1000); });
}

// ---- coefficient dialogs -------------------------------------------------------------------------

void frmCalib::Label4_Click(int index) {
    if (index == 0)
        FormOf<frmCC1>().ShowOver(*this);
    else
        FormOf<frmCC2>().ShowOver(*this);
}
void frmCalib::Label4_DblClick(int index) {
    Label4_Click(index);
}
