#include "platform/picture.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Smallest rectangle holding every pixel that is not `background` (null when there is none).
QRect inkedRect(const QImage& image, const QColor& background = Qt::white) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) r |= QRect(x, y, 1, 1);
    return r;
}

int countPixels(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

// A 200 x 100 pixel picture, never shown.
std::unique_ptr<PictureBox> widePicture() {
    return std::make_unique<PictureBox>(nullptr, 0, 0, 3000, 1500);
}

} // namespace

TEST(Picture, ScaleCornersAndCentreMapToThePixelsTheyName) {
    auto pic = widePicture();
    pic->Scale(-10, 10, 20, -20); // y grows upwards
    struct Case {
        double x, y, px, py;
    };
    const std::vector<Case> cases = {
        {-10, 10, 0, 0}, {10, -10, 200, 100}, {0, 0, 100, 50}, {-5, 5, 50, 25}, {5, -5, 150, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user (" << c.x << ", " << c.y << ")");
        const QPointF p = pic->toPixel(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x(), c.px);
        EXPECT_DOUBLE_EQ(p.y(), c.py);
        const QPointF u = pic->toUser(c.px, c.py);
        EXPECT_DOUBLE_EQ(u.x(), c.x);
        EXPECT_DOUBLE_EQ(u.y(), c.y);
    }
}

TEST(Picture, PSetColoursExactlyTheMappedPixel) {
    struct Case {
        double left, top, width, height; // a zero width keeps the default twip scale
        double x, y;
        QPoint pixel;
    };
    const std::vector<Case> cases = {
        {-10, 10, 20, -20, -5, 5, {50, 25}}, // upward y: above the centre is a smaller row
        {-10, 10, 20, -20, 5, -5, {150, 75}},
        {-10, 10, 20, -20, -10, 10, {0, 0}}, // top-left corner
        {0, 0, 0, 0, 150, 300, {10, 20}},    // default scale: 15 twips a pixel
        // 0.1595 / 1.1 * 200 comes out a hair below 29 in floating point; it still means pixel 29.
        {0, 0, 1.1, 1, 0.1595, 0.5, {29, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user (" << c.x << ", " << c.y << ")");
        auto pic = widePicture();
        if (c.width != 0) pic->Scale(c.left, c.top, c.width, c.height);
        pic->PSet(c.x, c.y, Qt::red);
        EXPECT_EQ(inkedRect(pic->Image()), QRect(c.pixel, QSize(1, 1)));
        EXPECT_EQ(pic->Point(c.x, c.y), QColor(Qt::red));
        EXPECT_EQ(pic->CurrentX, c.x);
        EXPECT_EQ(pic->CurrentY, c.y);
    }
}

TEST(Picture, WidePSetIsCentredOnThePoint) {
    auto pic = widePicture();
    pic->DrawWidth = 3;
    pic->PSet(150, 300, Qt::blue); // pixel (10, 20)
    EXPECT_EQ(inkedRect(pic->Image()), QRect(9, 19, 3, 3));
}

TEST(Picture, TwipScaleIsTheDefaultAndFollowsAResize) {
    auto pic = widePicture();
    EXPECT_EQ(pic->ScaleLeft(), 0);
    EXPECT_EQ(pic->ScaleTop(), 0);
    EXPECT_EQ(pic->ScaleWidth(), 3000);
    EXPECT_EQ(pic->ScaleHeight(), 1500);

    pic->resize(300, 120);
    pic->PSet(4485, 1785, Qt::red); // the new bottom-right pixel, in twips
    EXPECT_EQ(pic->ScaleWidth(), 4500);
    EXPECT_EQ(pic->ScaleHeight(), 1800);
    EXPECT_EQ(pic->Image().pixelColor(299, 119), QColor(Qt::red));

    // A user scale set by the program stays put when the picture is resized.
    pic->Scale(0, 0, 1, 1);
    pic->resize(100, 50);
    pic->PSet(0, 0);
    EXPECT_EQ(pic->ScaleWidth(), 1);
    EXPECT_EQ(pic->ScaleHeight(), 1);
}

TEST(Picture, ResizeKeepsTheDrawingAtTheTopLeftAndFillsNewAreaWithTheBackColour) {
    auto pic = widePicture();
    pic->setBackColor(Qt::yellow);
    pic->Scale(0, 0, 200, 100); // one unit a pixel
    pic->FilledBox(0, 0, 199, 99, Qt::blue);
    pic->Freeze();
    pic->resize(250, 130);
    pic->PSet(0, 0, Qt::red);
    ASSERT_EQ(pic->Image().size(), QSize(250, 130));
    ASSERT_EQ(pic->Background().size(), QSize(250, 130));
    for (const QImage* image : {&pic->Image(), &pic->Background()}) {
        EXPECT_EQ(image->pixelColor(199, 99), QColor(Qt::blue));
        EXPECT_EQ(image->pixelColor(200, 50), QColor(Qt::yellow));
        EXPECT_EQ(image->pixelColor(100, 100), QColor(Qt::yellow));
        EXPECT_EQ(image->pixelColor(249, 129), QColor(Qt::yellow));
    }
}

TEST(Picture, ClsRestoresTheFrozenBackgroundAndDropsLaterDrawing) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    pic->FilledBox(10, 10, 19, 19, Qt::blue); // A
    pic->Freeze();
    pic->FilledBox(50, 50, 59, 59, Qt::red); // B
    pic->CurrentX = 7;
    pic->CurrentY = 8;
    pic->Cls();
    EXPECT_EQ(inkedRect(pic->Image()), QRect(10, 10, 10, 10));
    EXPECT_EQ(countPixels(pic->Image(), Qt::red), 0);
    EXPECT_EQ(pic->CurrentX, 0);
    EXPECT_EQ(pic->CurrentY, 0);
}

TEST(Picture, WipeThenFreezeGivesWhite) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    pic->FilledBox(10, 10, 19, 19, Qt::blue);
    pic->Freeze();
    pic->FilledBox(50, 50, 59, 59, Qt::red);
    pic->Blank(Qt::white);
    pic->Freeze();
    pic->Cls();
    EXPECT_EQ(countPixels(pic->Image(), Qt::white), 200 * 100);
}

TEST(Picture, BlankFreezesItsColour) {
    auto pic = widePicture();
    pic->Blank(Qt::green);
    pic->PSet(150, 300, Qt::red);
    pic->Cls();
    EXPECT_EQ(countPixels(pic->Image(), Qt::green), 200 * 100);
}

TEST(Picture, SetBackColourClearsImageAndBackground) {
    auto pic = widePicture();
    pic->PSet(150, 300, Qt::red);
    pic->Freeze();
    pic->setBackColor(Qt::cyan);
    EXPECT_EQ(pic->BackColor(), QColor(Qt::cyan));
    EXPECT_EQ(countPixels(pic->Image(), Qt::cyan), 200 * 100);
    EXPECT_EQ(countPixels(pic->Background(), Qt::cyan), 200 * 100);
}

TEST(Picture, CircleStaysRoundOnANonSquareScale) {
    for (int fill : {PictureBox::FillTransparent, PictureBox::FillSolid}) {
        SCOPED_TRACE(fill == PictureBox::FillSolid ? "filled" : "outline");
        PictureBox pic(nullptr, 0, 0, 3000, 3000); // 200 x 200 pixels
        pic.Scale(0, 0, 100, 10);                  // x units are 2 pixels, y units 20
        pic.FillStyle = fill;
        pic.FillColor = Qt::blue;
        pic.Circle(50, 5, 25, Qt::red); // centre (100, 100), radius 50 pixels both ways
        const QImage& image = pic.Image();
        EXPECT_EQ(inkedRect(image), QRect(QPoint(50, 50), QPoint(150, 150)));
        for (const QPoint& p : {QPoint(50, 100), QPoint(150, 100), QPoint(100, 50), QPoint(100, 150)})
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
        const QColor inside = fill == PictureBox::FillSolid ? QColor(Qt::blue) : QColor(Qt::white);
        EXPECT_EQ(image.pixelColor(100, 100), inside);
        EXPECT_EQ(image.pixelColor(60, 100), inside);
        EXPECT_EQ(image.pixelColor(100, 140), inside);
        EXPECT_EQ(pic.CurrentX, 50);
        EXPECT_EQ(pic.CurrentY, 5);
    }
}

TEST(Picture, FilledBoxFillsExactlyItsRectangleWhicheverCornersComeFirst) {
    auto pic = widePicture();
    pic->Scale(-10, 10, 20, -20);           // 10 pixels a unit in x, 5 in y, y upwards
    pic->FilledBox(2, -3, -1, 1, Qt::blue); // pixels x 90..120, y 45..65
    EXPECT_EQ(inkedRect(pic->Image()), QRect(QPoint(90, 45), QPoint(120, 65)));
    EXPECT_EQ(countPixels(pic->Image(), Qt::blue), 31 * 21);
    EXPECT_EQ(pic->CurrentX, -1);
    EXPECT_EQ(pic->CurrentY, 1);
}

// A row of n cells across a 200-pixel picture, and a column of n cells up (or down) it, in two
// alternating colours: the cells cover the picture without a gap, and when a cell is at least a
// pixel wide each one shows as its own run of whole pixels, the runs differing by at most one
// pixel. Narrower cells still show, on the pixel of their middle.
struct CellGrid {
    const char* name;
    int cells;
    bool upwards;
};

void PrintTo(const CellGrid& g, std::ostream* os) {
    *os << g.name;
}

class PictureCells : public testing::TestWithParam<CellGrid> {};

TEST_P(PictureCells, MeetEdgeToEdge) {
    const CellGrid& g = GetParam();
    const QColor colours[2] = {QColor(255, 0, 0), QColor(0, 0, 255)};
    auto pic = std::make_unique<PictureBox>(nullptr, 0, 0, 3000, 3000); // 200 x 200 pixels
    const double n = g.cells;
    pic->Scale(0, g.upwards ? n : 0, n, g.upwards ? -n : n);
    for (int k = 0; k < g.cells; ++k) {
        pic->Cell(k, 0, k + 1, 1, colours[k % 2]); // along the first row of cells
        pic->Cell(0, k, 1, k + 1, colours[k % 2]); // along the first column of cells
    }
    const QImage& image = pic->Image();
    const double perCell = 200.0 / n;
    const auto runs = [&](const std::function<QColor(int)>& at) {
        std::vector<int> lengths;
        QColor last;
        for (int i = 0; i < 200; ++i) {
            const QColor c = at(i);
            EXPECT_NE(c, QColor(Qt::white)) << "gap at pixel " << i;
            if (lengths.empty() || c != last) lengths.push_back(0);
            ++lengths.back();
            last = c;
        }
        return lengths;
    };
    // The pixel row of the row of cells: the top one, or the bottom one when y grows upwards.
    const int across = g.upwards ? 199 : 0;
    for (const std::vector<int>& lengths : {runs([&](int x) { return image.pixelColor(x, across); }),
                                            runs([&](int y) { return image.pixelColor(0, y); })}) {
        if (perCell < 1) continue;
        EXPECT_EQ(int(lengths.size()), g.cells);
        for (int length : lengths) {
            EXPECT_GE(length, std::floor(perCell));
            EXPECT_LE(length, std::ceil(perCell));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, PictureCells,
    testing::Values(CellGrid{"ThreeCellsAPixel", 540, false}, CellGrid{"OnePixelACell", 200, false},
                    CellGrid{"OnePixelACellUpwards", 200, true}, CellGrid{"OneAndAHalfPixels", 125, true},
                    CellGrid{"ThreePixels", 63, false}, CellGrid{"SevenPixelsUpwards", 29, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Picture, BoxDrawsItsOutlineAndFillsOnlyWhenAskedTo) {
    for (int fill : {PictureBox::FillTransparent, PictureBox::FillSolid}) {
        SCOPED_TRACE(fill == PictureBox::FillSolid ? "filled" : "outline");
        auto pic = widePicture();
        pic->Scale(0, 0, 200, 100);
        pic->FillStyle = fill;
        pic->FillColor = Qt::blue;
        pic->Box(60, 40, 20, 10, Qt::red);
        const QImage& image = pic->Image();
        EXPECT_EQ(inkedRect(image), QRect(QPoint(20, 10), QPoint(60, 40)));
        for (const QPoint& p :
             {QPoint(20, 10), QPoint(60, 10), QPoint(20, 40), QPoint(60, 40), QPoint(40, 10), QPoint(20, 25)})
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
        EXPECT_EQ(image.pixelColor(40, 25),
                  fill == PictureBox::FillSolid ? QColor(Qt::blue) : QColor(Qt::white));
        EXPECT_EQ(countPixels(image, Qt::red), 2 * 41 + 2 * 29);
        EXPECT_EQ(pic->CurrentX, 20);
        EXPECT_EQ(pic->CurrentY, 10);
    }
}

TEST(Picture, LineRunsBetweenTheMappedEnds) {
    struct Case {
        double x1, y1, x2, y2;
        QRect pixels;
        int count;
    };
    // Scale(-10, 10, 20, -20): 10 pixels a unit in x, 5 in y, y upwards, (0, 0) at pixel (100, 50).
    const std::vector<Case> cases = {
        {-5, 2, 5, 2, QRect(QPoint(50, 40), QPoint(150, 40)), 101}, // horizontal
        {1, 3, 1, -2, QRect(QPoint(110, 35), QPoint(110, 60)), 26}, // vertical, drawn downwards
        {-2, 2, 2, -6, QRect(QPoint(80, 40), QPoint(120, 80)), 41}, // diagonal at 45 degrees in pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line to (" << c.x2 << ", " << c.y2 << ")");
        auto pic = widePicture();
        pic->Scale(-10, 10, 20, -20);
        pic->ForeColor = Qt::red;
        pic->Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(inkedRect(pic->Image()), c.pixels);
        EXPECT_EQ(countPixels(pic->Image(), Qt::red), c.count);
        EXPECT_EQ(pic->Point(c.x1, c.y1), QColor(Qt::red));
        EXPECT_EQ(pic->Point(c.x2, c.y2), QColor(Qt::red));
        EXPECT_EQ(pic->CurrentX, c.x2);
        EXPECT_EQ(pic->CurrentY, c.y2);
    }
}

TEST(Picture, WideLineIsDrawWidthPixelsThick) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    pic->DrawWidth = 3;
    pic->Line(50, 30, 150, 30, Qt::red);
    const QRect r = inkedRect(pic->Image());
    EXPECT_EQ(r.top(), 29);
    EXPECT_EQ(r.bottom(), 31);
    EXPECT_EQ(pic->Image().pixelColor(100, 29), QColor(Qt::red));
    EXPECT_EQ(pic->Image().pixelColor(100, 31), QColor(Qt::red));
}

TEST(Picture, PrintInksBelowAndRightOfThePositionAndMovesToTheNextLine) {
    struct Case {
        double top, height; // scale top and height; y runs upwards when height < 0
    };
    for (const Case& c : {Case{0, 100}, Case{100, -100}}) {
        SCOPED_TRACE(testing::Message() << "scale height " << c.height);
        auto pic = widePicture();
        pic->Scale(-50, c.top, 200, c.height); // one unit a pixel
        pic->FontSize = 12;
        pic->CurrentX = -20;
        pic->CurrentY = c.height > 0 ? 20 : 80; // pixel (30, 20) either way
        const double lineHeight = pic->TextHeight("Ag");
        ASSERT_GT(lineHeight, 5);
        pic->Print("Ag");

        const QRect ink = inkedRect(pic->Image());
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), 30);
        EXPECT_GE(ink.top(), 20);
        EXPECT_LE(ink.right(), 30 + pic->TextWidth("Ag"));
        EXPECT_LE(ink.bottom(), 20 + lineHeight);
        EXPECT_GT(countPixels(pic->Image(), Qt::black), 10);

        EXPECT_EQ(pic->CurrentX, -50); // back to the left edge of the scale
        EXPECT_DOUBLE_EQ(pic->CurrentY, c.height > 0 ? 20 + lineHeight : 80 - lineHeight);
    }
}

TEST(Picture, PrintInlineStaysOnTheLineAndAdvancesByTheTextWidth) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    pic->FontSize = 10;
    pic->ForeColor = Qt::blue;
    pic->CurrentX = 10;
    pic->CurrentY = 10;
    const double width = pic->TextWidth("MM");
    ASSERT_GT(width, 5);
    pic->PrintInline("MM");
    EXPECT_DOUBLE_EQ(pic->CurrentX, 10 + width);
    EXPECT_EQ(pic->CurrentY, 10);
    pic->PrintInline("MM"); // continues where the first stopped
    const QRect ink = inkedRect(pic->Image());
    EXPECT_GE(ink.left(), 10);
    EXPECT_GT(ink.right(), 10 + width);
    EXPECT_GT(countPixels(pic->Image(), Qt::blue), 10);
}

TEST(Picture, TextSizesAreInUserUnitsAndGrowWithTheFont) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    const double w = pic->TextWidth("Pollen"), h = pic->TextHeight("Pollen");
    pic->Scale(0, 100, 400, -50); // half a pixel a unit in x, two in y, y upwards
    EXPECT_DOUBLE_EQ(pic->TextWidth("Pollen"), 2 * w);
    EXPECT_DOUBLE_EQ(pic->TextHeight("Pollen"), h / 2);
    pic->FontSize = 20;
    EXPECT_GT(pic->TextWidth("Pollen"), 2 * w);
    EXPECT_GT(pic->TextHeight("Pollen"), h / 2);
}

TEST(Picture, PointOutsideThePictureIsInvalid) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    EXPECT_EQ(pic->Point(199, 99), QColor(Qt::white));
    EXPECT_FALSE(pic->Point(200, 50).isValid());
    EXPECT_FALSE(pic->Point(-1, 50).isValid());
    EXPECT_FALSE(pic->Point(50, 100).isValid());
}

TEST(Picture, HiddenPictureDrawsAtItsDesignSize) {
    QWidget window; // never shown
    PictureBox pic(&window, 300, 450, 3000, 1500);
    EXPECT_FALSE(pic.isVisible());
    EXPECT_EQ(pic.geometry(), QRect(20, 30, 200, 100));
    EXPECT_EQ(pic.Image().size(), QSize(200, 100));
    EXPECT_EQ(pic.Background().size(), QSize(200, 100));
    pic.PSet(2985, 1485, Qt::red);
    EXPECT_EQ(pic.Image().pixelColor(199, 99), QColor(Qt::red));

    // A resize while hidden reaches the image before the next drawing.
    pic.resize(240, 110);
    pic.PSet(3585, 1635, Qt::blue);
    EXPECT_EQ(pic.Image().size(), QSize(240, 110));
    EXPECT_EQ(pic.Image().pixelColor(239, 109), QColor(Qt::blue));
    EXPECT_EQ(pic.Image().pixelColor(199, 99), QColor(Qt::red));
}

TEST(Picture, CopyToClipboardPutsTheImageThere) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    pic->FilledBox(10, 10, 40, 30, Qt::blue);
    pic->Circle(100, 50, 20, Qt::red);
    pic->CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              pic->Image().convertToFormat(QImage::Format_RGB32));
}

TEST(Picture, ZeroSizedScaleIsRefused) {
    auto pic = widePicture();
    pic->Scale(-10, 10, 20, -20);
    pic->Scale(0, 0, 0, 10);
    pic->Scale(0, 0, 10, 0);
    pic->setScaleHeight(0);
    EXPECT_EQ(pic->ScaleLeft(), -10);
    EXPECT_EQ(pic->ScaleTop(), 10);
    EXPECT_EQ(pic->ScaleWidth(), 20);
    EXPECT_EQ(pic->ScaleHeight(), -20);
    pic->PSet(0, 0, Qt::red);
    EXPECT_EQ(pic->Image().pixelColor(100, 50), QColor(Qt::red));
}

TEST(Picture, EmptyPictureTakesEveryCallWithoutHarm) {
    PictureBox pic(nullptr, 0, 0, 0, 0); // zero pixels: the twip scale is zero too
    EXPECT_EQ(pic.Image().size(), QSize(0, 0));
    pic.Line(0, 0, 100, 100);
    pic.Box(0, 0, 100, 100);
    pic.FilledBox(0, 0, 100, 100, Qt::red);
    pic.Circle(10, 10, 5);
    pic.PSet(1, 1);
    pic.Print("text");
    pic.Cls();
    pic.Blank(Qt::blue);
    EXPECT_FALSE(pic.Point(0, 0).isValid());
    EXPECT_EQ(pic.TextWidth("text"), 0);
    EXPECT_EQ(pic.toPixel(100, 100), QPointF(0, 0));
}

namespace {

struct MouseRecord {
    std::string what;
    int button = 0, shift = 0;
    double x = 0, y = 0;
};

void send(PictureBox& pic, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), pic.mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(&pic, &e);
}

} // namespace

TEST(Picture, MouseEventsReportButtonShiftAndUserPosition) {
    auto pic = widePicture();
    pic->Scale(-10, 10, 20, -20);
    std::vector<MouseRecord> log;
    auto recorder = [&log](std::string what) {
        return [&log, what](int b, int s, double x, double y) { log.push_back({what, b, s, x, y}); };
    };
    pic->MouseDown = recorder("down");
    pic->MouseMove = recorder("move");
    pic->MouseUp = recorder("up");
    pic->Click = [&log] { log.push_back({"click"}); };
    pic->DblClick = [&log] { log.push_back({"dblclick"}); };

    send(*pic, QEvent::MouseMove, {50, 25}, Qt::NoButton, Qt::NoButton);
    send(*pic, QEvent::MouseButtonPress, {150, 75}, Qt::RightButton, Qt::RightButton,
         Qt::ShiftModifier | Qt::AltModifier);
    send(*pic, QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::RightButton | Qt::MiddleButton,
         Qt::ControlModifier);
    send(*pic, QEvent::MouseButtonRelease, {100, 50}, Qt::RightButton, Qt::NoButton);
    send(*pic, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    send(*pic, QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
    send(*pic, QEvent::MouseButtonDblClick, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    send(*pic, QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
    send(*pic, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    send(*pic, QEvent::MouseButtonRelease, {250, 10}, Qt::LeftButton, Qt::NoButton); // let go outside

    const std::vector<MouseRecord> expected = {
        {"move", 0, 0, -5, 5},
        {"down", 2, 5, 5, -5},
        {"move", 6, 2, 0, 0},
        {"up", 2, 0, 0, 0},
        {"down", 1, 0, -10, 10},
        {"up", 1, 0, -10, 10},
        {"click"},
        {"dblclick"},
        {"up", 1, 0, -10, 10},
        {"down", 1, 0, -9, 8},
        {"up", 1, 0, 15, 8},
    };
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i << " " << expected[i].what);
        EXPECT_EQ(log[i].what, expected[i].what);
        EXPECT_EQ(log[i].button, expected[i].button);
        EXPECT_EQ(log[i].shift, expected[i].shift);
        EXPECT_DOUBLE_EQ(log[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(log[i].y, expected[i].y);
    }
}

namespace {

// One scene of every primitive, drawn with or without a batch; positions include the edges, where
// the stamps are clipped, and fractional user positions.
void drawScene(PictureBox& pic, bool batch) {
    pic.Scale(-1.2, 1.2, 2.4, -2.4);
    pic.FontSize = 7;
    if (batch) pic.BeginBatch();
    pic.FillStyle = PictureBox::FillSolid;
    pic.FillColor = QColor(0, 255, 0);
    for (int i = 0; i < 60; ++i) {
        const double x = -1.25 + i * 0.0423, y = 1.21 - i * 0.0411;
        pic.Circle(x, y, 0.0175 + (i % 7) * 0.01, i % 3 ? QColor(0, 255, 0) : QColor(0, 0, 255));
        pic.Line(x, y, -x * 0.7, y * 0.3 + 0.01, QColor(255, 150, 0));
        pic.CurrentX = x + 0.06;
        pic.CurrentY = y + 0.06;
        pic.Print(QStringLiteral("Site %1").arg(i % 11));
        if (i % 10 == 0) pic.Print(QStringLiteral("two\nlines"));
    }
    // Runs of lines, as a trajectory draws them, broken by changes of colour and width, by
    // points and by text over them.
    for (int i = 0; i < 90; ++i) {
        const double x = -1.1 + (i * 37 % 89) * 0.025, y = -1.1 + (i * 53 % 83) * 0.026;
        pic.DrawWidth = i / 30 == 1 ? 2 : 1;
        pic.Line(x, y, y * 0.8, -x, i % 17 == 0 ? QColor(0, 0, 255) : QColor(255, 150, 0));
        if (i % 23 == 0) pic.Line(x, y, x, y, QColor(255, 0, 255)); // no length: a point
        if (i % 29 == 0) pic.Print(QStringLiteral("over"));
    }
    // Lines of every direction and length between pixels of the picture and beyond its edges.
    for (int i = 0; i < 400; ++i) {
        const double x = -1.3 + (i * 71 % 97) * 0.027, y = -1.3 + (i * 43 % 101) * 0.026;
        const double u = -1.3 + (i * 29 % 89) * 0.0295, v = -1.3 + (i * 61 % 103) * 0.0255;
        pic.Line(x, y, i % 4 ? u : x + 0.01 * (i % 5), i % 4 ? v : y - 0.01 * (i % 3),
                 QColor(i % 256, 100, 50));
    }
    pic.Line(-1, 0.93, 1, 0.93, QColor(1, 2, 3));
    EXPECT_EQ(pic.Point(0, 0.93), QColor(1, 2, 3)); // a read inside a batch sees the lines
    pic.FillStyle = PictureBox::FillTransparent;
    pic.DrawWidth = 2;
    for (int i = 0; i < 20; ++i)
        pic.Circle(-1 + i * 0.1, 0.1 * (i % 5), 0.02 + 0.05 * (i % 4), QColor(255, 0, 0));
    pic.DrawWidth = 1;
    pic.Circle(0, 0, 2.0, Qt::black); // larger than any stamp
    pic.Circle(0.5, 0.5, 0.0001);     // a point
    pic.PSet(0.3, -0.3, Qt::magenta);
    pic.FilledBox(-0.2, -0.2, 0.2, -0.4, Qt::cyan);
    pic.Box(-0.6, -0.6, -0.4, -0.8);
    pic.Freeze(); // inside a batch the background takes what was drawn so far
    pic.Circle(0.9, -0.9, 0.03, QColor(0, 0, 255));
    pic.Cls();
    pic.Circle(-0.9, -0.9, 0.03, QColor(0, 0, 255));
    pic.CurrentX = -1;
    pic.CurrentY = -1;
    pic.PrintInline(QStringLiteral("end"));
    if (batch) pic.EndBatch();
}

} // namespace

TEST(PictureBatch, DrawsExactlyWhatSingleCallsDraw) {
    auto single = std::make_unique<PictureBox>(nullptr, 0, 0, 4200, 3300);
    auto batched = std::make_unique<PictureBox>(nullptr, 0, 0, 4200, 3300);
    drawScene(*single, false);
    drawScene(*batched, true);
    EXPECT_EQ(batched->Image(), single->Image());
    EXPECT_EQ(batched->Background(), single->Background());
    EXPECT_DOUBLE_EQ(batched->CurrentX, single->CurrentX);
    EXPECT_DOUBLE_EQ(batched->CurrentY, single->CurrentY);
    // The second time the stamps come from the caches.
    drawScene(*batched, true);
    drawScene(*single, false);
    EXPECT_EQ(batched->Image(), single->Image());
    EXPECT_FALSE(batched->InBatch());
}

TEST(PictureBatch, NestsAndKeepsTheFrozenBackgroundApartFromLaterDrawing) {
    auto pic = widePicture();
    pic->Scale(0, 0, 200, 100);
    {
        PictureBatch outer(*pic);
        {
            PictureBatch inner(*pic);
            pic->FilledBox(0, 0, 199, 99, Qt::yellow);
            pic->Freeze();
        }
        EXPECT_TRUE(pic->InBatch());
        pic->FillStyle = PictureBox::FillSolid;
        pic->FillColor = Qt::red;
        pic->Circle(100, 50, 3, Qt::red);
    }
    EXPECT_FALSE(pic->InBatch());
    EXPECT_EQ(pic->Point(100, 50), QColor(Qt::red));
    EXPECT_EQ(pic->Background().pixelColor(100, 50), QColor(Qt::yellow));
    pic->Cls();
    EXPECT_EQ(pic->Point(100, 50), QColor(Qt::yellow));
}

TEST(Picture, LinesDrawsThePixelsOfOneLineCallPerLine) {
    // Random short and long lines, some of one pixel, at widths 1 and 2, in and out of a batch.
    std::vector<QLineF> lines;
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 1000) / 10.0 - 20.0; // -20..80, partly outside the picture
    };
    for (int i = 0; i < 400; ++i) {
        const double x = next(), y = next();
        lines.emplace_back(x, y, i % 5 == 0 ? x : next(), i % 5 == 0 ? y + 0.01 : next());
        // Horizontal lines that overlap, touch, nest or stand apart on a few rows, either way round.
        const double row = double(int(next()) % 7) * 3;
        lines.emplace_back(x, row, x + next() / 8, row);
    }
    for (int width : {1, 2})
        for (bool batch : {false, true}) {
            auto single = std::make_unique<PictureBox>(nullptr, 0, 0, 1500, 900);
            auto many = std::make_unique<PictureBox>(nullptr, 0, 0, 1500, 900);
            for (PictureBox* p : {single.get(), many.get()}) {
                p->Scale(0, 60, 60, -60);
                p->DrawWidth = width;
            }
            for (const QLineF& l : lines)
                single->Line(l.x1(), l.y1(), l.x2(), l.y2(), Qt::red);
            if (batch) many->BeginBatch();
            many->Lines(lines, Qt::red);
            if (batch) many->EndBatch();
            EXPECT_EQ(many->Image(), single->Image()) << width << batch;
            EXPECT_DOUBLE_EQ(many->CurrentX, single->CurrentX);
            EXPECT_DOUBLE_EQ(many->CurrentY, single->CurrentY);
        }
}

namespace {

TEST(Picture, RotatedTextRunsUpwardFromItsAnchorInAColumnOfItsHeight) {
    PictureBox p(nullptr, 0, 0, 1500, 3000); // 100 x 200 pixels
    p.Blank(Qt::white);
    p.PrintRotated(QStringLiteral("Betulaceae"), 40, 150, false);
    const QRect ink = inkedRect(p.Image());
    ASSERT_FALSE(ink.isNull());
    // Turned a quarter counter-clockwise: the line's height across, its length upward.
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.right(), 40 + 12);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GT(ink.height(), 3 * ink.width());
    // Ten letters of about five pixels each.
    EXPECT_GT(ink.height(), 35);
    EXPECT_LT(ink.height(), 65);
}

TEST(Picture, ItalicRotatedTextLeansAndTheCurrentPositionStays) {
    PictureBox upright(nullptr, 0, 0, 1500, 3000), italic(nullptr, 0, 0, 1500, 3000);
    for (PictureBox* p : {&upright, &italic}) {
        p->Blank(Qt::white);
        p->CurrentX = 7;
        p->CurrentY = 9;
    }
    upright.PrintRotated(QStringLiteral("Pinus"), 40, 150, false);
    italic.PrintRotated(QStringLiteral("Pinus"), 40, 150, true);
    EXPECT_NE(upright.Image(), italic.Image());
    EXPECT_EQ(italic.CurrentX, 7);
    EXPECT_EQ(italic.CurrentY, 9);
}

} // namespace

// A picture with an edge keeps its outer geometry; the image, the twip scale and the mouse all
// belong to the area inside the edge.
TEST(Picture, EdgeLeavesTheDrawingAreaInsideTheGeometry) {
    PictureBox pic(nullptr, 0, 0, 1935, 1935);
    pic.SetBorder(2);
    EXPECT_EQ(pic.size(), QSize(129, 129));
    EXPECT_EQ(pic.Image().size(), QSize(125, 125));
    EXPECT_EQ(pic.ScaleWidth(), 1875);
    EXPECT_EQ(pic.ScaleHeight(), 1875);
    pic.PSet(1860, 1860, Qt::red); // the last pixel of the drawing area
    EXPECT_EQ(pic.Image().pixelColor(124, 124), QColor(Qt::red));

    double x = -1, y = -1;
    pic.MouseDown = [&](int, int, double ux, double uy) { x = ux, y = uy; };
    send(pic, QEvent::MouseButtonPress, {2, 12}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(x, 0); // the edge's width lies before the area's first pixel
    EXPECT_EQ(y, 150);
}
