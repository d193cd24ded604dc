/*
 * Checks the printed chart page item by item through a RecordingPrinter, which records each cell,
 * line, dot, box and text with its corners, draw width and colour, and ends the list with EndDoc.
 * Each test fills CalibrationChart through chart_fixture, opens the chart window in the confidence
 * or probability view through ChartTest::open, prints it with offsets 500 and 1000, and compares
 * positions in twips with numbers worked out from the map's 12.6375 twips a cell. The helpers only
 * search the recorded list, so several tests also depend on the order in which PrintChart emits
 * its items.
 */
#include "chart/chart_test_base.h"

#include "platform/printer.h"

#include <algorithm>

namespace {

// Colours compared with recorded items: red for the section line and mode cells, grey for the
// frame of both boxes, dark green for a class colour of the map.
const QColor Black(0, 0, 0), Red(255, 0, 0), Frame(127, 127, 127), DarkGreen(50, 127, 50);

// Inside the area, edges included; an empty text has no width and still must stand inside.
bool Inside(const QRectF& area, const QRectF& r) {
    return r.left() >= area.left() && r.top() >= area.top() && r.right() <= area.right() &&
           r.bottom() <= area.bottom();
}

QPointF Centre(const PrintedItem& cell) {
    // Midpoint of a recorded item from its two corners, narrowed to float before the point is
    // built.
    return QPointF(float((cell.x1 + cell.x2) / 2), float((cell.y1 + cell.y2) / 2));
}

class ChartPage : public ChartTest {
  protected:
    // The chart opened from Fig.8 at section 50, printed with the print command's offsets.
    RecordingPrinter print(frmOutPut2& f) {
        // A fresh recorder on each call, so items of an earlier print never mix into the one
        // checked.
        RecordingPrinter p;
        f.PrintChart(p, 500, 1000);
        return p;
    }
    // First text item whose string matches exactly, or nullptr; callers assert on the result
    // before using it.
    static const PrintedItem* text(const RecordingPrinter& p, const QString& t) {
        for (const PrintedItem* i : p.Texts())
            if (i->text == t) return i;
        return nullptr;
    }
    static std::vector<QString> texts(const RecordingPrinter& p) {
        std::vector<QString> out;
        for (const PrintedItem* i : p.Texts())
            out.push_back(i->text);
        return out;
    }
    // Vertical lines standing exactly at x; the comparison is exact, so x must be given as the
    // printer records it, such as 8500 or 8305.
    static std::vector<const PrintedItem*> linesAtX(const RecordingPrinter& p, double x) {
        std::vector<const PrintedItem*> out;
        for (const PrintedItem* i : p.OfKind(PrintedItem::Line))
            if (i->x1 == x && i->x2 == x) out.push_back(i);
        return out;
    }
};

// The worked example of the page: design layout, zoom 100 %, offsets 500 and 1000, default options.
TEST_F(ChartPage, WorkedExample) {
    chart_fixture::FillDiagonal(25);
    ::PrintOptions.PrintTitle = QStringLiteral("Core A");
    frmOutPut2& f = open(true);
    const RecordingPrinter p = print(f);
    const auto cells = p.OfKind(PrintedItem::Cell);
    // 160801 = 401 × 401: one cell for every column and every row from 50 to 450.
    ASSERT_EQ(cells.size(), 160801u);
    // Column 50 centred on the left edge, row 50 on the bottom; column 450 right, row 450 top;
    // each cell 12.6375 twips square, its share of the map.
    EXPECT_EQ(Centre(*cells.front()), QPointF(1340, 7015));
    // 6395 − 1340 = 5055 = 400 × 12.6375, and 7015 − 1960 is the same 5055 vertically.
    EXPECT_EQ(Centre(*cells[160800]), QPointF(6395, 1960));
    EXPECT_NEAR(cells.front()->x2 - cells.front()->x1, 12.6375, 1e-3);
    EXPECT_NEAR(cells.front()->y2 - cells.front()->y1, 12.6375, 1e-3);
    EXPECT_EQ(cells.front()->drawWidth, 6);

    const auto lines = p.OfKind(PrintedItem::Line);
    ASSERT_FALSE(lines.empty());
    const PrintedItem& section = *lines.front();
    // 3867.5 = 1340 + 200 × 12.6375: the section stands on column 250, halfway across the map.
    EXPECT_FLOAT_EQ(section.x1, 3867.5);
    EXPECT_FLOAT_EQ(section.y1, 1960);
    EXPECT_FLOAT_EQ(section.y2, 7015);
    EXPECT_EQ(section.drawWidth, 3);
    EXPECT_EQ(section.colour, Red);

    // Profile dots from the left edge of the section picture, 13.75 twips apart.
    double minX = 1e9, maxX = -1e9;
    // Dots start at 6725, 9 twips inside the second box's left edge 6716, and stay within 8100 =
    // 8109 − 9.
    const auto dots = p.OfKind(PrintedItem::Dot);
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front()->drawWidth, 6);
    for (std::size_t k = 0; k < dots.size(); ++k) {
        minX = std::min(minX, dots[k]->x1);
        maxX = std::max(maxX, dots[k]->x1);
    }
    EXPECT_FLOAT_EQ(minX, 6725);
    EXPECT_LE(maxX, 8100);

    const auto boxes = p.OfKind(PrintedItem::Box);
    ASSERT_EQ(boxes.size(), 2u);
    // The map frame lies 9 twips outside the outer cell centres: 1340 − 9 = 1331 and 6395 + 9 =
    // 6404, and likewise 1960 − 9 and 7015 + 9.
    EXPECT_FLOAT_EQ(boxes[0]->x1, 1331);
    EXPECT_FLOAT_EQ(boxes[0]->y1, 1951);
    EXPECT_FLOAT_EQ(boxes[0]->x2, 6404);
    EXPECT_FLOAT_EQ(boxes[0]->y2, 7024);
    EXPECT_FLOAT_EQ(boxes[1]->x1, 6716);
    EXPECT_FLOAT_EQ(boxes[1]->x2, 8109);
    EXPECT_EQ(boxes[0]->drawWidth, 3);
    EXPECT_EQ(boxes[0]->colour, Frame);

    const PrintedItem* title = text(p, QStringLiteral("Core A"));
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->x1, 1340);
    EXPECT_FLOAT_EQ(title->y1, 1000);
    EXPECT_EQ(title->fontName, QStringLiteral("Arial"));
    EXPECT_EQ(title->fontSize, 10);
    // Label5 "15", Label1(1) "0", Label2(1) "30" centred by 108 twips a character; the observed
    // axis's "0" and "30" right-aligned on x 1235.
    const auto t = p.Texts();
    // The test depends on this text order: the title, the section label, the two map axis labels,
    // then the two observed-axis labels.
    ASSERT_GE(t.size(), 6u);
    EXPECT_FLOAT_EQ(t[1]->x1, 3867.5 - 108);
    EXPECT_FLOAT_EQ(t[1]->y1, 7120);
    // A single character such as "0" moves left by half of 108 = 54; the two-character "15" and
    // "30" move by 108.
    EXPECT_FLOAT_EQ(t[2]->x1, 1347.5 - 54);
    EXPECT_FLOAT_EQ(t[3]->x1, 6387.5 - 108);
    // Right-aligned on 1235: "0" starts 108 twips before it, "30" 216 twips before it.
    EXPECT_FLOAT_EQ(t[4]->x1, 1235 - 108);
    EXPECT_FLOAT_EQ(t[4]->y1, 6880);
    EXPECT_FLOAT_EQ(t[5]->x1, 1235 - 216);
    EXPECT_FLOAT_EQ(t[5]->y1, 1840);
    // The page ends the document, and the pointer is back to the default after printing.
    EXPECT_EQ(p.Items.back().kind, PrintedItem::EndDoc);
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(ChartPage, CaptionsMarksAndReadOutStandWhereTheWindowHasThem) {
    chart_fixture::FillDiagonal(25);
    // The two calibration-window captions combine into the X axis title as "name (file)".
    FormOf<frmCalib>().Label14[0]->setCaption(QStringLiteral("Tjan est."));
    FormOf<frmCalib>().Label21[0]->setCaption(QStringLiteral("sites.csv"));
    frmOutPut2& f = open(true);
    const RecordingPrinter p = print(f);
    const PrintedItem* x = text(p, QStringLiteral("X: Tjan est. (sites.csv)"));
    ASSERT_TRUE(x);
    EXPECT_FLOAT_EQ(x->x1, 1340);
    EXPECT_FLOAT_EQ(x->y1, 8026);
    ASSERT_TRUE(text(p, QStringLiteral("Z-axis enhancement: 100 %")));
    EXPECT_TRUE(text(p, QStringLiteral("Smoothing level:  10 %")));
    EXPECT_TRUE(text(p, QStringLiteral("Confidence coefficient 1:  68.2 %")));
    // Bars of coefficient 1 and 2, the mode line across both.
    EXPECT_FALSE(linesAtX(p, 8500).empty());
    EXPECT_FALSE(linesAtX(p, 8305).empty());
    bool modeLine = false;
    for (const PrintedItem* l : p.OfKind(PrintedItem::Line))
        modeLine |= l->x1 == 8135 && l->x2 == 8600 && l->y1 == l->y2;
    EXPECT_TRUE(modeLine);
    const PrintedItem* heading = text(p, QStringLiteral("68.2 %"));
    ASSERT_TRUE(heading);
    EXPECT_FLOAT_EQ(heading->x1, 9200);
    EXPECT_FLOAT_EQ(heading->y1, 2080);
    const auto all = p.Texts();
    const auto at = std::find(all.begin(), all.end(), heading);
    ASSERT_NE(at + 1, all.end());
    // Interval lines stand indented under their heading: 9280 − 9200 = 80 twips.
    EXPECT_FLOAT_EQ((*(at + 1))->x1, 9280);
    // The section label comes last among the texts, and the last line keeps the default width of
    // 3.
    EXPECT_EQ(texts(p).back(), QStringLiteral("15"));
    EXPECT_EQ(p.OfKind(PrintedItem::Line).back()->drawWidth, 3);
}

TEST_F(ChartPage, HalfZoomHalvesWindowPositionsNotOffsets) {
    chart_fixture::FillDiagonal(25);
    ::PrintOptions.PrintZoom = 0.5f;
    frmOutPut2& f = open(true);
    const RecordingPrinter p = print(f);
    double top = 1e9;
    for (const PrintedItem* d : p.OfKind(PrintedItem::Cell))
        top = std::min(top, Centre(*d).y());
    // At 100 % the top row's centre lies 960 twips past the offset 1000; half zoom halves 960 to
    // 480 but keeps the offset, so 1000 + 480 = 1480, while the title stays at 1000.
    EXPECT_FLOAT_EQ(top, 1480);
    EXPECT_FLOAT_EQ(p.Texts().front()->y1, 1000);
    // The default dot width of 6 halves to 3 with the zoom.
    EXPECT_EQ(p.OfKind(PrintedItem::Dot).front()->drawWidth, 3);
}

TEST_F(ChartPage, ProbabilityViewStillPrintsTheClasses) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(false);
    const RecordingPrinter p = print(f);
    const auto cells = p.OfKind(PrintedItem::Cell);
    // Dark green cells show that the class colours still print in the probability view.
    EXPECT_TRUE(
        std::any_of(cells.begin(), cells.end(), [](const PrintedItem* d) { return d->colour == DarkGreen; }));
    // Without "Show mode" the mode cells print light, not red.
    EXPECT_FALSE(
        std::any_of(cells.begin(), cells.end(), [](const PrintedItem* d) { return d->colour == Red; }));
}

TEST_F(ChartPage, EmptySectionColumnPrintsOnlyHeadingsAndOutOfRange) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    // Set after open so that the window's section column is known; the column lies within 50..450,
    // so SetColumn stores −9999 as its mode and median.
    chart_fixture::SetColumn(f.SectionColumn(), std::vector<double>(501, 0.0));
    const RecordingPrinter p = print(f);
    const auto t = texts(p);
    ASSERT_GE(t.size(), 6u);
    // Both headings get an empty list, and "Mode" reads "Out of range"; no bar is drawn for either
    // coefficient.
    EXPECT_EQ(std::vector<QString>(t.end() - 6, t.end()),
              (std::vector<QString>{"68.2 %", "", "95.4 %", "", "Mode", "Out of range"}));
    EXPECT_TRUE(linesAtX(p, 8500).empty());
    EXPECT_TRUE(linesAtX(p, 8305).empty());
}

TEST_F(ChartPage, ThirteenIntervalsAllPrinted) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const int c = f.SectionColumn();
    // Rows 0..501 are cleared, then 13 isolated class-2 rows every 20 rows from 60 to 300, each an
    // interval of one row.
    for (int r = 0; r <= 501; ++r)
        CalibrationChart.ChartConfidenceClass(c, r) = 0;
    for (int k = 0; k < 13; ++k)
        CalibrationChart.ChartConfidenceClass(c, 60 + 20 * k) = 2;
    const RecordingPrinter p = print(f);
    const auto t = texts(p);
    // The intervals are the texts between the "68.2 %" heading and the next empty text.
    const auto first = std::find(t.begin(), t.end(), QStringLiteral("68.2 %"));
    const auto blank = std::find(first, t.end(), QString());
    EXPECT_EQ(blank - first - 1, 13);
    // Row 60 reads (60 − 50) / 400 × 30 = 0.75 on the range 0 to 30.
    EXPECT_EQ(*(first + 1), QStringLiteral("0.75 - 0.75"));
    // Each one-row interval: two ticks and a bar of zero length.
    EXPECT_EQ(linesAtX(p, 8500).size(), 13u);
}

TEST_F(ChartPage, ModeOnTheBottomRowDrawsItsLineAndReadsOutOfRange) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const int c = f.SectionColumn();
    for (int r = 0; r <= 501; ++r)
        CalibrationChart.ChartConfidenceClass(c, r) = r >= 50 && r <= 60 ? 1 : 0;
    CalibrationChart.ChartConfidenceClass(c, 50) = 3;
    const RecordingPrinter p = print(f);
    bool bottomLine = false;
    for (const PrintedItem* l : p.OfKind(PrintedItem::Line))
        bottomLine |= l->x1 == 8135 && l->y1 == 7015;
    EXPECT_TRUE(bottomLine);
    EXPECT_EQ(texts(p).back(), QStringLiteral("Out of range"));
}

TEST_F(ChartPage, SectionAtTheEdgePrintsNeitherLineNorProfile) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    // Slider 100 puts the section on the map's right edge.
    f.Slider1->setValue(100);
    const RecordingPrinter p = print(f);
    EXPECT_EQ(p.OfKind(PrintedItem::Cell).size(), 160801u);
    EXPECT_TRUE(p.OfKind(PrintedItem::Dot).empty());
    EXPECT_EQ(p.OfKind(PrintedItem::Box).size(), 2u);
    for (const PrintedItem* l : p.OfKind(PrintedItem::Line))
        EXPECT_NE(l->colour, Red);
}

// The chart page shrinks like every page: at 150 % on landscape A4 it prints whole.
TEST_F(ChartPage, PageLargerThanThePaperShrinksIntoIt) {
    chart_fixture::FillDiagonal(25);
    ::PrintOptions.PrintZoom = 1.5f;
    frmOutPut2& f = open(true);
    RecordingPrinter p;
    p.Orientation = 2;
    f.PrintChart(p, 500, 1000);
    // The printable area starts at the origin; every item but EndDoc must fit inside it, edges
    // included.
    const QRectF area(QPointF(0, 0), p.PrintableSize());
    EXPECT_LT(p.PageScale, 1);
    int outside = 0;
    for (const PrintedItem& i : p.Items)
        if (i.kind != PrintedItem::EndDoc) outside += !Inside(area, PrintedExtent(i));
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(texts(p).back(), QStringLiteral("15"));
}

// One dot size set in the print options, with the expected widths of the profile's first dot and
// the first line.
struct WidthCase {
    const char* name;
    float dot;
    int dotWidth, lineWidth;
};

class ChartPageWidths : public ChartPage, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ChartPageWidths, DotAndLineWidthsRoundHalfToEven) {
    chart_fixture::FillDiagonal(25);
    ::PrintOptions.PrintDotSize = GetParam().dot;
    frmOutPut2& f = open(true);
    const RecordingPrinter p = print(f);
    EXPECT_EQ(p.OfKind(PrintedItem::Dot).front()->drawWidth, GetParam().dotWidth); // the profile
    EXPECT_EQ(p.OfKind(PrintedItem::Line).front()->drawWidth, GetParam().lineWidth);
}

// The line width is half the dot size rounded half to even: 5 → 2.5 → 2, 7 → 3.5 → 4, 1 → 0.5 → 0;
// the default 6 gives 3.
INSTANTIATE_TEST_SUITE_P(DotSizes, ChartPageWidths,
                         ::testing::Values(WidthCase{"Five", 5, 5, 2}, WidthCase{"Seven", 7, 7, 4},
                                           WidthCase{"One", 1, 1, 0}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ChartPage, ProfileBarLengthsPerRow) {
    // No fixture fill here: the test sets only three rows of the section column itself.
    frmOutPut2& f = open(true);
    const int c = f.SectionColumn();
    // q = p x 1.25 x 100 x 20: just below 12 gives p = 0..11, just above 12 one dot more.
    CalibrationChart.ChartProbability(c, 100) = 11.99f / 2500;
    CalibrationChart.ChartProbability(c, 200) = 12.01f / 2500;
    CalibrationChart.ChartProbability(c, 300) = 0.5f;
    const RecordingPrinter p = print(f);
    auto count = [&](int row) {
        // Centre y of a row: row 50 lies at 1960 + 5055 = 7015 and row 450 at 1960.
        const double y = (1 - (row - 50) / 400.0) * 5055 + 1960;
        return std::count_if(p.Items.begin(), p.Items.end(), [&](const PrintedItem& i) {
            // Only dots from the section picture's left edge 6725 onwards and within 0.01 twip of
            // the row's y are counted.
            return i.kind == PrintedItem::Dot && i.x1 >= 6725 && std::abs(i.y1 - y) < 0.01;
        });
    };
    // 11.99 / 2500 × 2500 = 11.99 gives 12 dots and 12.01 gives 13; 0.5 gives 1250, but the bar
    // stops at 101 dots because (8100 − 6725) / 13.75 = 100 steps.
    EXPECT_EQ(count(100), 12);
    EXPECT_EQ(count(200), 13);
    EXPECT_EQ(count(300), 101);
    EXPECT_EQ(count(400), 0);
}

} // namespace
