// The reconstruction window's climate table: the file import with its checks, and the one way
// every climate table enters, read from a file or handed back by the interpolation run.
#include "analogue/frmMAT.h"

#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "data/data_files.h"
#include "diagram/frmECC.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <optional>
#include <utility>

namespace {

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

} // namespace

// ---- climate import ---------------------------------------------------------------------------

void frmMAT::Command1_Click() {
    Inport_climate_data();
}

void frmMAT::Inport_climate_data() {
    if (!Flags.ClimateLoaded) {
        // Read into local buffers: a failed import leaves the installed table as it was.
        const std::optional<QString> file = AskOpenFileName(QStringLiteral("Use pre-interpolated..."));
        if (!file) return;
        LabelledTable t;
        TableReadError error;
        {
            BusyPointer busy;
            error = ImportLabelledTable(*file, Ref.RefSiteCount, t);
        }
        switch (error) {
        case TableReadError::None:
            break;
        case TableReadError::BlankCell: // the reader has said so
        case TableReadError::TextCell:
            return;
        case TableReadError::TooManyRows:
            ErrorMessage(SiteCountMessage(*file, t, error, Ref.RefSiteCount));
            return;
        default:
            // A header without a number where the first value stands (values written with
            // trailing zeros), more parameters than the header buffer holds, a row cut short:
            // the table cannot be read, and the user is told so, with the cell that stopped the
            // reading where one did.
            ErrorMessage(FormatErrorMessage(t));
            return;
        }
        update();
        if (frmMain* main = IfLoaded<frmMain>()) main->update();
        if (t.rows != Ref.RefSiteCount || t.columns < 1) {
            ErrorMessage(SiteCountMessage(*file, t, error, Ref.RefSiteCount));
            return;
        }
        Names accepted;
        if (!ConfirmNameMatch(t.labels, Ref.RefSiteNames, Ref.RefSiteCount, accepted)) return;
        InstallClimateTable(std::move(t), *file, std::move(accepted));
    }
    SearchAnalogues();
}

void frmMAT::InstallClimateTable(LabelledTable&& t, const QString& file, Names&& mismatches) {
    ClimateTable table;
    table.ClimateParamCount = i16(t.columns);
    table.ClimateParamNames = std::move(t.names);
    table.ClimSiteIds = std::move(t.labels);
    table.ClimIdIsText = t.textLabels;
    table.RefClimate = std::move(t.values);
    table.ClimFileName = file;
    table.SiteNameMismatches = std::move(mismatches);
    ReplaceClimateTable(std::move(table), ClimateSource::File);
}

void frmMAT::ReplaceClimateTable(ClimateTable&& table, ClimateSource source) {
    SearchBatch batch(*this);
    // Nothing computed from the earlier table may stay on show or be saved under the names of
    // the new one.
    withdrawReconstruction();
    Climate = std::move(table);
    Climate.Stamp = NewResultStamp();
    Flags.ClimateLoaded = true;
    // A run's table is the interpolated table on every road into use (the hand-over, this window's
    // activation, the tool closed or unloaded): its sites are the run's targets, and its station
    // pairs serve the calibration.
    Flags.ClimateInterpolated = Flags.RunClimatePending = source == ClimateSource::InterpolationRun;
    View.CurrentParam = 1;

    Combo1->Clear();
    for (int p = 1; p <= Climate.ClimateParamCount && p < int(Climate.ClimateParamNames.size()); ++p)
        Combo1->AddItem(Climate.ClimateParamNames[std::size_t(p)]);
    if (Climate.ClimateParamCount >= 1 && Climate.ClimateParamNames.size() > 1)
        Combo1->setText(Climate.ClimateParamNames[1]);
    EnableAll({&Option1[0], &Option1[1], &Option3[0], &Option3[1], Slider1, Slider3, Slider2, Check1}, true);
    if (!Pca.MinorTaxaEnhanced) {
        Check2->setEnabled(true);
        if (Check2->Value() == 1) EnableAll({&Option2[0], &Option2[1]}, true);
    }
    EnableAll({Label1, Label2}, true);
    // With a table loaded there is no file to read. The tool that made a run's table stays within
    // reach until it hands the table over, to hand it over, run again or show its map.
    Command1->setEnabled(false);
    Command8->setEnabled(Flags.RunClimatePending);
    if (frmECC* ecc = IfLoaded<frmECC>()) ecc->ClimateTableChanged();
}

// Back to the stage of a loaded window: no curve, no error model, no calibration, no histogram,
// and the results of the search gone from the record.
void frmMAT::withdrawReconstruction() {
    Flags.ReconstructionDone = false;
    EnableCurveMenus(false);
    const double threshold = Recon.AnalogueThreshold;
    Recon = ReconstructionResult{};
    Recon.AnalogueThreshold = threshold;
    Reset();
    Picture1->Blank(Picture1->BackColor());
    Picture1->Cls();
    EnableAll({Check3, Combo1, Combo3, Text1, Text2, UpDown1, Command3}, false);
    Text1->setText(QString());
    Text2->setText(QString());
    DrawMATSampleCursor();
}

// The buttons as a window that has just loaded, or lost its table, has them: a file can be read
// while no table is loaded, and the tool can be launched.
void frmMAT::EnableInterpolationLaunch() {
    Command1->setEnabled(!Flags.ClimateLoaded);
    Command8->setEnabled(true);
}

void frmMAT::WithdrawClimateTable() {
    SearchBatch batch(*this);
    withdrawReconstruction();
    Combo1->Clear();
}

void WithdrawRunClimate() {
    if (Flags.RunClimatePending) WithdrawClimate();
}

void WithdrawInterpolatedClimate() {
    if (Flags.ClimateInterpolated) WithdrawClimate();
}

void WithdrawClimate() {
    frmMAT* mat = IfLoaded<frmMAT>();
    if (mat) mat->WithdrawClimateTable();
    Climate = ClimateTable{};
    Flags.ClimateLoaded = Flags.ClimateInterpolated = Flags.RunClimatePending = false;
    View.CurrentParam = 1;
    // The correlation window has no table left to correlate with.
    Unload<frmECC>();
    if (mat) mat->EnableInterpolationLaunch();
}
