#pragma once
// Controls with the semantics the windows rely on:
// - a write from code raises the change (or click) handler exactly as a user change would, at
//   once, and only when the value really changes; so mirrored controls end their exchange;
// - a user action raises the same handler;
// - geometry is given in twips (15 per pixel).
// Handlers are plain std::function members, set by the owning window after it has built its
// controls with their design values (so design values never raise a handler).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Places a widget by twips inside its parent.
void PlaceTwips(QWidget* w, double left, double top, double width, double height);
double LeftTwips(const QWidget* w);
double TopTwips(const QWidget* w);
double WidthTwips(const QWidget* w);
double HeightTwips(const QWidget* w);
void SetLeftTwips(QWidget* w, double left);
void SetTopTwips(QWidget* w, double top);
void SetWidthTwips(QWidget* w, double width);
void SetHeightTwips(QWidget* w, double height);

// A control's own Enabled setting, whatever the state of the window or frame around it.
inline bool Enabled(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;

class CommandButton : public QPushButton {
  public:
    CommandButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    QString Caption() const;
    void setCaption(const QString& caption);
    std::function<void()> Click;
};

class CheckBox : public QCheckBox {
  public:
    CheckBox(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    int Value() const; // 0 unticked, 1 ticked, 2 greyed
    void setValue(int v);
    QString Caption() const;
    void setCaption(const QString& caption);
    std::function<void()> Click;

  private:
    int value_ = 0;
    bool writing_ = false;
};

// One member of an option-button array; the array keeps its members mutually exclusive.
class OptionArray;
class OptionButton : public QRadioButton {
  public:
    OptionButton(QWidget* parent, OptionArray* array, int index, const QString& caption, int left, int top,
                 int width, int height);
    bool Value() const;
    void setValue(bool v); // true deselects the other members; raises Click(index) on a change
    int Index() const { return index_; }

  private:
    friend class OptionArray;
    OptionArray* array_;
    int index_;
    bool value_ = false;
    bool writing_ = false;
};

class OptionArray {
  public:
    OptionButton* Add(QWidget* parent, int index, const QString& caption, int left, int top, int width,
                      int height);
    OptionButton& operator[](int index);
    const OptionButton& operator[](int index) const;
    int Count() const { return int(items_.size()); }
    int Selected() const; // index of the selected member, -1 when none
    std::function<void(int index)> Click;

  private:
    friend class OptionButton;
    void select(int index, bool raise);
    std::vector<OptionButton*> items_; // by index; gaps are null
};

// The value logic of sliders and scroll bars. Change: the value changed (code write, click on
// the track, key, or the end of a drag); Scroll: the thumb is being dragged (Value already
// follows it).
template <class Base> class RangeControl : public Base {
  public:
    int Value() const { return value_; }
    void setValue(int v); // clamped to Min..Max; Change on a real change
    int Min() const { return this->minimum(); }
    int Max() const { return this->maximum(); }
    void setMin(int v); // a value pushed into the new range raises Change
    void setMax(int v);
    std::function<void()> Change, Scroll;

  protected:
    RangeControl(QWidget* parent, Qt::Orientation orientation, int left, int top, int width, int height,
                 int min, int max, int value);

  private:
    void userValue(int v);
    void rangeChanged();
    int value_ = 0;
    int valueAtPress_ = 0;
    bool writing_ = false;
    bool dragging_ = false;
};
extern template class RangeControl<QSlider>;
extern template class RangeControl<QScrollBar>;

// A horizontal or vertical slider (track bar), with mouse events.
// Windows react to a slider in its mouse handlers as much as in Change, so a value the user sets
// without dragging is finished as a mouse would finish it, with the pointer on the thumb: a key
// or the wheel runs Change, then MouseUp (left button), Click and MouseMove, each once; a page
// step taken while the mouse is held on the track runs Change and MouseMove, and the release
// that follows runs MouseUp and Click as always. Values written by code raise Change only.
class Slider : public RangeControl<QSlider> {
  public:
    Slider(QWidget* parent, int left, int top, int width, int height, int min, int max, int value,
           Qt::Orientation orientation = Qt::Horizontal);
    std::function<void()> Click;
    MouseHandler MouseDown, MouseMove, MouseUp;

  protected:
    bool event(QEvent* e) override;

  private:
    QPointF thumbTwips() const; // the centre of the thumb at the present value
};

class ScrollBar : public RangeControl<QScrollBar> {
  public:
    ScrollBar(QWidget* parent, int left, int top, int width, int height, int min, int max, int value,
              Qt::Orientation orientation);
};

// A combo box: editable drop-down (text may be typed) or a drop-down list.
class ComboBox : public QComboBox {
  public:
    enum Style { DropDownCombo = 0, DropDownList = 2 };
    ComboBox(QWidget* parent, int left, int top, int width, int height, Style style = DropDownCombo);
    void AddItem(const QString& item);
    void RemoveItem(int index);
    void Clear(); // removes the items and empties the text
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const;        // -1 when the text is not an item chosen from the list
    void setListIndex(int index); // raises Click on a change (the text follows)
    QString Text() const;
    void setText(const QString& text); // raises Change (not Click) on a change
    // Click: an item was chosen from the list; Change: the text was typed or written by code;
    // LostFocus: the focus left the box (not for its own drop-down list).
    std::function<void()> Click, Change, LostFocus;

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void userChose(int index);
    void userTyped(const QString& text);
    QString text_;
    int listIndex_ = -1;
    bool writing_ = false;
};

class ListBox : public QListWidget {
  public:
    ListBox(QWidget* parent, int left, int top, int width, int height);
    void AddItem(const QString& item);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index); // raises Click on a change
    // Several items may be selected at once (each click toggles one); the selection of an item
    // is read and written without raising anything.
    void setMultiSelect(bool on);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    std::function<void()> Click, DblClick, GotFocus;

  protected:
    void focusInEvent(QFocusEvent* e) override;

  private:
    int listIndex_ = -1;
    bool writing_ = false;
};

// A text box. By default every keystroke that changes the text raises Change. A box that
// commits on leaving raises Change for typed text only once the typing is finished: when Enter is
// pressed or the focus leaves the box (then before LostFocus), and only when the text differs from
// the one last taken. Writes from code raise Change at once in both kinds.
class TextBox : public QLineEdit {
  public:
    TextBox(QWidget* parent, const QString& text, int left, int top, int width, int height);
    QString Text() const { return text(); }
    void setText(const QString& t); // raises Change on a change
    void setCommitOnLeave(bool on) { commitOnLeave_ = on; }
    // Enter: pressed in the box (after the Change it commits).
    std::function<void()> Change, LostFocus, GotFocus, Enter;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void commit();
    bool writing_ = false;
    bool commitOnLeave_ = false;
    QString taken_; // the text last raised as Change (commit-on-leave boxes)
};

// A label. With a Click (or DblClick) handler a left click on it is its own click: the window
// under it sees nothing of it. Without one the label is part of what it lies on.
class Label : public QLabel {
  public:
    Label(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    QString Caption() const { return text(); }
    void setCaption(const QString& c); // raises Change on a change
    void setForeColor(const QColor& c);
    std::function<void()> Change, Click, DblClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    bool pressed_ = false;
};

class Frame : public QGroupBox {
  public:
    Frame(QWidget* parent, const QString& caption, int left, int top, int width, int height);
};

// A timer that belongs to a window: Interval in ms (0 stops it), Enabled.
class Timer : public QTimer {
  public:
    explicit Timer(QObject* owner, int interval = 0, bool enabled = false);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    std::function<void()> Tick; // the timer event
  private:
    void apply();
    int interval_;
    bool enabled_;
};

// A progress bar whose value changes are painted at once, without running the event loop.
class ProgressBar : public QProgressBar {
  public:
    ProgressBar(QWidget* parent, int left, int top, int width, int height);
    double Value() const { return value_; }
    void setValue(double v);
    void setMin(double v);
    void setMax(double v);
    double Min() const { return min_; }
    double Max() const { return max_; }

  private:
    void apply();
    double min_ = 0, max_ = 100, value_ = 0;
};

// Up/down arrows that step a value between Min and Max.
class UpDown : public QWidget {
  public:
    UpDown(QWidget* parent, int left, int top, int width, int height, int min, int max, int value);
    int Value() const { return value_; }
    void setValue(int v); // clamped; Change on a change
    int Min() const { return min_; }
    int Max() const { return max_; }
    void setMin(int v) { min_ = v; }
    void setMax(int v) { max_ = v; }
    int Increment = 1;
    void StepUp();
    void StepDown();
    std::function<void()> Change, UpClick, DownClick;

  private:
    int min_, max_, value_;
};
