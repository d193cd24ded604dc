#pragma once
// The machinery of the walk through the joins (walk_test.cpp): the fixture with the example data
// written to the test's folder, the few facts of the user's inputs the walk keeps (which climate
// source is in use, the settings of the last interpolation run, the calibration range a result
// was computed on), the user's compound operations, and the invariants' checks. Each check gives
// an empty text when it holds, else what is wrong.
#include "calibration/calib_fixture.h"
#include "display/frmControl.h"
#include "interpolation/core/interpolation.h"
#include "interpolation/interpolation_windows.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace walk {

constexpr int WalkStepsDefault = 150;

class Walk;

struct Operation {
    const char* name;
    int weight;
    std::function<bool(Walk&)> possible;
    std::function<void(Walk&)> act;
    // Done at the keyboard: the focus stays in the box being typed into. Any other step clicks
    // somewhere, and the focus leaves that box first.
    bool keyboard = false;
};

struct Invariant {
    const char* name;
    std::function<QString(Walk&)> check;
};

enum class SaveKind { None, FossilScores, Details, Quendrix, Morvith, CommonOutput, AccuracyMatrix };

// A window activated as a click on it would: the activation handler runs if the window is on show.
void Activate(Form& form);

// The scripted dialog double of the walk: the walk cannot know beforehand which message a random
// step raises, so every message is answered with OK (Yes to a question) and kept for the log; the
// file dialogs answer from the queue, and while one is open the window below loses the focus.
class WalkDialogs : public ScriptedDialogs {
  public:
    MsgResult MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    void Answer(const QString& file) { answers_.push_back(file); }
    // The answers not asked for, dropped: the step's handler did not open a dialog.
    int Unasked() {
        const int n = int(answers_.size());
        answers_.clear();
        return n;
    }
    QStringList Shown;                     // messages of the current step
    std::function<void()> WhileFileDialog; // the focus leaving the window below

  private:
    std::deque<QString> answers_;
};

// A pair file the walk wrote, as a calibration import would read it.
struct PairSet {
    QString path, xName, yName;
    std::vector<std::pair<float, float>> pairs;
};

class Walk : public CalibWindowTest {
  public:
    void SetUp() override;
    void Run(unsigned seed, int steps, const std::vector<Operation>& operations,
             const std::vector<Invariant>& invariants);
    std::size_t Pick(std::size_t n) { return n ? std::size_t(rng_() % n) : 0; }
    // What a step chose at random, for the log.
    void Note(const QString& text) { note_ = text; }

    // ---- compound operations ----
    void ImportReference(int matrix); // 0 correlation, 1 variance / covariance
    void ImportFossil();
    void ImportClimate();
    void ImportStations();
    void ImportTargets();
    void CheckAccuracy();
    void ToolSetting(const std::function<void()>& change);
    void ReturnToStrativ();
    void CloseToolByItsBox();
    void SaveAccuracyMatrix();
    void ChooseAxis(int box);
    void AddAxis();
    void PanelOK();
    void TypeRange(bool taken);
    void ImportPairs();
    void Start();
    void Coefficient(const QString& percent); // the first coefficient, as its dialog sets it
    void CalibReturn();
    void Save(SaveKind kind, const std::function<void()>& trigger);
    void TypeExponent(); // into the tool's exponent box, key by key, after a click into it
    // "Morvith 2.5": the button disables itself, and the focus passes on to the next control, the
    // reconstruction window's lower range box, which a later click or menu leaves (LeaveRangeBox).
    void Morvith();
    void LeaveRangeBox(Qt::FocusReason reason);
    // The first parameter's list entry and the last one (the walk's climate file ends with a
    // column on the first one's range boxes): whichever is not shown.
    void ChooseSameRangeParameter();
    // A user comparing parameters: "Quendrix 3.0", "Generate model", "Start", "Return", then the
    // parameter on the same range boxes, as far as the windows let each step go.
    void CalibrateThenCompare();
    // The axis panel opened (unless open), its boxes set, and closed by its close box: another
    // X-axis, or back to the EOFs the last envelope was computed on.
    void AnotherXAxisThenCloseBox();
    void EnvelopeAxesBackThenCloseBox();

    // ---- invariants ----
    QString ClimateIsItsSource();
    QString ReconstructionIsFresh();
    QString DetailsNameTheSites();
    QString NothingOfAStaleRun();
    QString WayToAReconstruction();
    QString ToolReachable();
    QString PairCaptions();
    QString EnvelopeOnTheAxesShown();
    QString PlotsOnThePanelsAxes();
    QString SavedFileTrue();
    QString ExponentAsTyped();
    QString HandOverOfTheSettingsShown();
    QString SlotShowsItsCaptionsFigure();
    QString ResultsOfTheParameterShown();
    QString SampleBoxesShowTheEnvelopeInForce();
    QString PanelListIsWhatOKApplies();
    QString ReconstructionAndErrorModelInForce();
    // A fresh load of the interpolation tool: closed by its close box, launched again, the station
    // file imported and, at random, the target file, as far as the windows let each step go.
    void ToolLoadedAfresh();
    // The map draws the stations and targets of the tool's present load and no others.
    QString MapMarksAreTheSitesLoaded();
    // The axis panel's session: "Reflect" applies as "OK" does, and keeps the panel open; every
    // figure, window and button of the reconstruction follows the in-force tests meanwhile.
    void PanelReflect();
    QString FiguresInForceOrCleared();
    QString CalibrationWindowsOnResultsInForce();
    QString CalibrationButtonsOnResultsInForce();

    // ---- parameter boxes and "Return" after a typed range ----
    // Text typed into an editable parameter box key by key (a name, part of one, a misspelling or
    // nothing), and then the focus leaves it (Tab).
    void TypeIntoParameterBox(ComboBox* box);
    // A range typed into a calibration range box and not taken, then a mouse press on "Return":
    // the focus leaves the box for the button first, and then the press and release reach it.
    void TypedRangeThenReturn();
    QString ParameterBoxesShowTheParameterInUse();
    QString ReturnReturnsOrSaysWhy();

  private:
    enum class Source { None, File, Run };
    // The calibration range and coefficients a calibration result was computed with, the
    // parameter whose pairs it calibrated, and its correlations as the calibration window read them.
    struct CalibResult {
        double lo = 0, hi = 0, c1 = 0, c2 = 0;
        int param = 0;
        QString caption;
    };
    struct Site {
        QString name;
        double lon = 0, lat = 0, alt = 0;
    };
    InterpolationSettings toolSettings() const;
    void leaveTypedBox(Qt::FocusReason reason);
    bool runTableInUse() const;
    Table freshRunTable() const;
    QString checkMatrixFile(const QList<QByteArray>& lines, bool morvith);
    QString checkCommonOutput(const QList<QByteArray>& lines);
    QString checkFossilScores(const QList<QByteArray>& lines);

    WalkDialogs walkDialogs;
    std::mt19937 rng_;
    QString refPath_, fossilPath_, climatePath_, stationPath_, targetPath_;
    Table fileClimate_;       // the climate file's values, (site, parameter)
    std::vector<Site> sites_; // the target file, 1..n
    std::vector<PairSet> pairSets_;
    int saves_ = 0;

    // What the user gave, as the walk keeps it.
    Source source_ = Source::None;
    Table runTable_;
    InterpolationSettings runSettings_;
    bool runStale_ = false, handedBack_ = false;
    std::optional<CalibResult> computed_, returned_;
    std::vector<int> okAxes_; // X, Y (and Z in 3-D) as the panel read them at "OK"
    std::vector<int> okList_; // the panel's envelope list as it read at "OK"
    TextBox* typedBox_ = nullptr;
    SaveKind lastSave_ = SaveKind::None;
    QString note_;
    QString lastSavePath_;
    // The text the last step typed into the exponent box, key by key; none after any other step.
    std::optional<QString> typedExponent_;
    bool rangeBoxFocused_ = false; // the reconstruction window's lower range box has the focus
    int histogramParam_ = 0;       // the parameter the last histogram was built for
    // One of the operations possible now, at random by weight; none when none is.
    const Operation* pick(const std::vector<Operation>& operations);
    // The load of the interpolation tool the map's marks belong to, and whether that load restored
    // the stations and targets of a run handed over (the tool was launched on a reconstruction of
    // its table): those are its sites then, besides any it imports.
    QPointer<frmQuilmera> mapLoad_;
    bool mapLoadRestored_ = false;
    void noteToolLoad();
    // The last press on "Return" neither returned the calibration nor said why.
    bool silentReturn_ = false;

  public:
    // Edit > Colour Settings > Grey or Colour (either, ticked or not) in the main window's menu.
    void SwitchScheme();
    QString LevelListsInTheSchemesColour();
};

} // namespace walk
