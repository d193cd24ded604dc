#include "platform/printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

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

// --- recording -------------------------------------------------------------------------------

void RecordingPrinter::add(PrintedItem item) {
    item.drawWidth = DrawWidth;
    item.fillStyle = FillStyle;
    item.fillColor = FillColor;
    if (item.kind == PrintedItem::Text) {
        item.fontName = FontName();
        item.fontSize = FontSize();
    }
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

// --- Qt's printer or a PDF file ---------------------------------------------------------------

namespace {

class QtPrinterSurface : public PrinterSurface {
  public:
    explicit QtPrinterSurface(QPrinter& printer) : printer_(printer) {}
    ~QtPrinterSurface() override {
        if (started_ && !ended_) KillDoc();
    }

    void Print(const QString& text) override {
        QPainter& p = painter();
        flushRuns();
        const QFont font = PageFont(FontName(), FontSize());
        p.setFont(font);
        p.setPen(QPen(Qt::black));
        const QFontMetricsF metrics(font, p.device());
        p.drawText(QPointF(dev(CurrentX), dev(CurrentY) + metrics.ascent()), text);
        CurrentX = 0;
        CurrentY += LineHeight();
    }

    void Line(double x1, double y1, double x2, double y2, const QColor& colour) override {
        QPainter& p = painter();
        flushRuns();
        p.setPen(pen(colour));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2)));
    }

    void Box(double x1, double y1, double x2, double y2, const QColor& colour) override {
        QPainter& p = painter();
        flushRuns();
        p.setPen(pen(colour, Qt::SquareCap));
        if (FillStyle == FillSolid)
            p.setBrush(FillColor);
        else
            p.setBrush(Qt::NoBrush);
        p.drawRect(rect(x1, y1, x2, y2));
    }

    void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) override {
        QPainter& p = painter();
        flushRuns();
        p.setPen(pen(colour, Qt::SquareCap));
        p.setBrush(colour);
        p.drawRect(rect(x1, y1, x2, y2));
    }

    void Circle(double x, double y, double radius, const QColor& colour) override {
        QPainter& p = painter();
        flushRuns();
        p.setPen(pen(colour));
        if (FillStyle == FillSolid)
            p.setBrush(FillColor);
        else
            p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(dev(x), dev(y)), dev(radius), dev(radius));
    }

    // Dots that touch along one axis in one colour are joined into a stroke with round caps: the
    // same ink as the separate dots, a fraction of the drawing operations (a printed map is
    // 160,801 dots). A dot is joined to an earlier stroke only when nothing drawn since covers
    // it, so the page keeps the order in which it was drawn.
    void PSet(double x, double y, const QColor& colour) override {
        painter();
        const QPointF p(dev(x), dev(y));
        const double w = penWidth();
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

    void EndDoc() override {
        QPainter& p = painter();
        flushRuns();
        p.end();
        ended_ = true;
        if (file_ && !file_->commit()) throw PrinterError(PrinterTargetName(printer_));
    }

    void KillDoc() override {
        runs_.clear();
        if (painter_.isActive()) painter_.end();
        if (file_)
            file_->cancelWriting();
        else if (started_)
            printer_.abort();
        ended_ = true;
    }

  private:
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

    // The first drawing operation starts the document.
    QPainter& painter() {
        if (started_) {
            if (ended_) throw PrinterError(PrinterTargetName(printer_));
            return painter_;
        }
        started_ = true;
        const auto orientation = Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (printer_.outputFormat() == QPrinter::PdfFormat) {
            file_ = std::make_unique<QSaveFile>(printer_.outputFileName());
            if (printer_.outputFileName().isEmpty() || !file_->open(QIODevice::WriteOnly))
                throw PrinterError(PrinterTargetName(printer_));
            pdf_ = std::make_unique<QPdfWriter>(file_.get());
            pdf_->setCreator(QStringLiteral("Strativ"));
            pdf_->setResolution(printer_.resolution());
            QPageLayout layout = printer_.pageLayout();
            layout.setOrientation(orientation);
            pdf_->setPageLayout(layout);
            if (!painter_.begin(pdf_.get())) throw PrinterError(PrinterTargetName(printer_));
            scale_ = pdf_->resolution() / 1440.0;
        } else {
            printer_.setCopyCount(Copies);
            printer_.setPageOrientation(orientation);
            if (!painter_.begin(&printer_)) throw PrinterError(PrinterTargetName(printer_));
            scale_ = printer_.resolution() / 1440.0;
        }
        painter_.setRenderHint(QPainter::Antialiasing);
        return painter_;
    }

    double dev(double twips) const { return twips * scale_; }
    double penWidth() const { return dev(PenTwips()); }
    QPen pen(const QColor& colour, Qt::PenCapStyle cap = Qt::RoundCap) const {
        return QPen(colour, penWidth(), Qt::SolidLine, cap, Qt::RoundJoin);
    }
    QRectF rect(double x1, double y1, double x2, double y2) const {
        return QRectF(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2))).normalized();
    }

    QPrinter& printer_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter painter_;
    bool started_ = false, ended_ = false;
    double scale_ = 1;
    std::vector<Run> runs_;
};

} // namespace

QPrinter& ProgramPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

std::unique_ptr<PrinterSurface> MakePrinterSurface(QPrinter& printer) {
    return std::make_unique<QtPrinterSurface>(printer);
}

QString PrinterTargetName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
    return printer.printerName().isEmpty() ? QStringLiteral("the printer") : printer.printerName();
}
