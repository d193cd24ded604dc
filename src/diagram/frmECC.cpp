/*
 * Builds the EOF-climate correlation window and keeps its table and scatter in step with the
 * shared Ecc, Diagram, View and Climate records. Loading imports a climate file when none is
 * loaded, computes EccCorrelations, takes the EOF named in the diagram window's chooser, then sets
 * up the scatter's axes, draws the table and draws the scatter, in that order. A click on a table
 * cell makes that EOF and parameter the selected pair and redraws the diagram window's EOF pane
 * and the scatter. The bound boxes and the zoom slider rescale the scatter, and closing enables
 * the diagram window's menu item again.
 */
#include "diagram/frmECC.h"

#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "data/data_files.h"
#include "diagram/core/eof_climate.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "display/core/nice_bounds.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

// A cell of the table: one print zone wide, one line high (twips).
constexpr double CellWidth = 1050, CellHeight = 225;

// The bound boxes show their numbers as the table does.
QString TwoDecimals(double v) {
    return CorrelationText(v);
}

QColor ToColour(const Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

} // namespace

// The scatter's frame stands a little right of its design place (6960), where it overlapped the
// table's frame by 255 twips and cut that frame's right edge; the window is wider by as much.
frmECC::frmECC() : Form(QStringLiteral("EOF-Climate correlation"), 11235, 4440) {
    QWidget* w = Client();
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    setFont(f);
    // Positions and sizes are twips inside the parent: Frame1 holds the table's corner, name
    // strip, row labels, cells and scroll bars, and Frame2 holds the scatter, its bound boxes,
    // captions and zoom slider.
    Frame1 = new Frame(w, QStringLiteral(" Correlation coefficient (R) "), 360, 240, 6855, 3975);
    Picture0[0] = new PictureBox(Frame1, 240, 360, 735, 255);
    Picture0[1] = new PictureBox(Frame1, 1320, 360, 4935, 255);
    Picture1 = new PictureBox(Frame1, 240, 720, 735, 2655);
    Picture2 = new PictureBox(Frame1, 1320, 720, 4935, 2655);
    // ShowSoukan gives both scroll bars their real ranges, steps and visibility on every redraw.
    HScroll1 = new ScrollBar(Frame1, 1080, 3480, 5295, 255, 1, 1, 1, Qt::Horizontal);
    VScroll1 = new ScrollBar(Frame1, 6360, 600, 255, 2895, 1, 1, 1, Qt::Vertical);
    Frame2 = new Frame(w, QString(), 7335, 360, 3735, 3615);
    Picture3 = new PictureBox(Frame2, 1200, 600, 2055, 2055);
    Text1[1] = new TextBox(Frame2, QString(), 480, 600, 615, 285);
    Text1[0] = new TextBox(Frame2, QString(), 480, 2400, 615, 285);
    Label1[0] = new Label(Frame2, QString(), 960, 2760, 495, 255);
    Label1[1] = new Label(Frame2, QString(), 3000, 2760, 495, 255);
    Label2[0] = new Label(Frame2, QString(), 1680, 2880, 1095, 255);
    Label2[1] = new Label(Frame2, QString(), 120, 1500, 855, 255);
    // From 0 like the other two zoom sliders, so that opening the window never moves the zoom.
    Slider1 = new Slider(Frame2, 1200, 3240, 2055, 255, 0, 10, 4);
    // The four table panes take the window's background so they read as part of the frame; the
    // scatter is painted white by DrawECCScatter instead.
    for (PictureBox* p : {Picture0[0], Picture0[1], Picture1, Picture2}) {
        p->setBackColor(palette().color(QPalette::Window));
        p->FontSize = 9;
    }
    // Tracking delivers moves without a pressed button, so hovering over the cells bolds a cell
    // and hovering over the bare frame clears it through eventFilter.
    Picture2->setMouseTracking(true);
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    RB = AddMenu(QStringLiteral("RightButton"));
    mnuCopy = AddItem(RB, QStringLiteral("&Copy"));
    // The menu stays off the menu bar and appears only as the scatter's right-button pop-up.
    RB->setVisible(false);

    Picture2->MouseMove = [this](int, int, double x, double y) { ShowSoukan(x, y); };
    Picture2->MouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Picture3->MouseDown = [this](int b, int s, double x, double y) { Picture3_MouseDown(b, s, x, y); };
    // Scrolling redraws with (-1, -1), which bolds no cell (see ShowSoukan).
    HScroll1->Change = [this] { ShowSoukan(-1, -1); };
    VScroll1->Change = [this] { ShowSoukan(-1, -1); };
    mnuCopy->Click = [this] { mnuCopy_Click(); };
    Text1[0]->Change = [this] { Text1_Change(); };
    Text1[1]->Change = [this] { Text1_Change(); };
    Slider1->Change = [this] { Slider1_Change(); };
}

void frmECC::setVisible(bool visible) {
    // A form that is not the loaded instance refuses to be shown; hiding always goes through.
    if (visible && IfLoaded<frmECC>() != this) return;
    Form::setVisible(visible);
}

bool frmECC::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Frame1 && e->type() == QEvent::MouseMove) Frame1_MouseMove();
    return Form::eventFilter(watched, e);
}

// ---- loading and the climate import ---------------------------------------------------------------

void frmECC::Form_Load() {
    // The selected pair starts at the first EOF and first parameter; the EOF is replaced below by
    // the chooser's one.
    Ecc.EccParam = 1;
    Ecc.EccAxis = 1;
    // The diagram window cannot open this window again while it is open; closeDown enables the
    // item again.
    FormOf<frmDiagram>().mnuECC->setEnabled(false);
    for (Label* l : {Label1[0], Label1[1], Label2[0], Label2[1]})
        l->setCaption(QString());
    frmMain& main = FormOf<frmMain>();
    Slider1->setValue(main.Slider4->Value());
    // Slider1_Change and ClimateTableChanged draw nothing while this is false; DrawECCScatter sets
    // it after its first drawing.
    Flags.EccShown = false;
    // A maximum of at least 1 keeps the range valid when there are no taxa; the bar jumps to full
    // once the coefficients are computed.
    main.ProgressBar1->setMax(std::max<int>(1, Ref.RefTaxonCount));
    main.ProgressBar1->setVisible(true);
    SetMousePointer(PointerHourglass);

    // A declined or failed import puts back the progress bar and pointer and unloads the window,
    // and setVisible then keeps it hidden.
    if (!Flags.ClimateLoaded && !importClimate()) {
        main.ProgressBar1->setVisible(false);
        main.ProgressBar1->setValue(0);
        SetMousePointer(PointerDefault);
        Unload(*this);
        return;
    }

    EccCorrelations = EofClimateCorrelations();
    main.ProgressBar1->setValue(std::max<int>(1, Ref.RefTaxonCount));
    frmDiagram& diagram = FormOf<frmDiagram>();
    // A chooser reading "3" selects EOF 3; with 10 taxa a reading of 12 gives EOF 10, and anything
    // below 1 gives 1.
    const int chosen = int(numtext::RoundHalfEven(numtext::LeadingNumber(diagram.Combo1->Text())));
    Ecc.EccAxis = i16(std::clamp<int>(chosen, 1, std::max<int>(1, Ref.RefTaxonCount)));
    // The diagram's EOF pane and the scatter then show the same EOF.
    Diagram.DiagramEOF = Ecc.EccAxis;
    // ScatterSetup must set the scatter's scale before DrawECCScatter plots in it.
    ScatterSetup();
    ShowSoukan(-1, -1);
    DrawECCScatter();
    main.ProgressBar1->setVisible(false);
    main.ProgressBar1->setValue(0);
    SetMousePointer(PointerDefault);
}

// Reads the climate file into local buffers; the climate table, the reconstruction window's list
// and settings and the loaded flag change together, and only once every check has passed.
bool frmECC::importClimate() {
    // Any answer but Yes leaves without a message.
    if (Dialogs().MessageBox(QStringLiteral("Please import climate file."), MsgButtons::YesNo, MsgIcon::None,
                             QStringLiteral("Strativ")) != MsgResult::Yes)
        return false;
    const std::optional<QString> file = AskOpenFileName(QStringLiteral("Open"));
    if (!file) return false;
    LabelledTable t;
    TableReadError error;
    {
        BusyPointer busy;
        error = ImportLabelledTable(*file, Ref.RefSiteCount, t);
    }
    // The busy pointer ends with its scope, and the load is still running, so the hourglass is set
    // again.
    SetMousePointer(PointerHourglass);
    if (error == TableReadError::TooManyRows) {
        ErrorMessage(SiteCountMessage(*file, t, error, Ref.RefSiteCount));
        return false;
    }
    if (error != TableReadError::None) {
        // The reader has told of a blank or text cell; a file that is not a table is told here.
        if (error != TableReadError::BlankCell && error != TableReadError::TextCell)
            ErrorMessage(FormatErrorMessage(t));
        return false;
    }
    // The rows must match the reference sites exactly, so a short file fails here with the same
    // site-count message as a long one.
    if (t.rows != Ref.RefSiteCount || t.columns < 1) {
        ErrorMessage(SiteCountMessage(*file, t, error, Ref.RefSiteCount));
        return false;
    }
    Names accepted;
    // Nothing is installed when the name check returns false.
    if (!ConfirmNameMatch(t.labels, Ref.RefSiteNames, Ref.RefSiteCount, accepted)) return false;
    // The table and names are moved out here, after every check, so the climate state changes all
    // at once or not at all.
    FormOf<frmMAT>().InstallClimateTable(std::move(t), *file, std::move(accepted));
    return true;
}

void frmECC::ClimateTableChanged() {
    // During the load (its own climate import) nothing is on show yet.
    if (!Flags.EccShown) return;
    EccCorrelations = EofClimateCorrelations();
    // The selected pair keeps its place when the new table has that column.
    if (Ecc.EccParam < 1 || Ecc.EccParam > Climate.ClimateParamCount) Ecc.EccParam = 1;
    ScatterSetup();
    ShowSoukan(-1, -1);
    DrawECCScatter();
}

// Runs on both unload and terminate; IfLoaded keeps a closed diagram window from being loaded just
// to enable its item.
void frmECC::closeDown() {
    Flags.EccShown = false;
    if (frmDiagram* diagram = IfLoaded<frmDiagram>()) diagram->mnuECC->setEnabled(true);
}

void frmECC::Form_Unload(int&) {
    closeDown();
}

void frmECC::Form_Terminate() {
    closeDown();
}

// ---- the table ----------------------------------------------------------------------------------

int frmECC::rowsThatFit() const {
    // The 45 twips are the cells' top margin, matching the y - 45 of the hit tests; a 2655-twip
    // pane gives floor(2610 / 225) = 11 rows.
    return int(std::floor((HeightTwips(Picture2) - 45) / CellHeight));
}

int frmECC::columnsThatFit() const {
    // A 4935-twip pane gives floor(4935 / 1050) = 4 whole columns.
    return int(std::floor(WidthTwips(Picture2) / CellWidth));
}

void frmECC::ShowSoukan(double x, double y) {
    const int Rv = rowsThatFit(), Cv = columnsThatFit();
    const int axes = Ref.RefTaxonCount, params = Climate.ClimateParamCount;
    // The ranges never fall below their minimum of 1, which would drag the values below it.
    VScroll1->setMax(std::max(1, axes - Rv + 4));
    VScroll1->setPageStep(std::max(1, Rv - 1));
    VScroll1->setSingleStep(1);
    VScroll1->setVisible(axes > Rv + 1);
    // With 10 parameters and 4 columns that fit, the bar runs 1..8 and shows only when there are
    // more than 5 parameters.
    HScroll1->setMax(std::max(1, params - Cv + 2));
    HScroll1->setPageStep(std::max(1, Cv));
    HScroll1->setSingleStep(1);
    HScroll1->setVisible(params > Cv + 1);
    const int V = VScroll1->Value(), H = HScroll1->Value();

    Picture0[1]->Cls();
    Picture1->Cls();
    Picture2->Cls();
    Ecc.EccCellParam = i16(std::floor((x + 200) / CellWidth) + H);
    // Columns start 200 twips left of their print place: x = 1500 at H = 1 gives floor(1700 /
    // 1050) + 1 = parameter 2. (0, 0) and (-1, -1) give row V - 1, which is never drawn, so no
    // cell turns bold.
    Ecc.EccCellAxis = i16(std::floor((y - 45) / CellHeight) + V);

    // Rv + 1 rows are drawn, the last one possibly cut off by the pane's edge, and never past the
    // last EOF.
    for (int r = V; r <= V + Rv && r <= axes; ++r) {
        Picture1->CurrentX = 0;
        Picture1->CurrentY = (r - V) * CellHeight;
        Picture1->Print(QStringLiteral("EOF-") + numtext::NumberText(r));
    }
    PictureBox& names = *Picture0[1];
    for (int c = H; c <= H + Cv && c <= params; ++c) {
        const double left = (c - H) * CellWidth;
        // Each name's box starts 100 twips left of its column and runs to the strip's right edge,
        // so it paints over the tail of a longer name before it.
        names.FilledBox(left - 100, 0, names.ScaleWidth(), names.ScaleHeight(), names.BackColor());
        names.CurrentX = left;
        names.CurrentY = 0;
        // Names and correlations are indexed from 1; a column past the name list stays blank.
        if (c < int(Climate.ClimateParamNames.size()))
            names.PrintInline(Climate.ClimateParamNames[std::size_t(c)]);
    }
    PictureBox& cells = *Picture2;
    PictureBatch batch(cells);
    for (int r = V; r <= V + Rv && r <= axes; ++r)
        for (int c = H; c <= H + Cv; ++c) {
            // Bold marks the cell under the pointer, red the selected pair; both can fall on one
            // cell.
            cells.FontBold = r == Ecc.EccCellAxis && c == Ecc.EccCellParam;
            cells.ForeColor = r == Ecc.EccAxis && c == Ecc.EccParam ? QColor(255, 0, 0) : QColor(Qt::black);
            // The column loop runs to H + Cv whatever the parameter count, so cells past the last
            // parameter or outside the coefficient table are skipped.
            if (c <= params && r < EccCorrelations.rows() && c < EccCorrelations.cols()) {
                cells.CurrentX = (c - H) * CellWidth;
                cells.CurrentY = (r - V) * CellHeight;
                cells.PrintInline(TwoDecimals(EccCorrelations(r, c)));
            }
        }
    // Restored so that later prints on the pane start plain and black.
    cells.FontBold = false;
    cells.ForeColor = Qt::black;
}

void frmECC::Form_MouseMove(int, int, double, double) {
    SetMousePointer(PointerDefault);
    // Moving over the form outside the cells redraws with no cell bold.
    ShowSoukan(0, 0);
}

void frmECC::Frame1_MouseMove() {
    Form_MouseMove(0, 0, 0, 0);
}

void frmECC::Picture2_MouseDown(int, int, double x, double y) {
    const int param = int(std::floor((x + 200) / CellWidth)) + HScroll1->Value();
    const int axis = int(std::floor((y - 45) / CellHeight)) + VScroll1->Value();
    Ecc.EccCellParam = i16(param);
    Ecc.EccCellAxis = i16(axis);
    // The hit cell is recorded even outside the table, but only a cell inside it changes the
    // selected pair.
    if (axis < 1 || axis > Ref.RefTaxonCount || param < 1 || param > Climate.ClimateParamCount) return;
    Ecc.EccAxis = i16(axis);
    Ecc.EccParam = i16(param);
    // Writing the chooser only names the EOF the pane draws next; the pane is drawn below.
    FormOf<frmDiagram>().Combo1->setText(numtext::NumberText(axis));
    Diagram.DiagramEOF = Ecc.EccAxis;
    ScatterSetup();
    // The EOF pane is drawn here because the chooser's new text alone does not redraw it; the
    // table shows the new red cell at its next redraw.
    DrawEOFDiagram();
    DrawECCScatter();
}

// ---- the scatter --------------------------------------------------------------------------------

void frmECC::ScatterSetup() {
    const int p = Ecc.EccParam;
    const double h = View.ScoreRange;
    PictureBox& s = *Picture3;
    // A parameter without values or without spread keeps the climate axis it had.
    double top = s.ScaleTop(), height = s.ScaleHeight();
    // The range's first value is passed as the low end and its second as the high end to the
    // rounding helpers.
    if (const auto range = ClimateValueRange(p)) {
        const float upper = NiceUpperBound(range->second, range->first);
        const float lower = NiceLowerBound(range->first, range->second);
        // A zero span would give the scatter a zero height, so the previous axis stays.
        if (lower - upper != 0) {
            top = upper;
            height = double(lower - upper);
        }
    }
    // The score axis runs from -h to h; if upper is 20 and lower 0, top 20 and height -20 put 20
    // at the top edge.
    s.Scale(-h, top, 2 * h, height);
    // The flag makes the next Text1_Change return without rescaling, so writing the boxes here
    // does not feed back into the scale.
    EccBoundsUpdating = true;
    // The upper box takes the top edge and the lower box the bottom edge.
    Text1[1]->setText(TwoDecimals(float(s.ScaleTop())));
    Text1[0]->setText(TwoDecimals(float(s.ScaleTop() + s.ScaleHeight())));
    // A parameter outside the name list leaves the climate axis untitled.
    Label2[1]->setCaption(p >= 0 && p < int(Climate.ClimateParamNames.size())
                              ? Climate.ClimateParamNames[std::size_t(p)]
                              : QString());
}

void frmECC::Text1_Change() {
    if (EccBoundsUpdating) {
        EccBoundsUpdating = false;
        return;
    }
    if (Text1[0]->Text() == Text1[1]->Text()) return;
    // An upper box of "20" and a lower one of "0" give top 20 and height -20, so larger values
    // plot higher.
    const float upper = float(numtext::LeadingNumber(Text1[1]->Text()));
    const float height = float(numtext::LeadingNumber(Text1[0]->Text())) - upper;
    // Texts such as "5" and "5.0" differ but give a zero height.
    if (height == 0) return; // two texts of one number: the axis keeps its extent
    Picture3->setScaleHeight(height);
    Picture3->setScaleTop(upper);
    DrawECCScatter();
}

void frmECC::Slider1_Change() {
    // The diagram window's zoom slider follows this one; the scatter's climate axis is kept and
    // only the score axis is rescaled.
    FormOf<frmDiagram>().Slider2->setValue(Slider1->Value());
    const double h = View.ScoreRange;
    Picture3->Scale(-h, Picture3->ScaleTop(), 2 * h, Picture3->ScaleHeight());
    // No drawing before the first one, so the slider set during loading does not draw an unset
    // scatter.
    if (Flags.EccShown) DrawECCScatter();
}

void frmECC::Picture3_MouseDown(int button, int, double, double) {
    // Button 2 is the right button.
    if (button == 2) Dialogs().PopupMenu(*RB->Menu());
}

void frmECC::mnuCopy_Click() {
    QGuiApplication::clipboard()->clear();
    Picture3->CopyToClipboard();
}

// Does nothing when the window is not loaded, so other windows can call it freely.
void DrawECCScatter() {
    frmECC* f = IfLoaded<frmECC>();
    if (!f) return;
    PictureBox& p = *f->Picture3;
    p.setBackColor(Qt::white);
    p.Cls();
    const QColor recon = ToColour(Colours.ColourRecon);
    const int axis = Ecc.EccAxis, param = Ecc.EccParam;
    const int s = View.CurrentSample;
    {
        PictureBatch batch(p);
        p.FillStyle = PictureBox::FillSolid;
        p.FillColor = recon;
        // The current fossil sample's score line is drawn only when the reconstruction window's
        // box is ticked or the pointer is the north-south sizing one, and never for an empty
        // sample.
        const bool wanted = FormOf<frmMAT>().Check3->Value() == 1 || MousePointer() == PointerSizeNS;
        const bool empty =
            s >= 0 && s < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(s)];
        const Table& fossil = Eof.FossilScores;
        if (wanted && !empty && s >= 0 && s < fossil.rows() && axis >= 0 && axis < fossil.cols()) {
            const double x = fossil(s, axis);
            p.Line(x, p.ScaleTop(), x, p.ScaleTop() + p.ScaleHeight(), ToColour(Colours.ColourAxis));
        }
        const Table& scores = Eof.RefScores;
        const Table& climate = Climate.RefClimate;
        // Row 0 of both tables is unused, so 50 sites with a 41-row climate table plot sites
        // 1..40.
        const int sites = std::min<int>({Ref.RefSiteCount, int(scores.rows()) - 1, int(climate.rows()) - 1});
        // A score range of 3 gives a width of 6 and dots of radius about 0.09.
        const double radius = std::abs(p.ScaleWidth()) / 67;
        if (axis >= 1 && axis < scores.cols() && param >= 1 && param < climate.cols())
            for (int i = 1; i <= sites; ++i) {
                const double v = climate(i, param);
                // Missing is compared exactly, as it is stored.
                if (v == Missing) continue; // a site without a value has no place on the axis
                p.Circle(scores(i, axis), v, radius, recon);
            }
        // Restored so that later shapes on the scatter are drawn unfilled.
        p.FillStyle = PictureBox::FillTransparent;
    }
    f->Label1[0]->setCaption(numtext::NumberText(-View.ScoreRange));
    f->Label1[1]->setCaption(numtext::NumberText(View.ScoreRange));
    f->Label2[0]->setCaption(QStringLiteral("EOF-") + numtext::NumberText(axis));
    // From here on, zoom changes and new climate tables redraw the window.
    Flags.EccShown = true;
}
