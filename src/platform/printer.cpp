#include "platform/printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// The page font: "Arial" is printed with its metric twin, so texts keep the widths they were laid
// out for wherever the program runs.
QFont PageFont(const QString& name, double points) {
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(name);
    font.setPointSizeF(points > 0 ? points : 10);
    return font;
}

// A device of 1440 dots per inch: one dot is one twip.
const QImage& TwipDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(1440 / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

} // namespace

void PrinterSurface::setFontSize(double points) {
    fontSize_ = points;
}
void PrinterSurface::setFontName(const QString& name) {
    fontName_ = name;
}

double PrinterSurface::LineHeight() const {
    static QHash<QString, double> cache;
    const QString key = fontName_ + QLatin1Char('|') + QString::number(fontSize_);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    const double h = QFontMetricsF(PageFont(fontName_, fontSize_), &TwipDevice()).height();
    cache.insert(key, h);
    return h;
}

// --- the page ------------------------------------------------------------------------------

namespace {

QSizeF PrintableTwips(QPageLayout layout, int orientation) {
    layout.setOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return layout.paintRect(QPageLayout::Point).size() * 20;
}

// The share of a size that a span may take: 1 when it fits.
double FitOf(double span, double size) {
    return span > size ? size / span : 1;
}

} // namespace

void PrinterSurface::add(PrintedItem item) {
    if (!started_) {
        StartDocument();
        started_ = true;
    }
    item.drawWidth = DrawWidth;
    item.pen = PenTwips();
    item.fillStyle = FillStyle;
    item.fillColor = FillColor;
    if (item.kind == PrintedItem::Text) {
        item.fontName = FontName();
        item.fontSize = FontSize();
    }
    Items.push_back(std::move(item));
}

void PrinterSurface::Print(const QString& text) {
    const QFontMetricsF metrics(PageFont(FontName(), FontSize()), &TwipDevice());
    PrintedItem item(PrintedItem::Text, CurrentX, CurrentY, CurrentX + metrics.horizontalAdvance(text),
                     CurrentY + LineHeight());
    item.text = text;
    add(std::move(item));
    CurrentX = 0;
    CurrentY += LineHeight();
}
void PrinterSurface::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::Line, x1, y1, x2, y2, colour));
}
void PrinterSurface::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::Box, x1, y1, x2, y2, colour));
}
void PrinterSurface::FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::FilledBox, x1, y1, x2, y2, colour));
}
void PrinterSurface::Circle(double x, double y, double radius, const QColor& colour) {
    add(PrintedItem(PrintedItem::Circle, x, y, radius, 0, colour));
}
void PrinterSurface::PSet(double x, double y, const QColor& colour) {
    add(PrintedItem(PrintedItem::Dot, x, y, x, y, colour));
}
void PrinterSurface::Cell(double x1, double y1, double x2, double y2, const QColor& colour) {
    add(PrintedItem(PrintedItem::Cell, x1, y1, x2, y2, colour));
}

void PrinterSurface::EndDoc() {
    if (!started_) {
        StartDocument();
        started_ = true;
    }
    fitPage();
    add(PrintedItem(PrintedItem::EndDoc));
    started_ = false;
    SendPage();
}

void PrinterSurface::KillDoc() {
    AbandonDocument();
    Items.push_back(PrintedItem(PrintedItem::KillDoc));
    started_ = false;
}

QRectF PrintedExtent(const PrintedItem& i) {
    const double h = i.pen / 2;
    switch (i.kind) {
    case PrintedItem::Text:
    case PrintedItem::Cell:
        return QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)).normalized();
    case PrintedItem::Line:
    case PrintedItem::Box:
    case PrintedItem::FilledBox:
    case PrintedItem::Dot:
        return QRectF(QPointF(i.x1, i.y1), QPointF(i.x2, i.y2)).normalized().adjusted(-h, -h, h, h);
    case PrintedItem::Circle: {
        const double r = std::fabs(i.x2) + h;
        return QRectF(i.x1 - r, i.y1 - r, 2 * r, 2 * r);
    }
    case PrintedItem::EndDoc:
    case PrintedItem::KillDoc:
        break;
    }
    return QRectF();
}

// The page is laid out from the top-left corner of the printable area, in the window's
// arrangement; on a paper or orientation too small for it, the whole page shrinks by one factor
// (and moves right or down if something stands left of or above the corner), never cut off.
void PrinterSurface::fitPage() {
    PageScale = 1;
    const QSizeF area = PrintableSize();
    if (!(area.width() > 0 && area.height() > 0)) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const PrintedItem& i : Items) {
        if (i.kind == PrintedItem::EndDoc || i.kind == PrintedItem::KillDoc) continue;
        const QRectF r = PrintedExtent(i);
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    if (left >= 0 && top >= 0 && right <= area.width() && bottom <= area.height()) return;
    // A hair inside the edges, so that rounding in the products below never puts an edge outside.
    const double s =
        std::min(FitOf(right - left, area.width()), FitOf(bottom - top, area.height())) * (1 - 1e-9);
    const double dx = -left * s + 1e-6, dy = -top * s + 1e-6;
    for (PrintedItem& i : Items) {
        i.x1 = i.x1 * s + dx;
        i.y1 = i.y1 * s + dy;
        if (i.kind == PrintedItem::Circle) {
            i.x2 *= s;
        } else {
            i.x2 = i.x2 * s + dx;
            i.y2 = i.y2 * s + dy;
        }
        i.pen *= s;
        i.fontSize *= s;
    }
    PageScale = s;
}

// --- recording -------------------------------------------------------------------------------

QSizeF RecordingPrinter::PrintableSize() const {
    return PrintableTwips(Paper, Orientation);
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

// --- Qt's printer or a PDF file ---------------------------------------------------------------

namespace {

// Draws the finished page on Qt's printer, into a PDF file written whole when the document ends,
// or on an image.
class QtPrinterSurface : public PrinterSurface {
  public:
    explicit QtPrinterSurface(QPrinter& printer) : printer_(&printer) {}
    explicit QtPrinterSurface(QImage& image) : image_(&image) {}
    ~QtPrinterSurface() override {
        if (opened_ && !ended_) KillDoc();
    }

    QSizeF PrintableSize() const override {
        if (image_) return QSizeF(image_->width(), image_->height()) * (1440 / dotsPerInch(*image_));
        return PrintableTwips(printer_->pageLayout(), Orientation);
    }

  protected:
    // The first drawing operation opens the file or the printer, so that one that cannot take the
    // page fails before the page is built.
    void StartDocument() override {
        if (opened_) throw PrinterError(targetName());
        opened_ = true;
        if (image_) {
            if (!painter_.begin(image_)) throw PrinterError(targetName());
            scale_ = dotsPerInch(*image_) / 1440.0;
        } else if (printer_->outputFormat() == QPrinter::PdfFormat) {
            file_ = std::make_unique<QSaveFile>(printer_->outputFileName());
            if (printer_->outputFileName().isEmpty() || !file_->open(QIODevice::WriteOnly))
                throw PrinterError(targetName());
            pdf_ = std::make_unique<QPdfWriter>(file_.get());
            pdf_->setCreator(QStringLiteral("Strativ"));
            pdf_->setResolution(printer_->resolution());
            QPageLayout layout = printer_->pageLayout();
            layout.setOrientation(orientation());
            pdf_->setPageLayout(layout);
            if (!painter_.begin(pdf_.get())) throw PrinterError(targetName());
            scale_ = pdf_->resolution() / 1440.0;
        } else {
            printer_->setCopyCount(Copies);
            printer_->setPageOrientation(orientation());
            if (!painter_.begin(printer_)) throw PrinterError(targetName());
            scale_ = printer_->resolution() / 1440.0;
        }
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    void SendPage() override {
        for (const PrintedItem& i : Items)
            draw(i);
        flushRuns();
        flushCells();
        painter_.end();
        ended_ = true;
        if (file_ && !file_->commit()) throw PrinterError(targetName());
    }

    void AbandonDocument() override {
        runs_.clear();
        cells_.clear();
        if (painter_.isActive()) painter_.end();
        if (file_)
            file_->cancelWriting();
        else if (opened_ && printer_)
            printer_->abort();
        ended_ = true;
    }

  private:
    void draw(const PrintedItem& i) {
        if (i.kind != PrintedItem::Dot) flushRuns();
        if (i.kind != PrintedItem::Cell) flushCells();
        QPainter& p = painter_;
        switch (i.kind) {
        case PrintedItem::Text: {
            const QFont font = PageFont(i.fontName, i.fontSize);
            p.setFont(font);
            p.setPen(QPen(Qt::black));
            const QFontMetricsF metrics(font, p.device());
            p.drawText(QPointF(dev(i.x1), dev(i.y1) + metrics.ascent()), i.text);
            break;
        }
        case PrintedItem::Line:
            p.setPen(pen(i));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(dev(i.x1), dev(i.y1)), QPointF(dev(i.x2), dev(i.y2)));
            break;
        case PrintedItem::Box:
            p.setPen(pen(i, Qt::SquareCap));
            if (i.fillStyle == FillSolid)
                p.setBrush(i.fillColor);
            else
                p.setBrush(Qt::NoBrush);
            p.drawRect(rect(i));
            break;
        case PrintedItem::FilledBox:
            p.setPen(pen(i, Qt::SquareCap));
            p.setBrush(i.colour);
            p.drawRect(rect(i));
            break;
        case PrintedItem::Circle:
            p.setPen(pen(i));
            if (i.fillStyle == FillSolid)
                p.setBrush(i.fillColor);
            else
                p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(dev(i.x1), dev(i.y1)), dev(i.x2), dev(i.x2));
            break;
        case PrintedItem::Dot:
            dot(QPointF(dev(i.x1), dev(i.y1)), i.colour, dev(i.pen));
            break;
        case PrintedItem::Cell:
            cell(i);
            break;
        case PrintedItem::EndDoc:
        case PrintedItem::KillDoc:
            break;
        }
    }

    // Dots that touch along one axis in one colour are joined into a stroke with round caps: the
    // same ink as the separate dots, a fraction of the drawing operations (a printed map is
    // 160,801 dots). A dot is joined to an earlier stroke only when nothing drawn since covers
    // it, so the page keeps the order in which it was drawn.
    void dot(const QPointF& p, const QColor& colour, double w) {
        for (std::size_t k = runs_.size(); k-- > 0;) {
            Run& r = runs_[k];
            if (r.colour != colour || r.width != w || !r.extendsTo(p)) continue;
            if (coveredAfter(k, p, w)) break;
            r.b = p;
            return;
        }
        if (runs_.size() >= MaxRuns) drawRun(0);
        runs_.push_back({p, p, colour, w});
    }

    struct CellArea {
        QRectF rect; // device units
        QColor colour;
    };

    // Cells wait until something else is drawn, so that the cells of one figure go out together.
    void cell(const PrintedItem& i) {
        cells_.push_back(
            {QRectF(QPointF(dev(i.x1), dev(i.y1)), QPointF(dev(i.x2), dev(i.y2))).normalized(), i.colour});
    }

    // Cells of one size in rows and columns (a colour figure) go out as one picture, a square of
    // pixels a cell, stretched over their place: neighbouring cells then have no edges between them,
    // which a viewer smoothing every filled area at its own resolution would show as a pale mesh.
    // The cells of several figures may come interleaved; each lattice is a picture of its own.
    void flushCells() {
        if (cells_.empty()) return;
        std::vector<std::vector<CellArea>> lattices;
        for (const CellArea& c : cells_) {
            auto same = [&c](const std::vector<CellArea>& l) {
                const QRectF& f = l.front().rect;
                const double w = f.width(), h = f.height();
                if (std::fabs(c.rect.width() - w) > w / 20 || std::fabs(c.rect.height() - h) > h / 20)
                    return false;
                const double col = (c.rect.left() - f.left()) / w, row = (c.rect.top() - f.top()) / h;
                return std::fabs(col - std::round(col)) < 0.05 && std::fabs(row - std::round(row)) < 0.05;
            };
            auto it = std::find_if(lattices.begin(), lattices.end(), same);
            if (it == lattices.end())
                lattices.push_back({c});
            else
                it->push_back(c);
        }
        for (const std::vector<CellArea>& l : lattices)
            if (!drawLattice(l)) fillAreas(l);
        cells_.clear();
    }

    // A PDF is drawn by a viewer (or, on a printer taking PDF, by its driver) at a resolution of
    // its own, and a viewer may smooth a picture it enlarges by less than about four times
    // whatever the file asks, which blends a cell of a pixel or two into its neighbours. There a
    // cell gets a square of pixels, about the device pixels it covers, so that the picture is not
    // enlarged at the printer's resolution and smoothing reaches at most a small part of a cell;
    // four a side are enough. Other devices (an image, a native printer) enlarge the picture
    // themselves without smoothing and get a pixel a cell, which none of them has to shrink.
    int pixelsPerCell(double cellDevicePixels, int cellsAlongLongSide) const {
        const QPaintEngine* engine = painter_.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Pdf) return 1;
        const int most = std::clamp(MaxPicturePixels / std::max(cellsAlongLongSide, 1), 1, 4);
        return std::clamp(int(std::ceil(cellDevicePixels - 1e-6)), 1, most);
    }

    bool drawLattice(const std::vector<CellArea>& cells) {
        double w = cells.front().rect.width(), h = cells.front().rect.height();
        if (cells.size() < 2 || !(w > 0) || !(h > 0)) return false;
        double x0 = cells.front().rect.left(), y0 = cells.front().rect.top(), x1 = x0, y1 = y0;
        for (const CellArea& c : cells) {
            x0 = std::min(x0, c.rect.left());
            y0 = std::min(y0, c.rect.top());
            x1 = std::max(x1, c.rect.left());
            y1 = std::max(y1, c.rect.top());
        }
        // The spacing from the whole extent, free of the rounding of single edges.
        const double columnsBetween = std::round((x1 - x0) / w), rowsBetween = std::round((y1 - y0) / h);
        if (columnsBetween > 4095 || rowsBetween > 4095) return false;
        if (columnsBetween > 0) w = (x1 - x0) / columnsBetween;
        if (rowsBetween > 0) h = (y1 - y0) / rowsBetween;
        // A cell off its place by more than a twentieth of a cell is no part of the lattice.
        for (const CellArea& c : cells) {
            const double col = std::round((c.rect.left() - x0) / w),
                         row = std::round((c.rect.top() - y0) / h);
            if (std::fabs(c.rect.width() - w) > w / 20 || std::fabs(c.rect.height() - h) > h / 20 ||
                std::fabs(c.rect.left() - (x0 + col * w)) > w / 20 ||
                std::fabs(c.rect.top() - (y0 + row * h)) > h / 20)
                return false;
        }
        const int columns = int(columnsBetween) + 1, rows = int(rowsBetween) + 1;
        const int perCell = pixelsPerCell(std::max(w, h), std::max(columns, rows));
        QImage picture(columns * perCell, rows * perCell, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (const CellArea& c : cells) {
            const int column = int(std::lround((c.rect.left() - x0) / w)),
                      row = int(std::lround((c.rect.top() - y0) / h));
            const QRgb colour = c.colour.rgba();
            for (int y = row * perCell; y < (row + 1) * perCell; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                std::fill(line + column * perCell, line + (column + 1) * perCell, colour);
            }
        }
        // The picture's edges on device pixels, as a cell's would be.
        const QRectF place(QPointF(std::lround(x0), std::lround(y0)),
                           QPointF(std::lround(x0 + columns * w), std::lround(y0 + rows * h)));
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.setRenderHint(QPainter::LosslessImageRendering); // no compression that blurs cells
        painter_.drawImage(place, picture);
        painter_.restore();
        return true;
    }

    // Other cells: each cell's edges rounded to device pixels, so neighbours that share an edge
    // share its pixel boundary, and the cells of one colour filled as one area, which has no inner
    // edge to smooth.
    void fillAreas(const std::vector<CellArea>& cells) {
        std::vector<std::pair<QColor, QPainterPath>> areas;
        for (const CellArea& c : cells) {
            const int left = int(std::lround(c.rect.left())), right = int(std::lround(c.rect.right()));
            const int top = int(std::lround(c.rect.top())), bottom = int(std::lround(c.rect.bottom()));
            if (right <= left || bottom <= top) continue;
            auto it =
                std::find_if(areas.begin(), areas.end(), [&c](const auto& a) { return a.first == c.colour; });
            if (it == areas.end()) {
                areas.push_back({c.colour, QPainterPath()});
                it = areas.end() - 1;
                it->second.setFillRule(Qt::WindingFill);
            }
            it->second.addRect(QRectF(left, top, right - left, bottom - top));
        }
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(Qt::NoPen);
        for (const auto& [colour, path] : areas)
            painter_.fillPath(path, colour);
        painter_.restore();
    }

    struct Run {
        QPointF a, b;
        QColor colour;
        double width;
        // A dot continues the stroke when it lies on its axis beyond its end, touching it.
        bool extendsTo(const QPointF& p) const {
            if (p == b) return true;
            const double dx = p.x() - b.x(), dy = p.y() - b.y();
            if (dx == 0 && std::fabs(dy) <= width)
                return a.x() == b.x() && (a.y() == b.y() || (dy > 0) == (b.y() > a.y()));
            if (dy == 0 && std::fabs(dx) <= width)
                return a.y() == b.y() && (a.x() == b.x() || (dx > 0) == (b.x() > a.x()));
            return false;
        }
        QRectF bounds() const {
            const double h = width / 2;
            return QRectF(QPointF(std::min(a.x(), b.x()) - h, std::min(a.y(), b.y()) - h),
                          QPointF(std::max(a.x(), b.x()) + h, std::max(a.y(), b.y()) + h));
        }
    };
    static constexpr std::size_t MaxRuns = 16;
    static constexpr int MaxPicturePixels = 2048;

    bool coveredAfter(std::size_t k, const QPointF& p, double w) const {
        const QRectF dot(p.x() - w / 2, p.y() - w / 2, w, w);
        for (std::size_t i = k + 1; i < runs_.size(); ++i)
            if (runs_[i].bounds().intersects(dot)) return true;
        return false;
    }

    void drawRun(std::size_t k) {
        const Run r = runs_[k];
        runs_.erase(runs_.begin() + std::ptrdiff_t(k));
        QPen p(r.colour, r.width, Qt::SolidLine, Qt::RoundCap);
        painter_.setPen(p);
        if (r.a == r.b)
            painter_.drawPoint(r.a);
        else
            painter_.drawLine(r.a, r.b);
    }

    void flushRuns() {
        while (!runs_.empty())
            drawRun(0);
    }

    static double dotsPerInch(const QImage& image) {
        const double dpi = image.dotsPerMeterX() * 0.0254;
        return dpi > 0 ? dpi : 96;
    }
    QPageLayout::Orientation orientation() const {
        return Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    QString targetName() const {
        return printer_ ? PrinterTargetName(*printer_) : QStringLiteral("the image");
    }

    double dev(double twips) const { return twips * scale_; }
    QPen pen(const PrintedItem& i, Qt::PenCapStyle cap = Qt::RoundCap) const {
        return QPen(i.colour, dev(i.pen), Qt::SolidLine, cap, Qt::RoundJoin);
    }
    QRectF rect(const PrintedItem& i) const {
        return QRectF(QPointF(dev(i.x1), dev(i.y1)), QPointF(dev(i.x2), dev(i.y2))).normalized();
    }

    QPrinter* printer_ = nullptr;
    QImage* image_ = nullptr;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter painter_;
    bool opened_ = false, ended_ = false;
    double scale_ = 1;
    std::vector<Run> runs_;
    std::vector<CellArea> cells_; // in call order
};

} // namespace

QPrinter& ProgramPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

std::unique_ptr<PrinterSurface> MakePrinterSurface(QPrinter& printer) {
    return std::make_unique<QtPrinterSurface>(printer);
}

std::unique_ptr<PrinterSurface> MakeImageSurface(QImage& image) {
    return std::make_unique<QtPrinterSurface>(image);
}

QString PrinterTargetName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
    return printer.printerName().isEmpty() ? QStringLiteral("the printer") : printer.printerName();
}
