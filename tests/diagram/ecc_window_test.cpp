// The EOF-climate correlation window: its own climate import and hand-over to the
// reconstruction window, the table's scroll ranges and cell presses, and the scatter's axes.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/core/eof_climate.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "diagram/frmECC.h"
#include "support/window_test.h"

namespace {

class EccWindow : public WindowTest {
  protected:
    // Each test starts with the main window loaded and four reference sites on three EOFs, but no
    // climate table, so opening the correlation window first asks for an import.
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        sites(4, 3);
    }
    // n reference sites "S1".."Sn" with `axes` EOFs; scores rise with the site number on EOF 1
    // and fall on EOF 2.
    void sites(int n, int axes) {
        // The taxon count doubles as the number of EOF axes, so the score tables below get `axes`
        // usable columns.
        Ref.RefSiteCount = i16(n);
        Ref.RefTaxonCount = i16(axes);
        // Names, scores and depths are read from index 1; entry and row 0 only pad the tables to
        // that 1-based layout.
        Ref.RefSiteNames = {QString()};
        for (int i = 1; i <= n; ++i)
            Ref.RefSiteNames.push_back(QStringLiteral("S%1").arg(i));
        Eof.RefScores = Table::Zero(n + 1, axes + 1);
        for (int i = 1; i <= n; ++i)
            for (int a = 1; a <= axes; ++a)
                Eof.RefScores(i, a) = a % 2 ? i * a : -i * a + (i % 2);
        Fossil.FossilSampleCount = 2;
        Fossil.FossilDepths = {"", "10", "20"};
        // Both fossil samples are marked non-empty, matching the two depths above.
        Fossil.FossilSampleEmpty.assign(3, false);
        Eof.FossilScores = Table::Zero(3, axes + 1);
    }
    // A climate table already loaded, as after the reconstruction window's import.
    void climate(int params) {
        const int n = Ref.RefSiteCount;
        Climate.ClimateParamCount = i16(params);
        Climate.ClimateParamNames = {"Site"};
        for (int p = 1; p <= params; ++p)
            Climate.ClimateParamNames.push_back(QStringLiteral("P%1").arg(p));
        Climate.RefClimate = Table::Zero(n + 1, params + 1);
        for (int i = 1; i <= n; ++i)
            for (int p = 1; p <= params; ++p)
                Climate.RefClimate(i, p) = i * p + (p == 3 ? i * i : 0);
        // With this flag set, open() shows the window without the import prompt.
        Flags.ClimateLoaded = true;
    }
    frmECC* open() {
        // The window is only reachable through the diagram window's menu item; IfLoaded returns
        // null when the form unloaded itself during load.
        FormOf<frmDiagram>().mnuECC->Trigger();
        return IfLoaded<frmECC>();
    }
    // The header names two parameters, Tjan and Tjul, after the site column; `rows` supplies one
    // line per site.
    QString climateFile(const QByteArray& rows) { return file("climate.csv", "Site,Tjan,Tjul\r\n" + rows); }
    frmMain* main = nullptr;
};

TEST_F(EccWindow, DecliningTheImportClosesTheWindowAndFreesTheMenuItem) {
    // Answering No to the prompt makes the window unload itself, so open() sees no form.
    dialogs.ExpectMessage("Please import climate file.", MsgResult::No);
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(FormOf<frmDiagram>().mnuECC->Enabled());
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_FALSE(Flags.EccShown);
    // Asked to show itself straight after such a load, the window stays hidden.
    dialogs.ExpectMessage("Please import climate file.", MsgResult::No);
    // FormOf loads a fresh form, which asks again during its load; the second No is why Show
    // leaves it hidden.
    frmECC& declined = FormOf<frmECC>();
    declined.Show();
    EXPECT_FALSE(declined.isVisible());
}

struct RowCase {
    const char* name;
    QByteArray rows;
};

class EccWrongRows : public EccWindow, public ::testing::WithParamInterface<RowCase> {};

TEST_P(EccWrongRows, AreRefusedAndLeaveTheClimateTableAsItWas) {
    // These earlier values must survive the refused file untouched.
    Climate.ClimateParamNames = {"Before"};
    Climate.ClimFileName = "earlier.csv";
    dialogs.ExpectMessage("Please import climate file.", MsgResult::Yes);
    dialogs.ExpectOpen(climateFile(GetParam().rows));
    // Four reference sites against three or five data rows both give this message and no table.
    dialogs.ExpectMessage("Site number inconsistent.");
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(Flags.ClimateLoaded);
    EXPECT_EQ(Climate.ClimateParamNames, Names{"Before"});
    EXPECT_EQ(Climate.ClimFileName, "earlier.csv");
    EXPECT_EQ(Climate.ClimateParamCount, 0);
    // The reconstruction window's parameter list stays empty because nothing was handed over.
    EXPECT_EQ(FormOf<frmMAT>().Combo1->ListCount(), 0);
    EXPECT_TRUE(FormOf<frmDiagram>().mnuECC->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Files, EccWrongRows,
                         ::testing::Values(RowCase{"OneRowShort", "S1,1,2\r\nS2,3,4\r\nS3,5,6\r\n"},
                                           RowCase{"OneRowTooMany",
                                                   "S1,1,2\r\nS2,3,4\r\nS3,5,6\r\nS4,7,8\r\nS5,9,9\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EccWindow, AnImportedTableIsHandedToTheReconstructionWindowWithEveryAcceptedDifference) {
    // More differing site labels than there are taxa: all four are kept.
    Flags.ClimateInterpolated = true;
    dialogs.ExpectMessage("Please import climate file.", MsgResult::Yes);
    dialogs.ExpectOpen(climateFile("A1,1,2\r\nA2,3,5\r\nA3,5,4\r\nA4,7,9\r\n"));
    for (int i = 1; i <= 4; ++i)
        dialogs.ExpectMessage(QStringLiteral("Name inconsistent.  [A%1] = [S%1]?").arg(i), MsgResult::Yes);
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    EXPECT_TRUE(ecc->isVisible());
    EXPECT_TRUE(Flags.ClimateLoaded);
    // A table read from a file is no interpolation run's, whatever table it replaced.
    EXPECT_FALSE(Flags.ClimateInterpolated);
    EXPECT_EQ(Climate.ClimateParamCount, 2);
    // The list holds the count of accepted differences first, "4", then one "[file]/[reference]"
    // entry per site.
    EXPECT_EQ(Climate.SiteNameMismatches.size(), 5u);
    EXPECT_EQ(Climate.SiteNameMismatches[0], "4");
    EXPECT_EQ(Climate.SiteNameMismatches[4], "[A4]/[S4]");
    frmMAT& mat = FormOf<frmMAT>();
    // Both imported parameters reach the reconstruction combo, and the first, Tjan, is selected.
    EXPECT_EQ(mat.Combo1->ListCount(), 2);
    EXPECT_EQ(mat.Combo1->Text(), "Tjan");
    EXPECT_TRUE(Enabled(mat.Slider1));
    // The menu item stays disabled while the window is open and is enabled again on unload.
    EXPECT_FALSE(FormOf<frmDiagram>().mnuECC->Enabled());
    EXPECT_TRUE(Flags.EccShown);
    // The coefficients are those of the scores with the imported values.
    EXPECT_FLOAT_EQ(ecc->EccCorrelations(1, 2), float(EofClimateCorrelation(1, 2)));
    Unload<frmECC>();
    EXPECT_FALSE(Flags.EccShown);
    EXPECT_TRUE(FormOf<frmDiagram>().mnuECC->Enabled());
}

struct ScrollCase {
    const char* name;
    int axes, params;
    bool rows, columns;
    int rowMax, columnMax;
};

class EccScrollBars : public EccWindow, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(EccScrollBars, AppearOnlyWhenTheTableDoesNotFit) {
    const ScrollCase c = GetParam();
    // Six sites give enough data for a correlation in every cell, whatever the size.
    sites(6, c.axes);
    climate(c.params);
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    // Twelve EOFs by five parameters still fit, and one more of each needs both bars.
    EXPECT_EQ(ecc->VScroll1->isVisibleTo(ecc), c.rows);
    EXPECT_EQ(ecc->HScroll1->isVisibleTo(ecc), c.columns);
    EXPECT_EQ(ecc->VScroll1->Max(), c.rowMax);
    EXPECT_EQ(ecc->HScroll1->Max(), c.columnMax);
    // Scroll positions are 1-based, so neither bar may rest at 0 even when hidden.
    EXPECT_GE(ecc->VScroll1->Value(), 1);
    EXPECT_GE(ecc->HScroll1->Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EccScrollBars,
                         ::testing::Values(ScrollCase{"TwelveEofsFiveParameters", 12, 5, false, false, 5, 3},
                                           ScrollCase{"ThirteenEofsSixParameters", 13, 6, true, true, 6, 4},
                                           ScrollCase{"SmallTableKeepsTheRangeAboveItsMinimum", 2, 1, false,
                                                      false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EccWindow, PressingACellSelectsItsPairForTheScatterAndTheDiagramPane) {
    climate(3);
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    EXPECT_EQ(Ecc.EccAxis, 1);
    // The cell of EOF 2 and parameter 3.
    ecc->Picture2_MouseDown(1, 0, 2 * 1050 + 100, 225 + 100);
    EXPECT_EQ(Ecc.EccAxis, 2);
    EXPECT_EQ(Ecc.EccParam, 3);
    // The chosen EOF is pushed to the diagram window's combo and its pane as well.
    EXPECT_EQ(FormOf<frmDiagram>().Combo1->Text(), "2");
    EXPECT_EQ(Diagram.DiagramEOF, 2);
    EXPECT_EQ(ecc->Label2[0]->Caption(), "EOF-2");
    EXPECT_EQ(ecc->Label2[1]->Caption(), "P3");
    // P3 runs from 4 to 28 over the sites: nice bounds 0 and 30.
    EXPECT_EQ(ecc->Text1[1]->Text(), "30");
    EXPECT_EQ(ecc->Text1[0]->Text(), "0");
    // Right of the last parameter and below the last EOF nothing changes.
    ecc->Picture2_MouseDown(1, 0, 3 * 1050 + 100, 100);
    ecc->Picture2_MouseDown(1, 0, 100, 3 * 225 + 100);
    EXPECT_EQ(Ecc.EccAxis, 2);
    EXPECT_EQ(Ecc.EccParam, 3);
}

TEST_F(EccWindow, AnEofNumberBeyondTheAxesIsBroughtIntoRange) {
    climate(2);
    // The diagram window holds EOF 9, but only three axes exist.
    FormOf<frmDiagram>().Combo1->setText("9");
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    // On opening, the axis is clamped to the highest EOF, and the diagram pane is clamped with it.
    EXPECT_EQ(Ecc.EccAxis, 3);
    EXPECT_EQ(Diagram.DiagramEOF, 3);
    EXPECT_EQ(ecc->Label2[0]->Caption(), "EOF-3");
}

TEST_F(EccWindow, MissingValuesStayOffTheClimateAxisAndEqualBoundsKeepTheScale) {
    climate(1);
    // Site 2's value becomes the missing marker, leaving 1, 3 and 4.
    Climate.RefClimate(2, 1) = Missing;
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    // Values 1, 3, 4: bounds 0 and 5, not -10000.
    EXPECT_EQ(ecc->Text1[1]->Text(), "5");
    EXPECT_EQ(ecc->Text1[0]->Text(), "0");
    const double top = ecc->Picture3->ScaleTop(), height = ecc->Picture3->ScaleHeight();
    // A lower bound of 5.0 equals the upper bound of 5, which would give a zero-height scale, so
    // the old scale stays.
    ecc->Text1[0]->setText("5.0");
    EXPECT_EQ(ecc->Picture3->ScaleTop(), top);
    EXPECT_EQ(ecc->Picture3->ScaleHeight(), height);
    ecc->Text1[0]->setText("-5");
    // Bounds -5 and 5 give a top of 5 and a height of -10, so values rise up the picture.
    EXPECT_EQ(ecc->Picture3->ScaleTop(), 5);
    EXPECT_EQ(ecc->Picture3->ScaleHeight(), -10);
}

TEST_F(EccWindow, TheScatterWidthAndItsLabelsFollowTheZoomRange) {
    climate(2);
    // Zoom 0 is set on the main window before the correlation window exists, and the window must
    // take it up.
    main->Slider4->setValue(0);
    main->ChangeRange();
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    // Opening at the main window's zoom 0 keeps it.
    EXPECT_EQ(main->Slider4->Value(), 0);
    EXPECT_EQ(ecc->Slider1->Value(), 0);
    // At zoom 0 the scatter spans a width of 2, from -1 to 1.
    EXPECT_EQ(ecc->Picture3->ScaleWidth(), 2);
    ecc->Slider1->setValue(3);
    // Zoom 3 gives a range of 8, and the same value reaches the diagram and main sliders.
    EXPECT_EQ(View.ScoreRange, 8);
    EXPECT_EQ(FormOf<frmDiagram>().Slider2->Value(), 3);
    EXPECT_EQ(main->Slider4->Value(), 3);
    // The scatter runs from -8 to 8, width 16, and the end labels show those limits.
    EXPECT_EQ(ecc->Picture3->ScaleLeft(), -8);
    EXPECT_EQ(ecc->Picture3->ScaleWidth(), 16);
    EXPECT_EQ(ecc->Label1[0]->Caption(), "-8");
    EXPECT_EQ(ecc->Label1[1]->Caption(), "8");
}

TEST_F(EccWindow, ANewClimateTableIsFollowedByTheCoefficientsAndTheScatter) {
    climate(2);
    frmECC* ecc = open();
    ASSERT_NE(ecc, nullptr);
    const TableF before = ecc->EccCorrelations;
    // Three parameters of other names and values take the table's place, as a hand-back does.
    ClimateTable next = Climate;
    next.ClimateParamCount = 3;
    next.ClimateParamNames = {"Site", "Tjan", "Tjul", "Pann"};
    next.RefClimate = Table::Zero(5, 4);
    for (int i = 1; i <= 4; ++i) {
        // Tjan is 4, 1, -4 and -11 over the sites, so its upper bound comes out at 5.
        next.RefClimate(i, 1) = 5 - i * i;
        next.RefClimate(i, 2) = i % 2;
        next.RefClimate(i, 3) = 600 + 50 * i - 20 * (i % 2);
    }
    // Replacing the table with the window open must recompute its coefficients and redraw the
    // scatter without reopening it.
    FormOf<frmMAT>().ReplaceClimateTable(std::move(next), frmMAT::ClimateSource::File);

    const TableF fresh = EofClimateCorrelations();
    ASSERT_EQ(ecc->EccCorrelations.rows(), fresh.rows());
    // Four columns are the three new parameters plus the unused column 0.
    ASSERT_EQ(ecc->EccCorrelations.cols(), 4);
    EXPECT_TRUE(ecc->EccCorrelations == fresh);
    EXPECT_NE(ecc->EccCorrelations(1, 1), before(1, 1));
    // The selected parameter is still 1, but its label now shows the new table's name for it.
    EXPECT_EQ(ecc->Label2[1]->Caption(), "Tjan");
    EXPECT_EQ(ecc->Text1[1]->Text(), "5");
    // A window opened afresh on the new table shows the same coefficients.
    Unload<frmECC>();
    frmECC* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->EccCorrelations == fresh);
}

TEST_F(EccWindow, AReopenedDiagramWindowKeepsTheMenuItemLockedWhileTheTableIsOpen) {
    climate(2);
    ASSERT_NE(open(), nullptr);
    // A diagram window reloaded while the correlation window is open must still disable the menu
    // item.
    Unload<frmDiagram>();
    EXPECT_FALSE(FormOf<frmDiagram>().mnuECC->Enabled());
    Unload<frmECC>();
    Unload<frmDiagram>();
    // Only once the correlation window is gone does a reloaded diagram window enable the item
    // again.
    EXPECT_TRUE(FormOf<frmDiagram>().mnuECC->Enabled());
}

} // namespace
