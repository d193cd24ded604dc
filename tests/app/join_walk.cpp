/*
 * Drives the program's windows through a seeded random walk and checks, after each step, that what
 * they show agrees with what the steps should have produced. Walk::SetUp writes the example inputs
 * into the test directory, adding a derived climate column and a synthetic Tjan scatter, and reads
 * the expected climate table, target sites and pair sets into the fixture. Run picks one operation
 * per step by weight among those possible, acts, delivers posted events, logs the step with any
 * messages WalkDialogs recorded, and runs every invariant in turn. Operations record in fixture
 * state (source_, runSettings_, runStale_, handedBack_, computed_, returned_, lastSave_ and the
 * like) what the program should now hold. Invariants read that state against windows, records and
 * saved files, returning an empty string when they hold. WalkDialogs stands in for the dialogs,
 * answering file requests from a queue that each operation fills just before the click that opens
 * the dialog.
 */
#include "app/join_walk.h"

#include "analogue/core/analogue_search.h"
#include "analogue/core/recon_files.h"
#include "analogue/core/recon_plots.h"
#include "analogue/mat_plots.h"
#include "chart/chart_windows.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "eof/frmCorrelVar.h"
#include "platform/core/numtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace walk {

namespace {

// The cells of one line of a file the program wrote: quotes and the line end taken off.
QStringList Cells(const QByteArray& line) {
    // Splitting is on every comma, quoted or not, and the trim applies to the whole line only,
    // which also strips the "\r" of "\r\n" lines. A cell loses its quotes only when it both starts
    // and ends with one: `"a",b` gives a and b, while a lone `"` stays as it is.
    QStringList cells = QString::fromUtf8(line).trimmed().split(QLatin1Char(','));
    for (QString& c : cells)
        if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
            c = c.mid(1, c.size() - 2);
    return cells;
}

// An unopenable file gives an empty list, which callers read as "nothing written". Each line keeps
// its "\r" for Cells to trim. Only one trailing blank line, the one a final newline leaves, is
// dropped; blank lines inside stay, so checkCommonOutput can still find them.
QList<QByteArray> Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.pop_back();
    return lines;
}

// Formats numbers for failure messages with eight significant digits, so 0.1 reads "0.1" and
// 1234567.891 reads "1234567.9".
QString Number(double v) {
    return QString::number(v, 'g', 8);
}

// A pair counts only when neither value equals Missing as a float; the comparison is exact, so a
// value merely near Missing still counts.
bool Valid(float x, float y) {
    return x != float(Missing) && y != float(Missing);
}

// The rows of CalibPairs that pair file `file` holds: the count travels with the pair file's
// names where the record keeps each pair file whole, and stands alone where it does not.
template <class Fields> int PairRowCount(const Fields& fields, int file) {
    // The requires-expression is checked at compile time, so only the branch that matches the
    // record's layout is compiled. In both layouts `file` is used directly as the index, with no
    // offset.
    if constexpr (requires { fields.PairFiles; })
        return fields.PairFiles[std::size_t(file)].Rows;
    else
        return fields.PairRows[std::size_t(file)];
}

// The pairs rows 1..rows of pair file `file` holds, both values given.
std::vector<std::pair<float, float>> HeldPairs(int file) {
    // The count is capped at CalibPairRows so that a larger recorded count never reads past the
    // grid. Rows and the two columns are 1-based, and pairs with a Missing value are skipped, so
    // the result can be shorter than the count. Order is kept, which matters because SamePairs
    // compares pair by pair.
    std::vector<std::pair<float, float>> held;
    const int rows = std::min(PairRowCount(CalibFields, file), CalibPairRows);
    for (int r = 1; r <= rows; ++r) {
        const float x = Grid.CalibPairs(file, r, 1), y = Grid.CalibPairs(file, r, 2);
        if (Valid(x, y)) held.emplace_back(x, y);
    }
    return held;
}

// Pairs are compared in order, each coordinate within 1e-3, so the same pairs in another order
// count as different. The tolerance also absorbs the six-digit rounding of TjanScatter's file
// against the float pairs SetUp builds.
bool SamePairs(const std::vector<std::pair<float, float>>& a, const std::vector<std::pair<float, float>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::fabs(a[k].first - b[k].first) > 1e-3f || std::fabs(a[k].second - b[k].second) > 1e-3f)
            return false;
    return true;
}

// Parameter names are 1-based: 0, negatives and numbers past the list give an empty string, which
// the messages then show as an empty name.
QString ParamName(int p) {
    return p >= 1 && p < int(Climate.ClimateParamNames.size()) ? Climate.ClimateParamNames[std::size_t(p)]
                                                               : QString();
}

// A Tjan scatter as the reconstruction window's "Save scatter" writes it.
QByteArray TjanScatter() {
    // Fifty rows, the estimated value y running from -24.5 (i = 1) to 0 (i = 50) in steps of 0.5,
    // and the reconstructed value y + 1.5 sin(2.3 i). SetUp builds the same pairs in memory, so an
    // import of this file can be recognised by its pairs.
    QByteArray csv = "\"Tjan(Reconstructed)\",\"Tjan(Estimated)\"\r\n";
    for (int i = 1; i <= 50; ++i) {
        const double y = -25 + 0.5 * i;
        csv += QByteArray::number(y + 1.5 * std::sin(i * 2.3), 'g', 6) + "," + QByteArray::number(y, 'g', 6) +
               "\r\n";
    }
    return csv;
}

} // namespace

// The event is delivered at once, without a window manager, so the form's activation handling runs
// before the call returns.
void Activate(Form& form) {
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &e);
}

// Every message is recorded for the step's log line. Yes/No questions are answered Yes and all
// others OK, so the walk always goes ahead.
MsgResult WalkDialogs::MessageBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&) {
    Shown << text;
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
}

// The hook runs before an answer is taken, as a real dialog takes the focus before the user picks
// a file. Answers are consumed in order; with the queue empty the dialog is cancelled and a line
// is recorded, which the step's log shows as a message.
std::optional<QString> WalkDialogs::OpenFileName(const FileDialogRequest& request) {
    FileRequests.push_back(request);
    if (WhileFileDialog) WhileFileDialog();
    if (answers_.empty()) {
        Shown << QStringLiteral("(an open dialog the step did not expect: cancelled)");
        return std::nullopt;
    }
    const QString file = answers_.front();
    answers_.pop_front();
    return file;
}

// Save dialogs share the open dialogs' queue and hook, so an operation queues a save path with the
// same Answer call.
std::optional<QString> WalkDialogs::SaveFileName(const FileDialogRequest& request) {
    return OpenFileName(request);
}

// ---- fixture ---------------------------------------------------------------------------------

void Walk::SetUp() {
    // STRATIV_EXAMPLES_DIR is a directory fixed at build time. Each copy lambda reads an example
    // file and writes its bytes through file(), returning the path that gives; a missing example
    // fails the test through EXPECT_TRUE.
    WindowTest::SetUp();
    const QDir examples(QStringLiteral(STRATIV_EXAMPLES_DIR));
    auto copy = [this, &examples](const char* name) {
        QFile f(examples.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return file(QString::fromLatin1(name), f.readAll());
    };
    refPath_ = copy("reference_sites.csv");
    fossilPath_ = copy("fossil_core.csv");
    // The climate file with a fourth column on the first one's range boxes: 0.9 x Tjan - 1.
    {
        QFile f(examples.filePath(QStringLiteral("reference_climate.csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray climate;
        // Column 0 of each row is the site and column 1 the first parameter, so a Tjan of -10
        // gives 0.9 x -10 - 1 = -10 in the new Tjan2 column. Blank rows are skipped, and every
        // kept row is written back with "\r\n".
        const QList<QByteArray> rows = f.readAll().split('\n');
        for (int k = 0; k < int(rows.size()); ++k) {
            const QByteArray row = rows[k].trimmed();
            if (row.isEmpty()) continue;
            climate += row + "," +
                       (k == 0 ? QByteArray("Tjan2")
                               : QByteArray::number(0.9 * row.split(',')[1].toDouble() - 1, 'g', 6)) +
                       "\r\n";
        }
        climatePath_ = file(QStringLiteral("reference_climate.csv"), climate);
    }
    stationPath_ = copy("climate_stations.csv");
    targetPath_ = copy("reference_site_coordinates.csv");

    // The table has one row per line, header included, and one column per parameter plus one; row
    // 0 and column 0 stay Missing, so site s and parameter p sit at (s, p) as in the program's
    // 1-based tables. ClimateIsItsSource compares from index 1 for that reason.
    const QList<QByteArray> climate = Lines(climatePath_);
    const int params = int(Cells(climate[0]).size()) - 1;
    fileClimate_ = Table::Constant(climate.size(), params + 1, Missing);
    for (int s = 1; s < int(climate.size()); ++s) {
        const QStringList c = Cells(climate[s]);
        for (int p = 1; p <= params; ++p)
            fileClimate_(s, p) = c[p].toDouble();
    }
    // Index 0 holds an empty Site, so an analogue's 1-based site number indexes sites_ directly.
    // The first four cells of each target row fill a Site in order, and DetailsNameTheSites reads
    // name, lon, lat and alt from it.
    sites_.assign(1, Site{});
    const QList<QByteArray> targets = Lines(targetPath_);
    for (int s = 1; s < int(targets.size()); ++s) {
        const QStringList c = Cells(targets[s]);
        sites_.push_back({c[0], c[1].toDouble(), c[2].toDouble(), c[3].toDouble()});
    }
    // The pairs are rebuilt from the same formula as the file rather than read back from it; the
    // fourth member starts empty. pairSets_ starts with this set alone, and SaveAccuracyMatrix
    // appends one set for each accuracy matrix saved.
    PairSet tjan{file(QStringLiteral("tjan_scatter.csv"), TjanScatter()),
                 QStringLiteral("Tjan(Reconstructed)"),
                 QStringLiteral("Tjan(Estimated)"),
                 {}};
    for (int i = 1; i <= 50; ++i) {
        const double y = -25 + 0.5 * i;
        tjan.pairs.emplace_back(float(y + 1.5 * std::sin(i * 2.3)), float(y));
    }
    pairSets_ = {tjan};
    // A file dialog takes the focus from the window below.
    walkDialogs.WhileFileDialog = [this] { leaveTypedBox(Qt::ActiveWindowFocusReason); };
}

// Only the calibration window holds typedBox_, so the focus-out is delivered only while that
// window is loaded. typedBox_ is cleared in either case, so a second call delivers nothing.
void Walk::leaveTypedBox(Qt::FocusReason reason) {
    if (typedBox_ && IsLoaded<frmCalib>()) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(typedBox_, &out);
    }
    typedBox_ = nullptr;
}

// The choice is weighted: with possible weights 1 and 3, total is 4 and r runs 0..3; r = 0 picks
// the first, and r = 1..3 become 0..2 after subtracting 1 and pick the second. Operations that are
// not possible take no share, and none possible gives null.
const Operation* Walk::pick(const std::vector<Operation>& operations) {
    std::vector<const Operation*> possible;
    int total = 0;
    for (const Operation& op : operations)
        if (op.possible(*this)) {
            possible.push_back(&op);
            total += op.weight;
        }
    if (possible.empty()) return nullptr;
    int r = int(rng_() % unsigned(total));
    for (const Operation* op : possible) {
        if (r < op->weight) return op;
        r -= op->weight;
    }
    return possible.back();
}

void Walk::Run(unsigned seed, int steps, const std::vector<Operation>& operations,
               const std::vector<Invariant>& invariants) {
    // Seeding here makes every Pick and pick of the walk follow from the seed alone, so the log's
    // replay filter reproduces the run exactly.
    rng_.seed(seed);
    FormOf<frmMain>().Show();
    std::vector<QString> log;
    // log.size() counts the steps logged, the failing one included, and every logged line is
    // repeated so the whole walk can be read back.
    auto report = [&](const QString& what) {
        std::ostringstream out;
        out << "seed " << seed << ", after step " << log.size() << ": " << what.toStdString()
            << "\nsteps (replayed by --gtest_filter='*JoinWalk*/Seed" << seed << "'):\n";
        for (const QString& line : log)
            out << "  " << line.toStdString() << "\n";
        return out.str();
    };
    for (int step = 1; step <= steps; ++step) {
        // Per-step records are reset so each invariant judges only this step. SavedFileTrue checks
        // only a file saved in it, ExponentAsTyped only a typing in it, and
        // PanelListIsWhatOKApplies and PlotsOnThePanelsAxes only an "OK" or "Reflect" pressed in
        // it.
        lastSave_ = SaveKind::None;
        typedExponent_.reset();
        okAxes_.clear();
        okList_.clear();
        walkDialogs.Shown.clear();
        note_.clear();
        // A step other than a key clicks somewhere, and the focus leaves a box typed into first;
        // what that leaving commits may close a window or disable a control the step was picked
        // for. The choice is made again then, among the steps possible after it (the leaving is
        // done, so the second choice leaves nothing more).
        const Operation* chosen = nullptr;
        const char* dropped = nullptr;
        for (int attempt = 0; attempt < 2 && !chosen; ++attempt) {
            // With the calibration window gone, its computed result and its typed box go too, so
            // nothing later returns or commits them.
            if (!IsLoaded<frmCalib>()) {
                computed_.reset();
                typedBox_ = nullptr;
            }
            const Operation* picked = pick(operations);
            if (!picked) break;
            // Keyboard operations keep the focus where it is; any other operation first commits
            // what a typed box holds. If that commit rules out the operation picked, its name is
            // kept for the log and the second pass picks again. Finding nothing possible ends the
            // walk early without a failure.
            if (!picked->keyboard && (typedBox_ || rangeBoxFocused_)) {
                leaveTypedBox(Qt::MouseFocusReason);
                LeaveRangeBox(Qt::MouseFocusReason);
                if (!picked->possible(*this)) {
                    dropped = picked->name;
                    continue;
                }
            }
            chosen = picked;
        }
        if (!chosen) break;
        chosen->act(*this);
        // Deferred deletions and queued calls are run before the log line and the invariants, so
        // these see the windows as the step leaves them.
        QCoreApplication::sendPostedEvents();
        walkDialogs.Unasked();
        QString line = QStringLiteral("%1. %2").arg(step).arg(QString::fromLatin1(chosen->name));
        if (dropped)
            line += QStringLiteral(" (chosen again: leaving the box typed into ended \"%1\")")
                        .arg(QString::fromLatin1(dropped));
        if (!note_.isEmpty()) line += QStringLiteral(" (%1)").arg(note_);
        for (const QString& m : walkDialogs.Shown)
            line += QStringLiteral("  [message: \"%1\"]").arg(m.left(90));
        log.push_back(line);
        // A failed expectation inside the step stops the walk before the invariants run.
        // Invariants then run in the order given, and the first broken one ends the walk with the
        // full report.
        if (HasFailure()) {
            ADD_FAILURE() << report(QStringLiteral("the step itself failed (see above)"));
            return;
        }
        for (const Invariant& inv : invariants) {
            const QString broken = inv.check(*this);
            if (!broken.isEmpty()) {
                ADD_FAILURE() << report(
                    QStringLiteral("invariant \"%1\" broken: %2").arg(QString::fromLatin1(inv.name), broken));
                return;
            }
        }
    }
}

// ---- operations ------------------------------------------------------------------------------

void Walk::ImportReference(int matrix) {
    // The answer is queued before the click because the click opens the dialog at once. When the
    // import shows its pre-import window, the option `matrix` is chosen and confirmed; if that
    // window does not show, the step ends there.
    walkDialogs.Answer(refPath_);
    FormOf<frmMain>().Command5->click();
    if (frmCorrelVar* pre = IfLoaded<frmCorrelVar>(); pre && pre->Visible()) {
        pre->Option1[matrix].setValue(true);
        pre->Command1->click();
    }
}

void Walk::ImportFossil() {
    walkDialogs.Answer(fossilPath_);
    FormOf<frmMain>().Command6->click();
}

void Walk::ImportClimate() {
    walkDialogs.Answer(climatePath_);
    // source_ becomes File only when the import plainly took: Unasked() gives 0, the climate is
    // flagged loaded, and its file name is climatePath_. Otherwise the former source stays.
    IfLoaded<frmMAT>()->Command1->click();
    if (walkDialogs.Unasked() == 0 && Flags.ClimateLoaded && Climate.ClimFileName == climatePath_)
        source_ = Source::File;
}

// A new station file replaces what a run's table was made from: that table goes.
void Walk::ImportStations() {
    walkDialogs.Answer(stationPath_);
    IfLoaded<frmQuilmera>()->Command0->click();
    // A File source is untouched, since the stations replace only an interpolation run's basis.
    if (source_ == Source::Run) source_ = Source::None;
}

void Walk::ImportTargets() {
    walkDialogs.Answer(targetPath_);
    IfLoaded<frmQuilmera>()->Command2->click();
}

// An exponent text that does not parse becomes -32768, which CheckAccuracy reads as "no run".
// Option 1 means inverse distance; anything else is read as minimum distance.
InterpolationSettings Walk::toolSettings() const {
    const frmQuilmera& q = *IfLoaded<frmQuilmera>();
    InterpolationSettings s;
    s.Exponent = InterpolationExponentFromText(q.Combo1->Text()).value_or(-32768);
    s.Method =
        q.Option1[1].Value() ? InterpolationMethod::InverseDistance : InterpolationMethod::MinimumDistance;
    s.Radius = SearchRadiusFromText(q.Text3->Text());
    return s;
}

static bool SameSettings(const InterpolationSettings& a, const InterpolationSettings& b) {
    // The exponent weighs nothing under the minimum-distance method.
    return a.Method == b.Method && a.Radius == b.Radius &&
           (a.Method == InterpolationMethod::MinimumDistance || a.Exponent == b.Exponent);
}

// The settings are read before the click, so runSettings_ holds those the run started with. A run
// counts only with a parsed exponent and some target estimate; then the table in use is copied as
// runTable_, and the stale and handed-back marks are cleared.
void Walk::CheckAccuracy() {
    const InterpolationSettings settings = toolSettings();
    IfLoaded<frmQuilmera>()->Command3->click();
    if (settings.Exponent != -32768 && HasEstimate(Interp.TargetEstimates)) {
        source_ = Source::Run;
        runTable_ = Climate.RefClimate;
        runSettings_ = settings;
        runStale_ = handedBack_ = false;
    }
}

// A run's table is withdrawn by a change of the settings of the tool that made it, until it is
// handed over; a tool loaded anew shows settings of its own.
void Walk::ToolSetting(const std::function<void()>& change) {
    // The change is applied first and the settings compared after it. runStale_ is only ever set
    // here, never cleared, so changing a setting back does not undo it; only a new run through
    // CheckAccuracy does. Once the table has been handed back, later changes no longer withdraw
    // it.
    change();
    if (source_ == Source::Run && !handedBack_ && IfLoaded<frmQuilmera>() &&
        !SameSettings(toolSettings(), runSettings_))
        runStale_ = true;
}

void Walk::ReturnToStrativ() {
    // A run's table counts as handed back even when it is stale; NothingOfAStaleRun and
    // ToolReachable read the two marks together.
    IfLoaded<frmQuilmera>()->Command1->click();
    if (source_ == Source::Run) handedBack_ = true;
}

// Unloaded, the tool leaves its run's table in use as if handed over.
void Walk::CloseToolByItsBox() {
    // Closing after a settings change leaves handedBack_ false, so the stale run stays stale.
    IfLoaded<frmQuilmera>()->close();
    if (source_ == Source::Run && !runStale_) handedBack_ = true;
}

void Walk::SaveAccuracyMatrix() {
    // ++saves_ gives every save its own file, accuracy_1.csv, accuracy_2.csv and so on. The
    // header's first two cells become the set's names. Rows with fewer than two cells, or with a
    // Missing value, are skipped. The set joins pairSets_, so ImportPairs can pick it and
    // PairCaptions can recognise it.
    const QString path = dir.filePath(QStringLiteral("accuracy_%1.csv").arg(++saves_));
    walkDialogs.Answer(path);
    IfLoaded<frmQuilmeraCorrel>()->mnuSave->Trigger();
    lastSave_ = SaveKind::AccuracyMatrix;
    lastSavePath_ = path;
    const QList<QByteArray> lines = Lines(path);
    if (lines.isEmpty()) return;
    const QStringList head = Cells(lines[0]);
    PairSet set{path, head.value(0), head.value(1), {}};
    for (int k = 1; k < int(lines.size()); ++k) {
        const QStringList c = Cells(lines[k]);
        if (c.size() >= 2 && Valid(c[0].toFloat(), c[1].toFloat()))
            set.pairs.emplace_back(c[0].toFloat(), c[1].toFloat());
    }
    pairSets_.push_back(set);
}

void Walk::ChooseAxis(int box) {
    // An empty list leaves the box alone. Otherwise a random entry is chosen and noted, so the log
    // names the EOF.
    ComboBox* c = IfLoaded<frmControl>()->Combo1[std::size_t(box)];
    if (c->ListCount() == 0) return;
    const int k = int(Pick(std::size_t(c->ListCount())));
    Note(QStringLiteral("EOF %1").arg(c->List(k)));
    c->setListIndex(k);
}

void Walk::AddAxis() {
    frmControl& panel = *IfLoaded<frmControl>();
    // Check1 is ticked before the list is read, as "Set more axes" must be for the list to take
    // more EOFs. Command1_Click is called directly rather than through a click.
    panel.Check1->setValue(1);
    if (panel.List1->ListCount() == 0) return;
    const int k = int(Pick(std::size_t(panel.List1->ListCount())));
    Note(QStringLiteral("EOF %1").arg(panel.List1->List(k)));
    panel.List1->setSelected(k, true);
    panel.Command1_Click();
}

namespace {
// What the panel reads before "OK" or "Reflect" applies it: X, Y (and Z in 3-D), and the list.
void readPanel(const frmControl& panel, std::vector<int>& axes, std::vector<int>& list) {
    // Option4[1] on the main window means 3-D, so three axis boxes are read instead of two. Boxes
    // and list entries give their leading number, the EOF.
    const int shown = IfLoaded<frmMain>()->Option4[1].Value() ? 3 : 2;
    axes.clear();
    for (int i = 1; i <= shown; ++i)
        axes.push_back(int(numtext::LeadingNumber(panel.Combo1[std::size_t(i)]->Text())));
    list.clear();
    for (int i = 0; i < panel.List2->ListCount(); ++i)
        list.push_back(int(numtext::LeadingNumber(panel.List2->List(i))));
}
} // namespace

// The panel is read before the click because "OK" may close it; PanelListIsWhatOKApplies and
// PlotsOnThePanelsAxes then compare the result with what was applied.
void Walk::PanelOK() {
    frmControl& panel = *IfLoaded<frmControl>();
    readPanel(panel, okAxes_, okList_);
    panel.Command4->click();
}

// "Reflect" applies what "OK" applies, and the panel stays open.
void Walk::PanelReflect() {
    frmControl& panel = *IfLoaded<frmControl>();
    readPanel(panel, okAxes_, okList_);
    panel.Command3->click();
}

namespace {

frmControl& openAxisPanel() {
    // The panel is opened through the main window's button when it is not loaded, so these steps
    // also cover opening it.
    if (!IsLoaded<frmControl>()) IfLoaded<frmMain>()->Command3->click();
    return *IfLoaded<frmControl>();
}

// Sets an axis box to an EOF as a pick from its list would.
void chooseInAxisBox(frmControl& panel, int box, int eof) {
    // An entry is set only while the box does not already show its EOF, so a box already right
    // receives no change. Once set, later entries with the same number are passed over, so the
    // first match wins.
    ComboBox* c = panel.Combo1[std::size_t(box)];
    for (int k = 0; k < c->ListCount(); ++k)
        if (int(numtext::LeadingNumber(c->List(k))) == eof && int(numtext::LeadingNumber(c->Text())) != eof)
            c->setListIndex(k);
}

} // namespace

void Walk::AnotherXAxisThenCloseBox() {
    frmControl& panel = openAxisPanel();
    ComboBox* x = panel.Combo1[1];
    // Only entries of another EOF are candidates, so the step always changes X when it changes
    // anything. The panel is then closed by its box, not by "OK".
    if (::Enabled(x) && x->ListCount() > 1) {
        const int now = int(numtext::LeadingNumber(x->Text()));
        std::vector<int> others;
        for (int k = 0; k < x->ListCount(); ++k)
            if (int(numtext::LeadingNumber(x->List(k))) != now) others.push_back(k);
        const int k = others[Pick(others.size())];
        Note(QStringLiteral("EOF %1").arg(x->List(k)));
        x->setListIndex(k);
    }
    panel.close();
}

void Walk::EnvelopeAxesBackThenCloseBox() {
    frmControl& panel = openAxisPanel();
    // The envelope's own axes are put back in up to three boxes, and nothing is set while
    // View.MoreAxes holds; the note then reads just "EOFs".
    const std::vector<int> axes = Envelope.Inputs ? Envelope.Inputs->Axes : std::vector<int>{};
    QString eofs;
    if (!View.MoreAxes)
        for (std::size_t i = 0; i < axes.size() && i < 3; ++i) {
            chooseInAxisBox(panel, int(i) + 1, axes[i]);
            eofs += QStringLiteral(" %1").arg(axes[i]);
        }
    Note(QStringLiteral("EOFs%1").arg(eofs));
    panel.close();
}

void Walk::TypeRange(bool taken) {
    // The lower or upper box is picked at random; typing into a different box first commits the
    // one typed before, with a Tab as the reason.
    frmCalib& calib = *IfLoaded<frmCalib>();
    const bool lower = Pick(2) == 0;
    static const char* lows[] = {"-30", "-25", "-20"};
    static const char* highs[] = {"0", "5", "-5"};
    TextBox* box = lower ? calib.Text1 : calib.Text2;
    if (typedBox_ != box) leaveTypedBox(Qt::TabFocusReason);
    const QString text = QString::fromLatin1(lower ? lows[Pick(3)] : highs[Pick(3)]);
    Note(QStringLiteral("%1 in the %2 box")
             .arg(text, lower ? QStringLiteral("lower") : QStringLiteral("upper")));
    type(box, text);
    // With `taken`, Return commits the text at once and no box is left typed into. Otherwise the
    // box is remembered, and the commit comes from the next leaveTypedBox: a click in Run, a file
    // dialog, or the next TypeRange.
    if (taken) {
        key(box, Qt::Key_Return);
        typedBox_ = nullptr;
    } else {
        typedBox_ = box;
    }
}

void Walk::ImportPairs() {
    // Any set read or saved so far can be chosen, so the calibration window may get the Tjan
    // scatter or an accuracy matrix saved earlier.
    const PairSet& set = pairSets_[Pick(pairSets_.size())];
    Note(QFileInfo(set.path).fileName());
    walkDialogs.Answer(set.path);
    IfLoaded<frmCalib>()->Command1[1]->click();
}

void Walk::Start() {
    // A result is recorded only while the window is still loaded and picture 8 is drawn. The
    // bounds come from CalibFields' accepted range, the coefficients from the Label4 captions, and
    // the caption from the two Label13 captions, e.g. "R1 = 0.9 / R2 = 0.8". In every other case
    // any earlier result is dropped.
    frmCalib& calib = *IfLoaded<frmCalib>();
    calib.Command3->click();
    if (IsLoaded<frmCalib>() && calib.PictDrawn(8) == 1)
        computed_ = CalibResult{numtext::LeadingNumber(CalibFields.AcceptedRangeMin),
                                numtext::LeadingNumber(CalibFields.AcceptedRangeMax),
                                numtext::LeadingNumber(calib.Label4[0]->Caption()),
                                numtext::LeadingNumber(calib.Label4[1]->Caption()),
                                View.CurrentParam,
                                QStringLiteral("R1 = %1 / R2 = %2")
                                    .arg(calib.Label13[0]->Caption(), calib.Label13[1]->Caption())};
    else
        computed_.reset();
}

// Only Label4[0] changes here, so only c1 is taken again from its caption.
void Walk::Coefficient(const QString& percent) {
    Note(percent);
    frmCalib& calib = *IfLoaded<frmCalib>();
    calib.Label4[0]->setCaption(percent);
    // A result still drawn after the change was recomputed with it.
    if (computed_ && calib.PictDrawn(8) == 1)
        computed_->c1 = numtext::LeadingNumber(calib.Label4[0]->Caption());
}

void Walk::CalibReturn() {
    // returned_ takes computed_ as it stands, empty or not; the checks on saved files and on the
    // slot's caption rest on it.
    IfLoaded<frmCalib>()->Command10->click();
    returned_ = computed_;
}

void Walk::ChooseSameRangeParameter() {
    if (!IfLoaded<frmMAT>()) return;
    ComboBox* c = IfLoaded<frmMAT>()->Combo1;
    // Index 0 switches to the last entry and any other index to the first: with three entries,
    // index 1 goes to 0 and index 0 goes to 2.
    const int k = c->ListIndex() == 0 ? c->ListCount() - 1 : 0;
    Note(c->List(k));
    c->setListIndex(k);
}

// Each stage goes on only when the next control can be used, and a stage that cannot ends the step
// quietly. Ticking Check4 puts the generated model in place of pair file 1, so the calibration
// needs no pair file read first.
void Walk::CalibrateThenCompare() {
    frmMAT& mat = *IfLoaded<frmMAT>();
    mat.Command6->click();
    frmCalib* calib = IfLoaded<frmCalib>();
    const auto usable = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
    if (!calib || !calib->Visible()) return;
    if (usable(calib->Check4) && calib->Check4->Value() == 0) calib->Check4->setValue(1);
    if (!usable(calib->Command3)) return;
    Start();
    if (!IsLoaded<frmCalib>() || !usable(calib->Command10)) return;
    CalibReturn();
    if (IsLoaded<frmMAT>() && mat.Visible() && mat.Combo1->ListCount() > 1) ChooseSameRangeParameter();
}

void Walk::Morvith() {
    frmMAT& mat = *IfLoaded<frmMAT>();
    mat.Command4->click();
    // The histogram's parameter is noted only when its save is offered. A "Morvith 2.5" button
    // left disabled is taken to mean the focus now sits in the range box, which Run commits before
    // the next click.
    if (mat.mnuSaveMorvith->Enabled()) histogramParam_ = View.CurrentParam;
    if (!mat.Command4->isEnabled()) rangeBoxFocused_ = true;
}

void Walk::LeaveRangeBox(Qt::FocusReason reason) {
    // Mirrors leaveTypedBox for the reconstruction window's range box Text1: the focus-out goes
    // only while that window is loaded, and the mark is cleared in either case.
    frmMAT* mat = IfLoaded<frmMAT>();
    if (rangeBoxFocused_ && mat) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(mat->Text1, &out);
    }
    rangeBoxFocused_ = false;
}

// A save through the dialog double (whose dialog takes the focus from a box typed into).
void Walk::Save(SaveKind kind, const std::function<void()>& trigger) {
    // The path is queued before the trigger opens the dialog. The kind and path are kept so
    // SavedFileTrue checks this file after the step.
    const QString path = dir.filePath(QStringLiteral("save_%1.csv").arg(++saves_));
    walkDialogs.Answer(path);
    trigger();
    lastSave_ = kind;
    lastSavePath_ = path;
}

// As the keyboard does it: a click into the box, then one key at a time to whatever control of the
// window holds the focus. Either the whole text is selected and typed over, or End and Backspace
// take the last character and digits follow.
void Walk::TypeExponent() {
    // Focus goes to the box first, so key events sent to the window's focus widget reach its line
    // edit. The typing runs inside ToolSetting, so an exponent that differs from the run's marks
    // the run stale. The expected text is worked out the same way: End, Backspace and "3" turn
    // "-2" into "-3".
    frmQuilmera& q = *IfLoaded<frmQuilmera>();
    const bool over = Pick(2) == 0;
    static const char* whole[] = {"-3", "-1", "-2.5"};
    static const char* digits[] = {"3", "1", "9999"};
    const QString typed = QString::fromLatin1(over ? whole[Pick(3)] : digits[Pick(3)]);
    Note(over ? QStringLiteral("\"%1\" over the text").arg(typed)
              : QStringLiteral("End, Backspace, \"%1\"").arg(typed));
    const auto press = [&q](Qt::Key k, const QString& text) {
        if (QWidget* focus = q.focusWidget()) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(focus, &e);
        }
    };
    q.Combo1->setFocus(Qt::MouseFocusReason);
    const QString before = q.Combo1->Text();
    ToolSetting([&] {
        if (over) {
            q.Combo1->lineEdit()->selectAll();
        } else {
            press(Qt::Key_End, QString());
            press(Qt::Key_Backspace, QString());
        }
        for (QChar ch : typed)
            press(Qt::Key(ch.unicode()), QString(ch));
    });
    typedExponent_ = over ? typed : before.left(std::max<qsizetype>(0, before.size() - 1)) + typed;
}

// ---- invariants ------------------------------------------------------------------------------

bool Walk::runTableInUse() const {
    // Sizes are compared before contents, so tables of different shapes count as not in use rather
    // than being compared cell by cell.
    return source_ == Source::Run && Flags.ClimateLoaded && Climate.RefClimate.rows() == runTable_.rows() &&
           Climate.RefClimate.cols() == runTable_.cols() && Climate.RefClimate == runTable_;
}

// The interpolation core run afresh with the settings of the run in use, handed to a table.
Table Walk::freshRunTable() const {
    // The interpolation runs on a copy, and HandBackClimate writes into throwaway climate and
    // flags, so the program's own tables and flags stay as they are.
    InterpolationTables tables = Interp;
    InterpolateClimate(tables, runSettings_);
    ClimateTable climate;
    WindowFlags flags;
    HandBackClimate(tables, Ref.RefSiteCount, climate, flags);
    return climate.RefClimate;
}

// Holds vacuously without a reconstruction. Row 0 and column 0 are skipped, as they are in
// fileClimate_, and values must agree within 1e-6.
QString Walk::ClimateIsItsSource() {
    if (!Flags.ReconstructionDone) return {};
    if (source_ == Source::None)
        return QStringLiteral("a reconstruction is shown, yet no climate table was given");
    const Table expected = source_ == Source::File ? fileClimate_ : freshRunTable();
    if (Climate.RefClimate.rows() != expected.rows() || Climate.RefClimate.cols() != expected.cols())
        return QStringLiteral("the table in use is not the size of the %1")
            .arg(source_ == Source::File ? "climate file" : "last run's table");
    for (int s = 1; s < expected.rows(); ++s)
        for (int p = 1; p < expected.cols(); ++p)
            if (std::fabs(Climate.RefClimate(s, p) - expected(s, p)) > 1e-6)
                return QStringLiteral(
                           "site %1, parameter %2: the table in use holds %3, its source (%4) gives %5")
                    .arg(s)
                    .arg(p)
                    .arg(Number(Climate.RefClimate(s, p)),
                         source_ == Source::File ? QStringLiteral("the climate file")
                                                 : QStringLiteral("the last run"),
                         Number(expected(s, p)));
    return {};
}

QString Walk::ReconstructionIsFresh() {
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!Flags.ReconstructionDone || !mat) return {};
    // An axis choice takes effect at once; whether a search on the former EOFs stays is decided
    // when the axis panel closes.
    if (IsLoaded<frmControl>() && Recon.SearchAxes && *Recon.SearchAxes != EOFAxesInUse()) return {};
    // SearchAnalogues writes the global Recon, so the shown result is saved and put back, leaving
    // the program as it was. Values must agree within 1e-9.
    const ReconstructionResult shown = Recon;
    ::SearchAnalogues(mat->CurrentSettings());
    const ReconstructionResult fresh = Recon;
    Recon = shown;
    if (shown.ReconValues.rows() != fresh.ReconValues.rows() ||
        shown.ReconValues.cols() != fresh.ReconValues.cols())
        return QStringLiteral("the reconstruction shown is not of the size a search gives now");
    for (int i = 1; i < fresh.ReconValues.rows(); ++i)
        for (int p = 1; p < fresh.ReconValues.cols(); ++p)
            if (std::fabs(shown.ReconValues(i, p) - fresh.ReconValues(i, p)) > 1e-9)
                return QStringLiteral("sample %1, parameter %2: shown %3, a search now gives %4")
                    .arg(i)
                    .arg(p)
                    .arg(Number(shown.ReconValues(i, p)), Number(fresh.ReconValues(i, p)));
    return {};
}

QString Walk::DetailsNameTheSites() {
    if (!Flags.ReconstructionDone || source_ == Source::None) return {};
    // Each details row reads depth, row kind, then analogues 1.., with analogue k in cell k + 1.
    // Rows with fewer than three cells, or reading "No analogue", are skipped. A depth matching no
    // sample leaves sample 0.
    const QList<QByteArray> lines = AnalogueDetailBytes().split('\n');
    const bool run = source_ == Source::Run;
    bool coordinates = false;
    for (const QByteArray& l : lines) {
        const QStringList c = Cells(l);
        if (c.size() < 3 || c[2] == QLatin1String("No analogue")) continue;
        int sample = 0;
        for (int i = 1; i <= Fossil.FossilSampleCount; ++i)
            if (Fossil.FossilDepths[std::size_t(i)] == c[0]) sample = i;
        if (c[1] == QLatin1String("Longitude")) coordinates = true;
        for (int k = 1; k + 1 < int(c.size()); ++k) {
            const int site = Recon.AnalogueSite(sample, k);
            // Site numbers outside sites_ are skipped rather than reported. Coordinates must agree
            // with the target file within 1e-3.
            if (site < 1 || site >= int(sites_.size())) continue;
            const Site& expected = sites_[std::size_t(site)];
            const QString cell = c[k + 1];
            if (c[1] == QLatin1String("Analogue site name") && cell != expected.name)
                return QStringLiteral("depth %1, analogue %2 (site %3) is named \"%4\", not \"%5\"")
                    .arg(c[0])
                    .arg(k)
                    .arg(site)
                    .arg(cell, expected.name);
            const double v = c[1] == QLatin1String("Longitude")  ? expected.lon
                             : c[1] == QLatin1String("Latitude") ? expected.lat
                             : c[1] == QLatin1String("Altitude") ? expected.alt
                                                                 : Missing;
            if (v != Missing && std::fabs(cell.toDouble() - v) > 1e-3)
                return QStringLiteral("depth %1, analogue %2: %3 %4, the target file gives %5")
                    .arg(c[0])
                    .arg(k)
                    .arg(c[1], cell, Number(v));
        }
    }
    // Coordinate rows must appear exactly when the table came from a run: a run needs them and a
    // file forbids them.
    if (run != coordinates)
        return run ? QStringLiteral("the table in use came from an interpolation run, yet the details file "
                                    "has no coordinate rows")
                   : QStringLiteral("the table in use came from a climate file, yet the details file has "
                                    "coordinate rows");
    return {};
}

QString Walk::NothingOfAStaleRun() {
    // Holds unless the table in use came from a run whose settings have changed since.
    if (source_ != Source::Run || !runStale_) return {};
    if (IsLoaded<frmQuilmeraCorrel>())
        return QStringLiteral("the settings changed after the run, yet its accuracy window is still open");
    if (IsLoaded<frmQuilmeraMag>())
        return QStringLiteral("the settings changed after the run, yet its magnifier is still open");
    if (runTableInUse() && (Flags.ReconstructionDone || Flags.ErrorModelDone || Flags.CalibDone))
        return QStringLiteral("the settings changed after the run, yet a %1 is built on its table")
            .arg(Flags.ReconstructionDone ? "reconstruction"
                 : Flags.ErrorModelDone   ? "error model"
                                          : "calibration");
    return {};
}

QString Walk::WayToAReconstruction() {
    // Holds vacuously once a reconstruction exists or before the fossil data is projected.
    // Otherwise it looks in turn for some control that can still lead to one, and fails only when
    // none is found.
    if (!Flags.FossilProjected || Flags.ReconstructionDone) return {};
    frmMain* main = IfLoaded<frmMain>();
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat || !mat->Visible()) {
        // The axis panel disables the main window as a dialog would; its button stays the way.
        if (main && main->Command8->isEnabledTo(main)) return {};
        return QStringLiteral("the reconstruction window is not shown and \"Reconstruction\" is disabled");
    }
    if (mat->Command1->isEnabled() || mat->Command8->isEnabled()) return {};
    // A table in use that the next activation searches (not the table of a run whose settings
    // have changed since, which nothing may take up).
    if (Flags.ClimateLoaded && !(runStale_ && runTableInUse())) return {};
    if (frmQuilmera* q = IfLoaded<frmQuilmera>();
        q && q->Visible() &&
        (q->Command0->isEnabled() || q->Command2->isEnabled() || q->Command3->isEnabled()))
        return {};
    return QStringLiteral(
        "no reconstruction, both climate buttons disabled, no table the next activation searches, "
        "and no interpolation tool on show that can run");
}

QString Walk::ToolReachable() {
    // Only a run's table still in use, neither handed back nor stale, needs the tool to stay
    // reachable, either on show or through "Launch Quilmera 1.1".
    if (!runTableInUse() || handedBack_ || runStale_) return {};
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat || !mat->Visible()) return {};
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if ((q && q->Visible()) || mat->Command8->isEnabled()) return {};
    return QStringLiteral(
        "the run's table is in use, not handed back by \"Return to Strativ\", the tool is not on show "
        "and \"Launch Quilmera 1.1\" is disabled");
}

QString Walk::PairCaptions() {
    // A caption found empty is not checked against the parameter.
    frmCalib* calib = IfLoaded<frmCalib>();
    if (!calib) return {};
    // Fig.1: the error model's pairs of the parameter in use.
    if (!calib->Label14[0]->Caption().isEmpty() &&
        !calib->Label14[0]->Caption().startsWith(ParamName(View.CurrentParam)))
        return QStringLiteral("Fig.1 reads \"%1\" while the parameter in use is %2")
            .arg(calib->Label14[0]->Caption(), ParamName(View.CurrentParam));
    if (calib->Check4->Value() == 1) return {}; // the generated model stands in for pair file 1
    const std::vector<std::pair<float, float>> held = HeldPairs(1);
    const QString x = calib->Label14[1]->Caption(), y = calib->Label15[1]->Caption(),
                  n = calib->Label12[1]->Caption();
    const QString shown = QStringLiteral("Fig.2 reads N = \"%1\", \"%2\" / \"%3\"").arg(n, x, y);
    if (held.empty()) {
        if (!x.isEmpty() || !y.isEmpty()) return shown + QStringLiteral(" but holds no pairs");
        return {};
    }
    // Pairs the figure does not show (a window loaded afresh) matter once a run can use them.
    bool used = calib->Command3->isEnabled();
    for (int f = 3; f <= 8; ++f)
        used = used || calib->PictDrawn(f) == 1;
    // A figure with no count or zero, no names and nothing computed from the pairs holds.
    // Otherwise the count must match, then the pairs must be those of a known set, with that set's
    // names.
    if ((n.isEmpty() || n == QLatin1String("0")) && x.isEmpty() && y.isEmpty() && !used) return {};
    if (n != QString::number(held.size()))
        return shown + QStringLiteral(" but holds %1 pairs").arg(held.size());
    for (const PairSet& set : pairSets_)
        if (SamePairs(held, set.pairs)) {
            if (x != set.xName || y != set.yName)
                return shown + QStringLiteral(" but holds the pairs of %1, named \"%2\" / \"%3\"")
                                   .arg(QFileInfo(set.path).fileName(), set.xName, set.yName);
            return {};
        }
    // A station import clears the estimates of the run before it while the counts describe the
    // new stations: only the estimates a table holds are pairs.
    const auto& estimates = Interp.StationEstimates;
    const auto& values = Interp.StationValues;
    // Columns from 6 on hold parameters. The bounds take the smallest of the recorded counts and
    // the table sizes less one, so stations and columns dropped by a new import are never read.
    const int lastStation =
        std::min<int>({Interp.StationCount, int(estimates.rows()) - 1, int(values.rows()) - 1});
    const int lastColumn = std::min<int>({Interp.ColumnCount, int(estimates.cols()) - 1,
                                          int(values.cols()) - 1, int(Interp.ColumnNames.size()) - 1});
    for (int col = 6; col <= lastColumn; ++col) {
        std::vector<std::pair<float, float>> stations;
        for (int s = 1; s <= lastStation; ++s) {
            const float e = float(estimates(s, col)), o = float(values(s, col));
            if (Valid(e, o)) stations.emplace_back(e, o);
        }
        if (!SamePairs(held, stations)) continue;
        const QString name = Interp.ColumnNames[std::size_t(col)];
        // The figure's names must both contain the column's name, and X must not read
        // "Reconstructed", which belongs to a reconstruction scatter.
        if (!x.contains(name) || !y.contains(name) || x.contains(QLatin1String("Reconstructed")))
            return shown +
                   QStringLiteral(" but holds the interpolation tool's station pairs of %1").arg(name);
        return {};
    }
    return shown +
           QStringLiteral(" but holds %1 pairs of no file read and no station estimates of the last run")
               .arg(held.size());
}

QString Walk::EnvelopeOnTheAxesShown() {
    frmMain* main = IfLoaded<frmMain>();
    // Holds unless an envelope has been computed and the main window offers to reset it.
    if (!main || !Flags.EnvelopeDone || main->Command11->Caption() != QLatin1String("Reset envelope"))
        return {};
    // The envelope follows the axes when the axis panel applies or closes.
    if (IsLoaded<frmControl>()) return {};
    // On the directions of the last computation, at the tightness the slider shows.
    const EnvelopeState shown = Envelope;
    // MarkEnvelope writes the global Envelope, so it is saved and put back. The slider holds ten
    // times the tightness: 15 means 1.5.
    MarkEnvelope(View.AxisCount, float(main->Slider1->Value() / 10.0));
    const EnvelopeState fresh = Envelope;
    Envelope = shown;
    std::vector<int> axes;
    // The EOF list is built only for the messages, from View.SelectedAxes, which is 1-based.
    for (int a = 1; a <= View.AxisCount && a < int(View.SelectedAxes.size()); ++a)
        axes.push_back(View.SelectedAxes[std::size_t(a)]);
    QString eofs;
    for (int a : axes)
        eofs += QStringLiteral(" %1").arg(a);
    const QString tightness = Number(main->Slider1->Value() / 10.0);
    if (fresh.FossilOutsideEnvelope != shown.FossilOutsideEnvelope)
        return QStringLiteral(
                   "the samples marked outside are not those of an envelope on EOFs%1 at tightness %2")
            .arg(eofs, tightness);
    if (fresh.SiteOnEnvelope != shown.SiteOnEnvelope)
        return QStringLiteral(
                   "the sites marked on the envelope are not those of an envelope on EOFs%1 at tightness %2")
            .arg(eofs, tightness);
    return {};
}

namespace {
// Whether the envelope in force (the main window offers to reset it) marks the current sample
// outside; `inForce` says whether there is one.
bool currentSampleOutside(const frmMain& main, bool& inForce) {
    // A current sample outside the marks' range counts as inside. inForce is set whether or not
    // the sample is marked.
    const int c = View.CurrentSample;
    inForce = main.Command11->Caption() == QLatin1String("Reset envelope");
    return inForce && c >= 0 && c < int(Envelope.FossilOutsideEnvelope.size()) &&
           Envelope.FossilOutsideEnvelope[std::size_t(c)];
}
} // namespace

// The current-sample boxes of the reconstruction and diagram windows show the current sample in the
// envelope's colour exactly while the envelope in force marks it outside.
QString Walk::SampleBoxesShowTheEnvelopeInForce() {
    frmMain* main = IfLoaded<frmMain>();
    if (!main) return {};
    const int c = View.CurrentSample;
    bool inForce = false;
    const bool out = currentSampleOutside(*main, inForce);
    // The tick's WindowText colour must be 200,0,0 when the sample is outside and black otherwise.
    const QColor want = out ? QColor(200, 0, 0) : QColor(Qt::black);
    struct Box {
        const char* window;
        QWidget* tick;
    };
    std::vector<Box> boxes;
    if (frmMAT* mat = IfLoaded<frmMAT>()) boxes.push_back({"reconstruction", mat->Check3});
    if (frmDiagram* diagram = IfLoaded<frmDiagram>(); diagram && Flags.PollenDiagramShown)
        boxes.push_back({"diagram", diagram->Check1});
    for (const Box& b : boxes)
        if (b.tick->palette().color(QPalette::WindowText) != want)
            return QStringLiteral("the %1 window's current-sample tick shows sample %2 %3, the envelope %4")
                .arg(QString::fromLatin1(b.window))
                .arg(c)
                .arg(out ? QStringLiteral("in black") : QStringLiteral("in the envelope's red"),
                     !inForce ? QStringLiteral("is withdrawn")
                     : out    ? QStringLiteral("marks it outside")
                              : QStringLiteral("marks it inside"));
    return {};
}

void Walk::SwitchScheme() {
    frmMain& main = *IfLoaded<frmMain>();
    // Either menu entry may be triggered, including the scheme already in use.
    const bool grey = Pick(2) == 1;
    Note(grey ? QStringLiteral("Grey") : QStringLiteral("Colour"));
    (grey ? main.mnuGrey : main.mnuColor)->Trigger();
}

// The level lists of the reconstruction and diagram windows show the current sample in the
// highlight colour of the scheme in use while the envelope in force marks it outside, else in black.
QString Walk::LevelListsInTheSchemesColour() {
    frmMain* main = IfLoaded<frmMain>();
    if (!main) return {};
    const int c = View.CurrentSample;
    bool inForce = false;
    const bool out = currentSampleOutside(*main, inForce);
    const Rgb& h = Colours.ColourHighlight;
    // The expected colour follows Colours.ColourHighlight, so after a scheme switch the lists must
    // follow the new scheme's highlight.
    const QColor want = out ? QColor(h.R, h.G, h.B) : QColor(Qt::black);
    struct List {
        const char* window;
        QWidget* list;
    };
    std::vector<List> lists;
    if (frmMAT* mat = IfLoaded<frmMAT>()) lists.push_back({"reconstruction", mat->Combo3});
    if (frmDiagram* diagram = IfLoaded<frmDiagram>(); diagram && Flags.PollenDiagramShown)
        lists.push_back({"diagram", diagram->Combo2});
    for (const List& l : lists)
        if (const QColor shown = l.list->palette().color(QPalette::Text); shown != want)
            return QStringLiteral("the %1 window's level list shows sample %2 in %3, the %4 scheme's %5 %6 "
                                  "(envelope %7)")
                .arg(QString::fromLatin1(l.window))
                .arg(c)
                .arg(shown.name(), Colours.GreyMode ? QStringLiteral("grey") : QStringLiteral("colour"),
                     out ? QStringLiteral("highlight") : QStringLiteral("black"), want.name(),
                     !inForce ? QStringLiteral("withdrawn")
                     : out    ? QStringLiteral("marks it outside")
                              : QStringLiteral("marks it inside"));
    return {};
}

// The axis panel's envelope list shows what "OK" applies: the axis boxes' X and Y (and Z in 3-D),
// then EOFs added only while "Set more axes" is ticked; its totals are those of the list; and "OK"
// applies the list as it read.
QString Walk::PanelListIsWhatOKApplies() {
    auto text = [](const std::vector<int>& eofs) {
        QString t;
        for (int e : eofs)
            t += QStringLiteral(" %1").arg(e);
        return t;
    };
    // okList_ is filled only by "OK" or "Reflect" in this step, so the first check applies only
    // then.
    if (!okList_.empty() && EOFAxesInUse() != okList_)
        return QStringLiteral("the list read%1 at \"OK\", which applied%2")
            .arg(text(okList_), text(EOFAxesInUse()));
    frmControl* panel = IfLoaded<frmControl>();
    frmMain* main = IfLoaded<frmMain>();
    if (!panel || !panel->Visible() || !main) return {};
    const int shown = main->Option4[1].Value() ? 3 : 2;
    std::vector<int> list;
    for (int i = 0; i < panel->List2->ListCount(); ++i)
        list.push_back(int(numtext::LeadingNumber(panel->List2->List(i))));
    std::vector<int> boxes;
    for (int i = 1; i <= shown; ++i)
        boxes.push_back(int(numtext::LeadingNumber(panel->Combo1[std::size_t(i)]->Text())));
    const bool more = panel->Check1->Value() == 1;
    // The list must begin with the boxes' EOFs in order, have at least as many entries as boxes,
    // and have exactly that many while "Set more axes" is unticked.
    if (int(list.size()) < shown || !std::equal(boxes.begin(), boxes.end(), list.begin()) ||
        (!more && int(list.size()) != shown))
        return QStringLiteral("the list reads%1 with the axis boxes at%2 in %3-D, \"Set more axes\" %4")
            .arg(text(list), text(boxes))
            .arg(shown)
            .arg(more ? QStringLiteral("ticked") : QStringLiteral("unticked"));
    // The totals are redrawn into the panel's own picture and the images compared, so an unchanged
    // image means the picture already showed the right totals. The sum is rounded half-even to
    // thousandths: 41.23456 gives 41234.56, then 41235, then 41.235.
    if (Ref.RefTaxonCount < 4) return {};
    float sum = 0;
    for (int eof : list)
        sum += eof >= 0 && eof < int(Eof.EOFPercent.size()) ? Eof.EOFPercent[std::size_t(eof)] : 0.0f;
    PictureBox& totals = *panel->Picture3;
    const QImage before = totals.Image().copy();
    totals.Cls();
    totals.Print(QStringLiteral("Total:  ") +
                 numtext::NumberText(numtext::RoundHalfEven(sum * 1000.0) / 1000.0) + QStringLiteral(" %"));
    totals.Print(QStringLiteral("No. of selected EOFs:  ") + numtext::NumberText(int(list.size())));
    if (before != totals.Image())
        return QStringLiteral("the totals under the list%1 are not those of its EOFs").arg(text(list));
    return {};
}

QString Walk::PlotsOnThePanelsAxes() {
    // With no "OK" this step, okAxes_ is empty and the check holds. View.DisplayAxes is 1-based,
    // so axis i of the panel is compared with DisplayAxes[i + 1].
    static const char* names[] = {"X", "Y", "Z"};
    static const char* ways[] = {"across", "up", "deep"};
    QString read, shown;
    bool same = true;
    for (std::size_t i = 0; i < okAxes_.size(); ++i) {
        same = same && View.DisplayAxes[i + 1] == okAxes_[i];
        read += QStringLiteral("%1%2 %3").arg(i ? ", " : "", names[i]).arg(okAxes_[i]);
        shown += QStringLiteral("%1EOF %2 %3").arg(i ? ", " : "").arg(View.DisplayAxes[i + 1]).arg(ways[i]);
    }
    if (same) return {};
    return QStringLiteral("the panel read %1 at \"OK\"; the plots show %2").arg(read, shown);
}

// ---- saved files -------------------------------------------------------------------------------

QString Walk::checkMatrixFile(const QList<QByteArray>& lines, bool morvith) {
    // Coefficients missing from the file stay -1, so they fail the comparison. The grid row is the
    // first with more than three cells and an empty first cell, read without that cell.
    if (!returned_) return QStringLiteral("a matrix file was written with no calibration returned");
    QStringList grid;
    double c1 = -1, c2 = -1;
    for (const QByteArray& l : lines) {
        const QStringList c = Cells(l);
        if (c.value(0).startsWith(QLatin1String("Confidence coefficient1"))) c1 = c.value(1).toDouble();
        if (c.value(0).startsWith(QLatin1String("Confidence coefficient2"))) c2 = c.value(1).toDouble();
        if (grid.isEmpty() && c.size() > 3 && c[0].isEmpty()) grid = c.mid(1);
    }
    const char* what = morvith ? "Morvith" : "Quendrix";
    if (grid.isEmpty()) return QStringLiteral("the %1 file has no grid row").arg(what);
    for (const QByteArray& l : lines) {
        const QStringList c = Cells(l);
        if (c.value(0) == QLatin1String("Parameter") && c.value(1) != ParamName(returned_->param))
            return QStringLiteral("the %1 file is headed \"%2\", the calibration it holds is of %3")
                .arg(what, c.value(1), ParamName(returned_->param));
    }
    // The grid's ends must match the returned bounds within 1e-3, and the two coefficients must
    // match within 1e-6.
    if (std::fabs(grid.front().toDouble() - returned_->lo) > 1e-3 ||
        std::fabs(grid.back().toDouble() - returned_->hi) > 1e-3)
        return QStringLiteral("the %1 file's grid runs %2..%3 over a matrix calibrated on %4..%5")
            .arg(what)
            .arg(grid.front(), grid.back(), Number(returned_->lo), Number(returned_->hi));
    if (std::fabs(c1 - returned_->c1) > 1e-6 || std::fabs(c2 - returned_->c2) > 1e-6)
        return QStringLiteral("the %1 file states coefficients %2 / %3, the calibration used %4 / %5")
            .arg(what)
            .arg(Number(c1), Number(c2), Number(returned_->c1), Number(returned_->c2));
    // A matrix is written only in force: the distance and EOFs the window shows are its search's,
    // and the climate table in use the one its source (the climate file or the last run) gives.
    const frmMAT* mat = IfLoaded<frmMAT>();
    QStringList similarity{QStringLiteral("Taxa-based")};
    if (mat && mat->Option1[1].Value()) {
        similarity = QStringList{QStringLiteral("EOF values"), QStringLiteral("EOF No.:")};
        for (int eof : EOFAxesInUse())
            similarity.push_back(QString::number(eof));
    }
    // A run's file names the station file, then the method, the exponent ("N/A" under minimum
    // distance) and the radius; a file source names only the climate file. For each heading the
    // last matching line counts.
    QStringList climate{source_ == Source::Run ? stationPath_ : climatePath_};
    if (source_ == Source::Run) {
        const bool nearest = runSettings_.Method == InterpolationMethod::MinimumDistance;
        climate << (nearest ? QStringLiteral("Minimum distance") : QStringLiteral("Interpolation"))
                << QStringLiteral("Weighting factor: ")
                << (nearest ? QStringLiteral("N/A") : QString::number(runSettings_.Exponent))
                << QStringLiteral("Radius: ") << Number(runSettings_.Radius);
    }
    const struct {
        const char* caption;
        QStringList expected;
    } heads[] = {{"Similarity index: ", similarity}, {"Climate data file: ", climate}};
    for (const auto& head : heads) {
        QStringList written;
        for (const QByteArray& l : lines) {
            const QStringList c = Cells(l);
            if (c.value(0) == QLatin1String(head.caption)) written = c.mid(1);
        }
        if (written != head.expected)
            return QStringLiteral("the %1 file's line \"%2\" reads \"%3\", its search was on \"%4\"")
                .arg(what, QLatin1String(head.caption), written.join(u','), head.expected.join(u','));
    }
    return {};
}

QString Walk::checkCommonOutput(const QList<QByteArray>& lines) {
    // The file is true only when the calibration window still shows the computed result it was
    // written from.
    frmCalib* calib = IfLoaded<frmCalib>();
    if (!calib || calib->PictDrawn(8) != 1 || !computed_)
        return QStringLiteral(
            "the common output file was written, yet the result it holds was withdrawn by the save");
    // The grid row is the line after the first blank one.
    int blank = -1;
    for (int k = 0; k < int(lines.size()); ++k)
        if (lines[k].trimmed().isEmpty()) {
            blank = k;
            break;
        }
    if (blank < 0 || blank + 1 >= int(lines.size()))
        return QStringLiteral("the common output file has no grid row");
    const QStringList grid = Cells(lines[blank + 1]);
    if (std::fabs(grid.front().toDouble() - computed_->lo) > 1e-3 ||
        std::fabs(grid.back().toDouble() - computed_->hi) > 1e-3)
        return QStringLiteral("the common output file's grid runs %1..%2 over a matrix computed on %3..%4")
            .arg(grid.front(), grid.back(), Number(computed_->lo), Number(computed_->hi));
    // Pair file 1's names as Fig.2 shows them (the invariant on the captions checks those).
    if (calib->Check4->Value() == 0) {
        // Only the second row beginning "X: " is compared, and only while Check4 is unticked.
        int seen = 0;
        for (const QByteArray& l : lines) {
            const QStringList c = Cells(l);
            if (c.value(0) == QLatin1String("X: ") && ++seen == 2 &&
                c.value(1) != calib->Label14[1]->Caption())
                return QStringLiteral("the common output file names pair file 2's X \"%1\", Fig.2 \"%2\"")
                    .arg(c.value(1), calib->Label14[1]->Caption());
        }
    }
    return {};
}

// Only rows with more than two cells whose first cell is a sample's depth are checked. The second
// cell must read "Out" or "In" from the envelope in force, or "?" when none is in force.
QString Walk::checkFossilScores(const QList<QByteArray>& lines) {
    frmMain* main = IfLoaded<frmMain>();
    const bool inForce =
        main && Flags.EnvelopeDone && main->Command11->Caption() == QLatin1String("Reset envelope");
    for (const QByteArray& l : lines) {
        const QStringList c = Cells(l);
        int sample = 0;
        for (int i = 1; i <= Fossil.FossilSampleCount; ++i)
            if (c.size() > 2 && Fossil.FossilDepths[std::size_t(i)] == c[0]) sample = i;
        if (!sample) continue;
        const bool out = sample < int(Envelope.FossilOutsideEnvelope.size()) &&
                         Envelope.FossilOutsideEnvelope[std::size_t(sample)];
        const QString expected = !inForce ? QStringLiteral("?")
                                 : out    ? QStringLiteral("Out")
                                          : QStringLiteral("In");
        if (c[1] != expected)
            return QStringLiteral("depth %1 is marked \"%2\" in the fossil scores, expected \"%3\" (%4)")
                .arg(c[0], c[1], expected,
                     inForce ? QStringLiteral("the envelope in force")
                             : QStringLiteral("no envelope in force"));
    }
    return {};
}

QString Walk::SavedFileTrue() {
    // Holds when nothing was saved this step or the file is absent; otherwise the file is checked
    // by the kind of save.
    if (lastSave_ == SaveKind::None || !QFile::exists(lastSavePath_)) return {};
    const QList<QByteArray> lines = Lines(lastSavePath_);
    switch (lastSave_) {
    case SaveKind::Quendrix:
        return checkMatrixFile(lines, false);
    case SaveKind::Morvith:
        return checkMatrixFile(lines, true);
    case SaveKind::CommonOutput:
        return checkCommonOutput(lines);
    case SaveKind::FossilScores:
        return checkFossilScores(lines);
    default:
        return {};
    }
}

// Holds when nothing was typed this step or the tool is gone.
QString Walk::ExponentAsTyped() {
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!typedExponent_ || !q || q->Combo1->Text() == *typedExponent_) return {};
    return QStringLiteral("the exponent box reads \"%1\" after \"%2\" was typed into it")
        .arg(q->Combo1->Text(), *typedExponent_);
}

// "Return to Strativ" hands over only estimates a run made with the settings the tool shows.
QString Walk::HandOverOfTheSettingsShown() {
    // Holds unless "Return to Strativ" can be used. The interpolation is run again on a copy with
    // the settings shown, and the estimates must equal the tool's exactly.
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!q || !q->Visible() || !q->Command1->isEnabled()) return {};
    if (!numtext::LeadingNumberIfAny(q->Combo1->Text()))
        return QStringLiteral(
                   "\"Return to Strativ\" is usable while the exponent box reads \"%1\", no number")
            .arg(q->Combo1->Text());
    InterpolationTables fresh = Interp;
    InterpolateClimate(fresh, toolSettings());
    if (fresh.TargetEstimates != Interp.TargetEstimates)
        return QStringLiteral(
                   "\"Return to Strativ\" is usable, yet the estimates are not those of a run with "
                   "the settings shown (exponent \"%1\", radius \"%2\")")
            .arg(q->Combo1->Text(), q->Text3->Text());
    return {};
}

// ---- the picture slot of the reconstruction window ----------------------------------------------

namespace {
// The parameter the reconstruction window's list names, as every figure and file is labelled.
int ParamShown(const frmMAT& mat) {
    // Falls back to View.CurrentParam when the box's text names no parameter; if two names match,
    // the later one wins.
    int shown = View.CurrentParam;
    for (int p = 1; p <= Climate.ClimateParamCount; ++p)
        if (ParamName(p) == mat.Combo1->Text()) shown = p;
    return shown;
}
} // namespace

QString Walk::SlotShowsItsCaptionsFigure() {
    frmMAT* mat = IfLoaded<frmMAT>();
    // An error model not in force leaves the slot empty (FiguresInForceOrCleared).
    if (!mat || !Flags.ErrorModelDone || mat->Picture2->isHidden() || mat->Label7->isHidden() ||
        !ErrorModelInForce())
        return {};
    // The calibrated picture needs the returned caption and a usable save or "Morvith 2.5". The
    // scatter needs the caption of its own correlation, or an empty caption when the error model
    // has no pairs for the parameter.
    const QString caption = mat->Label7->Caption();
    const int p = ParamShown(*mat);
    const bool calibrationUsable = mat->mnuSaveQuendrix->Enabled() || mat->Command4->isEnabled();
    if (!mat->Picture4->isHidden()) {
        if (!returned_ || caption != returned_->caption)
            return QStringLiteral(
                       "the calibrated picture is shown under \"%1\"; the calibration returned reads \"%2\"")
                .arg(caption, returned_ ? returned_->caption : QStringLiteral("(none returned)"));
        if (!calibrationUsable)
            return QStringLiteral(
                "the calibrated picture is shown, yet neither its save nor \"Morvith 2.5\" is usable");
        return {};
    }
    if (calibrationUsable || mat->mnuSaveMorvith->Enabled())
        return QStringLiteral(
            "a calibration is in use (its saves or \"Morvith 2.5\"), yet the slot shows the scatter");
    const QString own = ErrorModelPairCount(p) == 0 ? QString() : CorrelationCaption(ScatterCorrelation(p));
    if (caption != own)
        return QStringLiteral("the scatter of %1 is shown under \"%2\"; its own reads \"%3\"")
            .arg(ParamName(p), caption, own);
    return {};
}

QString Walk::ResultsOfTheParameterShown() {
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat) return {};
    const int p = ParamShown(*mat);
    // Any calibrated picture, save, copy or "Morvith 2.5" counts as a calibration in use and must
    // belong to the parameter shown. A histogram also needs the histogram's parameter to match.
    const bool calibration = !mat->Picture4->isHidden() || mat->mnuSaveQuendrix->Enabled() ||
                             mat->mnuSaveQuendrix2->Enabled() || mat->mnuCopy4->Enabled() ||
                             mat->Command4->isEnabled();
    if (calibration && (!returned_ || returned_->param != p))
        return QStringLiteral(
                   "%1 is shown, yet a calibration of %2 is in use (picture, saves or \"Morvith 2.5\")")
            .arg(ParamName(p), returned_ ? ParamName(returned_->param) : QStringLiteral("no parameter"));
    const bool histogram =
        mat->mnuSaveMorvith->Enabled() || mat->mnuSaveMorvith2->Enabled() || mat->mnuCopy3->Enabled();
    if (histogram && (histogramParam_ != p || !returned_ || returned_->param != p))
        return QStringLiteral("%1 is shown, yet a histogram of %2 can be saved or copied")
            .arg(ParamName(p), ParamName(histogramParam_));
    return {};
}

// Compares records only (ReconstructionIsFresh searches again): whatever the window shows of the
// search and the error model, and offers to save, was computed from the settings, EOFs and climate
// table it shows.
QString Walk::ReconstructionAndErrorModelInForce() {
    const frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat) return {};
    // An axis choice takes effect at once; whether results on the former EOFs stay is decided
    // when the axis panel closes.
    const std::vector<int> axes = EOFAxesInUse();
    // While the axis panel is open, results on former EOFs are not judged yet.
    if (IsLoaded<frmControl>() && ((Recon.SearchAxes && *Recon.SearchAxes != axes) ||
                                   (Recon.ErrorModelAxes && *Recon.ErrorModelAxes != axes)))
        return {};
    const bool search = ReconstructionInForce(), errorModel = ErrorModelInForce();
    if (Flags.ReconstructionDone && !search)
        return QStringLiteral(
            "the reconstruction shown was computed from other settings, EOFs or climate table");
    if (Flags.ErrorModelDone && !errorModel)
        return QStringLiteral(
            "the error model shown was computed from other settings, EOFs or climate table");
    if ((mat->mnuSaveCurve->Enabled() || mat->mnuSaveDistAna2->Enabled()) && !search)
        return QStringLiteral("the curve files are offered without a reconstruction in force");
    if (mat->mnuSaveScatter->Enabled() && !errorModel)
        return QStringLiteral("the scatter file is offered without an error model in force");
    return {};
}

// ---- the interpolation map's marks ---------------------------------------------------------------

// The load of the tool on show, noted when it is first seen: its Form_Load restores the hand-over's
// map when the table in use was handed back from a run and a reconstruction is shown on it.
void Walk::noteToolLoad() {
    // The restored-map mark is fixed when a new tool object is first seen, so flags that change
    // later during the same load leave it as it was.
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (q == mapLoad_) return;
    mapLoad_ = q;
    mapLoadRestored_ = q && Flags.ClimateInterpolated && Flags.ReconstructionDone;
}

void Walk::ToolLoadedAfresh() {
    // Closes the tool, relaunches it through Command8, then imports stations and, half the time,
    // targets, so the map check sees a load with and without targets.
    CloseToolByItsBox();
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat || !mat->Visible() || !mat->Command8->isVisible() || !mat->Command8->isEnabled()) return;
    mat->Command8->click();
    noteToolLoad();
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!q || !q->Command0->isVisible() || !q->Command0->isEnabled()) return;
    ImportStations();
    const bool targets = Pick(2) == 0;
    Note(targets ? QStringLiteral("and targets") : QStringLiteral("stations only"));
    if (targets && q->Command2->isVisible() && q->Command2->isEnabled()) ImportTargets();
}

// Every station or target mark on the map (green; yellow with its orange border; grey with its olive
// border where climate is missing) stands on a site of the present load, and every site of it is
// marked. The marks are found in the map's pixels, each site's by the disc around its position.
QString Walk::MapMarksAreTheSitesLoaded() {
    noteToolLoad();
    frmQuilmera* q = mapLoad_.data();
    if (!q) return {};
    const bool stations = Interp.StationsLoaded || mapLoadRestored_;
    const bool targets = Interp.TargetsLoaded || mapLoadRestored_;
    PictureBox& map = *q->Picture1;
    // The map is converted to 32-bit RGB, and colours are compared without alpha.
    const QImage image = map.Image().convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    if (w == 0 || h == 0) return {};
    // Where the marks of the loaded sites may reach: their discs (0.25 degrees, 0.3 for the red and
    // blue ones drawn over them) and two pixels around.
    std::vector<unsigned char> nearStation(std::size_t(w) * std::size_t(h), 0), nearTarget = nearStation;
    // A disc's radius is the pixel width of 0.3 degrees of longitude plus 2: if 0.3 degrees spans
    // 6 pixels, the disc reaches 8. The zone is stored row by row, pixel (x, y) at y * w + x.
    const auto stamp = [&](std::vector<unsigned char>& zone, double lon, double lat) {
        const QPointF c = map.toPixel(lon, lat);
        const double r = std::fabs(map.toPixel(lon + 0.3, lat).x() - c.x()) + 2;
        for (int y = std::max(0, int(std::floor(c.y() - r))); y <= std::min(h - 1, int(std::ceil(c.y() + r)));
             ++y)
            for (int x = std::max(0, int(std::floor(c.x() - r)));
                 x <= std::min(w - 1, int(std::ceil(c.x() + r))); ++x)
                if (std::hypot(x - c.x(), y - c.y()) <= r)
                    zone[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
    };
    // Counts are capped by the coordinate arrays, which are 1-based and so one longer than their
    // sites.
    const int stationCount = std::min<int>(
        Interp.StationCount, int(std::min(Interp.StationLon.size(), Interp.StationLat.size())) - 1);
    const int targetCount = std::min<int>(
        Interp.TargetCount, int(std::min(Interp.TargetLon.size(), Interp.TargetLat.size())) - 1);
    if (stations)
        for (int s = 1; s <= stationCount; ++s)
            stamp(nearStation, Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)]);
    if (targets)
        for (int t = 1; t <= targetCount; ++t)
            stamp(nearTarget, Interp.TargetLon[std::size_t(t)], Interp.TargetLat[std::size_t(t)]);
    const auto rgb = [](const QColor& c) { return c.rgb() & 0xFFFFFFu; };
    const QRgb station = rgb(map_colours::Station);
    const std::array<QRgb, 4> targetColours{rgb(map_colours::TargetFill), rgb(map_colours::TargetBorder),
                                            rgb(map_colours::MissingFill), rgb(map_colours::MissingBorder)};
    const auto where = [&map](int x, int y) {
        const QPointF u = map.toUser(x, y);
        return QStringLiteral("%1 / %2").arg(Number(std::round(u.x() * 100) / 100),
                                             Number(std::round(u.y() * 100) / 100));
    };
    const auto load = [&] {
        return QStringLiteral("(this load of the tool: stations %1, targets %2)")
            .arg(stations ? QStringLiteral("loaded") : QStringLiteral("not loaded"),
                 targets ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
    };
    // First, no pixel of a station or target colour may lie outside every disc of its kind.
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x] & 0xFFFFFFu;
            const std::size_t k = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (p == station && !nearStation[k])
                return QStringLiteral("a station mark at %1, where no station of this load stands %2")
                    .arg(where(x, y), load());
            if (std::find(targetColours.begin(), targetColours.end(), p) != targetColours.end() &&
                !nearTarget[k])
                return QStringLiteral("a target mark at %1, where no target of this load stands %2")
                    .arg(where(x, y), load());
        }
    }
    // The centre of each loaded site's disc shows a mark (its own, or one drawn over it).
    const std::array<QRgb, 8> marks{
        station,          targetColours[0],      targetColours[1],       targetColours[2],
        targetColours[3], rgb(map_colours::Red), rgb(map_colours::Blue), rgb(map_colours::Outline)};
    // Then each loaded site's centre pixel must show one of the mark colours. Centres that fall
    // off the map are not checked.
    const auto unmarked = [&](double lon, double lat) {
        const QPointF c = map.toPixel(lon, lat);
        const int x = int(std::lround(c.x())), y = int(std::lround(c.y()));
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const QRgb p = image.pixel(x, y) & 0xFFFFFFu;
        return std::find(marks.begin(), marks.end(), p) == marks.end();
    };
    if (stations)
        for (int s = 1; s <= stationCount; ++s)
            if (unmarked(Interp.StationLon[std::size_t(s)], Interp.StationLat[std::size_t(s)]))
                return QStringLiteral("station %1 of this load is not on the map")
                    .arg(s < int(Interp.StationNames.size()) ? Interp.StationNames[std::size_t(s)]
                                                             : QString());
    if (targets)
        for (int t = 1; t <= targetCount; ++t)
            if (unmarked(Interp.TargetLon[std::size_t(t)], Interp.TargetLat[std::size_t(t)]))
                return QStringLiteral("target %1 of this load is not on the map")
                    .arg(t < int(Interp.TargetNames.size()) ? Interp.TargetNames[std::size_t(t)] : QString());
    return {};
}

// ---- the axis panel's session ------------------------------------------------------------------

namespace {
// A picture with nothing drawn on it: every pixel the colour of the first.
bool Empty(const QImage& image) {
    // A null picture counts as empty; otherwise every pixel must equal the top-left one.
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}
} // namespace

// Each figure of the reconstruction window shows its result while that is in force, else nothing:
// the curve and the analogue count the search, the slot (scatter or calibrated picture) and its
// caption the error model and the calibration, the histogram panel the histogram.
QString Walk::FiguresInForceOrCleared() {
    // Each figure is checked only when its result is not in force, and then it must be blank or
    // its caption empty.
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat) return {};
    const bool search = ReconstructionInForce(), errorModel = ErrorModelInForce();
    if (Flags.ReconstructionDone && !search && !Empty(mat->Picture1->Image()))
        return QStringLiteral("a curve is drawn, yet the search is not in force");
    if (!search && !mat->Label4->Caption().isEmpty())
        return QStringLiteral("\"%1\" is shown, yet the search is not in force").arg(mat->Label4->Caption());
    if (Flags.ErrorModelDone && !errorModel && !mat->Picture2->isHidden()) {
        if (!Empty(mat->Picture2->Image()))
            return QStringLiteral("the scatter is drawn, yet the error model is not in force");
        if (!mat->Label7->Caption().isEmpty())
            return QStringLiteral("the slot's caption reads \"%1\", yet the error model is not in force")
                .arg(mat->Label7->Caption());
    }
    if (!mat->Picture4->isHidden() && !CalibrationInForce())
        return QStringLiteral("the calibrated picture is shown, yet the calibration is not in force");
    if (Flags.HistDone && !HistogramInForce() && !Empty(mat->Picture3->Background()))
        return QStringLiteral("a histogram is drawn, yet it is not in force");
    return {};
}

QString Walk::CalibrationWindowsOnResultsInForce() {
    // The chart counts only alongside the calibration window on an error model in force.
    const bool errorModel = ErrorModelInForce();
    if (IsLoaded<frmCalib>() && !errorModel)
        return QStringLiteral("the calibration window is open on an error model not in force");
    if (IsLoaded<frmOutPut2>() && (!IsLoaded<frmCalib>() || !errorModel))
        return QStringLiteral("the chart is open on a calibration not in force");
    return {};
}

QString Walk::CalibrationButtonsOnResultsInForce() {
    // Each button may be usable only while the result it works on is in force.
    frmMAT* mat = IfLoaded<frmMAT>();
    if (!mat) return {};
    if (mat->Command6->isEnabled() && !ErrorModelInForce())
        return QStringLiteral("\"Quendrix 3.0\" is usable, yet the error model is not in force");
    if (mat->Command4->isEnabled() && !CalibrationInForce())
        return QStringLiteral("\"Morvith 2.5\" is usable, yet the calibration is not in force");
    return {};
}

// ---- parameter boxes and "Return" after a typed range ------------------------------------------

void Walk::TypeIntoParameterBox(ComboBox* box) {
    // The texts include an empty one, a random parameter name and that name without its last
    // letter; with an empty list only the three fixed texts remain. Keys take the upper-case code,
    // as Qt's letter keys do, while the text keeps its case.
    QStringList texts{QStringLiteral("Tju"), QString(), QStringLiteral("x")};
    if (box->ListCount() > 0) {
        const QString name = box->List(int(Pick(std::size_t(box->ListCount()))));
        texts << name << name.left(name.size() - 1);
    }
    const QString typed = texts[qsizetype(Pick(std::size_t(texts.size())))];
    Note(QStringLiteral("\"%1\", Tab").arg(typed));
    const auto press = [box](Qt::Key k, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(box->lineEdit(), &e);
    };
    box->lineEdit()->selectAll();
    press(Qt::Key_Backspace, QString());
    for (QChar ch : typed)
        press(Qt::Key(ch.toUpper().unicode()), QString(ch));
    // The Tab focus-out is what commits the typed text to the box.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void Walk::TypedRangeThenReturn() {
    TypeRange(false);
    frmCalib& calib = *IfLoaded<frmCalib>();
    // Returned.Stamp changes with each return, so a changed stamp shows that this press returned.
    const std::uint64_t before = Returned.Stamp;
    // Only a button on offer is expected to answer: one disabled before the press says nothing.
    const bool offered = calib.Command10->isEnabled();
    // The typed range is committed before the press. The press and release go straight to the
    // button, so a button the commit disabled takes no click, as with a real mouse.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(typedBox_, &out);
    typedBox_ = nullptr;
    if (IsLoaded<frmCalib>()) {
        const QPointF at(5, 5);
        const QPointF global = calib.Command10->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(calib.Command10, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(calib.Command10, &release);
    }
    const bool returned = Returned.Stamp != before;
    if (returned) returned_ = computed_;
    // A press on a button that was on offer, with no return and no message, is noted for
    // ReturnReturnsOrSaysWhy.
    silentReturn_ = offered && !returned && walkDialogs.Shown.isEmpty();
}

// The box shows the parameter in use, once the typing in it has ended: in the reconstruction
// window the parameter the curve is of (or, before a search, the one a search would take), in the
// accuracy window the column drawn.
QString Walk::ParameterBoxesShowTheParameterInUse() {
    if (frmMAT* mat = IfLoaded<frmMAT>(); mat && mat->Combo1->ListCount() > 0) {
        // ParameterShown is 1-based over the list entries. Before a search, the box must still
        // name a parameter the list holds.
        const int shown = mat->ParameterShown();
        const QString name =
            shown >= 1 && shown <= mat->Combo1->ListCount() ? mat->Combo1->List(shown - 1) : QString();
        if (mat->Combo1->Text() != name)
            return QStringLiteral("the reconstruction window's parameter box reads \"%1\", the parameter "
                                  "in use is %2")
                .arg(mat->Combo1->Text(), name.isEmpty() ? QStringLiteral("none") : name);
        if (Flags.ReconstructionDone && shown != View.CurrentParam)
            return QStringLiteral("the reconstruction window's parameter box reads \"%1\" over the curve "
                                  "of %2")
                .arg(mat->Combo1->Text(), ParamName(View.CurrentParam));
    }
    if (frmQuilmeraCorrel* correl = IfLoaded<frmQuilmeraCorrel>();
        correl && correl->Combo1->ListCount() > 0) {
        // The accuracy window's box must name the interpolation column that is drawn, the one
        // Accuracy.ScatterColumn holds.
        const int c = Accuracy.ScatterColumn;
        const QString drawn =
            c >= 0 && c < int(Interp.ColumnNames.size()) ? Interp.ColumnNames[std::size_t(c)] : QString();
        if (correl->Combo1->Text() != drawn)
            return QStringLiteral("the accuracy window's parameter box reads \"%1\", the column drawn is "
                                  "\"%2\"")
                .arg(correl->Combo1->Text(), drawn);
    }
    return {};
}

QString Walk::ReturnReturnsOrSaysWhy() {
    // The mark is cleared once it has been read, so a silent return is reported at the end of its
    // own step and only once.
    if (!silentReturn_) return {};
    silentReturn_ = false;
    return QStringLiteral("a press on \"Return\" after a typed range neither returned the calibration nor "
                          "said why");
}

} // namespace walk
