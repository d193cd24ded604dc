#include "platform/printer.h"

#include <QPrinter>

void PrinterSurface::setFontSize(double points) {
    fontSize_ = points;
}
void PrinterSurface::setFontName(const QString& name) {
    fontName_ = name;
}
double PrinterSurface::LineHeight() const {
    return fontSize_ * 20 * 1.15;
}

void RecordingPrinter::add(PrintedItem item) {
    item.drawWidth = DrawWidth;
    item.fillStyle = FillStyle;
    item.fillColor = FillColor;
    item.fontName = FontName();
    item.fontSize = FontSize();
    Items.push_back(std::move(item));
}
void RecordingPrinter::Print(const QString& text) {
    PrintedItem item(PrintedItem::Text, CurrentX, CurrentY);
    item.text = text;
    add(std::move(item));
    CurrentX = 0;
    CurrentY += LineHeight();
}
void RecordingPrinter::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::Line, x1, y1, x2, y2, colour));
}
void RecordingPrinter::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::Box, x1, y1, x2, y2, colour));
}
void RecordingPrinter::FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::FilledBox, x1, y1, x2, y2, colour));
}
void RecordingPrinter::Circle(double x, double y, double radius, const QColor& colour) {
    add(PrintedItem(PrintedItem::Circle, x, y, radius, 0, colour));
}
void RecordingPrinter::PSet(double x, double y, const QColor& colour) {
    add(PrintedItem(PrintedItem::Dot, x, y, x, y, colour));
}
void RecordingPrinter::EndDoc() {
    add(PrintedItem(PrintedItem::EndDoc));
}
void RecordingPrinter::KillDoc() {
    add(PrintedItem(PrintedItem::KillDoc));
}
std::vector<const PrintedItem*> RecordingPrinter::OfKind(PrintedItem::Kind kind) const {
    std::vector<const PrintedItem*> out;
    for (const PrintedItem& i : Items)
        if (i.kind == kind) out.push_back(&i);
    return out;
}
std::vector<const PrintedItem*> RecordingPrinter::Texts() const {
    return OfKind(PrintedItem::Text);
}

QPrinter& ProgramPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
std::unique_ptr<PrinterSurface> MakePrinterSurface(QPrinter& printer) {
    throw PrinterError(PrinterTargetName(printer));
}
QString PrinterTargetName(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}
