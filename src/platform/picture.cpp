#include "platform/picture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Whole-pixel coordinate of a fractional one. Rounding (rather than truncation) keeps a point
// that lands a hair short of a pixel boundary through floating-point error on the pixel it means.
int nearestPixel(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0e7, 1.0e7) + 0.5; // far outside any image, but still safe for int
    // floor(v) without a library call: truncate, then step down for negative fractions.
    const int i = static_cast<int>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}

void stampLine(QImage& image, QRgb* bits, QPoint a, QPoint b, QRgb rgb);

QImage filledImage(const QSize& size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A copy of `old` at a new size: the existing drawing stays at the top-left, the rest is `fill`.
QImage resizedImage(const QImage& old, const QSize& size, const QColor& fill) {
    QImage image = filledImage(size, fill);
    if (!old.isNull() && !image.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, old);
    }
    return image;
}

// Copies the pixels of `from` into the buffer `to` already owns when both have the same layout:
// a picture that is frozen and cleared at every redraw then reuses its two buffers instead of
// sharing one and allocating a fresh copy at the next drawing.
void copyPixels(QImage& to, const QImage& from) {
    if (to.isNull() || to.constBits() == from.constBits() || to.size() != from.size() ||
        to.format() != from.format() || to.bytesPerLine() != from.bytesPerLine()) {
        to = from;
        return;
    }
    std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
}

// Painters on the picture draw crisp pixels, so a point lands on exactly one pixel.
// The pixels from one corner to the other, both included, whichever comes first. (QRect's own
// normalized() drops a pixel on each side of a reversed rectangle.)
QRect spanning(const QPoint& a, const QPoint& b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void crisp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

int mouseButton(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= 1;
    if (modifiers & Qt::ControlModifier) s |= 2;
    if (modifiers & Qt::AltModifier) s |= 4;
    return s;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, int left, int top, int width, int height) : QWidget(parent) {
    setGeometry(left / 15, top / 15, width / 15, height / 15);
    setMouseTracking(true); // moves without a button held are reported too
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = filledImage(areaSize(), backColor_);
    background_ = image_;
    ScaleTwips();
}

PictureBox::~PictureBox() = default;

// --- coordinate system ---------------------------------------------------------------------

void PictureBox::Scale(double left, double top, double width, double height) {
    // A zero (or non-finite) extent would put a division by zero into every mapping: keep the
    // scale the picture already has.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height))
        return;
    if (width == 0 || height == 0) return;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
    twipScale_ = false;
}

void PictureBox::ScaleTwips() {
    twipScale_ = true;
    scaleLeft_ = 0;
    scaleTop_ = 0;
    scaleWidth_ = areaWidth() * TwipsPerPixel;
    scaleHeight_ = areaHeight() * TwipsPerPixel;
}

void PictureBox::setScaleHeight(double height) {
    if (!std::isfinite(height) || height == 0) return;
    scaleHeight_ = height;
    twipScale_ = false;
}

QPointF PictureBox::toPixel(double x, double y) const {
    // An empty picture may carry a zero twip scale; everything then maps to pixel 0.
    const double px = scaleWidth_ == 0 ? 0.0 : (x - scaleLeft_) / scaleWidth_ * areaWidth();
    const double py = scaleHeight_ == 0 ? 0.0 : (y - scaleTop_) / scaleHeight_ * areaHeight();
    return {px, py};
}

QPointF PictureBox::toUser(double px, double py) const {
    const int w = areaWidth(), h = areaHeight();
    const double x = scaleLeft_ + (w == 0 ? 0.0 : px / w * scaleWidth_);
    const double y = scaleTop_ + (h == 0 ? 0.0 : py / h * scaleHeight_);
    return {x, y};
}

QPoint PictureBox::pixelAt(double x, double y) const {
    const QPointF p = toPixel(x, y);
    return {nearestPixel(p.x()), nearestPixel(p.y())};
}

double PictureBox::pixelRadius(double radius) const {
    if (scaleWidth_ == 0) return 0;
    return std::fabs(radius / scaleWidth_ * areaWidth());
}

void PictureBox::syncSize() {
    if (image_.size() == areaSize()) return;
    endPainter(); // the image is about to be replaced
    image_ = resizedImage(image_, areaSize(), backColor_);
    background_ = resizedImage(background_, areaSize(), backColor_);
    if (twipScale_) {
        scaleWidth_ = areaWidth() * TwipsPerPixel;
        scaleHeight_ = areaHeight() * TwipsPerPixel;
    }
}

// --- drawing state -------------------------------------------------------------------------

void PictureBox::setBackColor(const QColor& c) {
    endPainter();
    backColor_ = c;
    syncSize();
    image_.fill(backColor_);
    background_ = image_;
    changed();
}

const QFont& PictureBox::currentFont() const {
    // Kept between texts: a plot prints thousands of names in one font.
    if (!font_ || fontSize_ != FontSize || fontBold_ != FontBold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(FontSize > 0 ? FontSize : 8.25);
        font.setBold(FontBold);
        font.setStyleStrategy(QFont::NoAntialias); // text pixels in exactly ForeColor
        font_ = font;
        fontSize_ = FontSize;
        fontBold_ = FontBold;
    }
    return *font_;
}

// --- primitives ----------------------------------------------------------------------------

void PictureBox::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, ForeColor);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    const QPoint a = pixelAt(x1, y1), b = pixelAt(x2, y2);
    if (!image_.isNull()) {
        const int width = std::max(1, DrawWidth);
        if (batchDepth_ > 0 && a != b) {
            openBatchPainter();
            if (width == 1 && colour.alpha() == 255 && image_.rect().contains(a) &&
                image_.rect().contains(b)) {
                flushLines();
                stampLine(image_, bits_, a, b, colour.rgb());
                CurrentX = x2;
                CurrentY = y2;
                changed();
                return;
            }
            // A plot draws thousands of lines in a row; one call for all of them saves the
            // painter's set-up per line and gives the same pixels.
            if (!pendingLines_.empty() && (pendingColour_ != colour || pendingWidth_ != width)) flushLines();
            pendingColour_ = colour;
            pendingWidth_ = width;
            pendingLines_.emplace_back(a, b);
        } else {
            std::optional<QPainter> own;
            QPainter& p = painterFor(own);
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            if (a == b)
                p.drawPoint(a);
            else
                p.drawLine(a, b);
        }
    }
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void PictureBox::Lines(const std::vector<QLineF>& lines, const QColor& colour) {
    if (lines.empty()) return;
    syncSize();
    if (!image_.isNull()) {
        std::vector<QLine> strokes;
        std::vector<QPoint> dots; // a line of one pixel is drawn as that pixel, as Line does
        // Horizontal strokes (row, from, to): those on one row that overlap or touch cover the
        // same pixels as one stroke over their union, which is far cheaper to paint when many
        // short lines share the rows of a small picture.
        std::vector<std::array<int, 3>> rows;
        strokes.reserve(lines.size());
        for (const QLineF& l : lines) {
            const QPoint a = pixelAt(l.x1(), l.y1()), b = pixelAt(l.x2(), l.y2());
            if (a == b)
                dots.push_back(a);
            else if (a.y() == b.y())
                rows.push_back({a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
            else
                strokes.emplace_back(a, b);
        }
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 0; i < rows.size();) {
            const int y = rows[i][0], from = rows[i][1];
            int to = rows[i][2];
            std::size_t j = i + 1;
            for (; j < rows.size() && rows[j][0] == y && rows[j][1] <= to + 1; ++j)
                to = std::max(to, rows[j][2]);
            strokes.emplace_back(from, y, to, y);
            i = j;
        }
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.setPen(QPen(colour, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        if (!strokes.empty()) p.drawLines(strokes.data(), int(strokes.size()));
        if (!dots.empty()) p.drawPoints(dots.data(), int(dots.size()));
    }
    CurrentX = lines.back().x2();
    CurrentY = lines.back().y2();
    changed();
}

void PictureBox::Box(double x1, double y1, double x2, double y2) {
    Box(x1, y1, x2, y2, ForeColor);
}

void PictureBox::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    const QRect r = spanning(pixelAt(x1, y1), pixelAt(x2, y2));
    if (!image_.isNull()) {
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        if (FillStyle == FillSolid) p.fillRect(r, FillColor);
        p.setPen(QPen(colour, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // An aliased outline of a w-by-h rectangle covers w+1 by h+1 pixels: the corner pixels
        // given are both on the outline.
        p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    }
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void PictureBox::FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    if (!image_.isNull()) {
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.fillRect(spanning(pixelAt(x1, y1), pixelAt(x2, y2)), colour);
    }
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void PictureBox::Cell(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    if (!image_.isNull()) {
        const QPoint a = pixelAt(x1, y1), b = pixelAt(x2, y2);
        const int left = std::min(a.x(), b.x()), top = std::min(a.y(), b.y());
        const int width = std::max(1, std::abs(a.x() - b.x())), height = std::max(1, std::abs(a.y() - b.y()));
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.fillRect(QRect(left, top, width, height), colour);
    }
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void PictureBox::Circle(double x, double y, double radius) {
    Circle(x, y, radius, ForeColor);
}

void PictureBox::Circle(double x, double y, double radius, const QColor& colour) {
    syncSize();
    // The radius is measured along x and drawn the same in both pixel directions, so the circle
    // stays round on a scale that is not square.
    const QPoint c = pixelAt(x, y);
    const int r = nearestPixel(std::min(pixelRadius(radius), 1.0e6));
    if (!image_.isNull() && !(batchDepth_ > 0 && stampCircle(c, r, colour))) {
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.setPen(QPen(colour, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        if (FillStyle == FillSolid)
            p.setBrush(FillColor);
        else
            p.setBrush(Qt::NoBrush);
        if (r == 0)
            p.drawPoint(c);
        else
            p.drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
    }
    CurrentX = x;
    CurrentY = y;
    changed();
}

void PictureBox::PSet(double x, double y) {
    PSet(x, y, ForeColor);
}

void PictureBox::PSet(double x, double y, const QColor& colour) {
    syncSize();
    if (!image_.isNull()) {
        const int w = std::max(1, DrawWidth);
        const QPoint c = pixelAt(x, y);
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.fillRect(QRect(c.x() - (w - 1) / 2, c.y() - (w - 1) / 2, w, w), colour);
    }
    CurrentX = x;
    CurrentY = y;
    changed();
}

namespace {

// Metrics on the picture's own image, so that measuring and drawing agree on the resolution.
QFontMetricsF metricsOn(const QFont& font, const QImage& image) {
    if (image.isNull()) return QFontMetricsF(font);
    return QFontMetricsF(font, &image);
}

// Pixel size of a text that may hold several lines.
QSizeF textPixels(const QFontMetricsF& fm, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return {width, fm.height() + (lines.size() - 1) * fm.lineSpacing()};
}

} // namespace

void PictureBox::PrintInline(const QString& text) {
    syncSize();
    if (batchDepth_ > 0 && stampText(text)) return;
    const QFont font = currentFont();
    if (!image_.isNull()) {
        const QFontMetricsF fm = metricsOn(font, image_);
        const QPoint at = pixelAt(CurrentX, CurrentY);
        std::optional<QPainter> own;
        QPainter& p = painterFor(own);
        p.setFont(font);
        p.setPen(ForeColor);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QPointF(at.x(), at.y() + fm.ascent() + i * fm.lineSpacing()), lines[i]);
    }
    CurrentX += TextWidth(text);
    changed();
}

namespace {

// The font of the turned texts: a 12-pixel Arial narrowed to an average character width of 5
// pixels, made once for each slant.
const QFont& RotatedFont(bool italic) {
    static const auto make = [](bool slanted) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        f.setItalic(slanted);
        const int average = QFontMetrics(f).averageCharWidth();
        if (average > 0) f.setStretch(std::clamp(int(std::lround(500.0 / average)), 50, 200));
        return f;
    };
    static const QFont upright = make(false), slanted = make(true);
    return italic ? slanted : upright;
}

} // namespace

void PictureBox::PrintRotated(const QString& text, int px, int py, bool italic) {
    syncSize();
    if (image_.isNull() || text.isEmpty()) return;
    const QFont& font = RotatedFont(italic);
    std::optional<QPainter> own;
    QPainter& p = painterFor(own);
    p.save();
    p.setFont(font);
    p.setPen(ForeColor);
    p.translate(px, py);
    p.rotate(-90);
    p.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    p.restore();
    changed();
}

void PictureBox::Print(const QString& text) {
    stampedHeight_.reset();
    PrintInline(text);
    CurrentX = scaleLeft_;
    // One text height further down the picture, whichever way the user's y runs.
    const double height = stampedHeight_ ? *stampedHeight_ : TextHeight(text);
    if (scaleHeight_ < 0)
        CurrentY -= height;
    else
        CurrentY += height;
}

double PictureBox::TextWidth(const QString& text) const {
    const int w = areaWidth();
    if (w == 0) return 0;
    const double px = textPixels(metricsOn(currentFont(), image_), text).width();
    return std::fabs(px / w * scaleWidth_);
}

double PictureBox::TextHeight(const QString& text) const {
    const int h = areaHeight();
    if (h == 0) return 0;
    const double px = textPixels(metricsOn(currentFont(), image_), text).height();
    return std::fabs(px / h * scaleHeight_);
}

QColor PictureBox::Point(double x, double y) const {
    flushLines();
    const QPoint p = pixelAt(x, y);
    if (!image_.valid(p)) return {};
    return QColor(image_.pixel(p));
}

// --- persistence ---------------------------------------------------------------------------

void PictureBox::Cls() {
    syncSize();
    endPainter();
    copyPixels(image_, background_);
    CurrentX = 0;
    CurrentY = 0;
    changed();
}

void PictureBox::Freeze() {
    syncSize();
    endPainter(); // the background must not share the pixels a painter still writes
    copyPixels(background_, image_);
}

void PictureBox::Blank(const QColor& colour) {
    syncSize();
    endPainter();
    image_.fill(colour);
    Freeze();
    changed();
}

void PictureBox::CopyToClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    endPainter();
    clipboard->clear();
    clipboard->setImage(image_);
}

void PictureBox::changed() {
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    update();
}

// --- batches -------------------------------------------------------------------------------

namespace {

constexpr int MaxStampRadius = 24;

// A one-pixel opaque line between two pixels of the image, written straight into its pixels. It
// steps along the longer direction in 16.16 fixed point exactly as the painter's aliased cosmetic
// stroke with square caps does (pixel centres at the half pixel), so it sets the very pixels the
// painter would, without the painter's cost per pixel.
void stampLine(QImage& image, QRgb* bits, QPoint a, QPoint b, QRgb rgb) {
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const unsigned w = unsigned(image.width()), h = unsigned(image.height());
    // Both ends lie in the image, so every pixel between them does; the check only guards that.
    auto put = [&](int px, int py) {
        if (unsigned(px) < w && unsigned(py) < h) bits[py * stride + px] = rgb;
    };
    auto div16 = [](int x, int y) { return int((qint64(x) * 65536) / y); };
    int x1 = a.x() * 64, y1 = a.y() * 64, x2 = b.x() * 64, y2 = b.y() * 64;
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        const int xinc = div16(x2 - x1, y2 - y1);
        int x = x1 * (1 << 10) - (xinc >> 1);
        y1 -= 32;
        y2 += 32;
        int y = (y1 + 32) >> 6;
        const int end = (y2 + 32) >> 6;
        x += ((y * 64) + (xinc > 0 ? 32 : 0) - y1) * xinc >> 6;
        for (; y < end; ++y, x += xinc)
            put(x >> 16, y);
    } else {
        if (x1 > x2) {
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        const int yinc = div16(y2 - y1, x2 - x1);
        int y = y1 * (1 << 10) - (yinc >> 1);
        x1 -= 32;
        x2 += 32;
        int x = (x1 + 32) >> 6;
        const int end = (x2 + 32) >> 6;
        y += ((x * 64) + (yinc > 0 ? 32 : 0) - x1) * yinc >> 6;
        for (; x < end; ++x, y += yinc)
            put(x, y >> 16);
    }
}

// The pixels a circle of one radius and pen width covers, relative to its centre pixel: those of
// its outline and those that only its fill reaches. Taken from the painter itself, so a stamped
// circle is pixel for pixel the painted one.
struct CircleStamp {
    std::vector<QPoint> outline, fill;
};

const CircleStamp& circleStamp(int radius, int penWidth) {
    static std::map<std::pair<int, int>, CircleStamp> cache;
    const auto key = std::make_pair(radius, penWidth);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const int margin = penWidth + 3;
    const int side = 2 * (radius + margin) + 1;
    const int c = radius + margin;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        crisp(p);
        p.setPen(QPen(QColor(255, 0, 0), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QRect(c - radius, c - radius, 2 * radius, 2 * radius));
    }
    CircleStamp stamp;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) == 0) continue;
            (qRed(px) ? stamp.outline : stamp.fill).push_back(QPoint(x - c, y - c));
        }
    return cache.emplace(key, std::move(stamp)).first->second;
}

// The ink of a one-line text relative to its top-left corner, with the advance and the height the
// text takes, in pixels.
struct TextStamp {
    std::vector<QPoint> ink;
    double width = 0, height = 0;
};

// Texts are cached per font and resolution; a plot prints the same names at every redraw.
using TextCacheKey = std::tuple<double, bool, int, int>;

const TextStamp& textStamp(const QString& text, const QFont& font, const QImage& target) {
    static std::map<TextCacheKey, QHash<QString, TextStamp>> cache;
    static std::size_t entries = 0;
    static TextCacheKey lastKey;
    static QHash<QString, TextStamp>* lastTexts = nullptr; // the map's entries stay where they are
    const TextCacheKey key{font.pointSizeF(), font.bold(), target.dotsPerMeterX(), target.dotsPerMeterY()};
    if (!lastTexts || key != lastKey) {
        lastTexts = &cache[key];
        lastKey = key;
    }
    QHash<QString, TextStamp>& texts = *lastTexts;
    auto it = texts.constFind(text);
    if (it != texts.constEnd()) return *it;
    if (entries > 200000) { // a bound on the memory, far above the names of any data set
        for (auto& [k, t] : cache)
            t.clear();
        entries = 0;
    }

    const QFontMetricsF fm = metricsOn(font, target);
    TextStamp stamp;
    stamp.width = fm.horizontalAdvance(text);
    stamp.height = fm.height();
    const int margin = int(std::ceil(fm.height())) + 2;
    QImage image(int(std::ceil(stamp.width)) + 2 * margin, int(std::ceil(stamp.height)) + 2 * margin,
                 QImage::Format_ARGB32);
    image.setDotsPerMeterX(target.dotsPerMeterX());
    image.setDotsPerMeterY(target.dotsPerMeterY());
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        crisp(p);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(margin, margin + fm.ascent()), text);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) stamp.ink.push_back(QPoint(x - margin, y - margin));
    ++entries;
    return *texts.insert(text, std::move(stamp));
}

} // namespace

void PictureBox::BeginBatch() {
    ++batchDepth_;
}

void PictureBox::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    endPainter();
    if (batchChanged_) {
        batchChanged_ = false;
        update();
    }
}

void PictureBox::openBatchPainter() {
    if (painter_) return;
    // Own the pixels first, so that the painter and the stamps write the same buffer.
    bits_ = reinterpret_cast<QRgb*>(image_.bits());
    painter_ = std::make_unique<QPainter>(&image_);
    crisp(*painter_);
}

QPainter& PictureBox::batchPainter() {
    openBatchPainter();
    flushLines(); // whatever comes next is drawn over the lines before it
    return *painter_;
}

void PictureBox::flushLines() const {
    if (pendingLines_.empty() || !painter_) return;
    painter_->setPen(QPen(pendingColour_, pendingWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_->drawLines(pendingLines_.data(), int(pendingLines_.size()));
    pendingLines_.clear();
}

QPainter& PictureBox::painterFor(std::optional<QPainter>& own) {
    if (batchDepth_ > 0) return batchPainter();
    own.emplace(&image_);
    crisp(*own);
    return *own;
}

void PictureBox::endPainter() const {
    flushLines();
    painter_.reset();
    bits_ = nullptr;
}

bool PictureBox::stampCircle(const QPoint& centre, int radius, const QColor& colour) {
    const bool solid = FillStyle == FillSolid;
    if (radius < 1 || radius > MaxStampRadius || colour.alpha() != 255 || (solid && FillColor.alpha() != 255))
        return false;
    const CircleStamp& stamp = circleStamp(radius, std::max(1, DrawWidth));
    batchPainter();
    const int w = image_.width(), h = image_.height();
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto put = [&](const std::vector<QPoint>& pixels, QRgb rgb) {
        for (const QPoint& d : pixels) {
            const int x = centre.x() + d.x(), y = centre.y() + d.y();
            if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h)) bits_[y * stride + x] = rgb;
        }
    };
    if (solid) put(stamp.fill, FillColor.rgb());
    put(stamp.outline, colour.rgb());
    return true;
}

bool PictureBox::stampText(const QString& text) {
    if (image_.isNull() || ForeColor.alpha() != 255 || text.contains(QLatin1Char('\n'))) return false;
    const TextStamp& stamp = textStamp(text, currentFont(), image_);
    batchPainter();
    const QPoint at = pixelAt(CurrentX, CurrentY);
    const int w = image_.width(), h = image_.height();
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb rgb = ForeColor.rgb();
    for (const QPoint& d : stamp.ink) {
        const int x = at.x() + d.x(), y = at.y() + d.y();
        if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h)) bits_[y * stride + x] = rgb;
    }
    // The same sizes in user units as TextWidth and TextHeight give for a one-line text.
    CurrentX += w == 0 ? 0.0 : std::fabs(stamp.width / w * scaleWidth_);
    stampedHeight_ = h == 0 ? 0.0 : std::fabs(stamp.height / h * scaleHeight_);
    changed();
    return true;
}

// --- widget --------------------------------------------------------------------------------

void PictureBox::paintEvent(QPaintEvent*) {
    syncSize();
    QPainter p(this);
    p.drawImage(border_, border_, image_);
    if (border_ > 0) {
        // A sunken edge: dark above and left, light below and right.
        const int w = QWidget::width(), h = QWidget::height();
        const QColor dark = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
        for (int i = 0; i < border_; ++i) {
            p.setPen(dark);
            p.drawLine(i, i, w - 1 - i, i);
            p.drawLine(i, i, i, h - 1 - i);
            p.setPen(light);
            p.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
            p.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
        }
    }
}

void PictureBox::SetBorder(int pixels) {
    border_ = std::max(0, pixels);
    syncSize();
    update();
}

QSize PictureBox::areaSize() const {
    return {areaWidth(), areaHeight()};
}

int PictureBox::areaWidth() const {
    return std::max(0, QWidget::width() - 2 * border_);
}

int PictureBox::areaHeight() const {
    return std::max(0, QWidget::height() - 2 * border_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    syncSize();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    doubleClicked_ = false;
    if (MouseDown) {
        const QPointF u = toUser(e->position().x() - border_, e->position().y() - border_);
        MouseDown(mouseButton(e->button()), shiftMask(e->modifiers()), u.x(), u.y());
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove) {
        const QPointF u = toUser(e->position().x() - border_, e->position().y() - border_);
        MouseMove(mouseButton(e->buttons()), shiftMask(e->modifiers()), u.x(), u.y());
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (MouseUp) {
        const QPointF u = toUser(e->position().x() - border_, e->position().y() - border_);
        MouseUp(mouseButton(e->button()), shiftMask(e->modifiers()), u.x(), u.y());
    }
    // The release that ends a double click has had its DblClick; it is no further Click.
    const bool afterDouble = doubleClicked_;
    doubleClicked_ = false;
    if (Click && !afterDouble && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click is a left-button affair; with another button it is just a second press.
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    // The second press of a double click reports DblClick in place of another MouseDown.
    doubleClicked_ = true;
    if (DblClick) DblClick();
}
