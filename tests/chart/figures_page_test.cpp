#include "chart/chart_test_base.h"

#include "platform/printer.h"

#include <QFile>
#include <QImage>

#include <algorithm>

namespace {

const QColor Red(255, 0, 0), Blue(0, 0, 255), White(255, 255, 255), Frame(127, 127, 127);

// Inside the area, edges included; an empty text has no width and still must stand inside.
bool Inside(const QRectF& area, const QRectF& r) {
    return r.left() >= area.left() && r.top() >= area.top() && r.right() <= area.right() &&
           r.bottom() <= area.bottom();
}

QPointF Centre(const PrintedItem& cell) {
    return QPointF(float((cell.x1 + cell.x2) / 2), float((cell.y1 + cell.y2) / 2));
}

// The calibration window as it opens (its figures and axis-end labels at their own places), the
// range "0" to "30" in every axis-end label, an empty 251-node matrix, nothing drawn.
class FiguresPage : public ChartTest {
  protected:
    void SetUp() override {
        ChartTest::SetUp();
        frmCalib& c = calib();
        for (std::size_t k = 0; k < 14; ++k) {
            c.Label1[k]->setCaption(QStringLiteral("0"));
            c.Label2[k]->setCaption(QStringLiteral("30"));
        }
        Grid.CalibMatrix.Allocate(9, 251, 251);
        Grid.CalibRangeWidth = 30;
        for (int f = 1; f <= 8; ++f)
            c.PictDrawn(f) = 0;
        c.Check1->setValue(0);
        Colours.ZEnhance = 1;
    }
    frmCalib& calib() { return FormOf<frmCalib>(); }
    RecordingPrinter print() {
        RecordingPrinter p;
        PrintAllFigures(p, 200, 1000);
        return p;
    }
    static const PrintedItem* text(const RecordingPrinter& p, const QString& t) {
        for (const PrintedItem* i : p.Texts())
            if (i->text == t) return i;
        return nullptr;
    }
    // Fig.3 drawn with every cell at one value (factor 1 with a range width of 20).
    void fillFig3(float value) {
        calib().PictDrawn(3) = 1;
        Grid.CalibRangeWidth = 20;
        Colours.ColourThreshold = 0;
        for (int x = 25; x <= 225; ++x)
            for (int y = 25; y <= 225; ++y)
                Grid.CalibMatrix(1, x, y) = value;
    }
    void pairs(int file, const std::vector<std::pair<float, float>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Grid.CalibPairs(file, int(r) + 1, 1) = rows[r].first;
            Grid.CalibPairs(file, int(r) + 1, 2) = rows[r].second;
        }
    }
};

TEST_F(FiguresPage, NothingDrawnPrintsFramesAndTexts) {
    const RecordingPrinter p = print();
    EXPECT_TRUE(p.OfKind(PrintedItem::Dot).empty());
    EXPECT_TRUE(p.OfKind(PrintedItem::Circle).empty());
    const auto boxes = p.OfKind(PrintedItem::Box);
    ASSERT_EQ(boxes.size(), 8u);
    // Fig.1's frame 9 twips outside its area, 3 pixels wide, grey.
    EXPECT_FLOAT_EQ(boxes[0]->x1, 1151);
    EXPECT_FLOAT_EQ(boxes[0]->y1, 1471);
    EXPECT_FLOAT_EQ(boxes[0]->x2, 3104);
    EXPECT_FLOAT_EQ(boxes[0]->y2, 3424);
    EXPECT_EQ(boxes[0]->drawWidth, 3);
    EXPECT_EQ(boxes[0]->colour, Frame);
    EXPECT_EQ(boxes[0]->fillStyle, PrinterSurface::FillTransparent);
    EXPECT_EQ(p.Items.back().kind, PrintedItem::EndDoc);
    EXPECT_EQ(MousePointer(), PointerDefault);
}

TEST_F(FiguresPage, ConfidenceRegionsCornerCellsAndAverageGaps) {
    calib().PictDrawn(8) = 1;
    Grid.CalibMatrix(7, 25, 25) = 2;
    Grid.CalibMatrix(7, 225, 225) = 3;
    Grid.CalibMatrix(7, 120, 120) = 1;
    Grid.CalibMatrix(7, 121, 121) = -2; // the average row's mark stays white
    const RecordingPrinter p = print();
    const auto cells = p.OfKind(PrintedItem::Cell);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(Centre(*cells[0]), QPointF(3800, 9055));
    EXPECT_EQ(cells[0]->colour, QColor(200, 255, 200));
    EXPECT_EQ(cells[1]->colour, QColor(50, 127, 50));
    EXPECT_EQ(Centre(*cells[2]), QPointF(5735, 7120));
    EXPECT_EQ(Colours.DotR[1], 50);
}

TEST_F(FiguresPage, MatrixCellAtTheThresholdStaysWhite) {
    calib().PictDrawn(3) = 1;
    Grid.CalibRangeWidth = 20; // Fig.3's factor 1
    Colours.ColourThreshold = 0.5f;
    Grid.CalibMatrix(1, 30, 30) = 0.5f;
    Grid.CalibMatrix(1, 31, 31) = 0.5001f;
    const RecordingPrinter p = print();
    const auto cells = p.OfKind(PrintedItem::Cell);
    ASSERT_EQ(cells.size(), 1u);
    // Cell 31 reaches half-way to its neighbouring nodes 30 and 32.
    EXPECT_FLOAT_EQ(cells[0]->x1, float((6240 + 5.5 * 1935 / 200.0) + 200));
    EXPECT_FLOAT_EQ(cells[0]->x2, float((6240 + 6.5 * 1935 / 200.0) + 200));
}

// A solid area prints solid: the cells of a figure share their edges, neighbour with neighbour,
// and cover its area to half a cell beyond the outer nodes (the dots of 9.6 twips at a spacing of
// 9.675 left a white mesh).
TEST_F(FiguresPage, CellsOfAColourFigureShareTheirEdges) {
    fillFig3(0.5f);
    const RecordingPrinter p = print();
    const auto cells = p.OfKind(PrintedItem::Cell);
    ASSERT_EQ(cells.size(), 201u * 201u);
    int gaps = 0, colours = 0;
    for (std::size_t i = 0; i <= 200; ++i)
        for (std::size_t j = 0; j <= 200; ++j) { // column by column, each from its bottom row up
            const PrintedItem& c = *cells[i * 201 + j];
            colours += c.colour != cells[0]->colour;
            gaps += !(c.x1 < c.x2 && c.y1 < c.y2);
            if (j < 200) gaps += c.y1 != cells[i * 201 + j + 1]->y2;
            if (i < 200) gaps += c.x2 != cells[(i + 1) * 201 + j]->x1;
        }
    EXPECT_EQ(colours, 0);
    EXPECT_EQ(gaps, 0);
    const float half = 1935 / 400.0f;
    EXPECT_FLOAT_EQ(cells.front()->x1, 6440 - half);
    EXPECT_FLOAT_EQ(cells.front()->y2, 3415 + half);
    EXPECT_FLOAT_EQ(cells.back()->x2, 8375 + half);
    EXPECT_FLOAT_EQ(cells.back()->y1, 1480 - half);
}

// The same page drawn as a 300 dpi printer draws it: Fig.3's area is one colour, pixel for pixel.
TEST_F(FiguresPage, SolidFigureHasNoPaperBetweenItsCellsAt300Dpi) {
    fillFig3(0.5f);
    QImage image(2396, 3425, QImage::Format_RGB32); // A4's printable area at 300 dpi
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    auto surface = MakeImageSurface(image);
    PrintAllFigures(*surface, 200, 1000);
    ASSERT_EQ(surface->PageScale, 1);
    const QRgb cell = image.pixel(int(7400 / 4.8), int(2400 / 4.8));
    ASSERT_NE(cell, qRgb(255, 255, 255));
    int other = 0;
    for (int y = int(1480 / 4.8) + 1; y < int(3415 / 4.8); ++y)
        for (int x = int(6440 / 4.8) + 1; x < int(8375 / 4.8); ++x)
            other += image.pixel(x, y) != cell;
    EXPECT_EQ(other, 0);
}

// Landscape A4 is lower than the page: the whole page shrinks by one factor into the printable
// area, its last lines included.
TEST_F(FiguresPage, LandscapePageShrinksIntoThePrintableArea) {
    calib().PictDrawn(8) = 1;
    RecordingPrinter portrait = print();
    const PrintedItem* last = text(portrait, QStringLiteral("Z-axis enhancement:  100 %"));
    ASSERT_TRUE(last);
    EXPECT_GT(last->y2, 11500); // below landscape A4's printable height as laid out

    RecordingPrinter p;
    p.Orientation = 2;
    PrintAllFigures(p, 200, 1000);
    const QRectF area(QPointF(0, 0), p.PrintableSize());
    EXPECT_DOUBLE_EQ(area.height(), 11500);
    EXPECT_LT(p.PageScale, 1);
    EXPECT_GT(p.PageScale, 0.85);
    int outside = 0;
    for (const PrintedItem& i : p.Items)
        if (i.kind != PrintedItem::EndDoc) outside += !Inside(area, PrintedExtent(i));
    EXPECT_EQ(outside, 0);
    for (const char* line : {"Confidence coefficient 1:  68.2 %", "Confidence coefficient 2:  95.4 %",
                             "Z-axis enhancement:  100 %"}) {
        const PrintedItem* t = text(p, QString::fromLatin1(line));
        ASSERT_TRUE(t) << line;
        EXPECT_LE(t->y2, area.bottom()) << line;
        EXPECT_DOUBLE_EQ(t->fontSize, 10 * p.PageScale) << line;
    }
    // One factor for the whole page: frames stay square, pens and positions shrink alike.
    const PrintedItem& frame = *p.OfKind(PrintedItem::Box).front();
    EXPECT_NEAR(frame.x2 - frame.x1, frame.y2 - frame.y1, 1e-6);
    EXPECT_NEAR(frame.x1, 1151 * p.PageScale, 1e-3);
    EXPECT_NEAR(frame.pen, 7.2 * p.PageScale, 1e-9);
}

// A page that fits prints exactly as laid out: the A4 portrait page equals the page on larger paper.
TEST_F(FiguresPage, PortraitA4PrintsAsLaidOut) {
    calib().PictDrawn(8) = 1;
    fillFig3(0.5f);
    const RecordingPrinter a4 = print();
    RecordingPrinter a3;
    a3.Paper.setPageSize(QPageSize(QPageSize::A3));
    PrintAllFigures(a3, 200, 1000);
    EXPECT_EQ(a4.PageScale, 1);
    ASSERT_EQ(a4.Items.size(), a3.Items.size());
    int differ = 0;
    for (std::size_t k = 0; k < a4.Items.size(); ++k) {
        const PrintedItem &a = a4.Items[k], &b = a3.Items[k];
        differ += a.kind != b.kind || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2 ||
                  a.colour != b.colour || a.pen != b.pen || a.fontSize != b.fontSize || a.text != b.text;
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(FiguresPage, FittingLineRunsCornerToCornerForSlopeOne) {
    calib().Check1->setValue(1);
    Grid.FitSlope[1] = 1;
    Grid.FitIntercept[1] = 0;
    const RecordingPrinter p = print();
    const auto lines = p.OfKind(PrintedItem::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0]->x1, 3800);
    EXPECT_FLOAT_EQ(lines[0]->y1, 3415);
    EXPECT_FLOAT_EQ(lines[0]->x2, 5735);
    EXPECT_FLOAT_EQ(lines[0]->y2, 1480);
    EXPECT_EQ(lines[0]->colour, Red);
    EXPECT_EQ(lines[0]->drawWidth, 3);
}

TEST_F(FiguresPage, TextsAtTheirExamplePositions) {
    ::PrintOptions.PrintTitle = QStringLiteral("T");
    calib().Check1->setValue(1);
    calib().Label17->setCaption(QStringLiteral("y = 1 x + 0"));
    calib().Label21[0]->setCaption(QStringLiteral("pairs.csv"));
    const RecordingPrinter p = print();
    const auto t = p.Texts();
    ASSERT_GE(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[0]->x1, 1160);
    EXPECT_FLOAT_EQ(t[0]->y1, 1000);
    EXPECT_FLOAT_EQ(t[1]->x1, 1113.5); // Label1(0) "0"
    EXPECT_FLOAT_EQ(t[1]->y1, 3520);
    EXPECT_FLOAT_EQ(t[4]->x1, 839); // the moved copy of Label2(2) "30"
    EXPECT_FLOAT_EQ(t[4]->y1, 1360);
    const PrintedItem* n1 = text(p, QStringLiteral("N1 = 0"));
    ASSERT_TRUE(n1);
    EXPECT_FLOAT_EQ(n1->x1, 6540);
    EXPECT_FLOAT_EQ(n1->y1, 7220);
    EXPECT_FLOAT_EQ(text(p, QStringLiteral("Fitting line:"))->x1, 6540);
    EXPECT_FLOAT_EQ(text(p, QStringLiteral("y = 1 x + 0"))->x1, 6600);
    const PrintedItem* fig1 = text(p, QStringLiteral("Figure 1"));
    ASSERT_TRUE(fig1);
    EXPECT_FLOAT_EQ(fig1->x1, 1160);
    EXPECT_FLOAT_EQ(fig1->y1, 9442);
    EXPECT_FLOAT_EQ(text(p, QStringLiteral("File: pairs.csv"))->x1, 1220);
    // Fig.7 has no axis-end labels, member 13 is never printed: 1 + 2 + 2 + 6 x 4 label texts.
    EXPECT_EQ(t[29]->text, QStringLiteral("N1 = 0"));
}

TEST_F(FiguresPage, SettingLinesFollowTheRegionsAndTheEnhancement) {
    Colours.ZEnhance = 1.37f;
    RecordingPrinter p = print();
    auto smoothing = std::find_if(p.Items.begin(), p.Items.end(), [](const PrintedItem& i) {
        return i.text.startsWith(QStringLiteral("Smoothing level:  "));
    });
    ASSERT_NE(smoothing, p.Items.end());
    EXPECT_EQ((smoothing + 1)->text, QStringLiteral("Z-axis enhancement:  137 %"));
    calib().PictDrawn(8) = 1;
    p = print();
    EXPECT_TRUE(text(p, QStringLiteral("Confidence coefficient 1:  68.2 %")));
    EXPECT_TRUE(text(p, QStringLiteral("Confidence coefficient 2:  95.4 %")));
}

// The scatters print the rows their figures show: each pair file's own rows, without stale rows
// after them and without missing values, whatever the number of reference sites.
TEST_F(FiguresPage, ScatterPrintsEachFilesOwnRows) {
    Ref.RefSiteCount = 1;
    calib().PictDrawn(1) = 1;
    calib().PictDrawn(2) = 1;
    pairs(0, {{10, 10}, {12, 12}});
    pairs(1, {{5, 6}, {7, 8}, {9, 10}, {11, 12}});
    CalibFields.PairFiles[0].Rows = 1;
    CalibFields.PairFiles[1].Rows = 3;
    const RecordingPrinter p = print();
    const auto dots = p.OfKind(PrintedItem::Circle);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_FLOAT_EQ(dots[0]->x1, float(960 + 10 * 1935 / 30.0f + 200));
    EXPECT_FLOAT_EQ(dots[0]->x2, 30); // radius
    EXPECT_EQ(dots[0]->colour, Blue);
    EXPECT_EQ(dots[0]->fillStyle, PrinterSurface::FillSolid);
    EXPECT_EQ(dots[0]->fillColor, Blue);
    EXPECT_FLOAT_EQ(dots[3]->x1, float(3600 + 9 * 1935 / 30.0f + 200));
    // White strips around both scatter areas after each file: 2 x 2 x 4.
    EXPECT_EQ(p.OfKind(PrintedItem::FilledBox).size(), 16u);
}

TEST_F(FiguresPage, MissingValuesInsideTheRangeAreSkipped) {
    calib().Text1->setText(QStringLiteral("-10000"));
    calib().Text2->setText(QStringLiteral("10"));
    calib().PictDrawn(1) = 1;
    pairs(0, {{-9999, 5}, {5, -9999}, {5, 5}});
    CalibFields.PairFiles[0].Rows = 3;
    CalibFields.PairFiles[1].Rows = 0;
    const RecordingPrinter p = print();
    EXPECT_EQ(p.OfKind(PrintedItem::Circle).size(), 1u);
}

TEST_F(FiguresPage, EqualRangeEndsPrintNoDotsNorLineButTheRest) {
    calib().Text1->setText(QStringLiteral("5"));
    calib().Text2->setText(QStringLiteral("5"));
    calib().PictDrawn(1) = 1;
    calib().Check1->setValue(1);
    Grid.FitSlope[1] = 1;
    pairs(0, {{5, 5}, {6, 6}});
    CalibFields.PairFiles[0].Rows = 2;
    CalibFields.PairFiles[1].Rows = 0;
    const RecordingPrinter p = print();
    EXPECT_TRUE(p.OfKind(PrintedItem::Circle).empty());
    EXPECT_TRUE(p.OfKind(PrintedItem::Line).empty());
    EXPECT_EQ(p.OfKind(PrintedItem::Box).size(), 8u);
    EXPECT_TRUE(text(p, QStringLiteral("Figure 2")));
    EXPECT_EQ(p.Items.back().kind, PrintedItem::EndDoc);
}

TEST_F(FiguresPage, GreySchemePrintsBlackDotsAndLine) {
    LoadSchemeValues(true);
    calib().PictDrawn(1) = 1;
    calib().Check1->setValue(1);
    Grid.FitSlope[1] = 1;
    pairs(0, {{10, 10}});
    CalibFields.PairFiles[0].Rows = 1;
    CalibFields.PairFiles[1].Rows = 0;
    const RecordingPrinter p = print();
    EXPECT_EQ(p.OfKind(PrintedItem::Circle).front()->colour, QColor(0, 0, 0));
    EXPECT_EQ(p.OfKind(PrintedItem::Line).front()->colour, QColor(0, 0, 0));
    EXPECT_EQ(p.OfKind(PrintedItem::Box).front()->colour, Frame);
}

TEST_F(FiguresPage, ToAPdfFileThroughThePrintCommand) {
    calib().PictDrawn(8) = 1;
    for (int x = 25; x <= 225; ++x)
        for (int y = 25; y <= 225; ++y)
            Grid.CalibMatrix(7, x, y) = std::abs(x - y) < 20 ? 2.0f : std::abs(x - y) < 40 ? 1.0f : 0.0f;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    dialogs.ExpectPrint(true, 1, 2, pdf);
    PrintPageCommand([](PrinterSurface& p) { PrintAllFigures(p, 200, 1000); });
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 5000);
    EXPECT_TRUE(dialogs.Messages().empty());
}

} // namespace

// The window as it opens, nothing placed by hand: its figures and axis-end labels stand where the
// page's worked examples expect them, and the page printed from it matches those examples.
class FiguresPageFromTheWindow : public ChartTest {};

TEST_F(FiguresPageFromTheWindow, FiguresAndAxisEndsStandAtTheirPlacesAndPrintThere) {
    frmCalib& c = FormOf<frmCalib>();
    const int figures[8][2] = {{960, 480},   {3600, 480},  {6240, 480}, {960, 3240},
                               {3600, 3240}, {6240, 3240}, {960, 6120}, {3600, 6120}};
    for (int f = 0; f < 8; ++f) {
        const QWidget* w =
            f < 2 ? static_cast<QWidget*>(c.Picture1[std::size_t(f)]) : c.Picture2[std::size_t(f - 2)];
        EXPECT_EQ(QRectF(LeftTwips(w), TopTwips(w), WidthTwips(w), HeightTwips(w)),
                  QRectF(figures[f][0], figures[f][1], 1935, 1935))
            << "Fig." << f + 1;
    }
    // The drawing area inside each figure's edge stays 1875 twips square.
    EXPECT_DOUBLE_EQ(c.Picture2[5]->ScaleWidth(), 1875);
    EXPECT_DOUBLE_EQ(c.Picture2[5]->ScaleHeight(), 1875);
    struct End {
        const char* name;
        const ::Label* label;
        int left, top;
        Qt::Alignment horizontal;
    };
    for (const End& e : {End{"Fig.1 x lower", c.Label1[0], 600, 2520, Qt::AlignHCenter},
                         End{"Fig.1 x upper", c.Label2[0], 2520, 2520, Qt::AlignHCenter},
                         End{"Fig.2 y lower", c.Label1[2], 2760, 2280, Qt::AlignRight},
                         End{"Fig.2 y upper", c.Label2[2], 2760, 360, Qt::AlignRight},
                         End{"Fig.6 x upper", c.Label2[9], 7800, 5280, Qt::AlignHCenter},
                         End{"Fig.4 y upper", c.Label2[6], 120, 3120, Qt::AlignRight},
                         End{"Fig.8 x lower", c.Label1[11], 3240, 8160, Qt::AlignHCenter},
                         End{"member 13 upper", c.Label2[13], 0, 4440, Qt::AlignLeft}}) {
        EXPECT_EQ(QRectF(LeftTwips(e.label), TopTwips(e.label), WidthTwips(e.label), HeightTwips(e.label)),
                  QRectF(e.left, e.top, 735, 255))
            << e.name;
        EXPECT_EQ(e.label->alignment() & Qt::AlignHorizontal_Mask, e.horizontal) << e.name;
    }

    Grid.CalibMatrix.Allocate(9, 251, 251);
    Grid.CalibRangeWidth = 30;
    c.Check1->setValue(1);
    Grid.FitSlope[1] = 1;
    Grid.FitIntercept[1] = 0;
    c.Label1[0]->setCaption(QStringLiteral("0"));
    RecordingPrinter p;
    PrintAllFigures(p, 200, 1000);
    const auto boxes = p.OfKind(PrintedItem::Box);
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_EQ(QRectF(QPointF(boxes[0]->x1, boxes[0]->y1), QPointF(boxes[0]->x2, boxes[0]->y2)),
              QRectF(QPointF(1151, 1471), QPointF(3104, 3424))); // Fig.1's frame
    EXPECT_EQ(QRectF(QPointF(boxes[7]->x1, boxes[7]->y1), QPointF(boxes[7]->x2, boxes[7]->y2)),
              QRectF(QPointF(3791, 7111), QPointF(5744, 9064))); // Fig.8's frame
    const auto lines = p.OfKind(PrintedItem::Line);
    ASSERT_EQ(lines.size(), 1u); // the fitting line of slope 1 runs corner to corner of Fig.2
    EXPECT_EQ(QLineF(lines[0]->x1, lines[0]->y1, lines[0]->x2, lines[0]->y2), QLineF(3800, 3415, 5735, 1480));
    const auto t = p.Texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[1]->text, QStringLiteral("0")); // Label1(0), centred under Fig.1's left end
    EXPECT_FLOAT_EQ(t[1]->x1, 1113.5);
    EXPECT_FLOAT_EQ(t[1]->y1, 3520);
}
