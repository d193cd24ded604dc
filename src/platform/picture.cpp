#include "platform/picture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Whole-pixel coordinate of a fractional one. Rounding (rather than truncation) keeps a point
// that lands a hair short of a pixel boundary through floating-point error on the pixel it means.
int nearestPixel(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0e7, 1.0e7); // far outside any image, but still safe for int
    return static_cast<int>(std::floor(v + 0.5));
}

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
    image_ = filledImage(size(), backColor_);
    background_ = image_;
    ScaleTwips();
}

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
    scaleWidth_ = QWidget::width() * TwipsPerPixel;
    scaleHeight_ = QWidget::height() * TwipsPerPixel;
}

void PictureBox::setScaleHeight(double height) {
    if (!std::isfinite(height) || height == 0) return;
    scaleHeight_ = height;
    twipScale_ = false;
}

QPointF PictureBox::toPixel(double x, double y) const {
    // An empty picture may carry a zero twip scale; everything then maps to pixel 0.
    const double px = scaleWidth_ == 0 ? 0.0 : (x - scaleLeft_) / scaleWidth_ * QWidget::width();
    const double py = scaleHeight_ == 0 ? 0.0 : (y - scaleTop_) / scaleHeight_ * QWidget::height();
    return {px, py};
}

QPointF PictureBox::toUser(double px, double py) const {
    const int w = QWidget::width(), h = QWidget::height();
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
    return std::fabs(radius / scaleWidth_ * QWidget::width());
}

void PictureBox::syncSize() {
    if (image_.size() == size()) return;
    image_ = resizedImage(image_, size(), backColor_);
    background_ = resizedImage(background_, size(), backColor_);
    if (twipScale_) {
        scaleWidth_ = QWidget::width() * TwipsPerPixel;
        scaleHeight_ = QWidget::height() * TwipsPerPixel;
    }
}

// --- drawing state -------------------------------------------------------------------------

void PictureBox::setBackColor(const QColor& c) {
    backColor_ = c;
    syncSize();
    image_.fill(backColor_);
    background_ = image_;
    changed();
}

QFont PictureBox::currentFont() const {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(FontSize > 0 ? FontSize : 8.25);
    font.setBold(FontBold);
    font.setStyleStrategy(QFont::NoAntialias); // text pixels in exactly ForeColor
    return font;
}

// --- primitives ----------------------------------------------------------------------------

void PictureBox::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, ForeColor);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    const QPoint a = pixelAt(x1, y1), b = pixelAt(x2, y2);
    if (!image_.isNull()) {
        QPainter p(&image_);
        crisp(p);
        p.setPen(QPen(colour, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        if (a == b)
            p.drawPoint(a);
        else
            p.drawLine(a, b);
    }
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void PictureBox::Box(double x1, double y1, double x2, double y2) {
    Box(x1, y1, x2, y2, ForeColor);
}

void PictureBox::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
    syncSize();
    const QRect r = spanning(pixelAt(x1, y1), pixelAt(x2, y2));
    if (!image_.isNull()) {
        QPainter p(&image_);
        crisp(p);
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
        QPainter p(&image_);
        p.fillRect(spanning(pixelAt(x1, y1), pixelAt(x2, y2)), colour);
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
    if (!image_.isNull()) {
        QPainter p(&image_);
        crisp(p);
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
        QPainter p(&image_);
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
    const QFont font = currentFont();
    if (!image_.isNull()) {
        const QFontMetricsF fm = metricsOn(font, image_);
        const QPoint at = pixelAt(CurrentX, CurrentY);
        QPainter p(&image_);
        crisp(p);
        p.setFont(font);
        p.setPen(ForeColor);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QPointF(at.x(), at.y() + fm.ascent() + i * fm.lineSpacing()), lines[i]);
    }
    CurrentX += TextWidth(text);
    changed();
}

void PictureBox::Print(const QString& text) {
    PrintInline(text);
    CurrentX = scaleLeft_;
    // One text height further down the picture, whichever way the user's y runs.
    if (scaleHeight_ < 0)
        CurrentY -= TextHeight(text);
    else
        CurrentY += TextHeight(text);
}

double PictureBox::TextWidth(const QString& text) const {
    const int w = QWidget::width();
    if (w == 0) return 0;
    const double px = textPixels(metricsOn(currentFont(), image_), text).width();
    return std::fabs(px / w * scaleWidth_);
}

double PictureBox::TextHeight(const QString& text) const {
    const int h = QWidget::height();
    if (h == 0) return 0;
    const double px = textPixels(metricsOn(currentFont(), image_), text).height();
    return std::fabs(px / h * scaleHeight_);
}

QColor PictureBox::Point(double x, double y) const {
    const QPoint p = pixelAt(x, y);
    if (!image_.valid(p)) return {};
    return QColor(image_.pixel(p));
}

// --- persistence ---------------------------------------------------------------------------

void PictureBox::Cls() {
    syncSize();
    image_ = background_;
    CurrentX = 0;
    CurrentY = 0;
    changed();
}

void PictureBox::Freeze() {
    syncSize();
    background_ = image_;
}

void PictureBox::Blank(const QColor& colour) {
    syncSize();
    image_.fill(colour);
    Freeze();
    changed();
}

void PictureBox::CopyToClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    clipboard->setImage(image_);
}

void PictureBox::changed() {
    update();
}

// --- widget --------------------------------------------------------------------------------

void PictureBox::paintEvent(QPaintEvent*) {
    syncSize();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    syncSize();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    doubleClicked_ = false;
    if (MouseDown) {
        const QPointF u = toUser(e->position().x(), e->position().y());
        MouseDown(mouseButton(e->button()), shiftMask(e->modifiers()), u.x(), u.y());
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove) {
        const QPointF u = toUser(e->position().x(), e->position().y());
        MouseMove(mouseButton(e->buttons()), shiftMask(e->modifiers()), u.x(), u.y());
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (MouseUp) {
        const QPointF u = toUser(e->position().x(), e->position().y());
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
