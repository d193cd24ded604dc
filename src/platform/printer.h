#pragma once
// The printer as the print routines see it: one page in twips from the top left of the printable
// area (y down), a current text position, a font in points, a draw width in pixels of a nominal
// 600 dpi device and a fill style for circles and boxes. The first drawing operation starts the
// document; EndDoc sends it; KillDoc abandons it.

#include <QColor>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class QPrinter;

// A printer or file that cannot take the page: the print command abandons the document and
// names the target.
class PrinterError : public std::runtime_error {
  public:
    explicit PrinterError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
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
    virtual void setFontSize(double points);
    virtual void setFontName(const QString& name);
    // Height of one printed line of the current font, in twips.
    double LineHeight() const;

    // Text with its top-left corner at the current position; then x := 0, one line lower.
    virtual void Print(const QString& text) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    // Outline in the colour, filled with FillColor when FillStyle is solid.
    virtual void Box(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    // A box filled with its own colour.
    virtual void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    virtual void Circle(double x, double y, double radius, const QColor& colour) = 0;
    // A round dot of the current draw width.
    virtual void PSet(double x, double y, const QColor& colour) = 0;
    virtual void EndDoc() = 0;
    virtual void KillDoc() = 0;

    // Twips of one draw-width pixel.
    static constexpr double TwipsPerDrawPixel = 1440.0 / 600.0;
    // The width a draw width stands for, in twips (at least one pixel).
    double PenTwips() const { return (DrawWidth < 1 ? 1 : DrawWidth) * TwipsPerDrawPixel; }

  private:
    double fontSize_ = 10;
    QString fontName_ = QStringLiteral("Arial");
};

// What a recording surface keeps of one operation, in call order.
struct PrintedItem {
    enum Kind { Text, Line, Box, FilledBox, Circle, Dot, EndDoc, KillDoc };
    explicit PrintedItem(Kind k, double ax1 = 0, double ay1 = 0, double ax2 = 0, double ay2 = 0,
                         const QColor& c = QColor())
        : kind(k), x1(ax1), y1(ay1), x2(ax2), y2(ay2), colour(c) {}
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // text: position; circle: centre and radius in x2
    QColor colour;
    int drawWidth = 1;
    int fillStyle = 1;
    QColor fillColor;
    QString text;     // texts only
    QString fontName; // texts only
    double fontSize = 0;
};

// A surface that records the page for tests and benchmarks.
class RecordingPrinter : public PrinterSurface {
  public:
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void Box(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void Circle(double x, double y, double radius, const QColor& colour) override;
    void PSet(double x, double y, const QColor& colour) override;
    void EndDoc() override;
    void KillDoc() override;

    std::vector<PrintedItem> Items;
    // Texts only, in order.
    std::vector<const PrintedItem*> Texts() const;
    std::vector<const PrintedItem*> OfKind(PrintedItem::Kind kind) const;

  private:
    void add(PrintedItem item);
};

// The program's one printer, set up by the print dialog (copies, orientation, printer or PDF).
QPrinter& ProgramPrinter();

// A surface that draws on the program's printer, or into the PDF file the printer names (written
// whole when the document ends; nothing is left when it is abandoned). Its operations throw
// PrinterError when the printer or file cannot take the page.
std::unique_ptr<PrinterSurface> MakePrinterSurface(QPrinter& printer);

// The name of the printer or file the page goes to, for messages.
QString PrinterTargetName(const QPrinter& printer);
