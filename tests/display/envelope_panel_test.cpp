// The envelope analysis from the main window and the axis control panel, on a small generated
// data set taken through the real import road.
#include "analogue/core/analogue_search.h"
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "display/envelope_run.h"
#include "display/frmColor.h"
#include "display/frmControl.h"
#include "eof/frmCorrelVar.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// A table of `rows` labelled rows by `taxa` taxa whose columns vary independently enough for
// every EOF to carry some variance.
QByteArray table(const char* corner, const char* prefix, int rows, int taxa, int salt) {
    QByteArray csv = corner;
    for (int j = 1; j <= taxa; ++j)
        csv += ",T" + QByteArray::number(j);
    csv += "\r\n";
    for (int i = 1; i <= rows; ++i) {
        csv += prefix + QByteArray::number(i * 10);
        for (int j = 1; j <= taxa; ++j)
            csv += "," + QByteArray::number((i * (7 + salt) + j * 13 + i * j * j) % 47 + 1);
        csv += "\r\n";
    }
    return csv;
}

class EnvelopeWindows : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        main->Show();
    }
    // Reference sites and fossil samples over `taxa` taxa, analysed and projected.
    // `spikes` adds that many samples dominated by one taxon each, which lie outside the sites.
    void load(int taxa, int sites = 30, int samples = 12, int spikes = 0) {
        dialogs.ExpectOpen(file("ref.csv", table("Site", "S", sites, taxa, 0)));
        main->Command5->click();
        FormOf<frmCorrelVar>().Command1->click();
        QByteArray fossil = table("Depth", "", samples, taxa, 5);
        for (int k = 1; k <= spikes; ++k) {
            fossil += QByteArray::number((samples + k) * 10);
            for (int j = 1; j <= taxa; ++j)
                fossil += j == (k - 1) % taxa + 1 ? ",400" : ",1";
            fossil += "\r\n";
        }
        dialogs.ExpectOpen(file("fossil.csv", fossil));
        main->Command6->click();
        ASSERT_TRUE(Flags.FossilProjected);
        ASSERT_EQ(Ref.RefTaxonCount, taxa);
    }
    int marked(const std::vector<bool>& flags) { return int(std::count(flags.begin(), flags.end(), true)); }
    frmMain* main = nullptr;
};

// ---- envelope --------------------------------------------------------------------------------

TEST_F(EnvelopeWindows, TheButtonComputesAndResetsTheEnvelope) {
    load(5);
    main->Timer1->setEnabled(true);
    main->Command11->click();
    EXPECT_EQ(main->Command11->Caption(), "Reset envelope");
    EXPECT_TRUE(Enabled(main->Command11));
    EXPECT_TRUE(Enabled(main->Command14));
    EXPECT_TRUE(Flags.EnvelopeDone);
    EXPECT_GE(marked(Envelope.SiteOnEnvelope), 2);
    EXPECT_EQ(Envelope.EnvelopeDirectionCount, 3000);
    // The computation leaves nothing of itself behind.
    EXPECT_FALSE(main->ProgressBar1->isVisibleTo(main));
    EXPECT_EQ(main->ProgressBar1->Value(), 0);
    EXPECT_EQ(MousePointer(), PointerDefault);
    EXPECT_TRUE(main->Timer1->Enabled());
    EXPECT_FALSE(main->Timer2->Enabled());

    main->Command11->click();
    EXPECT_EQ(main->Command11->Caption(), "Envelop");
    EXPECT_EQ(marked(Envelope.SiteOnEnvelope), 0);
    EXPECT_EQ(marked(Envelope.FossilOutsideEnvelope), 0);
    EXPECT_TRUE(Flags.EnvelopeDone); // a later 2-D/3-D switch brings it back
    main->Option4[1].setValue(true);
    EXPECT_EQ(main->Command11->Caption(), "Reset envelope");
}

TEST_F(EnvelopeWindows, TheSliderRecomputesOnlyWhileAnEnvelopeIsShown) {
    load(5);
    main->Slider1->setValue(4);
    EXPECT_FLOAT_EQ(Envelope.EnvelopeTolerance, 0.4f);
    EXPECT_EQ(main->Label4->Caption(), "0.4");
    EXPECT_NEAR(LeftTwips(main->Label4), 240 + 169.5 * 4, TwipsPerPixel);
    EXPECT_FALSE(Flags.EnvelopeDone);
    EXPECT_EQ(main->Command11->Caption(), "Envelop");

    main->Command11->click();
    const Table first = Envelope.EnvelopeDirections;
    main->Slider1->setValue(0);
    EXPECT_FLOAT_EQ(Envelope.EnvelopeTolerance, 0.0f);
    EXPECT_EQ(main->Label4->Caption(), "0");
    // A new computation with fresh directions: the one random source goes on.
    EXPECT_NE(Envelope.EnvelopeDirections, first);
    EXPECT_EQ(main->Command11->Caption(), "Reset envelope");
}

TEST_F(EnvelopeWindows, TheTimersRunAgainOnlyIfTheyRanBefore) {
    load(5);
    main->Timer1->setEnabled(false);
    main->Timer2->setEnabled(true);
    main->Command11->click();
    EXPECT_FALSE(main->Timer1->Enabled());
    EXPECT_TRUE(main->Timer2->Enabled());
}

TEST_F(EnvelopeWindows, TheDiagramButtonIsUsableAgainAfterTheEnvelopeButton) {
    load(5);
    ASSERT_TRUE(Enabled(main->Command14));
    main->Command14->click();
    EXPECT_TRUE(FormOf<frmDiagram>().isVisible());
    EXPECT_FALSE(Enabled(main->Command14));
    // Either state of the envelope button enables it, the diagram window still open.
    for (const char* after : {"Reset envelope", "Envelop"}) {
        main->Command14->setEnabled(false);
        main->Command11->click();
        EXPECT_EQ(main->Command11->Caption(), after);
        EXPECT_TRUE(Enabled(main->Command14)) << after;
        EXPECT_TRUE(FormOf<frmDiagram>().isVisible());
    }
    main->Command14->setEnabled(false);
    Unload<frmDiagram>();
    EXPECT_TRUE(Enabled(main->Command14));
}

TEST_F(EnvelopeWindows, ASingleSiteAndSampleAreClearedToo) {
    Ref.RefSiteCount = 1;
    Fossil.FossilSampleCount = 1;
    Envelope.SiteOnEnvelope = {false, true};
    Envelope.FossilOutsideEnvelope = {false, true};
    ResetEnvelope();
    EXPECT_EQ(Envelope.SiteOnEnvelope, (std::vector<bool>{false, false}));
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, (std::vector<bool>{false, false}));
    EXPECT_EQ(main->Command11->Caption(), "Envelop");
}

TEST_F(EnvelopeWindows, ExtraAxesReachTheEnvelope) {
    load(12);
    main->Option4[1].setValue(true);
    frmControl& panel = FormOf<frmControl>();
    panel.Show();
    panel.Check1->setValue(1);
    for (int eof : {4, 7, 9, 12})
        panel.List1->setSelected(eof - 1, true);
    panel.Command1_Click();
    panel.Command4->click();
    EXPECT_TRUE(View.MoreAxes);
    EXPECT_EQ(View.AxisCount, 7);
    // Every direction has seven unit-length components, drawn without hanging.
    const Table& d = Envelope.EnvelopeDirections;
    for (int i : {1, 1500, 3000}) {
        double s = 0;
        for (int k = 1; k <= 7; ++k)
            s += d(k, i) * d(k, i);
        EXPECT_NEAR(s, 1.0, 1e-6);
        EXPECT_EQ(d(8, i), 0.0);
    }
    EXPECT_EQ(main->Command11->Caption(), "Reset envelope");
}

TEST_F(EnvelopeWindows, TheProgressBarMovesByWholePercents) {
    load(12);
    main->Option4[1].setValue(true);
    std::vector<int> shown;
    QObject::connect(main->ProgressBar1, &QProgressBar::valueChanged,
                     [&shown](int v) { shown.push_back(v); });
    auto fullRuns = [&shown] {
        return std::count(shown.begin(), shown.end(),
                          shown.empty() ? 0 : *std::max_element(shown.begin(), shown.end()));
    };

    // Without extra axes one run over the directions as they are projected.
    main->Command11->click();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(fullRuns(), 1);
    EXPECT_LE(shown.size(), 105u);
    EXPECT_EQ(shown.back(), 0);

    // With extra axes the accepted directions advance the bar first, then the projections.
    main->Command11->click(); // reset
    frmControl& panel = FormOf<frmControl>();
    panel.Show();
    panel.Check1->setValue(1);
    panel.List1->setSelected(8, true);
    panel.Command1_Click();
    shown.clear();
    panel.Command4->click();
    EXPECT_EQ(View.AxisCount, 4);
    EXPECT_EQ(fullRuns(), 2);
    EXPECT_LE(shown.size(), 210u);
    EXPECT_EQ(shown.back(), 0);
}

// ---- axis control panel ----------------------------------------------------------------------

class AxisPanel : public EnvelopeWindows {
  protected:
    frmControl& open(int taxa) {
        load(taxa);
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        EXPECT_TRUE(panel.Visible());
        EXPECT_FALSE(main->isEnabled());
        return panel;
    }
    std::vector<QString> items(const ListBox* list) {
        std::vector<QString> out;
        for (int i = 0; i < list->ListCount(); ++i)
            out.push_back(list->List(i));
        return out;
    }
    std::vector<QString> combos(const frmControl& panel) {
        return {panel.Combo1[1]->Text(), panel.Combo1[2]->Text(), panel.Combo1[3]->Text()};
    }
    // The fossil scores file as File > Save writes it: the EOFs its "Envelope" line marks "Yes"
    // and the envelope column of every sample.
    struct EnvelopeColumn {
        std::vector<int> eofs;
        std::vector<QString> marks;
    };
    EnvelopeColumn savedEnvelope() {
        const QString path = dir.filePath("fossil_scores.csv");
        QFile::remove(path);
        dialogs.ExpectSave(path);
        main->mnuSaveF->Trigger();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        auto cell = [](const QByteArray& c) { return QString::fromLatin1(c.trimmed()).remove('"'); };
        EnvelopeColumn out;
        bool rows = false;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> cells = line.split(',');
            if (cells.size() < 2) continue;
            if (rows) {
                out.marks.push_back(cell(cells[1]));
            } else if (cell(cells[0]) == "Depth" && cell(cells[1]) == "Envelope") {
                for (int k = 2; k < cells.size(); ++k)
                    if (cell(cells[k]) == "Yes") out.eofs.push_back(k - 1);
                rows = true;
            }
        }
        EXPECT_EQ(int(out.marks.size()), Fossil.FossilSampleCount);
        return out;
    }
    // The marks an envelope with the directions and tightness of the last computation gives on
    // the EOFs in use, computed afresh; the records are left as they were.
    std::vector<QString> freshMarks() {
        const EnvelopeState kept = Envelope;
        MarkEnvelope(View.AxisCount, Envelope.EnvelopeTolerance);
        std::vector<QString> marks;
        for (int s = 1; s <= Fossil.FossilSampleCount; ++s)
            marks.push_back(Envelope.FossilOutsideEnvelope[std::size_t(s)] ? "Out" : "In");
        Envelope = kept;
        return marks;
    }
    // What the score picture shows equals a fresh drawing on the display axes, with the envelope's
    // rings and circles only while `inForce`.
    void expectPlotsShowTheAxesInUse(bool inForce) {
        PictureBox& p = *main->Picture2[0];
        const QImage shown = p.Image().copy();
        const EnvelopeState kept = Envelope;
        if (!inForce) {
            std::fill(Envelope.SiteOnEnvelope.begin(), Envelope.SiteOnEnvelope.end(), false);
            std::fill(Envelope.FossilOutsideEnvelope.begin(), Envelope.FossilOutsideEnvelope.end(), false);
        }
        const auto& a = View.DisplayAxes;
        DrawScorePlot(a[1], a[2], a[3]);
        DrawFossilTrajectory(a[1], a[2], a[3]);
        Envelope = kept;
        EXPECT_EQ(shown, p.Image()) << "the plots show other axes or another envelope";
    }
    // The reconstruction window with a climate table for the fixture's sites, distances in EOF
    // space (where the axes matter) or on taxon proportions, and its error model.
    frmMAT& openReconstructionWithErrorModel(bool eofValues = true) {
        QByteArray climate = "Site,T\r\n";
        for (int i = 1; i <= Ref.RefSiteCount; ++i)
            climate += "S" + QByteArray::number(i * 10) + "," + QByteArray::number((i * 7) % 11 - 3) + "\r\n";
        main->Command8->click();
        frmMAT& mat = FormOf<frmMAT>();
        mat.Option1[eofValues ? 1 : 0].setValue(true);
        dialogs.ExpectOpen(file("climate.csv", climate));
        mat.Command1->click();
        mat.Command3->click();
        EXPECT_TRUE(Flags.ErrorModelDone);
        EXPECT_TRUE(mat.ErrorModelShown);
        return mat;
    }
    // An envelope computed, the reconstruction window (distances on taxon proportions, so it stays
    // over an axis choice) and the diagram window open: the first sample outside the envelope that
    // is not empty, or 0.
    int envelopeWithBothLevelLists() {
        load(8, 30, 12, 8);
        main->Command11->click(); // "Envelop"
        openReconstructionWithErrorModel(false);
        main->Command14_Click(); // the diagram window
        EXPECT_TRUE(Flags.PollenDiagramShown);
        for (int s = 1; s <= Fossil.FossilSampleCount; ++s)
            if (Envelope.FossilOutsideEnvelope[std::size_t(s)] && !Fossil.FossilSampleEmpty[std::size_t(s)])
                return s;
        return 0;
    }
};

TEST_F(AxisPanel, AChoiceMovesTheOtherAxesOnToDistinctEOFs) {
    struct Case {
        int eofs;
        QString x, y, z; // before
        int choose;      // EOF chosen in the X box
        std::vector<QString> after;
    };
    const Case cases[] = {
        {8, "1", "5", "6", 5, {"5", "6", "7"}},     // Y repeats X, then Z repeats Y
        {10, "1", "10", "3", 10, {"10", "1", "3"}}, // past the last EOF to the first
        {8, "1", "2", "5", 5, {"5", "2", "6"}},     // Z repeats X
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.toStdString() + c.y.toStdString() + c.z.toStdString());
        if (Ref.RefTaxonCount != c.eofs) {
            TearDown();
            SetUp();
            open(c.eofs);
        }
        frmControl& panel = FormOf<frmControl>();
        panel.Combo1[1]->setText(c.x);
        panel.Combo1[2]->setText(c.y);
        panel.Combo1[3]->setText(c.z);
        panel.Combo1[1]->setListIndex(c.choose - 1); // the user's choice
        EXPECT_EQ(combos(panel), c.after);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(View.SelectedAxes[i], c.after[std::size_t(i - 1)].toInt());
            EXPECT_EQ(View.DisplayAxes[i], View.SelectedAxes[i]);
        }
        // The list holds what "OK" applies: in 2-D X and Y, not the hidden Z.
        EXPECT_EQ(items(panel.List2), std::vector<QString>(c.after.begin(), c.after.begin() + 2));
    }
}

TEST_F(AxisPanel, AddKeepsTheListFreeOfRepeatsAndDeleteSparesTheDisplayAxes) {
    frmControl& panel = open(8);
    EXPECT_EQ(items(panel.List2), (std::vector<QString>{"1", "2"}));
    panel.Check1->setValue(1);
    for (int eof : {2, 5, 7})
        panel.List1->setSelected(eof - 1, true);
    panel.Command1->setEnabled(true);
    panel.Command1->click();
    EXPECT_EQ(items(panel.List2), (std::vector<QString>{"1", "2", "5", "7"}));
    for (int i = 0; i < panel.List1->ListCount(); ++i)
        EXPECT_FALSE(panel.List1->Selected(i)) << i;
    // Not applied yet: the EOFs in use stay those the axis arrays hold until "OK" or "Reflect".
    EXPECT_EQ(View.AxisCount, 2);
    EXPECT_EQ(EOFAxesInUse(), (std::vector<int>{1, 2}));

    for (int i = 0; i < 4; ++i)
        panel.List2->setSelected(i, true);
    panel.Command2->setEnabled(true);
    panel.Command2->click();
    EXPECT_EQ(items(panel.List2), (std::vector<QString>{"1", "2"}));
    EXPECT_FALSE(Enabled(panel.Command2));
    EXPECT_EQ(View.AxisCount, 2);

    panel.List1->setSelected(5, true);
    panel.Command1_Click();
    panel.Command3->click(); // "Reflect"
    EXPECT_EQ(EOFAxesInUse(), (std::vector<int>{1, 2, 6}));
}

TEST_F(AxisPanel, TheTableScrollsOnlyWhenItIsLongerThanItsColumns) {
    frmControl& panel = open(20);
    EXPECT_EQ(panel.VScroll1->Min(), 1);
    EXPECT_EQ(panel.VScroll1->Max(), 8);
    EXPECT_TRUE(Enabled(panel.VScroll1));
    TearDown();
    SetUp();
    frmControl& small = open(16);
    EXPECT_FALSE(Enabled(small.VScroll1));
}

TEST_F(AxisPanel, ReflectWithoutAnExtraEOFFallsBackToTheDisplayAxes) {
    frmControl& panel = open(8);
    panel.Check1->setValue(1);
    EXPECT_TRUE(View.MoreAxes);
    panel.Command3->click();
    EXPECT_EQ(panel.Check1->Value(), 0);
    EXPECT_FALSE(View.MoreAxes);
    // With a projected fossil set the envelope is computed, even if none was before.
    EXPECT_TRUE(Flags.EnvelopeDone);
    EXPECT_TRUE(panel.Visible());
}

// The tightness an envelope was computed at is one of its inputs. Withdrawn by a choice of other
// axes, the tightness moved, the axes chosen back: the envelope stays withdrawn from every view and
// from the file, and comes back only at its own tightness.
TEST_F(AxisPanel, AnEnvelopeComesBackOnlyAtTheTightnessItWasComputedAt) {
    load(8, 30, 12, 8);
    ASSERT_EQ(main->Slider1->Value(), 1);
    main->Command11->click(); // "Envelop" at 0.1
    const std::vector<bool> marks = Envelope.FossilOutsideEnvelope;
    ASSERT_GT(marked(marks), 0);
    auto chooseXAndClose = [this](int eof) {
        main->Command3->click();
        FormOf<frmControl>().Combo1[1]->setListIndex(eof - 1);
        FormOf<frmControl>().close();
    };
    chooseXAndClose(3);
    ASSERT_EQ(main->Command11->Caption(), "Envelop");
    main->Slider1->setValue(5);
    chooseXAndClose(1);
    ASSERT_EQ(EOFAxesInUse(), (std::vector<int>{1, 2}));

    EXPECT_FALSE(EnvelopeInForce());
    EXPECT_EQ(main->Command11->Caption(), "Envelop");
    EXPECT_EQ(savedEnvelope().marks, std::vector<QString>(std::size_t(Fossil.FossilSampleCount), "?"));
    expectPlotsShowTheAxesInUse(false);

    // Back at 0.1, on the EOFs it was computed on, the same envelope is in force again.
    main->Slider1->setValue(1);
    EXPECT_TRUE(EnvelopeInForce());
    EXPECT_EQ(main->Command11->Caption(), "Reset envelope");
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, marks);
    EXPECT_EQ(savedEnvelope().marks, freshMarks());
    expectPlotsShowTheAxesInUse(true);

    // Moved while in force, the tightness computes the envelope anew.
    main->Slider1->setValue(5);
    EXPECT_TRUE(EnvelopeInForce());
    ASSERT_TRUE(Envelope.Inputs);
    EXPECT_EQ(Envelope.Inputs->Tolerance, 0.5f);
    EXPECT_EQ(savedEnvelope().marks, freshMarks());
}

// The current-sample boxes of the reconstruction and diagram windows take the envelope's colour of
// the current sample as soon as the envelope is withdrawn or comes back, not at the next sample.
TEST_F(AxisPanel, TheCurrentSampleBoxesTakeTheEnvelopesColourAtOnce) {
    const int outside = envelopeWithBothLevelLists();
    ASSERT_GT(outside, 0);
    frmMAT& mat = FormOf<frmMAT>();
    frmDiagram& diagram = FormOf<frmDiagram>();
    diagram.Slider1->setValue(outside);
    ASSERT_EQ(View.CurrentSample, outside);
    const QColor red(200, 0, 0), black(Qt::black);
    auto expectColour = [&](const QColor& c, const char* when) {
        EXPECT_EQ(mat.Check3->palette().color(QPalette::WindowText), c) << when;
        EXPECT_EQ(diagram.Check1->palette().color(QPalette::WindowText), c) << when;
    };
    expectColour(red, "computed");

    main->Command3->click();
    FormOf<frmControl>().Combo1[1]->setListIndex(2); // X = 3
    FormOf<frmControl>().close();
    ASSERT_TRUE(IsLoaded<frmMAT>());
    ASSERT_FALSE(EnvelopeInForce());
    expectColour(black, "withdrawn by other axes");

    main->Command3->click();
    FormOf<frmControl>().Combo1[1]->setListIndex(0); // X = 1
    FormOf<frmControl>().close();
    ASSERT_TRUE(EnvelopeInForce());
    expectColour(red, "back on its axes");

    main->Command11->click(); // "Reset envelope"
    expectColour(black, "reset");
}

// The level lists of the reconstruction and diagram windows show a sample outside the envelope
// in the highlight colour of the scheme in use: after a switch of the scheme they kept the former
// scheme's colour until the next change of sample. Each case: the scheme the lists were coloured
// in (by a change of sample), then the switch as a user makes it.
struct LevelListCase {
    const char* name;
    bool fromGrey;
    std::function<void(frmMain&)> toggle;
};

void PrintTo(const LevelListCase& c, std::ostream* os) {
    *os << c.name;
}

QColor highlightColour() {
    const Rgb& h = Colours.ColourHighlight;
    return QColor(h.R, h.G, h.B);
}

class LevelListsOnASchemeSwitch : public AxisPanel, public ::testing::WithParamInterface<LevelListCase> {};

TEST_P(LevelListsOnASchemeSwitch, TakeTheSchemesColourAtOnce) {
    const LevelListCase& c = GetParam();
    const int outside = envelopeWithBothLevelLists();
    ASSERT_GT(outside, 1);
    frmMAT& mat = FormOf<frmMAT>();
    frmDiagram& diagram = FormOf<frmDiagram>();
    if (c.fromGrey) main->mnuGrey->Trigger();
    diagram.Slider1->setValue(1);
    diagram.Slider1->setValue(outside);
    ASSERT_EQ(View.CurrentSample, outside);
    const QColor before = highlightColour();
    ASSERT_EQ(mat.Combo3->palette().color(QPalette::Text), before);

    c.toggle(*main);

    ASSERT_NE(Colours.GreyMode, c.fromGrey);
    const QColor highlight = highlightColour();
    ASSERT_NE(highlight, before);
    EXPECT_EQ(mat.Combo3->palette().color(QPalette::Text).name(), highlight.name())
        << "reconstruction window";
    EXPECT_EQ(diagram.Combo2->palette().color(QPalette::Text).name(), highlight.name()) << "diagram window";
}

INSTANTIATE_TEST_SUITE_P(
    Envelope, LevelListsOnASchemeSwitch,
    ::testing::Values(LevelListCase{"GreyFromTheMainMenu", false, [](frmMain& m) { m.mnuGrey->Trigger(); }},
                      LevelListCase{"ColourFromTheMainMenu", true, [](frmMain& m) { m.mnuColor->Trigger(); }},
                      LevelListCase{"GreyFromTheColourScaleWindow", false,
                                    [](frmMain&) { FormOf<frmColor>().Command1->click(); }},
                      LevelListCase{"ColourFromTheColourScaleWindow", true,
                                    [](frmMain&) { FormOf<frmColor>().Command3->click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AxisPanel, TheCloseBoxLeavesTheReconstructionAndTheEnvelopeAsTheyWere) {
    load(8);
    main->Command11->click();
    ASSERT_TRUE(Flags.EnvelopeDone);
    frmMAT& mat = openReconstructionWithErrorModel();
    ASSERT_TRUE(Flags.ErrorModelDone);
    ASSERT_TRUE(Enabled(mat.Command7));
    const Table directions = Envelope.EnvelopeDirections;
    const std::vector<bool> sites = Envelope.SiteOnEnvelope, samples = Envelope.FossilOutsideEnvelope;
    const std::vector<i16> selected = View.SelectedAxes, displayed = View.DisplayAxes;

    mat.Command7->click(); // "Axis settings"
    frmControl& panel = FormOf<frmControl>();
    ASSERT_TRUE(panel.Visible());
    EXPECT_FALSE(main->isEnabled());
    panel.close();

    EXPECT_FALSE(IsLoaded<frmControl>());
    EXPECT_TRUE(main->isEnabled());
    ASSERT_TRUE(IsLoaded<frmMAT>());
    EXPECT_EQ(&FormOf<frmMAT>(), &mat);
    EXPECT_TRUE(Flags.ErrorModelDone);
    EXPECT_TRUE(mat.ErrorModelShown);
    EXPECT_TRUE(Flags.EnvelopeDone);
    EXPECT_TRUE(Envelope.EnvelopeDirections == directions) << "directions drawn afresh";
    EXPECT_EQ(Envelope.SiteOnEnvelope, sites);
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, samples);
    EXPECT_EQ(View.SelectedAxes, selected);
    EXPECT_EQ(View.DisplayAxes, displayed);
    EXPECT_EQ(View.AxisCount, 2);
}

TEST_F(AxisPanel, ClosingByTheCloseBoxDropsWhatWasNotApplied) {
    struct Case {
        const char* name;
        std::vector<int> reflected; // EOFs added and applied by "Reflect"
        std::vector<int> added;     // EOFs added afterwards, not applied
        int deleted;                // an EOF deleted afterwards, not applied (0 none)
        int axes;                   // AxisCount after the close
    };
    const Case cases[] = {
        {"addition", {}, {6}, 0, 3},
        {"additions after a reflect", {6}, {7, 8}, 0, 4},
        {"deletion after a reflect", {6, 8}, {}, 8, 5},
        {"everything reflected", {6, 7}, {}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        load(8);
        main->Option4[1].setValue(true); // 3-D
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        panel.Check1->setValue(1);
        auto add = [&panel](const std::vector<int>& eofs) {
            for (int eof : eofs)
                panel.List1->setSelected(eof - 1, true);
            if (!eofs.empty()) panel.Command1_Click();
        };
        add(c.reflected);
        if (!c.reflected.empty()) panel.Command3->click();
        const std::vector<i16> selected = View.SelectedAxes, displayed = View.DisplayAxes;
        const bool envelope = Flags.EnvelopeDone;
        const Table directions = Envelope.EnvelopeDirections;
        add(c.added);
        if (c.deleted) {
            for (int i = 0; i < panel.List2->ListCount(); ++i)
                panel.List2->setSelected(i, panel.List2->List(i) == QString::number(c.deleted));
            panel.Command2_Click();
        }

        panel.close();
        EXPECT_FALSE(IsLoaded<frmControl>());
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(View.MoreAxes);
        EXPECT_EQ(View.AxisCount, c.axes);
        EXPECT_EQ(View.SelectedAxes, selected);
        // The plots show the panel's axes again: the stepping restarts from the head of the list.
        EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.begin() + 4),
                  (std::vector<i16>{1, 2, 3}));
        EXPECT_EQ(Flags.EnvelopeDone, envelope);
        EXPECT_TRUE(Envelope.EnvelopeDirections == directions) << "directions drawn afresh";
    }
}

TEST_F(AxisPanel, OKWithAChangeAppliesItAndClosesTheReconstructionWindow) {
    struct Case {
        const char* name;
        int chooseX;   // EOF chosen in the X box (0 none)
        int addedEOF;  // EOF added with "Set more axes" (0 none)
        int axisCount; // AxisCount after "OK"
    };
    for (const Case& c : {Case{"another X axis", 4, 0, 2}, Case{"an extra envelope axis", 0, 5, 3}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        frmControl& panel = open(8);
        FormOf<frmMAT>();
        if (c.chooseX) panel.Combo1[1]->setListIndex(c.chooseX - 1);
        if (c.addedEOF) {
            panel.Check1->setValue(1);
            panel.List1->setSelected(c.addedEOF - 1, true);
            panel.Command1_Click();
        }
        panel.Command4->click();
        EXPECT_FALSE(IsLoaded<frmControl>());
        EXPECT_FALSE(IsLoaded<frmMAT>());
        EXPECT_TRUE(main->isEnabled());
        EXPECT_EQ(View.AxisCount, c.axisCount);
        EXPECT_TRUE(Flags.EnvelopeDone);
    }
}

// A user sets an extra envelope axis, lets the axis stepping run, opens and closes the panel
// twice without touching it, then chooses "3-D".
TEST_F(AxisPanel, OpeningAgainListsTheAxesInUseAndOKWithoutAChangeKeepsThem) {
    load(8); // 2-D
    main->Command3->click();
    frmControl* panel = &FormOf<frmControl>();
    panel->Check1->setValue(1);
    panel->List1->setSelected(2, true); // EOF 3
    panel->Command1_Click();
    panel->Command4->click();
    ASSERT_TRUE(View.MoreAxes);
    ASSERT_EQ(View.AxisCount, 3);
    ASSERT_TRUE(Flags.EnvelopeDone);
    frmMAT& mat = openReconstructionWithErrorModel();
    main->Timer2_Timer();
    const std::vector<i16> selected = View.SelectedAxes;
    ASSERT_EQ(View.DisplayAxes[1], 2) << "the stepping has moved the display axes on";
    const Table directions = Envelope.EnvelopeDirections;
    const std::vector<bool> sites = Envelope.SiteOnEnvelope, samples = Envelope.FossilOutsideEnvelope;

    for (const bool reflectFirst : {true, false}) {
        SCOPED_TRACE(reflectFirst ? "Reflect, then OK" : "OK");
        main->Command3->click();
        panel = &FormOf<frmControl>();
        EXPECT_EQ(items(panel->List2), (std::vector<QString>{"1", "2", "3"}));
        EXPECT_EQ(panel->Check1->Value(), 1);
        EXPECT_EQ(View.AxisCount, 3);
        if (reflectFirst) panel->Command3->click();
        panel->Command4->click();

        EXPECT_FALSE(IsLoaded<frmControl>());
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(View.MoreAxes);
        EXPECT_EQ(View.AxisCount, 3);
        EXPECT_EQ(View.SelectedAxes, selected);
        // The plots show the panel's axes again: the stepping restarts from the head of the list.
        EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.begin() + 4),
                  (std::vector<i16>{1, 2, 3}));
        EXPECT_TRUE(Envelope.EnvelopeDirections == directions) << "directions drawn afresh";
        EXPECT_EQ(Envelope.SiteOnEnvelope, sites);
        EXPECT_EQ(Envelope.FossilOutsideEnvelope, samples);
        ASSERT_TRUE(IsLoaded<frmMAT>());
        EXPECT_EQ(&FormOf<frmMAT>(), &mat);
        EXPECT_TRUE(Flags.ErrorModelDone);
        EXPECT_TRUE(mat.ErrorModelShown);
    }

    // Three display axes in 3-D leave no extra one: the plots show three different EOFs, those of
    // the panel's axis boxes, also after a rotation step.
    main->Option4[1].setValue(true);
    main->Slider2[1]->setValue(main->Slider2[1]->Value() + 5);
    EXPECT_FALSE(View.MoreAxes);
    const std::vector<i16> shown(View.DisplayAxes.begin() + 1, View.DisplayAxes.begin() + 4);
    EXPECT_EQ(shown, (std::vector<i16>{1, 2, 3}));
    EXPECT_EQ(combos(FormOf<frmControl>()), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(FormOf<frmControl>().Check1->Value(), 0);
}

// The 2-D/3-D choice loads the panel hidden, and a later choice finds it loaded: the panel then
// opened lists the axes of the dimension shown, not those of the choice that loaded it.
TEST_F(AxisPanel, AfterTheDimensionChangesThePanelListsTheAxesInUse) {
    load(8); // 2-D
    main->Option4[1].setValue(true);
    main->Option4[0].setValue(true);
    main->Command3->click();
    frmControl& panel = FormOf<frmControl>();
    EXPECT_EQ(items(panel.List2), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(View.FixedAxisCount, 2);
    EXPECT_FALSE(Enabled(panel.Combo1[3]));
    // Ticking "Set more axes" and adding nothing falls back to the two display axes.
    panel.Check1->setValue(1);
    panel.Command4->click();
    EXPECT_FALSE(View.MoreAxes);
    EXPECT_EQ(View.AxisCount, 2);
}

TEST_F(AxisPanel, AfterTheDimensionChangesTheDisplayAxesStayUndeletable) {
    load(8);
    main->Option4[1].setValue(true); // 3-D
    main->Command3->click();
    frmControl* panel = &FormOf<frmControl>();
    panel->Check1->setValue(1);
    panel->List1->setSelected(4, true); // EOF 5
    panel->Command1_Click();
    panel->Command4->click();
    ASSERT_EQ(View.AxisCount, 4);
    main->Option4[0].setValue(true); // loads the panel hidden, for 2-D
    main->Option4[1].setValue(true); // finds it loaded
    EXPECT_EQ(View.FixedAxisCount, 3);
    main->Command3->click();
    panel = &FormOf<frmControl>();
    EXPECT_EQ(items(panel->List2), (std::vector<QString>{"1", "2", "3", "5"}));
    EXPECT_EQ(panel->Check1->Value(), 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(Enabled(panel->Combo1[i])) << "box " << i;
    panel->List2->setSelected(2, true); // EOF 3, the Z axis
    panel->Command2_Click();
    EXPECT_EQ(items(panel->List2), (std::vector<QString>{"1", "2", "3", "5"}));
    panel->Command4->click();
    EXPECT_TRUE(View.MoreAxes);
    EXPECT_EQ(View.AxisCount, 4);
}

// Unticking "Set more axes" takes effect at once, but the envelope and the reconstruction are
// built anew only by "Reflect" or "OK"; after a close by the close box the next "OK" must still
// find them built on the extra axes and build them again.
TEST_F(AxisPanel, AfterUntickingAndClosingTheNextOKBuildsOnTheAxesInUse) {
    load(8); // 2-D
    main->Command3->click();
    frmControl* panel = &FormOf<frmControl>();
    panel->Check1->setValue(1);
    panel->List1->setSelected(2, true); // EOF 3
    panel->List1->setSelected(4, true); // EOF 5
    panel->Command1_Click();
    panel->Command4->click();
    ASSERT_EQ(View.AxisCount, 4);
    openReconstructionWithErrorModel();
    ASSERT_FALSE(Envelope.EnvelopeDirections.row(4).isZero()) << "the envelope takes a fourth axis";

    main->Command3->click();
    FormOf<frmControl>().Check1->setValue(0);
    FormOf<frmControl>().close();
    EXPECT_EQ(View.AxisCount, 2);
    main->Command3->click();
    panel = &FormOf<frmControl>();
    EXPECT_EQ(items(panel->List2), (std::vector<QString>{"1", "2"}));
    panel->Command4->click();
    EXPECT_TRUE(Envelope.EnvelopeDirections.row(4).isZero()) << "the envelope still takes a fourth axis";
    EXPECT_FALSE(IsLoaded<frmMAT>()) << "the reconstruction on four axes stays";
}

// What the reconstruction window shows after the other dimension is chosen: a curve, error model
// or calibration made on other EOFs than the next search or error model would take is withdrawn.
struct DimensionCase {
    const char* name;
    bool from3D;             // the dimension the reconstruction was made in
    std::vector<int> extras; // EOFs added with "Set more axes" before it (none: the display axes)
    bool eofValues;          // distance on EOF values, else on taxon proportions
    bool withdrawn;
};

void PrintTo(const DimensionCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionChange : public AxisPanel, public ::testing::WithParamInterface<DimensionCase> {};

TEST_P(DimensionChange, NoResultStaysThatWasMadeOnOtherEOFs) {
    const DimensionCase& c = GetParam();
    load(8);
    if (c.from3D) main->Option4[1].setValue(true);
    if (!c.extras.empty()) {
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        panel.Check1->setValue(1);
        for (int eof : c.extras)
            panel.List1->setSelected(eof - 1, true);
        panel.Command1_Click();
        panel.Command4->click();
        ASSERT_TRUE(View.MoreAxes);
    }
    frmMAT& mat = openReconstructionWithErrorModel(c.eofValues);
    const std::vector<int> before = EOFAxesInUse();
    ASSERT_EQ(Recon.SearchAxes, c.eofValues ? std::optional(before) : std::nullopt);

    main->Option4[c.from3D ? 0 : 1].setValue(true);

    EXPECT_EQ(IsLoaded<frmMAT>(), !c.withdrawn);
    if (c.withdrawn) {
        EXPECT_FALSE(Flags.ReconstructionDone || Flags.ErrorModelDone || Flags.CalibDone || Flags.HistDone);
        EXPECT_TRUE(Enabled(main->Command8)) << "a new reconstruction can be opened";
    } else {
        EXPECT_EQ(&FormOf<frmMAT>(), &mat);
        EXPECT_TRUE(Flags.ReconstructionDone && Flags.ErrorModelDone);
        EXPECT_TRUE(mat.ErrorModelShown);
    }
    // Whatever stays on show was made on the EOFs a search takes now, or does not depend on them.
    if (IsLoaded<frmMAT>() && Recon.SearchAxes) {
        EXPECT_EQ(*Recon.SearchAxes, EOFAxesInUse());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, DimensionChange,
    ::testing::Values(DimensionCase{"To3DOnEOFValues", false, {}, true, true},
                      DimensionCase{"To2DOnEOFValues", true, {}, true, true},
                      DimensionCase{"To3DOnTaxa", false, {}, false, false},
                      DimensionCase{"To2DOnTaxa", true, {}, false, false},
                      // The list of "Set more axes" stays in force: the same EOFs.
                      DimensionCase{"To3DWithFourAxesOnEOFValues", false, {3, 5}, true, false},
                      DimensionCase{"To2DWithFourAxesOnEOFValues", true, {5}, true, false},
                      // Three axes end "Set more axes" in 3-D, but the three stay in use.
                      DimensionCase{"To3DWithThreeAxesOnEOFValues", false, {5}, true, false},
                      DimensionCase{"To3DWithFourAxesOnTaxa", false, {3, 5}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The axis stepping turns only the displayed axes: a reconstruction on EOF values stays, and the
// search and the error model still take the EOFs it was made on.
TEST_F(AxisPanel, TheAxisSteppingLeavesTheEOFsOfTheReconstruction) {
    load(8);
    main->Option4[1].setValue(true);
    main->Command3->click();
    frmControl& panel = FormOf<frmControl>();
    panel.Check1->setValue(1);
    panel.List1->setSelected(4, true); // EOF 5
    panel.Command1_Click();
    panel.Command4->click();
    frmMAT& mat = openReconstructionWithErrorModel();
    ASSERT_EQ(Recon.SearchAxes, std::optional(std::vector<int>{1, 2, 3, 5}));

    main->Timer2_Timer();
    main->Timer2_Timer();
    EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.begin() + 5),
              (std::vector<i16>{3, 5, 1, 2}));
    EXPECT_EQ(EOFAxesInUse(), (std::vector<int>{1, 2, 3, 5}));
    ASSERT_TRUE(IsLoaded<frmMAT>());
    EXPECT_EQ(&FormOf<frmMAT>(), &mat);
    EXPECT_TRUE(Flags.ErrorModelDone);
}

// A choice in an axis box takes effect at once; the panel closed by its close box then withdraws
// a reconstruction on EOF values made on the former axes, but not one on taxon proportions.
TEST_F(AxisPanel, TheCloseBoxAfterAnAxisChoiceWithdrawsOnlyAReconstructionOnEOFValues) {
    for (const bool eofValues : {true, false}) {
        SCOPED_TRACE(eofValues ? "EOF values" : "taxon proportions");
        TearDown();
        SetUp();
        load(8);
        openReconstructionWithErrorModel(eofValues);
        FormOf<frmMAT>().Command7->setEnabled(true);
        FormOf<frmMAT>().Command7->click(); // "Axis settings"
        frmControl& panel = FormOf<frmControl>();
        panel.Combo1[1]->setListIndex(3); // X: EOF 4
        ASSERT_EQ(EOFAxesInUse(), (std::vector<int>{4, 2}));
        panel.close();
        EXPECT_EQ(IsLoaded<frmMAT>(), !eofValues);
        EXPECT_EQ(Flags.ErrorModelDone, !eofValues);
    }
}

TEST_F(AxisPanel, OKWithAnActivationQueuedBehindItLeavesTheMainWindowEnabled) {
    frmControl& panel = open(8);
    // The user clicked another window and then "OK": the panel's activation is still queued
    // when the button has unloaded it.
    QCoreApplication::postEvent(&panel, new QEvent(QEvent::WindowActivate));
    panel.Command4->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(IsLoaded<frmControl>());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(AxisPanel, ApplyingTheListFollowsSetMoreAxesAndTheChangeMode) {
    frmControl& panel = open(8);
    auto setList = [&](std::initializer_list<const char*> texts) {
        panel.List2->Clear();
        for (const char* t : texts)
            panel.List2->AddItem(QString::fromLatin1(t));
    };
    struct Case {
        bool more;
        int mode; // 0 "Automatic change", 1 "Manual change"
    };
    for (const Case c : {Case{true, 0}, Case{true, 1}, Case{false, 0}, Case{false, 1}}) {
        SCOPED_TRACE(std::to_string(c.more) + " " + std::to_string(c.mode));
        main->Option6[c.mode].setValue(true);
        View.SelectedAxes.assign(6, 0);
        View.DisplayAxes.assign(6, 0);
        View.MoreAxes = c.more;
        View.AxisCount = 5;
        setList({"1", "2", "3", "5", "7"});
        ApplyAxisList();
        const std::vector<i16> want = c.more ? std::vector<i16>{0, 1, 2, 3, 5, 7} : std::vector<i16>(6, 0);
        EXPECT_EQ(View.SelectedAxes, want);
        EXPECT_EQ(View.DisplayAxes, want);
        const bool automatic = c.more && c.mode == 0, manual = c.more && c.mode == 1;
        EXPECT_EQ(Enabled(&main->Option6[0]), c.more);
        EXPECT_EQ(Enabled(&main->Option6[1]), c.more);
        EXPECT_EQ(Enabled(main->Slider5), automatic);
        EXPECT_EQ(Enabled(main->Label7), automatic);
        EXPECT_EQ(main->Timer2->Enabled(), automatic);
        EXPECT_EQ(Enabled(main->Command4[0]), manual);
        EXPECT_EQ(Enabled(main->Command4[1]), manual);
    }
    // A list item that does not begin with a number stands for no EOF; entries beyond the count
    // keep their values.
    View.MoreAxes = true;
    View.AxisCount = 2;
    View.SelectedAxes = {0, 9, 9, 9};
    View.DisplayAxes = {0, 9, 9, 9};
    setList({"4", "x", "6"});
    ApplyAxisList();
    EXPECT_EQ(View.SelectedAxes, (std::vector<i16>{0, 4, 0, 9}));
    EXPECT_EQ(View.DisplayAxes, (std::vector<i16>{0, 4, 0, 9}));
}

TEST_F(AxisPanel, ClosingWritesTheAxisCountLine) {
    struct Case {
        bool threeD;
        std::vector<int> extra; // EOFs added to the list; none = "Set more axes" stays off
        bool reflect;           // the additions applied before the close
        bool choose;            // a choice in the X box first (2-D: the hidden Z stays out of the list)
        const char* text;
        QColor colour;
    };
    const Case cases[] = {
        {true, {6}, true, false, "No. of Axes: 4 (including invisible one)", QColor(255, 0, 0)},
        {true, {6, 8}, true, false, "No. of Axes: 5 (including invisible ones)", QColor(255, 0, 0)},
        // Closing drops an addition not applied: the count is that of the display axes.
        {true, {6}, false, false, "No. of Axes: 3 (including invisible ones)", QColor(255, 0, 0)},
        {true, {}, false, false, "No. of Axes: 3 (all visible)", QColor(0, 0, 0)},
        {false, {}, false, true, "No. of Axes: 2 (including invisible ones)", QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        load(8);
        if (c.threeD) main->Option4[1].setValue(true);
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        if (c.choose) panel.Combo1[1]->setListIndex(3);
        if (!c.extra.empty() || c.choose) panel.Check1->setValue(1);
        for (int eof : c.extra)
            panel.List1->setSelected(eof - 1, true);
        if (!c.extra.empty()) panel.Command1_Click();
        if (c.reflect) panel.Command3->click();

        // The line as it must read, printed the same way into the same picture.
        PictureBox& line = *main->Picture3;
        line.Cls();
        line.ForeColor = c.colour;
        line.Print(QString::fromLatin1(c.text));
        const QImage want = line.Image().copy();
        line.Cls();
        panel.close();
        EXPECT_FALSE(IsLoaded<frmControl>());
        EXPECT_EQ(line.Image(), want);
    }
}

TEST_F(AxisPanel, TheTableShowsTheScrolledRowsAndTotalsOnlyFromFourEOFs) {
    frmControl& panel = open(20);
    panel.VScroll1->setValue(8);
    // EOFs 8 to 20 and four empty lines, as the column prints them.
    PictureBox& numbers = *panel.Picture1[0];
    const QImage shown = numbers.Image().copy();
    numbers.Cls();
    for (int i = 8; i <= 24; ++i)
        numbers.Print(i <= 20 ? numtext::PictureNumberText(double(i)) : QString());
    EXPECT_EQ(shown, numbers.Image());
    EXPECT_NE(panel.Picture2->Image(), panel.Picture2->Background());

    for (int eofs : {3, 2}) {
        SCOPED_TRACE(eofs);
        TearDown();
        SetUp();
        frmControl& small = open(eofs);
        EXPECT_EQ(small.Picture2->Image(), small.Picture2->Background());
        EXPECT_EQ(small.Picture3->Image(), small.Picture3->Background());
        EXPECT_EQ(small.Picture1[0]->Image() == small.Picture1[0]->Background(), eofs == 2);
    }
}

// Whatever road leaves the axis panel, an envelope shown or saved belongs to the EOFs in use: it
// was computed on them (recomputed by "Reflect" and "OK"), or it is withdrawn until "Envelop" runs
// again, and the file then marks no sample as tested.
struct EnvelopeRoad {
    const char* name;
    std::vector<int> choose; // EOFs chosen in the X, then the Y box (0 no choice)
    int extra;               // an EOF added with "Set more axes" and applied by "OK" first (0 none)
    enum End { CloseBox, OK, Reflect, Untick, Reset } end;
    bool inForce; // an envelope stays in force
};

void PrintTo(const EnvelopeRoad& c, std::ostream* os) {
    *os << c.name;
}

class EnvelopeOnAxes : public AxisPanel, public ::testing::WithParamInterface<EnvelopeRoad> {};

TEST_P(EnvelopeOnAxes, WhatIsShownOrSavedBelongsToTheEOFsInUse) {
    const EnvelopeRoad& c = GetParam();
    load(8, 30, 12, 8);
    main->Slider1->setValue(0); // tightness 0, so that some samples lie outside
    if (c.extra) {
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        panel.Check1->setValue(1);
        panel.List1->setSelected(c.extra - 1, true);
        panel.Command1_Click();
        panel.Command4->click();
    } else {
        main->Command11->click(); // "Envelop"
    }
    ASSERT_TRUE(EnvelopeInForce());
    const EnvelopeColumn first = savedEnvelope();
    ASSERT_EQ(first.marks, freshMarks());
    ASSERT_NE(std::count(first.marks.begin(), first.marks.end(), "Out"), 0) << "a fixture that tests";

    if (c.end == EnvelopeRoad::Reset) {
        main->Command11->click();
    } else {
        main->Command3->click();
        frmControl& panel = FormOf<frmControl>();
        for (int box : {1, 2})
            if (c.choose[std::size_t(box - 1)])
                panel.Combo1[box]->setListIndex(c.choose[std::size_t(box - 1)] - 1);
        if (c.end == EnvelopeRoad::Untick) panel.Check1->setValue(0);
        if (c.end == EnvelopeRoad::OK) panel.Command4->click();
        if (c.end == EnvelopeRoad::Reflect) panel.Command3->click();
        if (IsLoaded<frmControl>()) panel.close();
    }

    EXPECT_EQ(EnvelopeInForce(), c.inForce);
    EXPECT_EQ(main->Command11->Caption(), c.inForce ? "Reset envelope" : "Envelop");
    const EnvelopeColumn saved = savedEnvelope();
    std::vector<int> inUse = EOFAxesInUse();
    std::sort(inUse.begin(), inUse.end());
    EXPECT_EQ(saved.eofs, inUse);
    if (c.inForce)
        EXPECT_EQ(saved.marks, freshMarks());
    else
        EXPECT_EQ(saved.marks, std::vector<QString>(std::size_t(Fossil.FossilSampleCount), "?"));
    expectPlotsShowTheAxesInUse(c.inForce);

    // "Envelop" brings an envelope on the EOFs in use.
    if (!c.inForce) {
        main->Command11->click();
        EXPECT_TRUE(EnvelopeInForce());
        EXPECT_EQ(savedEnvelope().marks, freshMarks());
        expectPlotsShowTheAxesInUse(true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EnvelopeOnAxes,
    ::testing::Values(EnvelopeRoad{"CloseBoxAfterNewAxes", {2, 6}, 0, EnvelopeRoad::CloseBox, false},
                      EnvelopeRoad{"OKAfterNewAxes", {2, 6}, 0, EnvelopeRoad::OK, true},
                      EnvelopeRoad{"ReflectAfterNewAxes", {2, 6}, 0, EnvelopeRoad::Reflect, true},
                      EnvelopeRoad{"CloseBoxWithoutAChange", {0, 0}, 0, EnvelopeRoad::CloseBox, true},
                      EnvelopeRoad{"UntickAnExtraAxisAndCloseBox", {0, 0}, 5, EnvelopeRoad::Untick, false},
                      EnvelopeRoad{"ResetEnvelope", {0, 0}, 0, EnvelopeRoad::Reset, false}),
    [](const auto& info) { return std::string(info.param.name); });

// "Set more axes" with an added EOF (5), left by the close box (which drops the EOF) or applied by
// "OK", then the panel opened again while the automatic change steps the display axes: whichever
// way the panel is then left, the plots show the axes the records hold, and after "OK", "Reflect"
// or unticking those are the panel's X, Y (and Z in 3-D). Only the close box, which applies nothing
// new, lets the stepping go on where it was.
struct StepRoad {
    const char* name;
    bool threeD;
    bool extraApplied; // the added EOF was applied by "OK" before the panel opened again
    enum End { CloseBox, OK, Reflect, Untick } end;
    std::vector<i16> shown; // the display axes afterwards (X, Y, and Z in 3-D)
};

void PrintTo(const StepRoad& c, std::ostream* os) {
    *os << c.name;
}

class AfterAnAutomaticStep : public AxisPanel, public ::testing::WithParamInterface<StepRoad> {};

TEST_P(AfterAnAutomaticStep, ThePlotsShowThePanelsAxes) {
    const StepRoad& c = GetParam();
    load(8); // 2-D
    if (c.threeD) main->Option4[1].setValue(true);
    main->Command11->click(); // "Envelop": a later "OK" on the same axes computes nothing
    main->Command3->click();
    frmControl* panel = &FormOf<frmControl>();
    panel->Check1->setValue(1);
    panel->List1->setSelected(4, true); // EOF 5
    panel->Command1_Click();
    if (c.extraApplied)
        panel->Command4->click();
    else
        panel->close();
    ASSERT_TRUE(View.MoreAxes);
    ASSERT_TRUE(main->Timer2->Enabled()) << "the automatic change runs";

    main->Command3->click();
    panel = &FormOf<frmControl>();
    main->Timer2_Timer();
    ASSERT_EQ(View.DisplayAxes[1], 2) << "the step moved the display axes";
    const std::vector<QString> read = combos(*panel);
    ASSERT_EQ(read[0], "1");
    switch (c.end) {
    case StepRoad::CloseBox:
        panel->close();
        break;
    case StepRoad::OK:
        panel->Command4->click();
        break;
    case StepRoad::Reflect:
        panel->Command3->click();
        break;
    case StepRoad::Untick:
        panel->Check1->setValue(0);
        break;
    }
    const std::vector<i16> shown(View.DisplayAxes.begin() + 1, View.DisplayAxes.begin() + 1 + c.shown.size());
    EXPECT_EQ(shown, c.shown);
    if (c.end != StepRoad::CloseBox) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], read[i].toInt()) << "axis " << i + 1 << " is not the panel's";
    }
    // "OK" and "Reflect" compute the envelope never computed before.
    expectPlotsShowTheAxesInUse(EnvelopeInForce());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, AfterAnAutomaticStep,
    ::testing::Values(StepRoad{"OK", false, false, StepRoad::OK, {1, 2}},
                      StepRoad{"Reflect", false, false, StepRoad::Reflect, {1, 2}},
                      StepRoad{"Untick", false, false, StepRoad::Untick, {1, 2}},
                      StepRoad{"CloseBox", false, false, StepRoad::CloseBox, {2, 1}},
                      // The list 1, 2, 5 steps to 2, 5, 1.
                      StepRoad{"AppliedExtraThenOK", false, true, StepRoad::OK, {1, 2}},
                      StepRoad{"AppliedExtraThenReflect", false, true, StepRoad::Reflect, {1, 2}},
                      StepRoad{"AppliedExtraThenUntick", false, true, StepRoad::Untick, {1, 2}},
                      StepRoad{"AppliedExtraThenCloseBox", false, true, StepRoad::CloseBox, {2, 5}},
                      // In 3-D the list 1, 2, 3, 5 steps to 2, 3, 5, 1; Z is the panel's too.
                      StepRoad{"ThreeDAppliedExtraThenOK", true, true, StepRoad::OK, {1, 2, 3}},
                      StepRoad{"ThreeDAppliedExtraThenReflect", true, true, StepRoad::Reflect, {1, 2, 3}},
                      StepRoad{"ThreeDAppliedExtraThenCloseBox", true, true, StepRoad::CloseBox, {2, 3, 5}},
                      StepRoad{"ThreeDDroppedExtraThenOK", true, false, StepRoad::OK, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The envelope list and its totals show what "OK" applies, whatever the dimension and the EOFs
// added with "Set more axes": X and Y in 2-D (never the greyed Z box), X, Y and Z in 3-D, then the
// added EOFs. "OK" applies exactly those, and the panel opened again lists them with the same totals.
struct PanelListCase {
    const char* name;
    bool threeD;
    int box, eof;          // a choice in an axis box first (0: none)
    std::vector<int> add;  // EOFs added with "Set more axes" (none: the tick stays off)
    std::vector<int> list; // what the list reads and "OK" applies
};

void PrintTo(const PanelListCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelList : public AxisPanel, public ::testing::WithParamInterface<PanelListCase> {
  protected:
    // The totals as they must read for `eofs`, printed the same way into the same picture.
    void expectTotals(frmControl& panel, const std::vector<int>& eofs) {
        float sum = 0;
        for (int eof : eofs)
            sum += Eof.EOFPercent[std::size_t(eof)];
        PictureBox& totals = *panel.Picture3;
        const QImage shown = totals.Image().copy();
        totals.Cls();
        totals.Print("Total:  " + numtext::NumberText(numtext::RoundHalfEven(sum * 1000.0) / 1000.0) + " %");
        totals.Print("No. of selected EOFs:  " + numtext::NumberText(int(eofs.size())));
        EXPECT_EQ(shown, totals.Image()) << "the totals are not those of the list";
    }
    std::vector<QString> texts(const std::vector<int>& eofs) {
        std::vector<QString> out;
        for (int eof : eofs)
            out.push_back(QString::number(eof));
        return out;
    }
};

TEST_P(PanelList, TheListAndItsTotalsAreWhatOKApplies) {
    const PanelListCase& c = GetParam();
    load(8);
    if (c.threeD) main->Option4[1].setValue(true);
    main->Command3->click();
    frmControl* panel = &FormOf<frmControl>();
    if (c.box) panel->Combo1[c.box]->setListIndex(c.eof - 1);
    if (!c.add.empty()) {
        panel->Check1->setValue(1);
        for (int eof : c.add)
            panel->List1->setSelected(eof - 1, true);
        panel->Command1_Click();
    }
    EXPECT_EQ(items(panel->List2), texts(c.list));
    expectTotals(*panel, c.list);

    panel->Command4->click(); // "OK"
    EXPECT_EQ(EOFAxesInUse(), c.list) << "\"OK\" applied other EOFs than the list showed";

    main->Command3->click();
    panel = &FormOf<frmControl>();
    EXPECT_EQ(items(panel->List2), texts(c.list)) << "opened again";
    expectTotals(*panel, c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelList,
    ::testing::Values(PanelListCase{"TwoDChooseY", false, 2, 3, {}, {1, 3}},
                      PanelListCase{"TwoDChooseX", false, 1, 3, {}, {3, 2}},
                      PanelListCase{"ThreeDChooseX", true, 1, 3, {}, {3, 2, 4}},
                      PanelListCase{"ThreeDChooseZ", true, 3, 6, {}, {1, 2, 6}},
                      PanelListCase{"TwoDChooseYThenAddOne", false, 2, 3, {6}, {1, 3, 6}},
                      PanelListCase{"TwoDAddTwo", false, 0, 0, {5, 7}, {1, 2, 5, 7}},
                      PanelListCase{"ThreeDAddOne", true, 0, 0, {5}, {1, 2, 3, 5}},
                      PanelListCase{"ThreeDChooseXThenAddTwo", true, 1, 3, {7, 8}, {3, 2, 4, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
