#pragma once
// A picture area: an image that the program draws on in its own user coordinates, with a
// frozen background that Cls restores. It keeps drawing while hidden, at its design size.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QLineF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// 15 twips make one pixel; all design geometry is given in twips.
constexpr double TwipsPerPixel = 15.0;

class PictureBox : public QWidget {
  public:
    // Design geometry in twips (left, top, width, height) inside the parent.
    PictureBox(QWidget* parent, int left, int top, int width, int height);
    ~PictureBox() override;

    // --- coordinate system -------------------------------------------------------------
    // User scale: left and top edge, width and height (a negative height makes y grow upwards).
    // Until set, the scale is twips with (0, 0) at the top-left corner.
    void Scale(double left, double top, double width, double height);
    // A sunken edge of this many pixels inside the design geometry; the drawing area, the image
    // and the twip scale are what lies inside it (0, the default, for no edge).
    void SetBorder(int pixels);
    void ScaleTwips(); // back to the default scale
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    void setScaleTop(double top) { scaleTop_ = top; }
    void setScaleHeight(double height);
    // Pixel position of a user point (fractional) and user point of a pixel.
    QPointF toPixel(double x, double y) const;
    QPointF toUser(double px, double py) const;

    // --- drawing state -------------------------------------------------------------------
    double CurrentX = 0, CurrentY = 0;
    int DrawWidth = 1; // pen width in pixels
    enum FillStyles { FillSolid = 0, FillTransparent = 1 };
    int FillStyle = FillTransparent; // applies to Circle and Box (not FilledBox)
    QColor FillColor = Qt::black;
    QColor ForeColor = Qt::black;
    double FontSize = 8.25; // points
    bool FontBold = false;
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c); // also clears the picture and the frozen background

    // --- primitives (user coordinates; a missing colour means ForeColor) -----------------
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Many lines in one colour at once: the same pixels as one Line call per line, at a fraction
    // of the cost (one pen, one painter call). The position ends at the last line's end.
    void Lines(const std::vector<QLineF>& lines, const QColor& colour);
    void Box(double x1, double y1, double x2, double y2); // outline; filled by FillStyle
    void Box(double x1, double y1, double x2, double y2, const QColor& colour);
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour);
    // One cell of a grid: the rectangle between the two corners filled with the colour. Each edge
    // is rounded to the pixel boundary nearest it, and the far edges are not filled, so cells
    // whose edges are the same numbers meet without a gap or an overlap at any scale. A cell
    // narrower or lower than a pixel still fills the pixel its middle lies on, as PSet would.
    void Cell(double x1, double y1, double x2, double y2, const QColor& colour);
    // Radius in x units; round in pixels whatever the scale's aspect.
    void Circle(double x, double y, double radius);
    void Circle(double x, double y, double radius, const QColor& colour);
    void PSet(double x, double y);
    void PSet(double x, double y, const QColor& colour);
    // Text with its top-left corner at the current position, in ForeColor at FontSize; then the
    // position moves to the start of the next line (CurrentX := ScaleLeft, CurrentY one text
    // height further down the picture).
    void Print(const QString& text);
    // Print without the line feed: the position stays after the text (CurrentX advanced).
    void PrintInline(const QString& text);
    // Text written upward, turned 90 degrees counter-clockwise, in ForeColor: Arial 12 pixels
    // high, about 5 pixels average width, normal weight, upright or italic. (px, py) is the
    // text's top-left corner before the turn, in pixels of the image; the text runs up from it.
    // The current position does not move.
    void PrintRotated(const QString& text, int px, int py, bool italic);
    double TextWidth(const QString& text) const;  // in user x units
    double TextHeight(const QString& text) const; // in user y units (positive)
    QColor Point(double x, double y) const;       // colour of the pixel at a user point

    // --- persistence -----------------------------------------------------------------------
    void Cls();    // image := frozen background; CurrentX/Y := 0
    void Freeze(); // frozen background := current image
    // Blank: fill the whole user area with the given colour and freeze it.
    void Blank(const QColor& colour);
    const QImage& Image() const { return image_; }
    const QImage& Background() const { return background_; }
    void CopyToClipboard() const;

    // --- batches ---------------------------------------------------------------------------
    // Between BeginBatch and EndBatch the primitives share one painter, small circles and one-line
    // texts are stamped from cached pixel masks, and the widget is repainted once, at the end.
    // The image comes out exactly as it would without the batch. Batches nest; read Image() after
    // the outermost EndBatch.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    // --- mouse ---------------------------------------------------------------------------
    // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 ctrl, 4 alt; x, y in user units.
    std::function<void(int button, int shift, double x, double y)> MouseDown, MouseMove, MouseUp;
    std::function<void()> Click, DblClick;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

  private:
    const QFont& currentFont() const;
    mutable std::optional<QFont> font_;
    mutable double fontSize_ = 0;
    mutable bool fontBold_ = false;
    void changed(); // schedule a repaint of the widget (cheap; never processes events)
    // Brings the image, the background and a twip scale to the widget's present size. A hidden
    // widget only hears of a resize when it is shown, so every drawing call checks first.
    void syncSize();
    int border_ = 0;
    int areaWidth() const; // the drawing area inside the edge, pixels
    int areaHeight() const;
    QSize areaSize() const;
    QPoint pixelAt(double x, double y) const; // nearest whole pixel of a user point
    double pixelRadius(double radius) const;  // a radius in x units, in pixels
    bool doubleClicked_ = false;              // the release ending a double click is no Click
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    bool twipScale_ = true;
    QColor backColor_ = Qt::white;
    QImage image_, background_;

    // Batch drawing: the shared painter (opened on first use) and the image's pixels it paints.
    // Lines of one pen are gathered and drawn together just before anything else is drawn.
    QPainter& batchPainter();
    void openBatchPainter();
    void flushLines() const;
    // The batch's painter, or a fresh one in `own` for a single primitive.
    QPainter& painterFor(std::optional<QPainter>& own);
    void endPainter() const;
    bool stampCircle(const QPoint& centre, int radius, const QColor& colour);
    bool stampText(const QString& text);
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    mutable std::unique_ptr<QPainter> painter_;
    mutable QRgb* bits_ = nullptr;
    mutable std::vector<QLine> pendingLines_;
    QColor pendingColour_;
    int pendingWidth_ = 1;
    std::optional<double> stampedHeight_; // user height of the text a batch just stamped
};

// A batch for the lifetime of a scope.
class PictureBatch {
  public:
    explicit PictureBatch(PictureBox& picture) : picture_(picture) { picture_.BeginBatch(); }
    ~PictureBatch() { picture_.EndBatch(); }
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

  private:
    PictureBox& picture_;
};
