#pragma once
// The interpolation tool's main window: the settings of the interpolation, the map with its
// extent boxes, the workflow buttons from the station import to the hand-over of the
// interpolated climate, and the progress bar of a run.

#include "interpolation/core/interpolation.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>
#include <optional>

class frmQuilmera : public Form {
  public:
    frmQuilmera();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    // Public operations.
    void ImportData(int index); // 0 the station file, 2 the target file
    void UnloadAll();           // the magnifier, accuracy and help windows, when loaded
    void DoInterpolation();
    // The settings the boxes show, as a run reads them; none while the exponent box holds no
    // number a run can take.
    std::optional<InterpolationSettings> ShownSettings() const;
    // Whether the last run's estimates were computed from the settings shown (and the stations
    // and targets imported since): only then may they be handed over, shown or saved.
    bool RunInForce() const;
    // A change of the tool's settings is withdrawing the last run: the windows that close with
    // it leave the focus where the user types or chooses.
    bool WithdrawingResults() const { return withdrawing_; }
    // Whether the map marks the stations, and the targets, of the tables: only those of this load
    // of the window, imported since it loaded or, at a load that restores the hand-over, that
    // run's. The tables outlive the window, and sites of an earlier load are not on the map.
    bool MapShowsStations() const;
    bool MapShowsTargets() const;

    // Handlers.
    void Command0_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Combo1_Click();
    void Combo1_Change(); // the exponent typed
    void Option1_Click(int index);
    void Text3_Change();
    void mnuHelp_Click();
    void mnuCopyMap_Click();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);

    Frame* Frame1;
    OptionArray Option1; // 0 "Minimum distance", 1 "Interpolation"
    Label *Label1, *Label2, *Label3;
    ComboBox* Combo1; // weighting exponent
    TextBox* Text3;   // search radius in degrees
    ComboBox* Combo2; // distance unit, never enabled
    CommandButton *Command0, *Command2, *Command3, *Command1, *Command4;
    PictureBox* Picture1;            // the map
    std::array<TextBox*, 2> Text1{}; // 0 south, 1 north bound of the map
    std::array<TextBox*, 2> Text2{}; // 0 west, 1 east bound of the map
    ProgressBar* ProgressBar1;
    MenuItem *mnuHelpTag, *mnuHelp, *mnuRBTag, *mnuCopyMap;

    // The extent of the last station import; it outlives the window so that a later load can
    // restore the map as it was at the hand-over.
    static inline float StationExtentWest = 0, StationExtentEast = 0, StationExtentSouth = 0,
                        StationExtentNorth = 0;
    // The settings of the last run that handed a table back, as the boxes showed them: a later
    // load that restores the hand-over shows the settings the table in use was made with.
    static inline QString RunExponentText = QStringLiteral("-2"), RunRadiusText = QStringLiteral("3");
    static inline bool RunNearestStation = false;

    // The window's left edge and width in twips, and the screen's width.
    double WindowLeftTwips() const;
    double WindowWidthTwips() const;
    void SetWindowLeftTwips(double left);
    void SetWindowWidthTwips(double width);
    static double ScreenWidthTwips();

  private:
    void invalidateResults(); // what a change of method, exponent or radius makes stale
    void withdrawResults();   // the last run's results no longer match the settings shown
    void toolClosed();        // hidden or unloaded: launchable again
    void toolUnloaded();      // and, unloaded, its run's table counts as handed over
    void fitMapToExtent();    // equal degree lengths, right edge kept
    // The window's left edge and width as last set, in twips (the screen holds whole pixels).
    double leftTwips_ = 0, widthTwips_ = 13590;
    bool withdrawing_ = false;
    bool restoredSites_ = false; // this load restored the stations and targets of the hand-over
    void importStations(const QString& path);
    void importTargets(const QString& path);
};

// The last run's estimates are in force: computed from the settings the tool shows, or, with the
// tool unloaded (its run then counts as handed over), from the settings it was run with.
bool InterpolationRunInForce();
