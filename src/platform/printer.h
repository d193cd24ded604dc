#pragma once
// The printer as the print routines see it: one page in twips from the top left of the printable
// area (y down), a current text position, a font in points, a draw width in pixels of a nominal
// 600 dpi device and a fill style for circles and boxes. The first drawing operation starts the
// document; the page is kept whole until EndDoc fits it to the printable area and sends it;
// KillDoc abandons it.

#include <QColor>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class QImage;
class QPrinter;

// A printer or file that cannot take the page: the print command abandons the document and
// names the target.
class PrinterError : public std::runtime_error {
  public:
    explicit PrinterError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// What the page keeps of one operation, in call order.
struct PrintedItem {
    enum Kind { Text, Line, Box, FilledBox, Circle, Dot, Cell, EndDoc, KillDoc };
    explicit PrintedItem(Kind k, double ax1 = 0, double ay1 = 0, double ax2 = 0, double ay2 = 0,
                         const QColor& c = QColor())
        : kind(k), x1(ax1), y1(ay1), x2(ax2), y2(ay2), colour(c) {}
    Kind kind;
    // text: its top-left corner and the far corner of its line; circle: centre and radius in x2
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor colour;
    int drawWidth = 1;
    double pen = 0; // the draw width in twips, as printed
    int fillStyle = 1;
    QColor fillColor;
    QString text;     // texts only
    QString fontName; // texts only
    double fontSize = 0;
};

class PrinterSurface {
  public:
    virtual ~PrinterSurface() = default;

    int Copies = 1;
    int Orientation = 1; // 1 portrait, 2 landscape
    double CurrentX = 0, CurrentY = 0;
    int DrawWidth = 1; // pixels of a 600 dpi device (2.4 twips); below 1 drawn as 1
    enum FillStyles { FillSolid = 0, FillTransparent = 1 };
    int FillStyle = FillTransparent; // applies to Circle and Box
    QColor FillColor = Qt::black;

    double FontSize() const { return fontSize_; }
    QString FontName() const { return fontName_; }
    void setFontSize(double points);
    void setFontName(const QString& name);
    // Height of one printed line of the current font, in twips.
    double LineHeight() const;

    // Text with its top-left corner at the current position; then x := 0, one line lower.
    void Print(const QString& text);
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Outline in the colour, filled with FillColor when FillStyle is solid.
    void Box(double x1, double y1, double x2, double y2, const QColor& colour);
    // A box filled with its own colour.
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour);
    void Circle(double x, double y, double radius, const QColor& colour);
    // A round dot of the current draw width.
    void PSet(double x, double y, const QColor& colour);
    // One cell of a grid: the rectangle filled with the colour, no outline. The device rounds
    // every edge to its own pixels, so cells whose edges are the same numbers meet without a gap
    // or an overlap at any resolution. Cells drawn one after another must not overlap: the
    // surface may fill the cells of one colour together, and cells of one size in rows and
    // columns go out as one picture with a square of pixels a cell.
    void Cell(double x1, double y1, double x2, double y2, const QColor& colour);
    // Ends the page. A page that reaches past the printable area is first scaled down uniformly
    // (positions, pen widths and fonts), and moved right or down if it reaches left of or above
    // it, so that all of it prints; a page that fits prints exactly as laid out.
    void EndDoc();
    void KillDoc();

    // Twips of one draw-width pixel.
    static constexpr double TwipsPerDrawPixel = 1440.0 / 600.0;
    // The width a draw width stands for, in twips (at least one pixel).
    double PenTwips() const { return (DrawWidth < 1 ? 1 : DrawWidth) * TwipsPerDrawPixel; }

    // The printable area of the paper and orientation, in twips.
    virtual QSizeF PrintableSize() const = 0;

    // The page in call order; from EndDoc on as printed, fitted into the printable area.
    std::vector<PrintedItem> Items;
    // The uniform scale EndDoc gave the page: 1 when it fitted as laid out.
    double PageScale = 1;

  protected:
    // The first drawing operation starts the document; may throw PrinterError.
    virtual void StartDocument() {}
    // The fitted page goes to the device.
    virtual void SendPage() {}
    virtual void AbandonDocument() {}

  private:
    void add(PrintedItem item);
    void fitPage();
    bool started_ = false;
    double fontSize_ = 10;
    QString fontName_ = QStringLiteral("Arial");
};

// The part of the page an item covers, pen and text line included, in twips.
QRectF PrintedExtent(const PrintedItem& item);

// A surface that records the page for tests and benchmarks.
class RecordingPrinter : public PrinterSurface {
  public:
    // The paper, portrait; Orientation turns it. A4 with the program printer's default margins.
    QPageLayout Paper{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                      QPageLayout::Point};
    QSizeF PrintableSize() const override;

    // Texts only, in order.
    std::vector<const PrintedItem*> Texts() const;
    std::vector<const PrintedItem*> OfKind(PrintedItem::Kind kind) const;
};

// The program's one printer, set up by the print dialog (copies, orientation, printer or PDF).
QPrinter& ProgramPrinter();

// A surface that draws on the program's printer, or into the PDF file the printer names (written
// whole when the document ends; nothing is left when it is abandoned). Its operations throw
// PrinterError when the printer or file cannot take the page.
std::unique_ptr<PrinterSurface> MakePrinterSurface(QPrinter& printer);

// A surface that draws the page on an image at the image's resolution (its dots per metre), the
// image being the printable area: what a printer of that resolution puts on paper.
std::unique_ptr<PrinterSurface> MakeImageSurface(QImage& image);

// The name of the printer or file the page goes to, for messages.
QString PrinterTargetName(const QPrinter& printer);
