/*
 * Tests of the main window's start-up state and of its joins to the other windows. Each test
 * starts from a fresh WindowTest fixture with the main window loaded, then acts as a user would: a
 * click, a menu choice, a slider move or a mouse press. It checks both the widgets and the global
 * records (View, Envelope, Colours, Flags and others) that the handlers update. The fixture can
 * install an unload observer on the form registry so that a test can compare the order in which
 * windows unload. Quit tests then check that only the main window stays registered and that an end
 * of the program was requested.
 */
#include "analogue/frmMAT.h"
#include "app/about_window.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "diagram/frmDiagram.h"
#include "display/frmColor.h"
#include "display/frmControl.h"
#include "interpolation/interpolation_windows.h"
#include "support/window_test.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <cmath>
#include <typeinfo>

namespace {

class MainWindow : public WindowTest {
  protected:
    // The base SetUp runs first so the registry and the start-up windows exist before the main
    // window is fetched. A test that destroys all forms fetches the window again through FormOf
    // rather than using main.
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
    }
    // Class names of the windows in the order they are unloaded.
    void recordUnloads() {
        // The list is shared with the observer's lambda, so it outlives this call and the test can
        // read it after the unloads. The observer records each window's title, so the expected
        // lists in the tests are captions.
        auto order = std::make_shared<std::vector<std::string>>();
        FormRegistry::Instance().SetUnloadObserver(
            [order](Form* f) { order->push_back(f->windowTitle().toStdString()); });
        unloadOrder = order;
    }
    frmMain* main = nullptr;
    // Null until recordUnloads runs; a test must call recordUnloads before it dereferences this.
    std::shared_ptr<std::vector<std::string>> unloadOrder;
};

// Every value is read before any user action, so each check pins a default that later handlers
// derive from.
TEST_F(MainWindow, StartsWithTheDocumentedState) {
    EXPECT_EQ(main->Caption(), "Strativ 2.3.3");
    EXPECT_EQ(main->Label4->Caption(), "0.1");
    EXPECT_EQ(main->Check4->Value(), 1);
    EXPECT_TRUE(main->Option4[0].Value());
    EXPECT_FALSE(main->Option4[1].Value());
    EXPECT_FALSE(main->Command6->isEnabled());
    EXPECT_TRUE(main->Command5->isEnabled());
    EXPECT_TRUE(main->Command7->isEnabled());
    EXPECT_FALSE(main->Command8->isEnabled());
    EXPECT_FALSE(main->Combo1->isEnabled());
    EXPECT_EQ(main->Slider1->Value(), 1);
    EXPECT_EQ(main->Slider4->Value(), 2);
    EXPECT_EQ(main->Slider5->Value(), 5);
    EXPECT_EQ(main->Slider3->Value(), 40);
    EXPECT_EQ(main->Timer1->Interval(), 10);
    EXPECT_EQ(main->Timer2->Interval(), 5000);
    EXPECT_FALSE(main->Timer1->Enabled());
    EXPECT_FALSE(main->Timer2->Enabled());
    EXPECT_FALSE(main->ProgressBar1->isVisibleTo(main));
    EXPECT_TRUE(main->mnuColor->Checked());
    EXPECT_FALSE(main->mnuGrey->Checked());
    EXPECT_FALSE(main->mnuControl->Enabled());
    EXPECT_TRUE(main->mnuQuit->Enabled());
    EXPECT_FALSE(main->mnuRB->Visible());

    EXPECT_EQ(View.ScoreRange, 4.0);
    EXPECT_FLOAT_EQ(Envelope.EnvelopeTolerance, 0.1f);
    // The third view angle is kept in radians: 15 degrees times pi over 180, about 0.2618.
    EXPECT_DOUBLE_EQ(View.ViewAngles[2], 15 * 3.1415926535898 / 180);
    EXPECT_FLOAT_EQ(View.RotationStep, 0.01f);
    EXPECT_EQ(View.LabelFontSize, 7);
    EXPECT_EQ(View.AxisCount, 2);
    EXPECT_EQ(View.DisplayAxes, (std::vector<i16>{0, 1, 2, 3}));
    EXPECT_EQ(View.SelectedAxes, (std::vector<i16>{0, 1, 2, 3}));
    EXPECT_EQ(Grid.HorizSteps, 200);
    EXPECT_FLOAT_EQ(Colours.ColourThreshold, 0.1f);
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[0][3], 0.95f);
    EXPECT_FALSE(Colours.GreyMode);
}

TEST_F(MainWindow, RecordsBeforeAnyImportAreEmptyExceptTheirDefaults) {
    EXPECT_EQ(Ref.RefSiteCount, 0);
    EXPECT_EQ(Ref.RefTaxonCount, 0);
    EXPECT_EQ(Fossil.FossilSampleCount, 0);
    EXPECT_EQ(Fossil.FossilTaxonCount, 0);
    EXPECT_TRUE(Pca.UseCorrelation);
    EXPECT_EQ(Pca.EigenOrder, 1000);
    EXPECT_FALSE(Pca.EOFOnReference || Pca.EOFOnFossil || Pca.MinorTaxaEnhanced);
    const WindowFlags cleared{};
    // The whole record is compared byte for byte with a value-initialised WindowFlags, so a flag
    // set anywhere during start-up fails this, including a flag this test does not name.
    EXPECT_EQ(std::memcmp(&Flags, &cleared, sizeof Flags), 0);
}

TEST_F(MainWindow, LoadsOnlyTheColourWindowHiddenAtStartUp) {
    EXPECT_TRUE(IsLoaded<frmColor>());
    EXPECT_FALSE(FormOf<frmColor>().Visible());
    EXPECT_EQ(FormOf<frmColor>().Slider1->Value(), 10);
    // Two forms: the main window and the hidden colour window. Any other window loaded at start-up
    // raises this count.
    EXPECT_EQ(FormRegistry::Instance().Loaded().size(), 2u);
}

TEST_F(MainWindow, TightnessLabelFollowsTheSliderThumb) {
    // Enabled by hand so the thumb can be moved as a user would before any import.
    main->Slider1->setEnabled(true);
    struct Case {
        int value;
        const char* caption;
    };
    // Each case sets the thumb and checks three results: the caption as value/10 with no trailing
    // zeros (5 gives 0.5, 10 gives 1), the tolerance as the same tenth, and the label's left edge
    // moving with the thumb.
    for (Case c : {Case{0, "0"}, Case{5, "0.5"}, Case{10, "1"}, Case{3, "0.3"}}) {
        main->Slider1->setValue(c.value);
        EXPECT_EQ(main->Label4->Caption(), c.caption);
        EXPECT_FLOAT_EQ(Envelope.EnvelopeTolerance, float(c.value / 10.0));
        // 240 + (1935 - 240) x value / 10 twips, within a pixel
        EXPECT_NEAR(LeftTwips(main->Label4), 240 + 169.5 * c.value, 15.0) << c.value;
    }
}

TEST_F(MainWindow, QuitUnloadsTheLoadedWindowsInTheFixedOrder) {
    // Loaded in another order than the one they must be unloaded in. The reconstruction window
    // comes first: its load closes a calibration window, its unload closes the calibration
    // window with its dependents (and it loads the pre-treatment dialog hidden).
    FormOf<frmMAT>().Show();
    // Loaded without Show: the quit must unload hidden windows as well as shown ones.
    FormOf<frmCalib>();
    FormOf<frmDiagram>().Show();
    FormOf<frmAbout2>();
    FormOf<frmQuilmeraCorrel>();
    FormOf<frmAbout1>().Show();
    // Set after the loads and before the observer, so only handlers run during the quit can clear
    // them.
    Flags.PollenDiagramShown = Flags.ReconstructionDone = Flags.CalibDone = true;
    recordUnloads();

    // The Quit button is the path tested here; EveryQuitPathEndsTheProgram covers the menu and the
    // close box.
    main->Command7->click();

    // The calibration window closes its About window before the colour window.
    const std::vector<std::string> expected = {"About Strativ 2.3",  "Reconstruction",
                                               "Quendrix 3.0",       "About Quendrix 3.0",
                                               "Colour settings",    "Data pre-treatment for PCA",
                                               "Accuracy (Est-Obs)", "Diagram"};
    // Eight titles, although the test asked for six windows. The colour window loaded at start-up
    // and the pre-treatment dialog loaded by the reconstruction window are the other two, so the
    // quit also unloads windows the test never touched.
    EXPECT_EQ(*unloadOrder, expected);
    EXPECT_TRUE(EndRequested());
    // The main window stays registered; the end of the program shows only as the request
    // EndRequested reports.
    EXPECT_EQ(FormRegistry::Instance().Loaded(), std::vector<Form*>{main});
    // Each window ran its own unload handler.
    EXPECT_FALSE(Flags.PollenDiagramShown || Flags.ReconstructionDone || Flags.CalibDone);
    EXPECT_FALSE(Flags.AccuracyWindowActive || Flags.CalibWindowOpen);
}

TEST_F(MainWindow, EveryQuitPathEndsTheProgram) {
    const std::vector<std::pair<const char*, std::function<void(frmMain&)>>> paths = {
        {"Quit button", [](frmMain& m) { m.Command7->click(); }},
        {"Quit menu", [](frmMain& m) { m.mnuQuit->Trigger(); }},
        {"close box", [](frmMain& m) { m.close(); }},
    };
    // The forms are destroyed and the end request cleared at the end of each round, so every path
    // starts from the same fresh state.
    for (const auto& [name, quit] : paths) {
        // Fetched again each round because DestroyAll, in the round before, removed the form the
        // fixture's pointer refers to.
        frmMain& m = FormOf<frmMain>();
        m.Show();
        // Loaded but not shown, so every path must unload a hidden window as well as the start-up
        // colour window.
        FormOf<frmMAT>();
        quit(m);
        EXPECT_TRUE(EndRequested()) << name;
        EXPECT_FALSE(IsLoaded<frmMAT>()) << name;
        EXPECT_FALSE(IsLoaded<frmColor>()) << name;
        FormRegistry::Instance().DestroyAll();
        ClearEndRequest();
    }
}

TEST_F(MainWindow, QuitRightAfterStartUpLoadsNoWindow) {
    recordUnloads();
    main->Command7->click();
    // Only the start-up colour window is unloaded; no other window was loaded along the way.
    EXPECT_EQ(*unloadOrder, std::vector<std::string>{"Colour settings"});
    EXPECT_EQ(FormRegistry::Instance().Loaded(), std::vector<Form*>{main});
}

TEST_F(MainWindow, AboutChosenTwiceShowsOneWindowAndOkUnloadsIt) {
    main->mnuAbout->Trigger();
    frmAbout1* first = IfLoaded<frmAbout1>();
    ASSERT_NE(first, nullptr);
    main->mnuAbout->Trigger();
    // The second choice reuses the loaded window rather than loading another, so the pointer kept
    // from the first choice still matches.
    EXPECT_EQ(IfLoaded<frmAbout1>(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), "About Strativ 2.3");
    EXPECT_EQ(first->Text1->Text(), "Strativ 2.3");
    EXPECT_FALSE(first->Label1->Caption().isEmpty());

    // OK unloads rather than hides, so the next menu choice goes through a fresh load with its
    // labels filled again.
    first->Command1->click();
    EXPECT_FALSE(IsLoaded<frmAbout1>());
    main->mnuAbout->Trigger();
    EXPECT_TRUE(IsLoaded<frmAbout1>());
    EXPECT_FALSE(FormOf<frmAbout1>().Label2->Caption().isEmpty());
}

TEST_F(MainWindow, PopupMenusOpenOnTheRightButtonWithAllItemsDisabled) {
    struct Case {
        PictureBox* picture;
        MenuItem* menu;
    };
    const Case cases[] = {{main->Picture1[0], main->mnuFig1L},
                          {main->Picture1[1], main->mnuFig1R},
                          {main->Picture2[0], main->mnuFig2L},
                          {main->Picture2[1], main->mnuFig2R}};
    for (const Case& c : cases) {
        c.picture->MouseDown(1, 0, 10, 10); // the left button opens nothing
        c.picture->MouseDown(2, 0, 10, 10);
        // ASSERT stops the loop at the first picture whose right-button press opened another menu
        // or none, so later cases are never checked against the wrong popup.
        ASSERT_EQ(dialogs.LastPopup(), c.menu->Menu()) << c.menu->Caption().toStdString();
        for (QAction* a : c.menu->Menu()->actions()) {
            // Separators are left out; every command item must be disabled while no figure is
            // drawn.
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
            }
        }
    }
    // Four popups for four pictures: the left-button presses added none.
    EXPECT_EQ(dialogs.PopupCount(), 4);
}

TEST_F(MainWindow, CopyPutsThePicturesWholeImageOnTheClipboard) {
    PictureBox& p = *main->Picture2[1];
    p.Scale(-1, 1, 2, -2);
    p.FilledBox(-0.5, 0.5, 0.5, -0.5, Qt::red);
    // The red box is drawn before the freeze and the circle after it, so the copy must hold both
    // layers.
    p.Freeze(); // the frozen background is part of the copy
    p.Circle(0, 0, 0.2, Qt::blue);
    // Enabled by hand; before any figure exists the popup test shows this item disabled.
    main->mnuCopy2R->setEnabled(true);
    main->mnuCopy2R->Trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The clipboard may return another pixel format, so the copy is converted to the picture's
    // format before the pixel-by-pixel comparison.
    EXPECT_EQ(copied.convertToFormat(p.Image().format()), p.Image());
}

TEST_F(MainWindow, ReconstructionButtonIsDisabledUntilItsWindowUnloads) {
    // Enabled by hand, since at start-up the button is disabled.
    main->Command8->setEnabled(true);
    main->Command8->click();
    ASSERT_TRUE(IsLoaded<frmMAT>());
    EXPECT_TRUE(FormOf<frmMAT>().Visible());
    EXPECT_FALSE(main->Command8->isEnabled());
    // The result flags are set by hand so the close box's unload handler can be seen clearing each
    // one.
    Flags.ReconstructionDone = Flags.ErrorModelDone = Flags.CalibDone = Flags.HistDone = true;
    FormOf<frmMAT>().close(); // the close box
    EXPECT_FALSE(IsLoaded<frmMAT>());
    EXPECT_TRUE(main->Command8->isEnabled());
    EXPECT_FALSE(Flags.ReconstructionDone || Flags.ErrorModelDone || Flags.CalibDone || Flags.HistDone);
}

TEST_F(MainWindow, AxisPanelDisablesOnlyTheMainWindow) {
    FormOf<frmMAT>().Show();
    main->mnuControl->setEnabled(true);
    main->mnuControl->Trigger();
    EXPECT_TRUE(FormOf<frmControl>().Visible());
    // The panel disables the main window alone; the reconstruction window and the panel stay
    // usable until OK.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(FormOf<frmMAT>().isEnabled());
    EXPECT_TRUE(FormOf<frmControl>().isEnabled());
    // OK both unloads the panel and enables the main window again.
    FormOf<frmControl>().Command4->click(); // "OK"
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(IsLoaded<frmControl>());
}

TEST_F(MainWindow, SchemeSwitchesSetTicksAndTheColourWindow) {
    main->mnuGrey->Trigger();
    EXPECT_TRUE(Colours.GreyMode);
    EXPECT_TRUE(main->mnuGrey->Checked());
    EXPECT_FALSE(main->mnuColor->Checked());
    frmColor& colour = FormOf<frmColor>();
    // Grey sets the threshold slider to 0 and the threshold to 0.0. It hides the first colour
    // editor and a label, and keeps another editor shown.
    EXPECT_EQ(colour.Slider1->Value(), 0);
    EXPECT_FLOAT_EQ(Colours.ColourThreshold, 0.0f);
    EXPECT_FALSE(colour.Picture2[0]->isVisibleTo(&colour));
    EXPECT_FALSE(colour.Label1[3]->isVisibleTo(&colour));
    EXPECT_TRUE(colour.Picture2[2]->isVisibleTo(&colour));

    main->mnuColor->Trigger();
    EXPECT_FALSE(Colours.GreyMode);
    // Back to colour, the slider returns to 10 and the threshold to 0.1, and all this happens
    // without showing the colour window.
    EXPECT_EQ(colour.Slider1->Value(), 10);
    EXPECT_FLOAT_EQ(Colours.ColourThreshold, 0.1f);
    EXPECT_TRUE(colour.Picture2[0]->isVisibleTo(&colour));
    EXPECT_TRUE(colour.Label0[0]->isVisibleTo(&colour));
    EXPECT_FALSE(colour.Visible());
}

TEST_F(MainWindow, SchemeSwitchLoadsAnUnloadedColourWindowHidden) {
    // Unloaded first so the menu choice must load the colour window itself under the grey scheme.
    Unload<frmColor>();
    ASSERT_FALSE(IsLoaded<frmColor>());
    main->mnuGrey->Trigger();
    ASSERT_TRUE(IsLoaded<frmColor>());
    EXPECT_FALSE(FormOf<frmColor>().Visible());
    EXPECT_EQ(FormOf<frmColor>().Slider1->Value(), 0);
    // Loaded under the grey scheme, it shows only the blue editor.
    EXPECT_FALSE(FormOf<frmColor>().Picture2[1]->isVisibleTo(&FormOf<frmColor>()));
}

TEST_F(MainWindow, DiagramSampleSliderSetsTheCurrentSampleEverywhere) {
    Fossil.FossilSampleCount = 3;
    // Index 0 of the depth list is an empty slot, so sample k's depth sits at index k, matching
    // the slider's range of 1 to 3.
    Fossil.FossilDepths = {QString(), "10", "20", "35"};
    main->Combo1->setEnabled(true);
    frmDiagram& diagram = FormOf<frmDiagram>();
    EXPECT_EQ(diagram.Slider1->Min(), 1);
    EXPECT_EQ(diagram.Slider1->Max(), 3);
    // At 3 the current sample becomes 3 and the main window's sample box shows that sample's
    // depth, 35.
    diagram.Slider1->setValue(3);
    EXPECT_EQ(View.CurrentSample, 3);
    EXPECT_EQ(main->Combo1->Text(), "35");
    // The diagram's second slider moves the main window's score slider with it; at 5 the score
    // range reads 32.
    diagram.Slider2->setValue(5);
    EXPECT_EQ(main->Slider4->Value(), 5);
    EXPECT_EQ(View.ScoreRange, 32.0);
}

} // namespace
