#include "platform/printer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PrinterSurface, TextLinesReturnToTheLeftEdgeOneLineLower) {
    RecordingPrinter p;
    p.setFontSize(10);
    p.setFontName(QStringLiteral("Arial"));
    const double line = p.LineHeight();
    // Arial's line spacing is about 1.15 em: 230 twips at 10 points.
    EXPECT_NEAR(line, 230, 15);
    p.CurrentX = 500;
    p.CurrentY = 1000;
    p.Print(QStringLiteral("first"));
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_DOUBLE_EQ(p.CurrentY, 1000 + line);
    p.setFontSize(20);
    EXPECT_NEAR(p.LineHeight(), 2 * line, 20);
    ASSERT_EQ(p.Texts().size(), 1u);
    EXPECT_EQ(p.Texts()[0]->x1, 500);
    // The far corner of the printed line: its measured width, one line down.
    EXPECT_GT(p.Texts()[0]->x2, 500 + 5 * 60);
    EXPECT_DOUBLE_EQ(p.Texts()[0]->y2, 1000 + line);
    EXPECT_EQ(p.Texts()[0]->fontSize, 10);
}

TEST(PrinterSurface, DrawWidthBelowOnePixelIsOnePixelOfA600DpiDevice) {
    RecordingPrinter p;
    for (int w : {-3, 0, 1}) {
        p.DrawWidth = w;
        EXPECT_DOUBLE_EQ(p.PenTwips(), 2.4) << w;
    }
    p.DrawWidth = 6;
    EXPECT_DOUBLE_EQ(p.PenTwips(), 14.4);
}

// A page wider than the paper shrinks by one factor, pens and fonts with it; what stands left of
// the printable area moves into it.
TEST(PrinterSurface, PageBeyondThePaperShrinksUniformlyIntoIt) {
    RecordingPrinter p;
    const QSizeF area = p.PrintableSize();
    p.DrawWidth = 10;
    p.Line(-1000, 0, 2 * area.width() - 1000, 1000, Qt::black);
    p.CurrentX = 200;
    p.CurrentY = 2000;
    p.Print(QStringLiteral("Caption"));
    p.EndDoc();
    const double s = p.PageScale;
    EXPECT_NEAR(s, area.width() / (2 * area.width() + 24), 1e-8); // the line and its round ends
    const PrintedItem& line = p.Items[0];
    EXPECT_NEAR(line.x1, 12 * s, 1e-5);
    EXPECT_NEAR(line.x2 - line.x1, 2 * area.width() * s, 1e-6);
    EXPECT_NEAR(line.pen, 24 * s, 1e-9);
    EXPECT_NEAR(p.Items[1].fontSize, 10 * s, 1e-9);
    EXPECT_NEAR(p.Items[1].y1, 2012 * s, 1e-5); // below the line's upper edge, moved to the top
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_TRUE(QRectF(QPointF(0, 0), area).contains(PrintedExtent(p.Items[k]))) << k;
    EXPECT_EQ(p.Items.back().kind, PrintedItem::EndDoc);
}

// Cells at the colour figures' spacing of 9.675 twips, their edges from the node numbers, leave
// no paper between them at any printer resolution.
TEST(PrinterSurface, CellsTileAtAnyResolution) {
    for (int dpi : {300, 600, 1200}) {
        const double px = 1440.0 / dpi;
        QImage image(int(2100 / px), int(2100 / px), QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        auto s = MakeImageSurface(image);
        auto edge = [](double node) { return float(50.3 + node * 1935 / 200.0); };
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 200; ++j)
                s->Cell(edge(i), edge(j), edge(i + 1), edge(j + 1),
                        (i / 50 + j / 50) % 2 ? Qt::red : Qt::blue);
        s->EndDoc();
        int paper = 0;
        for (int y = int(50.3 / px) + 1; y < int(edge(201) / px); ++y)
            for (int x = int(50.3 / px) + 1; x < int(edge(201) / px); ++x)
                paper += image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(paper, 0) << dpi << " dpi";
        EXPECT_EQ(image.pixel(int(500 / px), int(500 / px)), qRgb(0, 0, 255)) << dpi << " dpi";
    }
}

class PdfSurface : public ::testing::Test {
  protected:
    QPrinter& pdfPrinter(const QString& name, int orientation = 1) {
        path = dir.filePath(name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        return printer;
    }
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QString path;
};

// The file appears whole when the document ends, never half-written.
TEST_F(PdfSurface, FileIsWrittenWhenTheDocumentEnds) {
    auto s = MakePrinterSurface(pdfPrinter(QStringLiteral("page.pdf")));
    s->DrawWidth = 6;
    for (int j = 0; j < 400; ++j)
        s->PSet(1000, 1000 + 12.6 * j, j < 200 ? Qt::white : Qt::darkGreen);
    s->Line(0, 0, 5000, 5000, Qt::red);
    s->Print(QStringLiteral("Title"));
    EXPECT_FALSE(QFileInfo::exists(path));
    s->EndDoc();
    EXPECT_TRUE(bytes().startsWith("%PDF"));
    EXPECT_TRUE(bytes().contains("/MediaBox [0 0 595"));
}

// A colour figure's cells reach the file as one picture, kept exact and drawn without smoothing:
// a viewer smoothing the edges of separate areas at its own resolution would leave a pale line
// between every two rows of different colours. At 1200 dpi a cell is eight device pixels, four
// picture pixels a side.
TEST_F(PdfSurface, AFigureOfCellsGoesOutAsOnePicture) {
    auto s = MakePrinterSurface(pdfPrinter(QStringLiteral("cells.pdf")));
    // Two figures side by side, their cells coming interleaved as the figures page sends them.
    auto edge = [](int figure, double node) { return float(50.3 + figure * 2640 + node * 1935 / 200.0); };
    for (int i = 0; i <= 200; ++i)
        for (int j = 0; j <= 200; ++j)
            for (int f = 0; f < 2; ++f)
                if ((i + j) % 7 != f) // paper between some cells
                    s->Cell(edge(f, i), edge(0, j), edge(f, i + 1), edge(0, j + 1), QColor(i, j, 128 * f));
    s->Line(0, 0, 100, 100, Qt::black);
    s->EndDoc();
    const QByteArray pdf = bytes();
    EXPECT_EQ(pdf.count("/Width 804\n/Height 804\n/BitsPerComponent 8"), 2); // each beside its mask
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
    EXPECT_FALSE(pdf.contains("/Interpolate true"));
}

// A viewer enlarging a picture by less than about four times smooths it whatever the file asks
// (pdftoppm does): a picture of a pixel a cell, a cell being two device pixels, came out as mush
// where neighbouring cells differ. Each cell is a square of about the device pixels it covers, at
// most four a side, so the picture is not enlarged at the printer's resolution.
struct PictureCase {
    const char* name;
    int dpi;
    double cellTwips;
    int pixelsPerCell;
};

class PdfPicture : public PdfSurface, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PdfPicture, EachCellIsASquareOfAboutItsDevicePixels) {
    const PictureCase& c = GetParam();
    printer.setResolution(c.dpi);
    auto s = MakePrinterSurface(pdfPrinter(QStringLiteral("small.pdf")));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            s->Cell(1000 + i * c.cellTwips, 1000 + j * c.cellTwips, 1000 + (i + 1) * c.cellTwips,
                    1000 + (j + 1) * c.cellTwips, (i + j) % 2 ? Qt::red : Qt::blue);
    s->EndDoc();
    const int side = 6 * c.pixelsPerCell;
    EXPECT_TRUE(bytes().contains(QStringLiteral("/Width %1\n/Height %1\n").arg(side).toLatin1()));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PdfPicture,
                         ::testing::Values(PictureCase{"FigureCellAt300Dpi", 300, 9.375, 2},
                                           PictureCase{"FigureCellAt600Dpi", 600, 9.375, 4},
                                           PictureCase{"ChartCellAt300Dpi", 300, 12.6375, 3},
                                           PictureCase{"ChartCellAt1200Dpi", 1200, 12.6375, 4},
                                           PictureCase{"LargeCellAt300Dpi", 300, 300, 4},
                                           PictureCase{"SmallCellAt72Dpi", 72, 9.375, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfSurface, LandscapeAndAbandon) {
    auto s = MakePrinterSurface(pdfPrinter(QStringLiteral("landscape.pdf"), 2));
    s->Orientation = 2;
    s->Line(0, 0, 100, 100, Qt::black);
    s->EndDoc();
    EXPECT_TRUE(bytes().contains("/MediaBox [0 0 842"));
    auto t = MakePrinterSurface(pdfPrinter(QStringLiteral("abandoned.pdf")));
    t->Line(0, 0, 100, 100, Qt::black);
    t->KillDoc();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PdfSurface, UnwritableFileFailsAtTheFirstDrawing) {
    auto s = MakePrinterSurface(pdfPrinter(QStringLiteral("no/such/folder/page.pdf")));
    EXPECT_THROW(s->Line(0, 0, 100, 100, Qt::black), PrinterError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
