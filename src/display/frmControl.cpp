#include "display/frmControl.h"

#include "analogue/core/analogue_search.h"
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "display/core/envelope.h"
#include "display/envelope_run.h"
#include "display/plots.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <algorithm>

namespace {

// One line of the contribution table, in twips.
constexpr double TableLineTwips = 227.5;

QString itemText(int eof) {
    return numtext::NumberText(eof);
}

// An EOF number from the text of a list or combo item: its leading number, rounded.
int eofOf(const QString& text) {
    return numtext::ToInt16(numtext::LeadingNumber(text)).value_or(0);
}

// A percentage as the table prints it: rounded to 3 decimals, halves to even.
QString percentText(double value) {
    return numtext::NumberText(numtext::RoundHalfEven(value * 1000.0) / 1000.0);
}

float percentOf(const std::vector<float>& percents, int eof) {
    return eof >= 0 && eof < int(percents.size()) ? percents[std::size_t(eof)] : 0.0f;
}

// The axis arrays grow to hold every entry the list can set.
void ensureAxes(int count) {
    for (std::vector<i16>* axes : {&View.SelectedAxes, &View.DisplayAxes})
        if (int(axes->size()) < count + 1) axes->resize(std::size_t(count) + 1, 0);
}

bool threeD() {
    return FormOf<frmMain>().Option4[1].Value();
}
bool twoD() {
    return FormOf<frmMain>().Option4[0].Value();
}

} // namespace

frmControl::frmControl() : Form(QStringLiteral("Control panel"), 8670, 6255) {
    QWidget* w = Client();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);

    Frame1 = new Frame(w, QStringLiteral(" Selected EOFs for default display "), 360, 240, 3855, 1095);
    const char* axisNames[4] = {nullptr, "X-Axis", "Y-Axis", "Z-Axis"};
    for (int i = 1; i <= 3; ++i) {
        AxisLabel[i] =
            new ::Label(Frame1, QString::fromLatin1(axisNames[i]), 360 + 1080 * (i - 1), 330, 975, 255);
        Combo1[i] = new ComboBox(Frame1, 360 + 1080 * (i - 1), 600, 975, 345, ComboBox::DropDownList);
    }
    Label4 = AxisLabel[3];

    Frame2 = new Frame(w, QStringLiteral(" EOFs for emvelope analysis "), 360, 1440, 3855, 3975);
    Check1 = new CheckBox(Frame2, QStringLiteral("Set more axes"), 360, 360, 1575, 255);
    // The note is a small print under the tick box, so that it fits the frame's width.
    auto* note = new ::Label(Frame2, QStringLiteral(" (Invisible, reflected in envelop analysis)"), 360, 600,
                             3400, 225);
    QFont small = note->font();
    small.setPointSizeF(7);
    note->setFont(small);
    List1 = new ListBox(Frame2, 360, 840, 855, 2310);
    List2 = new ListBox(Frame2, 2640, 840, 855, 2310);
    List1->setMultiSelect(true);
    List2->setMultiSelect(true);
    Command1 = new CommandButton(Frame2, QStringLiteral("Add >>"), 1440, 1560, 975, 375);
    Command2 = new CommandButton(Frame2, QStringLiteral("<< Delete"), 1440, 2040, 975, 375);
    Picture3 = new PictureBox(Frame2, 360, 3360, 3135, 495);

    Frame3 = new Frame(w, QString(), 4440, 240, 3855, 5175);
    const char* headers[3] = {"EOF No.", "Contribution", "Cumulative"};
    const int columnLeft[3] = {240, 1080, 2280}, columnWidth[3] = {855, 1215, 1095};
    for (int c = 0; c < 3; ++c) {
        new ::Label(Frame3, QString::fromLatin1(headers[c]), columnLeft[c], 240, columnWidth[c], 225);
        Picture1[c] = new PictureBox(Frame3, columnLeft[c], 480, columnWidth[c], 3855);
    }
    VScroll1 = new ScrollBar(Frame3, 3360, 480, 255, 3855, 1, 1, 1, Qt::Vertical);
    Picture2 = new PictureBox(Frame3, 240, 4560, 3495, 495);
    for (PictureBox* p : {Picture1[0], Picture1[1], Picture1[2], Picture2, Picture3})
        p->FontSize = 9;

    Command3 = new CommandButton(w, QStringLiteral("Reflect"), 5760, 5640, 1215, 375);
    Command4 = new CommandButton(w, QStringLiteral("OK"), 7080, 5640, 1215, 375);

    for (int i = 1; i <= 3; ++i)
        Combo1[i]->Click = [this, i] { Combo1_Click(i); };
    Check1->Click = [this] { Check1_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    List1->GotFocus = [this] { List1_GotFocus(); };
    List2->GotFocus = [this] { List2_GotFocus(); };
    VScroll1->Change = [this] { VScroll1_Change(); };
}

void frmControl::Form_Load() {
    const int eofs = Ref.RefTaxonCount;
    ensureAxes(3);
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= eofs; ++k)
            Combo1[i]->AddItem(itemText(k));
        Combo1[i]->setText(itemText(View.SelectedAxes[std::size_t(i)]));
    }
    for (int k = 1; k <= eofs; ++k)
        List1->AddItem(itemText(k));
    VScroll1->setMin(1);
    VScroll1->setValue(1);
    ListAxesInUse(twoD() ? 2 : threeD() ? 3 : 0, false);
    // Also when the 2-D/3-D choice loads the panel hidden; that handler enables the main
    // window again itself.
    FormOf<frmMain>().setEnabled(false);
}

void frmControl::ListAxesInUse(int displayAxes, bool countAsApplied) {
    if (displayAxes == 2 || displayAxes == 3) {
        Label4->setEnabled(displayAxes == 3);
        View.FixedAxisCount = i16(displayAxes);
        // The list shows the axes in use: with "Set more axes" every EOF the envelope takes (the
        // extra ones included), otherwise the display axes. Listing only the display axes would
        // make the next "OK" drop the extra ones without a word.
        if (!View.MoreAxes || View.AxisCount < View.FixedAxisCount) View.AxisCount = View.FixedAxisCount;
    }
    ensureAxes(std::max<int>(View.AxisCount, 3));
    // The axis boxes read the display axes in use too: the list's head is taken from them.
    for (int i = 1; i <= 3; ++i)
        Combo1[i]->setText(itemText(View.SelectedAxes[std::size_t(i)]));
    List2->Clear();
    for (int i = 1; i <= View.AxisCount; ++i)
        List2->AddItem(itemText(View.SelectedAxes[std::size_t(i)]));
    for (int i = 0; i < List1->ListCount(); ++i)
        List1->setSelected(i, false);
    // Shows the state in use; setting the tick applies nothing here.
    loading_ = true;
    Check1->setValue(View.MoreAxes ? 1 : 0);
    loading_ = false;
    List1->setEnabled(View.MoreAxes);
    List2->setEnabled(View.MoreAxes);
    Combo1[1]->setEnabled(!View.MoreAxes);
    Combo1[2]->setEnabled(!View.MoreAxes);
    Combo1[3]->setEnabled(!View.MoreAxes && ::Enabled(Label4));
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    if (Ref.RefTaxonCount > 2) ShowKiyo();
    appliedList_.reset();
    if (countAsApplied || !View.AppliedAxes) View.AppliedAxes = axesInUse();
}

AxisSet frmControl::axesInUse() {
    ensureAxes(std::max<int>(View.AxisCount, 3));
    AxisSet a;
    a.moreAxes = View.MoreAxes;
    a.axes = EOFAxesInUse();
    for (int i = 0; i < 3; ++i)
        a.display[std::size_t(i)] = View.SelectedAxes[std::size_t(i) + 1];
    return a;
}

void frmControl::Form_Activate() {
    FormOf<frmMain>().setEnabled(false);
}

void frmControl::Form_MouseMove(int, int, double, double) {
    SetMousePointer(PointerDefault);
}

void frmControl::ShowKiyo() {
    const int eofs = Ref.RefTaxonCount;
    const int rows = int(HeightTwips(VScroll1) / TableLineTwips);
    // A list no longer than the table needs no scrolling; the range then stays at 1.
    VScroll1->setMax(std::max(eofs - rows + 4, 1));
    VScroll1->setPageStep(std::max(rows - 1, 1));
    VScroll1->setSingleStep(1);
    VScroll1->setMin(1);
    VScroll1->setEnabled(eofs > rows);

    for (PictureBox* p : {Picture1[0], Picture1[1], Picture1[2], Picture2})
        p->Cls();
    const int v = VScroll1->Value();
    for (int i = v; i <= v + rows; ++i) {
        if (i > eofs) {
            for (PictureBox* p : Picture1)
                p->Print(QString());
            continue;
        }
        Picture1[0]->Print(numtext::PictureNumberText(double(i)));
        Picture1[1]->Print(percentText(percentOf(Eof.EOFPercent, i)) + QStringLiteral(" %"));
        Picture1[2]->Print(percentText(percentOf(Eof.EOFCumPercent, i)) + QStringLiteral(" %"));
    }
    if (eofs >= 4) {
        Picture2->Print(QStringLiteral("Total:  ") + percentText(percentOf(Eof.EOFCumPercent, eofs)) +
                        QStringLiteral(" %"));
        Picture2->Print(QStringLiteral("No. of parameters:  ") + numtext::NumberText(eofs));
    }
    // AxisCount is the number of EOFs in use: it follows the list only where the list is applied.
    // An addition or deletion not yet applied leaves it, so that nothing reads EOFs the axis arrays
    // do not hold yet while the panel is open.
    showAxesToApply();
}

std::vector<int> frmControl::AxesToApply() const {
    // The dimension the panel was last told of (its load, the 2-D/3-D choice).
    const int fixed = View.FixedAxisCount;
    const int display = fixed == 2 || fixed == 3 ? fixed : twoD() ? 2 : threeD() ? 3 : 0;
    std::vector<int> axes;
    for (int i = 1; i <= display; ++i)
        axes.push_back(eofOf(Combo1[std::size_t(i)]->Text()));
    if (Check1->Value() == 1)
        for (int i = display; i < List2->ListCount(); ++i) {
            const int eof = eofOf(List2->List(i));
            if (std::find(axes.begin(), axes.end(), eof) == axes.end()) axes.push_back(eof);
        }
    return axes;
}

void frmControl::showAxesToApply() {
    const std::vector<int> axes = AxesToApply();
    bool same = List2->ListCount() == int(axes.size());
    for (int i = 0; same && i < List2->ListCount(); ++i)
        same = List2->List(i) == itemText(axes[std::size_t(i)]);
    // Rewritten only on a difference, so that a redraw of the table keeps the user's selection.
    if (!same) {
        List2->Clear();
        for (int eof : axes)
            List2->AddItem(itemText(eof));
    }
    Picture3->Cls();
    if (Ref.RefTaxonCount < 4) return;
    float sum = 0;
    for (int eof : axes)
        sum += percentOf(Eof.EOFPercent, eof);
    Picture3->Print(QStringLiteral("Total:  ") + percentText(sum) + QStringLiteral(" %"));
    Picture3->Print(QStringLiteral("No. of selected EOFs:  ") + numtext::NumberText(int(axes.size())));
}

void frmControl::Combo1_Click(int index) {
    const int o1 = index + 1 > 3 ? index - 2 : index + 1;
    const int o2 = index + 2 > 3 ? index - 1 : index + 2;
    // The next EOF number after a box's own, round past the last EOF.
    auto next = [](const ComboBox* box) {
        double n = numtext::RoundHalfEven(numtext::LeadingNumber(box->Text()) + 1);
        if (n > Ref.RefTaxonCount) n -= Ref.RefTaxonCount;
        return numtext::NumberText(n);
    };
    if (Combo1[index]->Text() == Combo1[o1]->Text()) Combo1[o1]->setText(next(Combo1[o1]));
    if (Combo1[index]->Text() == Combo1[o2]->Text()) Combo1[o2]->setText(next(Combo1[o2]));
    if (Combo1[o1]->Text() == Combo1[o2]->Text()) Combo1[o2]->setText(next(Combo1[o2]));

    ensureAxes(3);
    for (int i : {index, o1, o2})
        View.SelectedAxes[std::size_t(i)] = i16(eofOf(Combo1[i]->Text()));
    for (int i = 1; i <= 3; ++i)
        View.DisplayAxes[std::size_t(i)] = View.SelectedAxes[std::size_t(i)];
    ShowEnvelopeInForce();

    // The list and its totals read what "OK" applies: in 2-D the hidden Z axis is not among them.
    showAxesToApply();
}

void frmControl::Check1_Click() {
    if (loading_) return;
    frmMain& m = FormOf<frmMain>();
    if (Check1->Value() == 1) {
        List1->setEnabled(true);
        List2->setEnabled(true);
        View.MoreAxes = true;
        for (int i = 1; i <= 3; ++i)
            Combo1[i]->setEnabled(false);
        ShowKiyo();
        // Ticking applies the list as it reads.
        View.AxisCount = i16(List2->ListCount());
        m.Timer2->setEnabled(true);
        m.Slider5->setEnabled(true);
    } else {
        List1->setEnabled(false);
        List2->setEnabled(false);
        View.MoreAxes = false;
        Combo1[1]->setEnabled(true);
        Combo1[2]->setEnabled(true);
        Combo1[3]->setEnabled(::Enabled(Label4));
        auto displayCount = [&m]() -> i16 {
            if (m.Option4[0].Value()) return 2;
            if (m.Option4[1].Value()) return 3;
            return View.AxisCount;
        };
        View.AxisCount = displayCount();
        for (int i = List2->ListCount() - 1; i >= View.AxisCount; --i)
            List2->RemoveItem(i);
        ShowKiyo();
        View.AxisCount = displayCount();
    }
    ApplyAxisList(*List2);
    applied();
    // Unticked, the plots go back to the axis boxes' EOFs.
    ShowEnvelopeInForce();
}

void frmControl::Command1_Click() {
    keepApplied();
    for (int i = 0; i < List1->ListCount(); ++i) {
        if (!List1->Selected(i)) continue;
        const QString text = List1->List(i);
        bool held = false;
        for (int j = 0; j < List2->ListCount() && !held; ++j)
            held = List2->List(j) == text;
        if (!held) List2->AddItem(text);
        List1->setSelected(i, false);
    }
    ShowKiyo();
    Command1->setEnabled(false);
    Command4->setFocus();
}

void frmControl::Command2_Click() {
    keepApplied();
    // The display axes at the head of the list are never deleted.
    for (int i = List2->ListCount() - 1; i >= View.FixedAxisCount && i >= 0; --i)
        if (List2->Selected(i)) List2->RemoveItem(i);
    ShowKiyo();
    Command2->setEnabled(false);
    Command4->setFocus();
}

void frmControl::List1_GotFocus() {
    Command1->setEnabled(true);
}
void frmControl::List2_GotFocus() {
    Command2->setEnabled(true);
}
void frmControl::VScroll1_Change() {
    ShowKiyo();
}

bool frmControl::applyChoices() {
    const int count = int(AxesToApply().size());
    if ((twoD() && count == 2) || (threeD() && count == 3)) {
        // "Set more axes" without an extra EOF falls back to the plain display axes.
        Check1->setValue(0);
        View.MoreAxes = false;
    }
    // What the list and its totals show is what is applied.
    showAxesToApply();
    const std::vector<int> axes = AxesToApply();
    View.AxisCount = i16(axes.size());
    ApplyAxisList(axes);
    applied();
    const AxisSet now = axesInUse();
    // Only the EOFs in use count: in 2-D the hidden Z axis is used by no view and no result.
    const bool changed = !View.AppliedAxes || now.axes != View.AppliedAxes->axes;
    View.AppliedAxes = now;
    // The envelope is computed unless one is in force on the EOFs in use at the tightness shown;
    // the same EOFs again keep the envelope and the reconstruction built on them.
    if (Flags.FossilProjected && !EnvelopeInForce()) ComputeEnvelope();
    // The plots show the applied axes, not where the axis stepping left them, and every view the
    // results in force.
    ShowEnvelopeInForce();
    return changed;
}

void frmControl::Command3_Click() {
    if (applyChoices()) Unload<frmMAT>();
}

void frmControl::Command4_Click() {
    FormOf<frmMain>().setEnabled(true);
    const bool changed = applyChoices();
    Unload(*this);
    if (changed) Unload<frmMAT>();
}

void frmControl::keepApplied() {
    if (appliedList_) return;
    AppliedList kept;
    for (int i = 0; i < List2->ListCount(); ++i)
        kept.items.push_back(List2->List(i));
    kept.axisCount = View.AxisCount;
    appliedList_ = std::move(kept);
}

void frmControl::Form_Unload(int&) {
    // Closed any other way than "OK" the panel cancels: additions and deletions not yet applied
    // are dropped, so AxisCount and the list the termination applies again are those the axis
    // arrays and the envelope were built from.
    if (appliedList_) {
        List2->Clear();
        for (const QString& item : appliedList_->items)
            List2->AddItem(item);
        View.AxisCount = appliedList_->axisCount;
        appliedList_.reset();
    }
    frmMain* m = IfLoaded<frmMain>();
    if (!m) return;
    m->setEnabled(true);
    PictureBox& p = *m->Picture3;
    p.Cls();
    const QString count = QStringLiteral("No. of Axes: ") + numtext::NumberText(int(View.AxisCount));
    if (!View.MoreAxes) {
        p.ForeColor = Qt::black;
        p.Print(count + QStringLiteral(" (all visible)"));
    } else {
        const Rgb& h = Colours.ColourHighlight;
        p.ForeColor = QColor(h.R, h.G, h.B);
        const int extra = View.AxisCount - View.FixedAxisCount;
        p.Print(count + (extra == 1 ? QStringLiteral(" (including invisible one)")
                                    : QStringLiteral(" (including invisible ones)")));
    }
}

void frmControl::Form_Terminate() {
    if (frmMain* m = IfLoaded<frmMain>()) {
        m->setEnabled(true);
        // After "OK" the display axes are already the list's head; after any other close the
        // panel applied nothing new, so the stepping goes on where it was.
        ApplyAxisList(*List2, StepPlace::KeepIfSameEOFs);
    }
    // A choice in an axis box or the "Set more axes" tick takes effect at once; closed without
    // "OK", the panel still must not leave a reconstruction made on other EOFs on show.
    WithdrawReconstructionOnOtherAxes();
    // Nor an envelope: the views show the axes in use, with marks only of an envelope on them.
    if (IsLoaded<frmMain>()) ShowEnvelopeInForce();
}

void ApplyAxisList() {
    ApplyAxisList(*FormOf<frmControl>().List2);
}

void ApplyAxisList(const ListBox& list, StepPlace place) {
    std::vector<int> eofs;
    for (int i = 0; i < std::max<int>(View.AxisCount, 0); ++i)
        eofs.push_back(eofOf(list.List(i)));
    ApplyAxisList(eofs, place);
}

void ApplyAxisList(const std::vector<int>& list, StepPlace place) {
    frmMain& m = FormOf<frmMain>();
    ensureAxes(3);
    if (View.MoreAxes) {
        const int count = std::max<int>(View.AxisCount, 0);
        ensureAxes(count);
        std::vector<i16> eofs(std::size_t(count), 0);
        for (int i = 0; i < count && i < int(list.size()); ++i)
            eofs[std::size_t(i)] = i16(list[std::size_t(i)]);
        // Applied, the list restarts the stepping from its head, the EOFs the panel's axis boxes
        // read. Only a panel closed without applying leaves display axes that step through these
        // very EOFs where the stepping has reached.
        const auto display = View.DisplayAxes.begin() + 1;
        const bool keep = place == StepPlace::KeepIfSameEOFs &&
                          std::is_permutation(eofs.begin(), eofs.end(), display, display + count);
        for (int i = 0; i < count; ++i) {
            View.SelectedAxes[std::size_t(i) + 1] = eofs[std::size_t(i)];
            if (!keep) View.DisplayAxes[std::size_t(i) + 1] = eofs[std::size_t(i)];
        }
        // Display axes the list does not reach keep the panel's, not where the stepping left
        // them, which could repeat an EOF the list put in front.
        for (int i = std::max(count, 0) + 1; i <= 3; ++i)
            View.DisplayAxes[std::size_t(i)] = View.SelectedAxes[std::size_t(i)];
        m.Option6[0].setEnabled(true);
        m.Option6[1].setEnabled(true);
        if (m.Option6[0].Value()) {
            m.Slider5->setEnabled(true);
            m.Label7->setEnabled(true);
            m.Command4[0]->setEnabled(false);
            m.Command4[1]->setEnabled(false);
            m.Timer2->setEnabled(true);
        } else if (m.Option6[1].Value()) {
            m.Slider5->setEnabled(false);
            m.Label7->setEnabled(false);
            m.Command4[0]->setEnabled(true);
            m.Command4[1]->setEnabled(true);
            m.Timer2->setEnabled(false);
        }
    } else {
        // Without more axes the plots show the three EOFs of the panel's axis boxes.
        for (int i = 1; i <= 3; ++i)
            View.DisplayAxes[std::size_t(i)] = View.SelectedAxes[std::size_t(i)];
        for (QWidget* c : std::initializer_list<QWidget*>{&m.Option6[0], &m.Option6[1], m.Slider5, m.Label7,
                                                          m.Command4[0], m.Command4[1]})
            c->setEnabled(false);
        m.Timer2->setEnabled(false);
    }
}
