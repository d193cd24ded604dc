#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/pointer.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

class Probe : public Form {
  public:
    Probe() : Form(QStringLiteral("Probe"), 3000, 2000) {
        Text1 = new TextBox(Client(), QStringLiteral("design"), 120, 120, 1800, 300);
        events.push_back("construct");
    }
    void Form_Load() override {
        events.push_back("load");
        Text1->setText(QStringLiteral("loaded"));
    }
    void Form_Unload(int& cancel) override {
        events.push_back("unload");
        if (onUnload) onUnload();
        cancel = cancelNext;
    }
    void Form_Terminate() override { events.push_back("terminate"); }
    void Form_Activate() override { events.push_back("activate"); }
    TextBox* Text1;
    int cancelNext = 0;
    std::function<void()> onUnload;
};

// Refers to its own window while loading, as load handlers do.
class SelfReferring : public Form {
  public:
    SelfReferring() : Form(QStringLiteral("Self"), 1500, 1500) {}
    void Form_Load() override { loadedSelf = &FormOf<SelfReferring>(); }
    SelfReferring* loadedSelf = nullptr;
};

class Forms : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    void TearDown() override {
        FormRegistry::Instance().DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Forms, ReferringToAWindowLoadsItHiddenBeforeTheReadReturns) {
    EXPECT_FALSE(IsLoaded<Probe>());
    const QString text = FormOf<Probe>().Text1->Text();
    EXPECT_EQ(text, "loaded");
    EXPECT_EQ(events, (std::vector<std::string>{"construct", "load"}));
    EXPECT_FALSE(FormOf<Probe>().Visible());
    EXPECT_EQ(events.size(), 2u); // a second reference loads nothing
}

TEST_F(Forms, UnloadRunsTheHandlersAndTheNextReferenceLoadsAFreshWindow) {
    Probe* first = &FormOf<Probe>();
    first->Show();
    Unload<Probe>();
    EXPECT_FALSE(IsLoaded<Probe>());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"construct", "load", "unload", "terminate"}));
    FormOf<Probe>();
    EXPECT_EQ(events.back(), "load");
    EXPECT_EQ(FormOf<Probe>().Text1->Text(), "loaded");
}

TEST_F(Forms, UnloadingAWindowThatIsNotLoadedDoesNothing) {
    Unload<Probe>();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(IsLoaded<Probe>());
}

TEST_F(Forms, AnUnloadHandlerMayCancel) {
    FormOf<Probe>().cancelNext = 1;
    Unload<Probe>();
    EXPECT_TRUE(IsLoaded<Probe>());
    FormOf<Probe>().cancelNext = 0;
    FormOf<Probe>().close(); // the close box takes the same path
    EXPECT_FALSE(IsLoaded<Probe>());
}

TEST_F(Forms, ALoadHandlerReferringToItsOwnWindowGetsTheSameInstance) {
    SelfReferring& w = FormOf<SelfReferring>();
    EXPECT_EQ(w.loadedSelf, &w);
}

TEST_F(Forms, TimersOfAnUnloadedWindowStop) {
    Probe& p = FormOf<Probe>();
    auto* t = new Timer(&p, 10, true);
    EXPECT_TRUE(t->isActive());
    Unload<Probe>();
    EXPECT_FALSE(t->isActive());
}

TEST_F(Forms, DisablingOneWindowLeavesTheOthersUsable) {
    Probe& p = FormOf<Probe>();
    SelfReferring& s = FormOf<SelfReferring>();
    p.Show();
    s.Show();
    p.setEnabled(false);
    EXPECT_FALSE(p.Text1->isEnabled());
    EXPECT_TRUE(s.isEnabled());
}

// Controls under a click, each a case: the window's own click runs only for its bare surface.
class Clicked : public Form {
  public:
    Clicked() : Form(QStringLiteral("Clicked"), 6000, 3000) {
        Plain = new ::Label(Client(), QStringLiteral("caption"), 120, 120, 1500, 255);
        Active = new ::Label(Client(), QStringLiteral("68.2"), 120, 600, 1500, 255);
        Active->Click = [this] { log.push_back("label click"); };
        Active->DblClick = [this] { log.push_back("label double click"); };
        Off = new CommandButton(Client(), QStringLiteral("Off"), 120, 1200, 1500, 375);
        Off->setEnabled(false);
    }
    void Form_Click() override { log.push_back("form click"); }
    ::Label *Plain, *Active;
    CommandButton* Off;
    std::vector<std::string> log;
};

void click(QWidget* w, QPointF at, bool twice = false) {
    const QPointF global = w->mapToGlobal(at);
    auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
        QMouseEvent e(t, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (!twice) return;
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// The calibration window's activation unloads a coefficient dialog just as its button opens a file
// dialog or a message box (on the stack of the handler) over it: the window's destruction in the
// dialog's own event loop took the dialog along and ended the program. The window waits for the
// dialog instead, and no dialog opens over a window already unloaded.
TEST_F(Forms, ADialogNeverGoesDownWithAnUnloadedWindow) {
    Probe& p = FormOf<Probe>();
    p.Show();
    for (int i = 0; i < 20 && QApplication::activeWindow() != &p; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &p);
    EXPECT_EQ(DialogParent(), &p);
    const QPointer<Form> window(&p);
    {
        QDialog open(&p);
        open.show();
        Unload(p);
        QDialog next(DialogParent());
        EXPECT_NE(next.parent(), &p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isVisible()); // the user finishes it
        EXPECT_TRUE(window);
        EXPECT_FALSE(IsLoaded<Probe>());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window); // gone with its last dialog
}

TEST_F(Forms, AClickIsTheWindowsOnlyOnItsOwnSurface) {
    Clicked& w = FormOf<Clicked>();
    w.Show();
    click(w.Plain, QPointF(5, 5));
    click(w.Off, QPointF(5, 5));
    EXPECT_TRUE(w.log.empty());
    click(w.Active, QPointF(5, 5));
    EXPECT_EQ(w.log, (std::vector<std::string>{"label click"}));
    w.log.clear();
    click(w.Active, QPointF(5, 5), true);
    EXPECT_EQ(w.log, (std::vector<std::string>{"label click", "label double click"}));
    w.log.clear();
    click(w.Client(), QPointF(300, 150));
    EXPECT_EQ(w.log, (std::vector<std::string>{"form click"}));
}

// A window whose activation guides the focus to its main button, as the calibration window's does
// to "Start".
class FocusGuided : public Form {
  public:
    FocusGuided() : Form(QStringLiteral("FocusGuided"), 6000, 3000) {
        Start = new CommandButton(Client(), QStringLiteral("Start"), 120, 120, 1500, 375);
        Range = new TextBox(Client(), QStringLiteral("30"), 120, 700, 1500, 300);
        Caption = new ::Label(Client(), QStringLiteral("Range"), 120, 1200, 1500, 255);
        Off = new TextBox(Client(), QStringLiteral("off"), 120, 1700, 1500, 300);
        Off->setEnabled(false);
    }
    void Form_Activate() override { Start->setFocus(); }
    CommandButton* Start;
    TextBox* Range;
    ::Label* Caption;
    TextBox* Off;
};

bool becomeActive(QWidget& w) {
    w.activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &w; ++i)
        QApplication::processEvents();
    return QApplication::activeWindow() == &w;
}

void press(QWidget* w) {
    const QPointF at(3, 3);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Without a window manager a click on an inactive window is delivered before the window's
// activation: the activation's focus move took the focus from the range box just clicked, and
// what the user typed next went to "Start". The clicked control keeps the focus; a click on a
// caption or a disabled control leaves it where the activation put it.
struct ClickFocusCase {
    std::string name;
    std::function<QWidget*(FocusGuided&)> pressed;
    std::function<QWidget*(FocusGuided&)> focused;
};

void PrintTo(const ClickFocusCase& c, std::ostream* os) {
    *os << c.name;
}

const ClickFocusCase kClickFocusCases[] = {
    {"TextBoxKeepsItsClick", [](FocusGuided& w) { return w.Range; }, [](FocusGuided& w) { return w.Range; }},
    {"CaptionLeavesTheActivationsFocus", [](FocusGuided& w) { return w.Caption; },
     [](FocusGuided& w) { return w.Start; }},
    {"DisabledControlLeavesTheActivationsFocus", [](FocusGuided& w) { return w.Off; },
     [](FocusGuided& w) { return w.Start; }},
    {"BareSurfaceLeavesTheActivationsFocus", [](FocusGuided& w) { return w.Client(); },
     [](FocusGuided& w) { return w.Start; }},
};

class ClickFocusTest : public Forms, public ::testing::WithParamInterface<ClickFocusCase> {};

TEST_P(ClickFocusTest, AClickThatActivatesAWindowEndsOnTheClickedControl) {
    FocusGuided& w = FormOf<FocusGuided>();
    SelfReferring& other = FormOf<SelfReferring>();
    w.Show();
    other.Show();
    ASSERT_TRUE(becomeActive(other));
    press(GetParam().pressed(w));
    ASSERT_TRUE(becomeActive(w));
    EXPECT_EQ(QApplication::focusWidget(), GetParam().focused(w));
}

INSTANTIATE_TEST_SUITE_P(Forms, ClickFocusTest, ::testing::ValuesIn(kClickFocusCases),
                         [](const ::testing::TestParamInfo<ClickFocusCase>& info) {
                             return info.param.name;
                         });

TEST_F(Forms, AnOldClickIsForgottenByTheNextPressElsewhere) {
    FocusGuided& w = FormOf<FocusGuided>();
    SelfReferring& other = FormOf<SelfReferring>();
    w.Show();
    other.Show();
    ASSERT_TRUE(becomeActive(other));
    press(w.Range);
    press(other.Client()); // the press on w did not activate it; the user went on in the other
    ASSERT_TRUE(becomeActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w.Start);
}

// A window that a box of another window closes when the focus leaves it, as the calibration
// window's range box closes the calibration chart. With a window manager the click on the chart
// activates it first, the focus leaves the box and the chart is unloaded, and only then does the
// click itself arrive: it ran the chart's handlers on a closed window.
class ClosedByALeave : public Form {
  public:
    ClosedByALeave() : Form(QStringLiteral("Chart"), 6000, 3000) {
        Button = new CommandButton(Client(), QStringLiteral("Print"), 120, 120, 1500, 375);
        Button->Click = [this] { log.push_back("button click"); };
        Enhance = new Slider(Client(), 120, 700, 3000, 375, 0, 200, 100);
        Enhance->Change = [this] { log.push_back("slider change"); };
    }
    CommandButton* Button;
    Slider* Enhance;
    std::vector<std::string> log;
};

TEST_F(Forms, AClickArrivingAfterALeaveClosedItsWindowRunsNothing) {
    Probe& typing = FormOf<Probe>();
    ClosedByALeave& chart = FormOf<ClosedByALeave>();
    chart.Show();
    typing.Show();
    typing.Text1->setCommitOnLeave(true);
    typing.Text1->LostFocus = [] { Unload<ClosedByALeave>(); };
    ASSERT_TRUE(becomeActive(typing));
    typing.Text1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), typing.Text1);
    const QPointer<ClosedByALeave> window(&chart);
    chart.activateWindow();
    for (int i = 0; i < 50 && IsLoaded<ClosedByALeave>(); ++i)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ASSERT_FALSE(IsLoaded<ClosedByALeave>());
    ASSERT_TRUE(window); // not yet destroyed: the click is still on its way
    click(chart.Button, QPointF(5, 5));
    click(chart.Enhance, QPointF(chart.Enhance->width() - 3, chart.Enhance->height() / 2.0));
    QWheelEvent wheel(QPointF(5, 5), chart.Enhance->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.Enhance, &wheel);
    EXPECT_TRUE(chart.log.empty()) << chart.log.front();
    EXPECT_EQ(chart.Enhance->Value(), 100);
}

// The window system delivers activations in its own order: one may arrive for a window that is
// hidden, that is running its unload handler, or that is unloaded and waits to be destroyed.
struct ActivationCase {
    std::string name;
    std::function<void(Probe&)> run; // delivers an activation at the moment the case names
    bool activates;
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
    *os << c.name;
}

void activate(Probe& p) {
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&p, &e);
}

const ActivationCase kActivationCases[] = {
    {"Shown",
     [](Probe& p) {
         p.Show();
         activate(p);
     },
     true},
    {"LoadedHidden", [](Probe& p) { activate(p); }, false},
    {"HiddenAfterShowing",
     [](Probe& p) {
         p.Show();
         p.Hide();
         activate(p);
     },
     false},
    {"DuringItsUnload",
     [](Probe& p) {
         p.Show();
         p.onUnload = [&p] { activate(p); };
         Unload(p);
     },
     false},
    {"QueuedBehindItsUnload",
     [](Probe& p) {
         p.Show();
         QCoreApplication::postEvent(&p, new QEvent(QEvent::WindowActivate));
         Unload(p);
         QCoreApplication::sendPostedEvents(); // the activation, before the deferred deletion
     },
     false},
};

class ActivationTest : public Forms, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, RunsOnlyForAVisibleWindowThatStaysLoaded) {
    Probe& p = FormOf<Probe>();
    events.clear();
    GetParam().run(p);
    const bool activated = std::find(events.begin(), events.end(), "activate") != events.end();
    EXPECT_EQ(activated, GetParam().activates);
}

INSTANTIATE_TEST_SUITE_P(Forms, ActivationTest, ::testing::ValuesIn(kActivationCases),
                         [](const ::testing::TestParamInfo<ActivationCase>& info) {
                             return info.param.name;
                         });

// A second window beside the probe, as the calibration window beside its coefficient dialog.
class Beside : public Form {
  public:
    Beside() : Form(QStringLiteral("Beside"), 3000, 2000) {}
    void Form_Activate() override { events.push_back("beside activate"); }
};

// A message box has just closed over the probe. The window system may then activate the window
// beside it, even after the probe has been activated again; that is no user's return to it.
struct HeldCase {
    std::string name;
    std::function<void(Probe&, Beside&)> between; // after the box closed, before the activation
    bool besideActivates;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

void press(QWidget* w, QEvent::Type type) {
    if (type == QEvent::KeyPress) {
        QKeyEvent e(type, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(w, &e);
    } else {
        const QPointF at(2, 2);
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

const HeldCase kHeldCases[] = {
    {"RightAfter", [](Probe&, Beside&) {}, false},
    {"AfterTheOwnersOwnActivation", [](Probe& p, Beside&) { activate(p); }, false},
    {"AfterAKeyPress", [](Probe& p, Beside&) { press(p.Text1, QEvent::KeyPress); }, true},
    {"AfterAMousePress", [](Probe&, Beside& b) { press(b.Client(), QEvent::MouseButtonPress); }, true},
    {"ShownByTheProgram", [](Probe&, Beside& b) { b.Show(); }, true},
    {"OwnerUnloaded", [](Probe& p, Beside&) { Unload(p); }, true},
};

class HeldActivation : public Forms, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldActivation, GoesBackToTheWindowTheBoxWasOverOnce) {
    Probe& p = FormOf<Probe>();
    Beside& b = FormOf<Beside>();
    b.Show();
    p.Show();
    events.clear();
    HoldActivationAfterMessage(&p);
    GetParam().between(p, b);
    events.clear();
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&b, &e);
    const auto count = [] { return std::count(events.begin(), events.end(), "beside activate"); };
    EXPECT_EQ(count(), GetParam().besideActivates ? 1 : 0);
    // Only the first such activation is held: a later one is the user's.
    QCoreApplication::sendEvent(&b, &e);
    EXPECT_EQ(count(), GetParam().besideActivates ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, HeldActivation, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

// Nothing is held over no window, a hidden one or after the box of an unloaded one.
TEST_F(Forms, NoActivationIsHeldWithoutAWindowToGiveItTo) {
    Beside& b = FormOf<Beside>();
    b.Show();
    Probe& p = FormOf<Probe>();
    for (QWidget* owner : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&p)}) {
        events.clear();
        HoldActivationAfterMessage(owner); // the probe is loaded hidden
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&b, &e);
        EXPECT_EQ(events, std::vector<std::string>{"beside activate"});
    }
}

TEST(FileFilter, ShowsTheDataFilterAsCsvFiles) {
    EXPECT_EQ(QtFileFilter(DataFileFilter), "CSV files (*.csv)");
    EXPECT_EQ(QtFileFilter("Text(*.txt)|*.txt|DataFile(*.csv)|*.csv"), "Text (*.txt);;CSV files (*.csv)");
}

TEST(ErrorMessages, AreTitledErrorWithTheirButtons) {
    ScriptedDialogs d;
    d.ExpectMessage("Blanc cell detected.");
    d.ExpectMessage("differ", MsgResult::Yes);
    d.ExpectMessage("differ", MsgResult::No);
    ErrorMessage("Blanc cell detected.");
    EXPECT_TRUE(ErrorQuestion("Names differ"));
    EXPECT_FALSE(ErrorQuestion("Names differ"));
    ASSERT_EQ(d.Messages().size(), 3u);
    EXPECT_EQ(d.Messages()[0].title, "Error");
    EXPECT_EQ(d.Messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(d.Messages()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(d.Messages()[1].buttons, MsgButtons::YesNo);
}

TEST(BusyPointer, RestoringIsIdempotentOnEveryPath) {
    EXPECT_EQ(MousePointer(), PointerDefault);
    {
        BusyPointer busy;
        EXPECT_EQ(MousePointer(), PointerHourglass);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        SetMousePointer(PointerDefault); // a failure path restores early
        SetMousePointer(PointerDefault);
    }
    EXPECT_EQ(MousePointer(), PointerDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetMousePointer(PointerHourglass);
    SetMousePointer(PointerSizeNS);
    SetMousePointer(PointerDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetMousePointer(PointerSizeWE);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    SetMousePointer(PointerDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

// The program's font is 11 pixels on the screen and has a point size: Qt's own dialogs scale the
// program's font by its point size (a printer's page preview), which a font given in pixels
// lacks (-1), so they would be handed a size of zero or below.
TEST(ProgramStyle, TheFontIsElevenPixelsWithAPointSize) {
    const QFont before = QApplication::font();
    ApplyProgramStyle();
    const QFont font = QApplication::font();
    EXPECT_GT(font.pointSizeF(), 0);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    QFont quarter = font;
    quarter.setPointSizeF(font.pointSizeF() * 0.25); // what the page preview does
    EXPECT_GT(quarter.pointSizeF(), 0);
    QApplication::setFont(before);
}

namespace {

// The window a "Return" hands over to comes back in front in the state the user left it in,
// except minimised: a minimised window is restored (a maximised one stays maximised).
struct FrontCase {
    const char* name;
    Qt::WindowStates before;
    Qt::WindowStates after;
};

void PrintTo(const FrontCase& c, std::ostream* os) {
    *os << c.name;
}

class BringToFrontTest : public Forms, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(BringToFrontTest, ShowsTheWindowRestoredAndActive) {
    Probe& p = FormOf<Probe>();
    p.Show();
    p.setWindowState(GetParam().before);
    QCoreApplication::processEvents();
    p.BringToFront();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.Visible());
    EXPECT_FALSE(p.isMinimized());
    EXPECT_EQ(p.windowState() & ~Qt::WindowActive, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Forms, BringToFrontTest,
                         ::testing::Values(FrontCase{"Normal", Qt::WindowNoState, Qt::WindowNoState},
                                           FrontCase{"Minimised", Qt::WindowMinimized, Qt::WindowNoState},
                                           FrontCase{"MinimisedFromMaximised",
                                                     Qt::WindowMinimized | Qt::WindowMaximized,
                                                     Qt::WindowMaximized}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
