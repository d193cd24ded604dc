#include "platform/controls.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;

int toPixels(double twips) {
    return int(std::lround(twips / kTwipsPerPixel));
}

// A handler may replace itself or destroy the control that raised it, so it is always called
// through a copy, and the caller touches nothing of the control afterwards.
void fire(const std::function<void()>& handler) {
    if (!handler) return;
    auto call = handler;
    call();
}

void fireMouse(const MouseHandler& handler, int button, int shift, double x, double y) {
    if (!handler) return;
    auto call = handler;
    call(button, shift, x, y);
}

int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

// Bounds that tolerate a reversed range instead of invoking undefined behaviour in std::clamp.
template <class T> T clampInto(T v, T a, T b) {
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Shows a combo box's stored state: the chosen item (or none) and, when editable, the text.
void showComboState(QComboBox* combo, int index, const QString& text) {
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
    if (combo->isEditable() && combo->lineEdit()->text() != text) combo->lineEdit()->setText(text);
}

// Shows a list box's stored choice: that row selected and current, or nothing selected.
void showListRow(QListWidget* list, int row) {
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row);
    }
}

constexpr int kProgressSteps = 10000;

} // namespace

// ---- geometry ---------------------------------------------------------------------------------

void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)),
                   std::max(0, toPixels(height)));
}

double LeftTwips(const QWidget* w) {
    return w->x() * kTwipsPerPixel;
}
double TopTwips(const QWidget* w) {
    return w->y() * kTwipsPerPixel;
}
double WidthTwips(const QWidget* w) {
    return w->width() * kTwipsPerPixel;
}
double HeightTwips(const QWidget* w) {
    return w->height() * kTwipsPerPixel;
}

void SetLeftTwips(QWidget* w, double left) {
    w->move(toPixels(left), w->y());
}
void SetTopTwips(QWidget* w, double top) {
    w->move(w->x(), toPixels(top));
}
void SetWidthTwips(QWidget* w, double width) {
    w->resize(std::max(0, toPixels(width)), w->height());
}
void SetHeightTwips(QWidget* w, double height) {
    w->resize(w->width(), std::max(0, toPixels(height)));
}

// ---- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, const QString& caption, int left, int top, int width,
                             int height)
    : QPushButton(caption, parent) {
    PlaceTwips(this, left, top, width, height);
    // clicked is emitted for user clicks and click(), never while disabled.
    connect(this, &QAbstractButton::clicked, this, [this] { fire(Click); });
}

QString CommandButton::Caption() const {
    return text();
}
void CommandButton::setCaption(const QString& caption) {
    setText(caption);
}

// ---- CheckBox ---------------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QCheckBox(caption, parent) {
    PlaceTwips(this, left, top, width, height);
    // Qt has already stepped its own state by the time clicked arrives (through the partial
    // state when tristate); the click is a plain toggle here, a greyed box becoming ticked.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (writing_) return;
        value_ = value_ == 1 ? 0 : 1;
        {
            QScopedValueRollback guard(writing_, true);
            setTristate(false);
            setCheckState(value_ ? Qt::Checked : Qt::Unchecked);
        }
        fire(Click);
    });
}

int CheckBox::Value() const {
    return value_;
}

void CheckBox::setValue(int v) {
    v = std::clamp(v, 0, 2);
    if (v == value_) return;
    value_ = v;
    {
        QScopedValueRollback guard(writing_, true);
        if (v == 2) {
            setCheckState(Qt::PartiallyChecked);
        } else {
            setTristate(false);
            setCheckState(v ? Qt::Checked : Qt::Unchecked);
        }
    }
    fire(Click);
}

QString CheckBox::Caption() const {
    return text();
}
void CheckBox::setCaption(const QString& caption) {
    setText(caption);
}

// ---- OptionButton / OptionArray ---------------------------------------------------------------

OptionButton::OptionButton(QWidget* parent, OptionArray* array, int index, const QString& caption, int left,
                           int top, int width, int height)
    : QRadioButton(caption, parent), array_(array), index_(index) {
    // Exclusivity is kept by the array, so that Qt's checked state never runs ahead of value_.
    setAutoExclusive(false);
    setChecked(false);
    PlaceTwips(this, left, top, width, height);
    if (array_) {
        Q_ASSERT(index >= 0);
        if (int(array_->items_.size()) <= index) array_->items_.resize(index + 1, nullptr);
        Q_ASSERT(!array_->items_[index]);
        array_->items_[index] = this;
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (writing_) return;
        if (value_) {
            // Qt unticks a checkable button clicked again; a selected option stays selected.
            QScopedValueRollback guard(writing_, true);
            setChecked(true);
            return;
        }
        if (array_) {
            array_->select(index_, true);
        } else {
            value_ = true;
            QScopedValueRollback guard(writing_, true);
            setChecked(true);
        }
    });
}

bool OptionButton::Value() const {
    return value_;
}

void OptionButton::setValue(bool v) {
    if (v == value_) return;
    if (v && array_) {
        array_->select(index_, true);
        return;
    }
    // Deselecting leaves no member selected and is not a click.
    value_ = v;
    QScopedValueRollback guard(writing_, true);
    setChecked(v);
}

OptionButton* OptionArray::Add(QWidget* parent, int index, const QString& caption, int left, int top,
                               int width, int height) {
    // The button registers itself at its index.
    return new OptionButton(parent, this, index, caption, left, top, width, height);
}

OptionButton& OptionArray::operator[](int index) {
    if (index < 0 || index >= int(items_.size()) || !items_[index])
        qFatal("OptionArray: no member at index %d", index);
    return *items_[index];
}

const OptionButton& OptionArray::operator[](int index) const {
    if (index < 0 || index >= int(items_.size()) || !items_[index])
        qFatal("OptionArray: no member at index %d", index);
    return *items_[index];
}

int OptionArray::Selected() const {
    for (const OptionButton* b : items_)
        if (b && b->value_) return b->index_;
    return -1;
}

void OptionArray::select(int index, bool raise) {
    for (OptionButton* b : items_) {
        if (!b || b->index_ == index || !b->value_) continue;
        b->value_ = false;
        QScopedValueRollback guard(b->writing_, true);
        b->setChecked(false);
    }
    OptionButton* chosen = &(*this)[index];
    const bool changed = !chosen->value_;
    chosen->value_ = true;
    {
        QScopedValueRollback guard(chosen->writing_, true);
        chosen->setChecked(true);
    }
    if (raise && changed && Click) {
        auto call = Click;
        call(index);
    }
}

// ---- Slider -----------------------------------------------------------------------------------

template <class Base>
RangeControl<Base>::RangeControl(QWidget* parent, Qt::Orientation orientation, int left, int top, int width,
                                 int height, int min, int max, int value)
    : Base(orientation, parent) {
    PlaceTwips(this, left, top, width, height);
    this->setTracking(true);
    {
        QScopedValueRollback guard(writing_, true);
        this->setRange(min, max);
        Base::setValue(value);
    }
    value_ = Base::value();

    // Any value change not written by this class comes from the user: track click, keys,
    // wheel or the thumb; while the thumb is held it is a scroll, otherwise a change.
    QObject::connect(this, &QAbstractSlider::valueChanged, this, [this](int v) { userValue(v); });
    QObject::connect(this, &QAbstractSlider::sliderPressed, this, [this] {
        dragging_ = true;
        valueAtPress_ = value_;
    });
    // Qt announces the thumb position before it moves the value; the value follows at once so
    // that Scroll always sees it.
    QObject::connect(this, &QAbstractSlider::sliderMoved, this, [this](int v) {
        if (writing_) return;
        if (Base::value() != v) {
            QScopedValueRollback guard(writing_, true);
            Base::setValue(v);
        }
        userValue(Base::value());
    });
    QObject::connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        dragging_ = false;
        if (value_ != valueAtPress_) fire(Change);
    });
}

template <class Base> void RangeControl<Base>::userValue(int v) {
    if (writing_ || v == value_) return;
    value_ = v;
    fire(dragging_ ? Scroll : Change);
}

template <class Base> void RangeControl<Base>::setValue(int v) {
    v = std::clamp(v, this->minimum(), this->maximum());
    if (v == value_) return;
    value_ = v;
    {
        QScopedValueRollback guard(writing_, true);
        Base::setValue(v);
    }
    fire(Change);
}

template <class Base> void RangeControl<Base>::rangeChanged() {
    if (Base::value() == value_) return;
    value_ = Base::value();
    fire(Change);
}

template <class Base> void RangeControl<Base>::setMin(int v) {
    {
        QScopedValueRollback guard(writing_, true);
        this->setMinimum(v);
    }
    rangeChanged();
}

template <class Base> void RangeControl<Base>::setMax(int v) {
    {
        QScopedValueRollback guard(writing_, true);
        this->setMaximum(v);
    }
    rangeChanged();
}

template class RangeControl<QSlider>;
template class RangeControl<QScrollBar>;

Slider::Slider(QWidget* parent, int left, int top, int width, int height, int min, int max, int value,
               Qt::Orientation orientation)
    : RangeControl<QSlider>(parent, orientation, left, top, width, height, min, max, value) {
    setMouseTracking(true); // MouseMove also without a button held
}

QPointF Slider::thumbTwips() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    return QPointF(thumb.center()) * kTwipsPerPixel;
}

bool Slider::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A double click is a second press to the slider.
        auto* m = static_cast<QMouseEvent*>(e);
        const QPointF p = m->position() * kTwipsPerPixel;
        const int button = buttonCode(m->button());
        QPointer<Slider> self(this);
        fireMouse(MouseDown, button, shiftCode(m->modifiers()), p.x(), p.y());
        if (!self) return true;
        const int before = Value();
        const bool result = QSlider::event(e);
        // A press on the track steps by a page; the thumb did not follow the pointer.
        if (self && Value() != before && !isSliderDown()) {
            const QPointF t = thumbTwips();
            fireMouse(MouseMove, button, shiftCode(m->modifiers()), t.x(), t.y());
        }
        return result;
    }
    case QEvent::Timer: {
        // The page steps repeated while the mouse stays pressed on the track.
        const int before = Value();
        QPointer<Slider> self(this);
        const bool result = QSlider::event(e);
        if (self && Value() != before && !isSliderDown()) {
            const QPointF t = thumbTwips();
            fireMouse(MouseMove, buttonCode(QGuiApplication::mouseButtons()),
                      shiftCode(QGuiApplication::keyboardModifiers()), t.x(), t.y());
        }
        return result;
    }
    case QEvent::KeyPress:
    case QEvent::Wheel: {
        const int before = Value();
        const int shift = shiftCode(static_cast<QInputEvent*>(e)->modifiers());
        QPointer<Slider> self(this);
        const bool result = QSlider::event(e);
        if (!self || Value() == before || isSliderDown()) return result;
        QPointF t = thumbTwips();
        fireMouse(MouseUp, 1, shift, t.x(), t.y());
        if (self) fire(Click);
        if (!self) return result;
        t = thumbTwips();
        fireMouse(MouseMove, 0, shift, t.x(), t.y());
        return result;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPointF p = m->position() * kTwipsPerPixel;
        QPointer<Slider> self(this);
        fireMouse(MouseMove, buttonCode(m->buttons()), shiftCode(m->modifiers()), p.x(), p.y());
        if (!self) return true;
        return QSlider::event(e);
    }
    case QEvent::MouseButtonRelease: {
        // The slider finishes first (the Change at the end of a drag), then MouseUp and Click.
        auto* m = static_cast<QMouseEvent*>(e);
        const QPointF p = m->position() * kTwipsPerPixel;
        const int button = buttonCode(m->button());
        const int shift = shiftCode(m->modifiers());
        QPointer<Slider> self(this);
        const bool result = QSlider::event(e);
        if (!self) return true;
        fireMouse(MouseUp, button, shift, p.x(), p.y());
        if (self && button == 1) fire(Click);
        return result;
    }
    default:
        return QSlider::event(e);
    }
}

// ---- ScrollBar --------------------------------------------------------------------------------

ScrollBar::ScrollBar(QWidget* parent, int left, int top, int width, int height, int min, int max, int value,
                     Qt::Orientation orientation)
    : RangeControl<QScrollBar>(parent, orientation, left, top, width, height, min, max, value) {}

// ---- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, int left, int top, int width, int height, Style style)
    : QComboBox(parent) {
    setEditable(style == DropDownCombo);
    // Typed text is never added to the list, and not completed behind the user's back either:
    // the text is exactly what was typed until an item is chosen.
    setInsertPolicy(QComboBox::NoInsert);
    if (isEditable()) setCompleter(nullptr);
    PlaceTwips(this, left, top, width, height);

    // activated is emitted only for a user choice (popup, keys, wheel), even of the same item.
    connect(this, &QComboBox::activated, this, [this](int index) { userChose(index); });
    if (QLineEdit* edit = lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) { userTyped(t); });
}

void ComboBox::AddItem(const QString& item) {
    QScopedValueRollback guard(writing_, true);
    addItem(item);
    // Qt makes the first item of an empty box current; the text stays what it was.
    showComboState(this, listIndex_, text_);
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) {
        qWarning("ComboBox::RemoveItem: no item %d", index);
        return;
    }
    QScopedValueRollback guard(writing_, true);
    removeItem(index);
    if (index == listIndex_) {
        // The chosen item is gone: nothing is chosen, and a list cannot show text of its own.
        listIndex_ = -1;
        if (!isEditable()) text_.clear();
    } else if (index < listIndex_) {
        --listIndex_;
    }
    showComboState(this, listIndex_, text_);
}

void ComboBox::Clear() {
    QScopedValueRollback guard(writing_, true);
    clear();
    listIndex_ = -1;
    text_.clear();
    showComboState(this, listIndex_, text_);
}

int ComboBox::ListIndex() const {
    return listIndex_;
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count()) {
        qWarning("ComboBox::setListIndex: no item %d", index);
        return;
    }
    if (index == listIndex_) return;
    listIndex_ = index;
    text_ = index >= 0 ? itemText(index) : QString();
    {
        QScopedValueRollback guard(writing_, true);
        showComboState(this, listIndex_, text_);
    }
    fire(Click);
}

QString ComboBox::Text() const {
    return text_;
}

void ComboBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    listIndex_ = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        QScopedValueRollback guard(writing_, true);
        showComboState(this, listIndex_, text_);
    }
    fire(Change);
}

void ComboBox::userChose(int index) {
    if (writing_ || index < 0 || index >= count()) return;
    listIndex_ = index;
    text_ = itemText(index);
    {
        QScopedValueRollback guard(writing_, true);
        showComboState(this, listIndex_, text_);
    }
    fire(Click);
}

void ComboBox::userTyped(const QString& text) {
    if (writing_) return;
    text_ = text;
    listIndex_ = -1;
    if (currentIndex() != -1) {
        // Leaving the old item current would let Qt pick it again when editing ends.
        QScopedValueRollback guard(writing_, true);
        showComboState(this, listIndex_, text_);
    }
    fire(Change);
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Opening the box's own list does not end the typing.
    if (e->reason() == Qt::PopupFocusReason) return;
    fire(LostFocus);
}

// ---- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, int left, int top, int width, int height) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    PlaceTwips(this, left, top, width, height);
    // The choice is the selected row; a focus that only moves the current row is not a choice.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (writing_) return;
        const auto selected = selectedItems();
        const int r = selected.isEmpty() ? -1 : row(selected.first());
        if (r == listIndex_) return;
        listIndex_ = r;
        fire(Click);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(DblClick); });
}

void ListBox::AddItem(const QString& item) {
    QScopedValueRollback guard(writing_, true);
    addItem(item);
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) {
        qWarning("ListBox::RemoveItem: no item %d", index);
        return;
    }
    QScopedValueRollback guard(writing_, true);
    delete takeItem(index);
    if (index == listIndex_)
        listIndex_ = -1;
    else if (index < listIndex_)
        --listIndex_;
    // In a multiple-selection list the other items keep their own selection.
    if (selectionMode() != QAbstractItemView::MultiSelection) showListRow(this, listIndex_);
}

void ListBox::Clear() {
    QScopedValueRollback guard(writing_, true);
    clear();
    listIndex_ = -1;
}

QString ListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= count()) {
        qWarning("ListBox::setListIndex: no item %d", index);
        return;
    }
    if (index == listIndex_) return;
    listIndex_ = index;
    {
        QScopedValueRollback guard(writing_, true);
        showListRow(this, listIndex_);
    }
    fire(Click);
}

void ListBox::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on) {
    if (QListWidgetItem* it = item(index)) {
        QScopedValueRollback guard(writing_, true);
        it->setSelected(on);
    }
}

void ListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    fire(GotFocus);
}

// ---- TextBox ----------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent, const QString& text, int left, int top, int width, int height)
    : QLineEdit(text, parent) {
    PlaceTwips(this, left, top, width, height);
    taken_ = text;
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!writing_ && !commitOnLeave_) fire(Change);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        QPointer<TextBox> self(this);
        if (commitOnLeave_) commit();
        if (self) fire(Enter);
    });
}

void TextBox::setText(const QString& t) {
    // A commit-on-leave box may hold typed text not yet taken: writing that same text takes it.
    if (t == text() && (!commitOnLeave_ || t == taken_)) return;
    taken_ = t;
    {
        QScopedValueRollback guard(writing_, true);
        QLineEdit::setText(t);
    }
    fire(Change);
}

void TextBox::commit() {
    if (text() == taken_) return;
    taken_ = text();
    fire(Change);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    fire(GotFocus);
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A context menu of the box does not end the typing.
    if (commitOnLeave_ && e->reason() == Qt::PopupFocusReason) return;
    QPointer<TextBox> self(this);
    if (commitOnLeave_) commit();
    if (self) fire(LostFocus);
}

// ---- Label ------------------------------------------------------------------------------------

Label::Label(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QLabel(caption, parent) {
    PlaceTwips(this, left, top, width, height);
}

void Label::setCaption(const QString& c) {
    if (c == text()) return;
    setText(c);
    fire(Change);
}

void Label::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    if (Click || DblClick)
        e->accept();
    else
        QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (!Click && !DblClick) {
        QLabel::mouseReleaseEvent(e);
        return;
    }
    e->accept();
    if (click) fire(Click);
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!Click && !DblClick) {
        QLabel::mouseDoubleClickEvent(e);
        return;
    }
    e->accept();
    // The second press of a double click: its release is no further click.
    pressed_ = false;
    if (e->button() == Qt::LeftButton) fire(DblClick);
}

void Label::setForeColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

// ---- Frame ------------------------------------------------------------------------------------

Frame::Frame(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QGroupBox(caption, parent) {
    PlaceTwips(this, left, top, width, height);
}

// ---- Timer ------------------------------------------------------------------------------------

Timer::Timer(QObject* owner, int interval, bool enabled)
    : QTimer(owner), interval_(std::max(0, interval)), enabled_(enabled) {
    connect(this, &QTimer::timeout, this, [this] { fire(Tick); });
    apply();
}

void Timer::setInterval(int ms) {
    ms = std::max(0, ms);
    if (ms == interval_) return;
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    apply();
}

void Timer::apply() {
    if (enabled_ && interval_ > 0)
        start(interval_); // restarts a running timer with the new interval
    else
        stop();
}

// ---- ProgressBar ------------------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent, int left, int top, int width, int height) : QProgressBar(parent) {
    setRange(0, kProgressSteps);
    setTextVisible(false);
    PlaceTwips(this, left, top, width, height);
    apply();
}

void ProgressBar::setValue(double v) {
    value_ = std::isnan(v) ? min_ : clampInto(v, min_, max_);
    apply();
}

void ProgressBar::setMin(double v) {
    min_ = v;
    value_ = clampInto(value_, min_, max_);
    apply();
}

void ProgressBar::setMax(double v) {
    max_ = v;
    value_ = clampInto(value_, min_, max_);
    apply();
}

void ProgressBar::apply() {
    const double span = max_ - min_;
    const int steps = span > 0 ? int(std::lround((value_ - min_) / span * kProgressSteps)) : 0;
    QProgressBar::setValue(std::clamp(steps, 0, kProgressSteps));
    // Long computations update the bar without returning to the event loop, so it is painted
    // here and now.
    if (isVisible()) repaint();
}

// ---- UpDown -----------------------------------------------------------------------------------

UpDown::UpDown(QWidget* parent, int left, int top, int width, int height, int min, int max, int value)
    : QWidget(parent), min_(min), max_(max), value_(clampInto(value, min, max)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto makeArrow = [this, layout](Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    QToolButton* up = makeArrow(Qt::UpArrow);
    QToolButton* down = makeArrow(Qt::DownArrow);
    connect(up, &QAbstractButton::clicked, this, [this] {
        QPointer<UpDown> self(this);
        StepUp();
        if (self) fire(UpClick);
    });
    connect(down, &QAbstractButton::clicked, this, [this] {
        QPointer<UpDown> self(this);
        StepDown();
        if (self) fire(DownClick);
    });
    PlaceTwips(this, left, top, width, height);
}

void UpDown::setValue(int v) {
    v = clampInto(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    fire(Change);
}

void UpDown::StepUp() {
    const qint64 next = qint64(value_) + Increment;
    setValue(int(clampInto<qint64>(next, min_, max_)));
}

void UpDown::StepDown() {
    const qint64 next = qint64(value_) - Increment;
    setValue(int(clampInto<qint64>(next, min_, max_)));
}
