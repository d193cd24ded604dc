#include "platform/printer.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
