/*
 * Checks when the platform controls run their handler members (Click, Change, Scroll, the mouse,
 * focus and button handlers), how often, and in what order. The cases cover writes from code, user
 * actions, and handlers that write back into controls. Each test makes a stack QWidget host,
 * creates controls with new against it, and assigns lambdas that count or log into locals. It then
 * drives the controls by writes, by Qt events delivered synchronously with
 * QApplication::sendEvent, or by emitting the Qt signals a user action would raise. Control
 * rectangles are in twips (15 per pixel), while synthetic mouse and wheel positions are in pixels.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Types text into a widget one key at a time, as the keyboard would.
void typeInto(QWidget* w, const QString& text) {
    // Only a key press is sent, never a release. The key code is the upper-cased character, since
    // Qt letter keys carry upper-case codes. The event text keeps the character's own case, so a
    // line edit inserts exactly the given text.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget* w, Qt::Key key) {
    // The press carries no text, so an edit inserts nothing; this is for navigation keys and
    // Return only.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void sendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // at is in widget pixels and the global position is derived from it. button is the one that
    // changed and buttons those held after the event, so a move during a drag passes NoButton with
    // LeftButton held. sendEvent returns only after every handler has run.
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

// ---- writes from code: once on a change, never on the same value -------------------------------

struct Counters {
    int raised = 0; // the handler a write must raise
    int other = 0;  // handlers it must not raise
};

// writeNew and writeSame are usually the very same write. The test calls them in turn, so the
// second call checks that writing a value the control already holds raises nothing.
struct WriteProbe {
    std::function<void()> writeNew;  // writes a value other than the current one
    std::function<void()> writeSame; // writes that value again
    std::function<bool()> holdsNew;  // the control stores and shows the new value
};

// name becomes the test's suffix through PrintTo and the instantiation's name generator, so it
// must stay unique and alphanumeric. build creates the control on host and wires its handlers to
// the counters.
struct WriteCase {
    std::string name;
    std::function<WriteProbe(QWidget* host, Counters& n)> build;
};

// Items go to indices 0, 1 and 2, which the tests index by number. Adding leaves nothing chosen,
// so ListIndex starts at -1.
ComboBox* comboWithItems(QWidget* host, ComboBox::Style style) {
    auto* c = new ComboBox(host, 0, 0, 1500, 315, style);
    for (const char* item : {"alpha", "beta", "gamma"})
        c->AddItem(QString::fromLatin1(item));
    return c;
}

// In each case the first handler wired counts into raised and the rest into other. Those other
// handlers stand for the events a write from code must never fake, such as Scroll or Click on a
// slider.
const std::vector<WriteCase> kWriteCases = {
    {"CheckBox",
     [](QWidget* host, Counters& n) {
         auto* c = new CheckBox(host, "c", 0, 0, 900, 285);
         c->Click = [&n] { ++n.raised; };
         // The first write of 1 must count as a change, so a new box does not hold 1; Value 1 is
         // shown as Qt::Checked.
         return WriteProbe{[c] { c->setValue(1); }, [c] { c->setValue(1); },
                           [c] { return c->Value() == 1 && c->checkState() == Qt::Checked; }};
     }},
    {"CheckBoxGreyed",
     [](QWidget* host, Counters& n) {
         auto* c = new CheckBox(host, "c", 0, 0, 900, 285);
         c->Click = [&n] { ++n.raised; };
         // Value 2 is the greyed state, shown as Qt::PartiallyChecked.
         return WriteProbe{[c] { c->setValue(2); }, [c] { c->setValue(2); },
                           [c] { return c->Value() == 2 && c->checkState() == Qt::PartiallyChecked; }};
     }},
    {"OptionArray",
     [](QWidget* host, Counters& n) {
         // The array is held by a shared pointer so the three probe lambdas, which outlive this
         // builder, share one array. Each Add takes the host, the member's index, a caption and a
         // twip rectangle; members sit 300 twips, or 20 pixels, apart.
         auto options = std::make_shared<OptionArray>();
         for (int i = 0; i < 3; ++i)
             options->Add(host, i, "o", 0, 300 * i, 900, 285);
         options->Click = [&n](int) { ++n.raised; };
         // Both writes select member 1; the second finds it already selected and must not click.
         return WriteProbe{[options] { (*options)[1].setValue(true); },
                           [options] { (*options)[1].setValue(true); },
                           [options] { return options->Selected() == 1 && (*options)[1].isChecked(); }};
     }},
    {"Slider",
     [](QWidget* host, Counters& n) {
         // The last three arguments are Min 0, Max 10 and the start value 2, so writing 7 is a
         // change.
         auto* s = new Slider(host, 0, 0, 1500, 330, 0, 10, 2);
         s->Change = [&n] { ++n.raised; };
         // The chained assignment gives Scroll and Click the same counting lambda; a write from
         // code may raise neither.
         s->Scroll = s->Click = [&n] { ++n.other; };
         return WriteProbe{[s] { s->setValue(7); }, [s] { s->setValue(7); },
                           [s] { return s->Value() == 7 && s->QSlider::value() == 7; }};
     }},
    {"ScrollBar",
     [](QWidget* host, Counters& n) {
         // A scroll bar also takes its orientation after the value.
         auto* s = new ScrollBar(host, 0, 0, 1500, 255, 0, 10, 2, Qt::Horizontal);
         s->Change = [&n] { ++n.raised; };
         s->Scroll = [&n] { ++n.other; };
         // QSlider::value() reads the Qt widget's own value, so the check covers both the stored
         // and the shown value.
         return WriteProbe{[s] { s->setValue(7); }, [s] { s->setValue(7); },
                           [s] { return s->Value() == 7 && s->QScrollBar::value() == 7; }};
     }},
    {"ComboText",
     [](QWidget* host, Counters& n) {
         auto* c = comboWithItems(host, ComboBox::DropDownCombo);
         c->Change = [&n] { ++n.raised; };
         c->Click = [&n] { ++n.other; };
         // A drop-down combo keeps text that matches no item.
         return WriteProbe{[c] { c->setText("free text"); }, [c] { c->setText("free text"); },
                           [c] { return c->Text() == "free text" && c->currentText() == "free text"; }};
     }},
    {"ComboTextOfListItem",
     [](QWidget* host, Counters& n) {
         auto* c = comboWithItems(host, ComboBox::DropDownList);
         c->Change = [&n] { ++n.raised; };
         c->Click = [&n] { ++n.other; };
         // In a drop-down list, writing an item's text chooses that item: "beta" gives index 1.
         // This raises Change, not Click.
         return WriteProbe{[c] { c->setText("beta"); }, [c] { c->setText("beta"); },
                           [c] { return c->ListIndex() == 1 && c->currentIndex() == 1; }};
     }},
    {"ComboListIndex",
     [](QWidget* host, Counters& n) {
         auto* c = comboWithItems(host, ComboBox::DropDownCombo);
         // Choosing by index raises Click and not Change, even though the shown text changes to
         // "gamma".
         c->Click = [&n] { ++n.raised; };
         c->Change = [&n] { ++n.other; };
         return WriteProbe{[c] { c->setListIndex(2); }, [c] { c->setListIndex(2); },
                           [c] { return c->Text() == "gamma" && c->currentText() == "gamma"; }};
     }},
    {"ListBox",
     [](QWidget* host, Counters& n) {
         auto* l = new ListBox(host, 0, 0, 1500, 1500);
         for (const char* item : {"alpha", "beta", "gamma"})
             l->AddItem(QString::fromLatin1(item));
         // Choosing a row from code raises Click; DblClick must stay silent.
         l->Click = [&n] { ++n.raised; };
         l->DblClick = [&n] { ++n.other; };
         return WriteProbe{[l] { l->setListIndex(2); }, [l] { l->setListIndex(2); },
                           [l] { return l->ListIndex() == 2 && l->item(2)->isSelected(); }};
     }},
    {"TextBox",
     [](QWidget* host, Counters& n) {
         // The second argument is the start text, so "new" is a change.
         auto* t = new TextBox(host, "design", 0, 0, 1500, 285);
         t->Change = [&n] { ++n.raised; };
         return WriteProbe{[t] { t->setText("new"); }, [t] { t->setText("new"); },
                           [t] { return t->text() == "new"; }};
     }},
    {"Label",
     [](QWidget* host, Counters& n) {
         auto* l = new Label(host, "design", 0, 0, 1500, 255);
         l->Change = [&n] { ++n.raised; };
         return WriteProbe{[l] { l->setCaption("new"); }, [l] { l->setCaption("new"); },
                           [l] { return l->text() == "new"; }};
     }},
    {"UpDown",
     [](QWidget* host, Counters& n) {
         // Min 0, Max 10, value 2. A write raises Change but neither button handler.
         auto* u = new UpDown(host, 0, 0, 255, 330, 0, 10, 2);
         u->Change = [&n] { ++n.raised; };
         u->UpClick = u->DownClick = [&n] { ++n.other; };
         return WriteProbe{[u] { u->setValue(5); }, [u] { u->setValue(5); }, [u] { return u->Value() == 5; }};
     }},
};

// gtest prints a parameter with this overload in failure messages, instead of as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ControlWriteTest, RaisesOnceOnChangeAndNothingOnTheSameValue) {
    QWidget host;
    Counters n;
    // n outlives both probe calls, and the handlers built here hold it by reference.
    WriteProbe probe = GetParam().build(&host, n);

    probe.writeNew();
    EXPECT_EQ(n.raised, 1);
    EXPECT_TRUE(probe.holdsNew());

    // other is checked only at the end, since neither write may raise those handlers.
    probe.writeSame();
    EXPECT_EQ(n.raised, 1);
    EXPECT_EQ(n.other, 0);
}

// The name generator turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Controls, ControlWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// ---- exchanges between mirrored controls and re-entrant handlers ------------------------------

TEST(ControlsTest, MirroredSlidersEndAfterOneExchange) {
    QWidget host;
    auto* a = new Slider(&host, 0, 0, 1500, 330, 0, 100, 0);
    auto* b = new Slider(&host, 0, 400, 1500, 330, 0, 100, 0);
    int aChanges = 0, bChanges = 0;
    // Each handler writes its value into the other slider, so every change comes back.
    a->Change = [&] {
        ++aChanges;
        b->setValue(a->Value());
    };
    b->Change = [&] {
        ++bChanges;
        a->setValue(b->Value());
    };

    // a's Change writes 30 to b. b's Change writes 30 back to a, which already holds it, so the
    // exchange stops after one Change on each side.
    a->setValue(30);
    EXPECT_EQ(aChanges, 1);
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b->Value(), 30);

    b->setValue(55);
    EXPECT_EQ(aChanges, 2);
    EXPECT_EQ(bChanges, 2);
    EXPECT_EQ(a->Value(), 55);
}

TEST(ControlsTest, MirrorThroughAClampingControlSettlesOnTheClampedValue) {
    // A text box and a slider mirroring each other: text out of the slider's range comes back
    // clamped, and the exchange stops once both agree.
    QWidget host;
    auto* slider = new Slider(&host, 0, 0, 1500, 330, 0, 100, 0);
    auto* text = new TextBox(&host, "0", 0, 400, 1500, 285);
    int sliderChanges = 0, textChanges = 0;
    slider->Change = [&] {
        ++sliderChanges;
        text->setText(QString::number(slider->Value()));
    };
    text->Change = [&] {
        ++textChanges;
        slider->setValue(text->Text().toInt());
    };

    // Trace: the text's Change writes 150 to the slider, which clamps it to 100 and raises its
    // Change. That writes "100" into the text, raising its second Change. The write of 100 back to
    // the slider is no change, so the exchange ends.
    text->setText("150");
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(text->Text(), "100");
    EXPECT_EQ(sliderChanges, 1);
    EXPECT_EQ(textChanges, 2);
}

TEST(ControlsTest, HandlerWritingItsOwnControlRaisesOncePerRealChange) {
    QWidget host;
    auto* slider = new Slider(&host, 0, 0, 1500, 330, 0, 100, 0);
    int sliderChanges = 0;
    // The handler writes into its own control while that control is raising Change, so the nested
    // write must see the new value and decide afresh.
    slider->Change = [&] {
        ++sliderChanges;
        slider->setValue(slider->Value() / 10 * 10); // snaps to tens
    };
    // 37 / 10 * 10 is 30 in integer division. The nested write of 30 raises one more Change, whose
    // own snap writes 30 again and stops.
    slider->setValue(37);
    EXPECT_EQ(slider->Value(), 30);
    EXPECT_EQ(slider->QSlider::value(), 30);
    EXPECT_EQ(sliderChanges, 2); // 37, then 30; the snap of 30 to itself raises nothing

    auto* text = new TextBox(&host, "", 0, 400, 1500, 285);
    int textChanges = 0;
    text->Change = [&] {
        ++textChanges;
        text->setText(text->Text().toUpper());
    };
    // Trace: "a" gives "a", then the handler writes "A"; "b" gives "Ab", then "AB". The second
    // write of each pair finds the text already upper-case.
    typeInto(text, "ab");
    EXPECT_EQ(text->Text(), "AB");
    EXPECT_EQ(textChanges, 4); // each key, then its upper-casing
}

// ---- buttons ----------------------------------------------------------------------------------

TEST(ControlsTest, CommandButtonClicksOnlyWhenEnabled) {
    QWidget host;
    auto* b = new CommandButton(&host, "Go", 0, 0, 900, 375);
    int clicks = 0;
    b->Click = [&] { ++clicks; };
    b->click();
    EXPECT_EQ(clicks, 1);
    // A disabled button ignores click(), so no Click is raised.
    b->setEnabled(false);
    b->click();
    EXPECT_EQ(clicks, 1);
    b->setCaption("Stop");
    EXPECT_EQ(b->Caption(), "Stop");
}

TEST(ControlsTest, CheckBoxUserClickTogglesAndRaisesClick) {
    QWidget host;
    auto* c = new CheckBox(&host, "c", 0, 0, 900, 285);
    // Starts greyed (2), set before the handler exists, so this write is not counted.
    c->setValue(2);
    int clicks = 0;
    c->Click = [&] { ++clicks; };

    const struct {
        int value;
        Qt::CheckState shown;
    } expected[] = {{1, Qt::Checked}, {0, Qt::Unchecked}, {1, Qt::Checked}};
    for (const auto& step : expected) {
        c->click();
        EXPECT_EQ(c->Value(), step.value);
        EXPECT_EQ(c->checkState(), step.shown);
    }
    EXPECT_EQ(clicks, 3);
}

TEST(OptionArrayTest, SelectingOneDeselectsTheOthersAndReportsItsIndex) {
    QWidget host;
    OptionArray options;
    std::vector<int> clicks;
    options.Click = [&](int i) { clicks.push_back(i); };
    for (int i : {0, 1, 3})
        options.Add(&host, i, "o", 0, 300 * i, 900, 285); // index 2 left out
    // Count is one past the highest index given, so the gap at 2 still counts.
    EXPECT_EQ(options.Count(), 4);
    EXPECT_EQ(options.Selected(), -1);

    // Only the members that exist are checked; index 2 has no member.
    auto expectSelected = [&](int selected) {
        for (int i : {0, 1, 3}) {
            EXPECT_EQ(options[i].Value(), i == selected) << i;
            EXPECT_EQ(options[i].isChecked(), i == selected) << i;
        }
        EXPECT_EQ(options.Selected(), selected);
    };

    // Selecting 1, then 3, deselects 1 and raises Click with each index.
    options[1].setValue(true);
    options[3].setValue(true);
    expectSelected(3);
    // Member 3 is already selected, so this adds no click.
    options[3].setValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{1, 3}));

    options[3].setValue(false); // leaves none selected, and is no click
    expectSelected(-1);
    EXPECT_EQ(clicks, (std::vector<int>{1, 3}));
}

TEST(OptionArrayTest, UserClickSelectsOnlyAnUnselectedMember) {
    QWidget host;
    OptionArray options;
    std::vector<int> clicks;
    for (int i = 0; i < 3; ++i)
        options.Add(&host, i, "o", 0, 300 * i, 900, 285);
    // Written before Click is assigned, so no handler runs and clicks starts empty.
    options[0].setValue(true); // design value, before the handler exists
    options.Click = [&](int i) { clicks.push_back(i); };

    // A user click on an unselected member selects it, deselects 0 and reports index 2.
    options[2].click();
    options[2].click(); // already selected: stays selected, no click
    EXPECT_EQ(clicks, (std::vector<int>{2}));
    EXPECT_TRUE(options[2].isChecked());
    EXPECT_FALSE(options[0].isChecked());
    EXPECT_EQ(options.Selected(), 2);
}

TEST(OptionArrayDeathTest, MissingMemberIsAProgrammingError) {
    // The threadsafe style runs the death statement in a fresh run of the test binary rather than
    // a bare fork, which suits a process that already holds Qt state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget host;
    OptionArray options;
    options.Add(&host, 0, "o", 0, 0, 900, 285);
    options.Add(&host, 2, "o", 0, 600, 900, 285);
    // Index 1 lies between members 0 and 2 but was never added. Reaching it must abort with a
    // message that matches "no member".
    EXPECT_DEATH(options[1].setValue(true), "no member");
}

// ---- sliders and scroll bars ------------------------------------------------------------------

template <class Bar> class SliderTest : public ::testing::Test {
  protected:
    QWidget host;
    // host is declared above bar, so it exists when this initializer runs. Slider is built
    // elsewhere without the orientation, so for it the argument is optional. Min 0, Max 10, start
    // value 2.
    Bar* bar = new Bar(&host, 0, 0, 3000, 330, 0, 10, 2, Qt::Horizontal);
    int changes = 0;
    std::vector<int> scrolls;
    void SetUp() override {
        bar->Change = [this] { ++changes; };
        // Scroll records the value it sees, to show that Value follows each drag position.
        bar->Scroll = [this] { scrolls.push_back(bar->Value()); };
    }
};
using Bars = ::testing::Types<Slider, ScrollBar>;
struct BarNames {
    // Gives the typed tests readable names instead of numbers.
    template <class Bar> static std::string GetName(int) {
        return std::is_same_v<Bar, Slider> ? "Slider" : "ScrollBar";
    }
};
TYPED_TEST_SUITE(SliderTest, Bars, BarNames);

TYPED_TEST(SliderTest, DragScrollsThenChangesOnceOnRelease) {
    auto* bar = this->bar;
    // Emitting the slider's Qt drag signals directly plays a thumb drag without mouse events.
    emit bar->sliderPressed();
    emit bar->sliderMoved(4);
    emit bar->sliderMoved(6);
    EXPECT_EQ(this->scrolls, (std::vector<int>{4, 6}));
    EXPECT_EQ(this->changes, 0);
    EXPECT_EQ(bar->Value(), 6);
    // Emitting sliderMoved does not move the Qt value by itself, so 6 here shows the control moved
    // it.
    EXPECT_EQ(bar->QAbstractSlider::value(), 6);
    emit bar->sliderReleased();
    EXPECT_EQ(this->changes, 1);

    // A drag that ends where it began changes nothing.
    emit bar->sliderPressed();
    // This drag goes to 9 and returns to 6, the value before it, so it adds two scrolls but no
    // Change on release.
    emit bar->sliderMoved(9);
    emit bar->sliderMoved(6);
    emit bar->sliderReleased();
    EXPECT_EQ(this->scrolls.size(), 4u);
    EXPECT_EQ(this->changes, 1);
}

TYPED_TEST(SliderTest, StepsRaiseChange) {
    auto* bar = this->bar;
    bar->setPageStep(3);
    // A page step of 3 takes 2 to 5; a single step then adds 1. Each step raises Change at once
    // and never Scroll.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->Value(), 5);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // an arrow key or button
    EXPECT_EQ(bar->Value(), 6);
    EXPECT_EQ(this->changes, 2);
    EXPECT_TRUE(this->scrolls.empty());
}

TYPED_TEST(SliderTest, WritesAndRangeChangesClampTheValue) {
    auto* bar = this->bar;
    // 50 clamps to Max 10: one Change.
    bar->setValue(50);
    EXPECT_EQ(bar->Value(), 10);
    bar->setValue(60); // clamps to the same value
    EXPECT_EQ(this->changes, 1);

    bar->setMax(20); // value still inside
    EXPECT_EQ(this->changes, 1);
    // Lowering Max to 5 pulls the value 10 down to 5: the second Change.
    bar->setMax(5);
    EXPECT_EQ(bar->Value(), 5);
    // Raising Min to 7, above the old Max 5, moves the value up to 7 in both the control and the
    // Qt widget: the third Change.
    bar->setMin(7);
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_EQ(bar->QAbstractSlider::value(), 7);
    EXPECT_EQ(this->changes, 3);
}

// The centre of a slider's thumb at its present value, in pixels.
QPointF thumbCentre(const Slider* s) {
    // Fills in the slider's style option by hand with the control's Value, then asks the style
    // where it draws the handle. Callers multiply the centre by 15 to compare with twips.
    QStyleOptionSlider option;
    option.initFrom(s);
    option.orientation = s->orientation();
    option.minimum = s->minimum();
    option.maximum = s->maximum();
    option.sliderPosition = option.sliderValue = s->Value();
    return QPointF(
        s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, s).center());
}

// Writes down every handler a slider raises, in order: mouse handlers with button, shift and
// position in whole twips, Change with the value it sees.
struct SliderLog {
    explicit SliderLog(Slider* s) {
        // record makes a mouse handler that logs under the given label. The handlers capture the
        // log itself, so it must outlive any event sent to the slider.
        auto record = [this](const char* what) {
            return [this, what](int button, int shift, double x, double y) {
                lines.push_back(mouse(what, button, shift, QPointF(x, y)));
            };
        };
        s->MouseDown = record("down");
        s->MouseUp = record("up");
        s->MouseMove = record("move");
        s->Click = [this] { lines.push_back("click"); };
        s->Change = [this, s] { lines.push_back("change " + std::to_string(s->Value())); };
    }
    // Twips are cut to whole numbers by int(), toward zero. Tests also build expected lines with
    // this function, so logged and expected text match exactly.
    static std::string mouse(const char* what, int button, int shift, QPointF twips) {
        return std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
               std::to_string(int(twips.x())) + " " + std::to_string(int(twips.y()));
    }
    std::vector<std::string> lines;
};

TEST(SliderMouseTest, ReportsTwipsAndClicksOnLeftRelease) {
    QWidget host;
    auto* s = new Slider(&host, 0, 0, 3000, 330, 0, 10, 0);
    SliderLog log(s);

    // The thumb sits at the left end at value 0. A press at pixel (150, 10) is logged as twips
    // (2250, 150), button 1, shift 1.
    const QPointF at(150, 10); // far from the thumb at the left end: a page step
    sendMouse(s, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // Taken after the press, so this is the thumb's place at value 10, where the page step put it.
    const QPointF thumb = thumbCentre(s) * 15;
    sendMouse(s, QEvent::MouseMove, at + QPointF(2, 0), Qt::NoButton, Qt::LeftButton);
    // Only a left release is followed by Click.
    sendMouse(s, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // A right press and release log button 2 but raise no Click and no Change.
    sendMouse(s, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    sendMouse(s, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);

    // The page step moves the thumb away from the pointer: the windows hear a move over it.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"down 1 1 2250 150", "change 10",
                                        SliderLog::mouse("move", 1, 1, thumb), "move 1 0 2280 150",
                                        "up 1 0 2250 150", "click", "down 2 0 2250 150", "up 2 0 2250 150"}));
}

// A value set from the keyboard or the wheel is finished as the mouse finishes one: the windows
// that redraw or caption in their release and move handlers follow at once.
struct KeyedSliderCase {
    std::string name;
    // Drives the slider from the keyboard or the wheel, never with the mouse.
    std::function<void(Slider*)> act;
    int value; // the value it leads to from 2 (0..10, page 3)
};

void PrintTo(const KeyedSliderCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyedSliderTest : public ::testing::TestWithParam<KeyedSliderCase> {};

TEST_P(KeyedSliderTest, RunsTheReleaseAndAMoveOverTheThumbOnce) {
    QWidget host;
    host.resize(400, 100);
    auto* s = new Slider(&host, 0, 0, 3000, 330, 0, 10, 2);
    s->setPageStep(3);
    // The caption starts at "2", the slider's start value, so only the move handler can change it.
    auto* caption = new Label(&host, QStringLiteral("2"), 0, 600, 900, 255);
    SliderLog log(s);
    // The log's move handler is copied first, since the assignment below replaces it; the wrapper
    // still logs, then updates the caption.
    const auto moved = s->MouseMove;
    s->MouseMove = [&](int b, int sh, double x, double y) {
        moved(b, sh, x, y);
        caption->setCaption(QString::number(s->Value())); // a caption that follows the mouse
    };

    GetParam().act(s);

    // Taken after the action, so it is the thumb's place at the new value.
    const QPointF thumb = thumbCentre(s) * 15;
    EXPECT_EQ(s->Value(), GetParam().value);
    // Expected order: Change, then a left-button release over the thumb, the Click that follows
    // it, and a move with no button held over the thumb.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"change " + std::to_string(GetParam().value),
                                                   SliderLog::mouse("up", 1, 0, thumb), "click",
                                                   SliderLog::mouse("move", 0, 0, thumb)}));
    EXPECT_EQ(caption->Caption(), QString::number(GetParam().value));
}

void sendWheel(QWidget* w, int delta) {
    const QPointF at(50, 10);
    // A vertical angle delta of 120 is one wheel notch. Positive delta is the wheel turned away
    // from the user.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Each case starts from 2 in 0..10 with page 3. Right gives 3, Left 1, PageUp 2+3=5. PageDown 2-3
// clamps to 0, End reaches Max 10, and one notch up gives 5.
const KeyedSliderCase kKeyedSliderCases[] = {
    {"ArrowRight", [](Slider* s) { pressKey(s, Qt::Key_Right); }, 3},
    {"ArrowLeft", [](Slider* s) { pressKey(s, Qt::Key_Left); }, 1},
    {"PageUp", [](Slider* s) { pressKey(s, Qt::Key_PageUp); }, 5},
    {"PageDown", [](Slider* s) { pressKey(s, Qt::Key_PageDown); }, 0},
    {"End", [](Slider* s) { pressKey(s, Qt::Key_End); }, 10},
    {"WheelUp", [](Slider* s) { sendWheel(s, 120); }, 5},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyedSliderTest, ::testing::ValuesIn(kKeyedSliderCases),
                         [](const ::testing::TestParamInfo<KeyedSliderCase>& info) {
                             return info.param.name;
                         });

TEST(KeyedSliderEdgeTest, AKeyThatMovesNothingAndAWriteFromCodeRunNoMouseHandler) {
    QWidget host;
    auto* s = new Slider(&host, 0, 0, 3000, 330, 0, 10, 0);
    SliderLog log(s);
    // Both keys find the value at 0, where they would move it, so no handler of any kind runs.
    pressKey(s, Qt::Key_Left); // already at the start
    pressKey(s, Qt::Key_Home);
    EXPECT_TRUE(log.lines.empty());
    // A write from code raises Change only, with no synthetic release or move.
    s->setValue(4);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"change 4"}));
}

TEST(SliderMouseTest, DraggingTheThumbScrollsThenChangesOnce) {
    QWidget host;
    auto* s = new Slider(&host, 0, 0, 3000, 330, 0, 10, 0);
    // The size comes after the slider is built, unlike the keyed test above.
    host.resize(400, 100);
    int changes = 0;
    std::vector<int> scrolls;
    s->Change = [&] { ++changes; };
    s->Scroll = [&] { scrolls.push_back(s->Value()); };

    const QPointF thumb = thumbCentre(s);

    sendMouse(s, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    // Positions here are pixels: the thumb is dragged 90, then 180 pixels right.
    sendMouse(s, QEvent::MouseMove, thumb + QPointF(90, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(s, QEvent::MouseMove, thumb + QPointF(180, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(changes, 0);
    sendMouse(s, QEvent::MouseButtonRelease, thumb + QPointF(180, 0), Qt::LeftButton, Qt::NoButton);

    // One Scroll per move, at growing values, and the value after release is the last one scrolled
    // to.
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_LT(scrolls[0], scrolls[1]);
    EXPECT_EQ(s->Value(), scrolls[1]);
    EXPECT_EQ(changes, 1);
}

// ---- combo boxes ------------------------------------------------------------------------------

struct ComboCounters {
    int clicks = 0, changes = 0;
    // Counts both combo handlers; attach it after any setup writes so those are not counted.
    void watch(ComboBox* c) {
        c->Click = [this] { ++clicks; };
        c->Change = [this] { ++changes; };
    }
};

TEST(ComboBoxTest, UserChoiceRaisesClickEvenForTheSameItem) {
    for (auto style : {ComboBox::DropDownCombo, ComboBox::DropDownList}) {
        SCOPED_TRACE(style);
        QWidget host;
        ComboBox* c = comboWithItems(&host, style);
        ComboCounters n;
        n.watch(c);

        // Qt's setCurrentIndex stands for the list's choice. activated is the signal Qt sends when
        // the user picks an item, and each one must raise Click, even for the item already chosen.
        c->setCurrentIndex(1);
        emit c->activated(1);
        EXPECT_EQ(c->ListIndex(), 1);
        EXPECT_EQ(c->Text(), "beta");
        emit c->activated(1);
        EXPECT_EQ(n.clicks, 2);
        EXPECT_EQ(n.changes, 0);
    }
}

TEST(ComboBoxTest, TypingRaisesChangeAndNeverAddsAnItem) {
    QWidget host;
    ComboBox* c = comboWithItems(&host, ComboBox::DropDownCombo);
    // Chosen before the counters attach, so its Click is not counted.
    c->setListIndex(0);
    ComboCounters n;
    n.watch(c);

    // Keys go to the combo's line edit, after "alpha": each key raises Change. "alphaxy" matches
    // no item, so nothing stays chosen.
    typeInto(c->lineEdit(), "xy");
    EXPECT_EQ(n.changes, 2);
    EXPECT_EQ(c->Text(), "alphaxy");
    EXPECT_EQ(c->ListIndex(), -1);

    // Return must not add the typed text as a fourth item, and must raise no Click.
    pressKey(c->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(c->ListCount(), 3);
    EXPECT_EQ(c->Text(), "alphaxy");
    EXPECT_EQ(n.clicks, 0);
}

TEST(ComboBoxTest, AddingTheFirstItemKeepsTheText) {
    QWidget host;
    auto* list = new ComboBox(&host, 0, 0, 1500, 315, ComboBox::DropDownList);
    auto* combo = new ComboBox(&host, 0, 400, 1500, 315, ComboBox::DropDownCombo);
    combo->setText("typed");
    ComboCounters n;
    n.watch(list);
    n.watch(combo);

    // A Qt combo box would make the first added item current. Here the list stays unchosen with
    // empty text, and the combo keeps its typed text.
    list->AddItem("alpha");
    combo->AddItem("alpha");
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->Text(), "");
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Text(), "typed");
    EXPECT_EQ(combo->currentText(), "typed");
    EXPECT_EQ(n.clicks + n.changes, 0);
}

TEST(ComboBoxTest, RemovingAndClearingRaiseNothing) {
    QWidget host;
    ComboBox* c = comboWithItems(&host, ComboBox::DropDownList);
    c->setListIndex(2);
    ComboCounters n;
    n.watch(c);

    // Removing item 0 shifts "gamma" from index 2 to 1, and the choice follows it.
    c->RemoveItem(0); // the choice moves up with its item
    EXPECT_EQ(c->ListIndex(), 1);
    EXPECT_EQ(c->Text(), "gamma");
    EXPECT_EQ(c->currentText(), "gamma");
    c->RemoveItem(1); // the chosen item itself
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(c->Text(), "");
    // This choice from code is the one Click counted below; Clear raises nothing.
    c->setListIndex(0);
    c->Clear();
    EXPECT_EQ(c->ListCount(), 0);
    EXPECT_EQ(c->Text(), "");
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(n.clicks, 1);
    EXPECT_EQ(n.changes, 0);
}

// ---- list and text boxes, labels, up/down -----------------------------------------------------

TEST(ControlsTest, ListBoxUserSelectionClicksAndEditsRaiseNothing) {
    QWidget host;
    auto* l = new ListBox(&host, 0, 0, 1500, 1500);
    int clicks = 0, doubleClicks = 0;
    l->Click = [&] { ++clicks; };
    l->DblClick = [&] { ++doubleClicks; };
    // Adding items raises no Click.
    for (const char* item : {"alpha", "beta", "gamma"})
        l->AddItem(QString::fromLatin1(item));
    EXPECT_EQ(clicks, 0);

    // Qt's setCurrentRow stands for a click on the row and raises Click.
    l->setCurrentRow(1); // as a click on the row would
    EXPECT_EQ(l->ListIndex(), 1);
    EXPECT_EQ(l->List(1), "beta");
    // A double click raises DblClick alone; clicks stays at 1.
    emit l->itemDoubleClicked(l->item(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);

    // Removing the row above the chosen "beta" shifts it to row 0, and it stays selected.
    l->RemoveItem(0);
    EXPECT_EQ(l->ListIndex(), 0);
    EXPECT_TRUE(l->item(0)->isSelected());
    l->Clear();
    EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

TEST(ControlsTest, MultiSelectListKeepsTheOtherSelectionsWhenAnItemGoes) {
    QWidget host;
    auto* l = new ListBox(&host, 0, 0, 1500, 1500);
    l->setMultiSelect(true);
    // Rows 0..3 hold "1", "2", "5", "7"; rows 1, 2 and 3 get selected.
    for (const char* item : {"1", "2", "5", "7"})
        l->AddItem(QString::fromLatin1(item));
    for (int i : {1, 2, 3})
        l->setSelected(i, true);
    // Removing the selected last row leaves rows 1 and 2 selected.
    l->RemoveItem(3);
    EXPECT_FALSE(l->Selected(0));
    EXPECT_TRUE(l->Selected(1));
    EXPECT_TRUE(l->Selected(2));
    l->RemoveItem(2);
    EXPECT_TRUE(l->Selected(1));
}

TEST(ControlsTest, TextBoxTypingAndFocus) {
    QWidget host;
    auto* t = new TextBox(&host, "", 0, 0, 1500, 285);
    std::vector<std::string> log;
    t->Change = [&] { log.push_back("change " + t->Text().toStdString()); };
    t->GotFocus = [&] { log.push_back("got"); };
    t->LostFocus = [&] { log.push_back("lost"); };

    // Focus events are sent straight to the box, without moving real focus, with the tab key as
    // the reason.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t, &in);
    typeInto(t, "ab");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(t, &out);
    EXPECT_EQ(log, (std::vector<std::string>{"got", "change a", "change ab", "lost"}));
}

// An editable list box tells when the typing in it ends: the focus leaving for another control,
// not for the box's own drop-down list.
TEST(ControlsTest, ComboBoxTypingThenTheFocusLeaves) {
    QWidget host;
    auto* c = comboWithItems(&host, ComboBox::DropDownCombo);
    std::vector<std::string> log;
    c->Change = [&] { log.push_back("change " + c->Text().toStdString()); };
    c->LostFocus = [&] { log.push_back("lost " + c->Text().toStdString()); };
    typeInto(c->lineEdit(), "be");
    // PopupFocusReason stands for the combo's own drop-down taking focus: no LostFocus. The
    // tab-caused focus-out that follows does raise it, with the typed text.
    QFocusEvent list(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(c, &list);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &out);
    EXPECT_EQ(log, (std::vector<std::string>{"change b", "change be", "lost be"}));
}

// A box that commits on leaving: typing raises nothing until Enter or the focus leaves; then one
// Change (only for a text not taken yet) before Enter or LostFocus. Code writes raise it at once.
TEST(ControlsTest, TextBoxCommittingOnLeaveTakesTheTypedTextOnce) {
    QWidget host;
    auto* t = new TextBox(&host, "20", 0, 0, 1500, 285);
    t->setCommitOnLeave(true);
    std::vector<std::string> log;
    t->Change = [&] { log.push_back("change " + t->Text().toStdString()); };
    t->LostFocus = [&] { log.push_back("lost"); };
    t->Enter = [&] { log.push_back("enter"); };

    // The whole "20" is selected, so the typing replaces it and leaves the cursor at the end.
    t->selectAll();
    typeInto(t, "-25");
    EXPECT_TRUE(log.empty());
    // Return takes the typed text: one Change, then Enter. The focus-out that follows finds
    // nothing new to take and raises only LostFocus.
    pressKey(t, Qt::Key_Return);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(t, &out);
    EXPECT_EQ(log, (std::vector<std::string>{"change -25", "enter", "lost"}));

    log.clear();
    // The text becomes "-250". A focus-out for a popup, such as a menu, does not take it.
    typeInto(t, "0");
    QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(t, &menu);
    EXPECT_TRUE(log.empty());
    // Writing the same text that is already shown still takes it once, as it was not taken yet.
    t->setText(t->Text()); // writing the typed text takes it
    EXPECT_EQ(log, (std::vector<std::string>{"change -250"}));
    // "5" raises Change once; the repeat is no change.
    t->setText("5");
    t->setText("5");
    EXPECT_EQ(log, (std::vector<std::string>{"change -250", "change 5"}));
}

TEST(ControlsTest, LabelForeColorIsItsTextColour) {
    QWidget host;
    auto* l = new Label(&host, "x", 0, 0, 900, 255);
    // Fore colour is written into the palette's WindowText role, which a label uses for its text.
    l->setForeColor(Qt::red);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(ControlsTest, UpDownStepsWithinRangeAndReportsItsButtons) {
    QWidget host;
    auto* u = new UpDown(&host, 0, 0, 255, 330, 0, 3, 2);
    std::vector<std::string> log;
    u->Change = [&] { log.push_back("change " + std::to_string(u->Value())); };
    u->UpClick = [&] { log.push_back("up"); };
    u->DownClick = [&] { log.push_back("down"); };
    // The two arrow buttons are told apart by arrowType rather than by their order among the
    // children.
    const auto arrows = u->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];

    // Min 0, Max 3, value 2, step 1 so far. Up gives 3; the next up is held at Max. Each button
    // handler runs after any Change its press caused.
    up->click();
    up->click(); // at Max: no change, still an up click
    // With a step of 2, down goes 3 to 1, then clamps at 0, then stays at 0 without wrapping to
    // Max.
    u->Increment = 2;
    down->click();
    down->click(); // stops at Min, no wrap
    down->click();
    EXPECT_EQ(log, (std::vector<std::string>{"change 3", "up", "up", "change 1", "down", "change 0", "down",
                                             "down"}));
}

// ---- timers -----------------------------------------------------------------------------------

TEST(TimerTest, RunsOnlyWhenEnabledWithAnInterval) {
    const struct {
        int interval;
        bool enabled;
        bool running;
    } cases[] = {{0, true, false}, {50, false, false}, {50, true, true}};
    for (const auto& c : cases) {
        Timer t(nullptr, c.interval, c.enabled);
        EXPECT_EQ(t.isActive(), c.running) << c.interval << " " << c.enabled;
    }

    Timer t(nullptr, 50, true);
    t.setInterval(80); // restarted with the new interval
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.interval(), 80);
    // An interval of 0 stops the timer, but it stays enabled, so setting 50 runs it again.
    t.setInterval(0);
    EXPECT_FALSE(t.isActive());
    t.setInterval(50);
    EXPECT_TRUE(t.isActive());
    t.setEnabled(false);
    EXPECT_FALSE(t.isActive());
}

TEST(TimerTest, TicksWhileRunning) {
    Timer t(nullptr, 10, false);
    QEventLoop loop;
    int ticks = 0;
    t.Tick = [&] {
        ++ticks;
        loop.quit();
    };
    // A single-shot timer bounds the wait: the loop runs 40 ms with the timer still disabled.
    QTimer::singleShot(40, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 0); // not enabled yet

    t.setEnabled(true);
    // Tick quits the loop at the first tick; the 200 ms shot only ends the wait if no tick comes.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(ticks, 1);
}

// ---- progress bar -----------------------------------------------------------------------------

TEST(ProgressBarTest, ValueIsClampedAndMappedOntoTheBar) {
    const struct {
        double min, max, value;
        double expectedValue;
        double shownFraction;
    } cases[] = {
        {0, 100, 150, 100, 1.0},
        {0, 100, -5, 0, 0.0},
        {10, 20, 15, 15, 0.5},
        {5, 5, 7, 5, 0.0}, // empty range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QWidget host;
        auto* p = new ProgressBar(&host, 0, 0, 1500, 255);
        p->setMin(c.min);
        p->setMax(c.max);
        p->setValue(c.value);
        EXPECT_DOUBLE_EQ(p->Value(), c.expectedValue);
        // The shown fraction is read from the Qt bar's own int value and range. For the empty
        // range 5..5, the case needs that Qt range to be non-empty, since the fraction divides by
        // it, and the bar must sit at its minimum.
        const double shown = double(p->value() - p->minimum()) / (p->maximum() - p->minimum());
        EXPECT_NEAR(shown, c.shownFraction, 1e-3);
    }
}

TEST(ProgressBarTest, NarrowingTheRangeClampsTheValue) {
    QWidget host;
    auto* p = new ProgressBar(&host, 0, 0, 1500, 255);
    host.show();
    p->setValue(80);
    // Narrowing Max below the value 80 clamps it to 50, and the Qt bar is drawn full.
    p->setMax(50);
    EXPECT_DOUBLE_EQ(p->Value(), 50);
    EXPECT_EQ(p->value(), p->maximum());
}

// ---- geometry ---------------------------------------------------------------------------------

TEST(ControlsTest, TwipsGeometryRoundsToPixelsAndRoundTrips) {
    QWidget host;
    // At 15 twips per pixel, 150, 300 and 1500 give 10, 20 and 100 pixels; 451 gives 30.07, which
    // rounds to 30.
    auto* b = new CommandButton(&host, "b", 150, 300, 1500, 451);
    EXPECT_EQ(b->geometry(), QRect(10, 20, 100, 30));
    EXPECT_DOUBLE_EQ(LeftTwips(b), 150);
    EXPECT_DOUBLE_EQ(TopTwips(b), 300);
    EXPECT_DOUBLE_EQ(WidthTwips(b), 1500);
    // Sizes are read back from the pixel geometry, so the height returns as 30 × 15 = 450, not the
    // 451 that was written.
    EXPECT_DOUBLE_EQ(HeightTwips(b), 450);

    PlaceTwips(b, 22, 23, 37, 38); // 1.47, 1.53, 2.47, 2.53 pixels
    // Width and height round on their own, not from the rounded right edge. 22 + 37 = 59 twips
    // would round to 4 pixels, which would give width 3 instead of 2.
    EXPECT_EQ(b->geometry(), QRect(1, 2, 2, 3));

    SetLeftTwips(b, 600);
    SetTopTwips(b, 750);
    // Moving changes only the position: 600 and 750 twips are 40 and 50 pixels, and the size stays
    // 2 by 3.
    EXPECT_EQ(b->geometry(), QRect(40, 50, 2, 3));
    SetWidthTwips(b, 3000);
    SetHeightTwips(b, 1500);
    EXPECT_EQ(b->geometry(), QRect(40, 50, 200, 100));
}

} // namespace
