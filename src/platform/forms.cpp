#include "platform/forms.h"

#include "platform/controls.h"
#include "platform/pointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
bool endRequested = false;

// The client area. Mouse events reach it also when a control under the pointer lets them pass
// (a label, a disabled control), so a click is the window's only where no control lies.
class FormSurface : public QWidget {
  public:
    explicit FormSurface(Form* form) : QWidget(form), form_(form) {}

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton && onSurface(e);
        QWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click = pressed_ && e->button() == Qt::LeftButton && onSurface(e);
        pressed_ = false;
        QWidget::mouseReleaseEvent(e);
        if (click) form_->Form_Click();
    }

  private:
    bool onSurface(const QMouseEvent* e) const {
        const QPoint at = e->position().toPoint();
        return rect().contains(at) && !childAt(at);
    }
    Form* form_;
    bool pressed_ = false;
};

// The control that the last press on an inactive window would focus (the pressed widget or its
// nearest enabled parent that takes the focus on a click), kept for that window's activation:
// without a window manager the activation arrives after the press, and its handler's focus move
// would take the focus from the control just clicked. The next press or key press elsewhere
// forgets it, so an activation much later does not bring back an old click.
struct ClickFocus {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};
ClickFocus pendingClickFocus;

// The window a message box closed over, while an activation of another window is taken for the
// window system's (see HoldActivationAfterMessage).
QPointer<QWidget> activationOwner;

void releaseActivation() {
    activationOwner = nullptr;
}

// Whether the activation of `w` is the window system's after a message box: then the owner gets
// the activation back, once.
bool activationHeldFrom(QWidget* w) {
    QWidget* owner = activationOwner;
    if (!owner || owner == w) return false;
    releaseActivation();
    const auto* form = dynamic_cast<const Form*>(owner);
    if (!owner->isVisible() || (form && !FormRegistry::Instance().Holds(form))) return false;
    owner->raise();
    owner->activateWindow();
    return true;
}

class ClickFocusFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type t = e->type();
        // The click that activates a window may make the focus leave a box of another window
        // whose commit unloads the clicked window; the click arrives after that. A window that
        // is unloaded takes no more input, so none of its handlers runs on it.
        if (isUserInput(t) && toUnloadedWindow(watched)) return true;
        // The user's own input ends what a message box's closing left the window system to do.
        if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
            releaseActivation();
        if (t == QEvent::KeyPress) {
            pendingClickFocus = {};
        } else if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                QWidget* window = w->window();
                if (dynamic_cast<Form*>(window) && !window->isActiveWindow())
                    pendingClickFocus = {window, clickTarget(w, window)};
                else
                    pendingClickFocus = {};
            }
        }
        return QObject::eventFilter(watched, e);
    }

  private:
    static bool isUserInput(QEvent::Type t) {
        switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }
    static bool toUnloadedWindow(QObject* watched) {
        auto* w = qobject_cast<QWidget*>(watched);
        const auto* form = w ? dynamic_cast<const Form*>(w->window()) : nullptr;
        return form && form->Unloaded();
    }
    static QWidget* clickTarget(QWidget* w, const QWidget* window) {
        for (; w && w != window; w = w->parentWidget())
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return w;
        return nullptr;
    }
};

} // namespace

Form::Form(const QString& caption, int clientWidthTwips, int clientHeightTwips) : QWidget(nullptr) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new FormSurface(this);
    client_->setMouseTracking(true);
    layout->addWidget(client_);
    SetClientSizeTwips(clientWidthTwips, clientHeightTwips);
    static const bool filtering = [] {
        qApp->installEventFilter(new ClickFocusFilter(qApp));
        return true;
    }();
    (void)filtering;
}

// A dialog still open over a window destroyed at once (the end of the run) is let go, not
// destroyed with it: it closes, and the handler that runs it goes on.
Form::~Form() {
    for (QDialog* d : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (d->isVisible()) d->setParent(nullptr, d->windowFlags());
}

void Form::SetClientSizeTwips(double width, double height) {
    const int w = int(width / 15.0 + 0.5), h = int(height / 15.0 + 0.5);
    client_->setFixedSize(w, h);
    adjustSize();
}

double Form::ClientWidthTwips() const {
    return client_->width() * 15.0;
}
double Form::ClientHeightTwips() const {
    return client_->height() * 15.0;
}

void Form::Form_MouseMove(int, int, double, double) {}

void HoldActivationAfterMessage(QWidget* owner) {
    const auto* form = dynamic_cast<const Form*>(owner);
    if (!owner || !owner->isVisible() || (form && !FormRegistry::Instance().Holds(form))) {
        releaseActivation();
        return;
    }
    activationOwner = owner;
    // A window manager answers within moments; later activations are the user's, whatever way
    // (a key of the window manager) they came.
    QTimer::singleShot(1000, owner, [owner] {
        if (activationOwner == owner) releaseActivation();
    });
}

void Form::Show() {
    // The program shows this window on purpose: its activation is no window system's leftover.
    if (activationOwner != this) releaseActivation();
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
}

void Form::BringToFront() {
    // A minimised window is restored first (keeping a maximised one maximised): raising and
    // activating it alone would leave it on the task bar.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    Show();
}

MenuItem* Form::AddMenu(const QString& caption) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    }
    QMenu* menu = menuBar_->addMenu(caption);
    menuItems_.push_back(std::make_unique<MenuItem>(menu->menuAction(), menu));
    adjustSize();
    return menuItems_.back().get();
}

MenuItem* Form::AddItem(MenuItem* parent, const QString& caption, const QString& shortcut) {
    QMenu* host = parent->Menu();
    Q_ASSERT(host);
    auto* action = new QAction(caption, host);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    host->addAction(action);
    menuItems_.push_back(std::make_unique<MenuItem>(action, nullptr));
    MenuItem* item = menuItems_.back().get();
    QObject::connect(action, &QAction::triggered, action, [item] {
        if (item->Click) item->Click();
    });
    return item;
}

MenuItem* Form::AddSubmenu(MenuItem* parent, const QString& caption) {
    QMenu* menu = parent->Menu()->addMenu(caption);
    menuItems_.push_back(std::make_unique<MenuItem>(menu->menuAction(), menu));
    return menuItems_.back().get();
}

void Form::AddSeparator(MenuItem* parent) {
    parent->Menu()->addSeparator();
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box unloads the window exactly as code would; the unload handler may cancel.
    if (unloading_) {
        e->accept();
        return;
    }
    e->ignore();
    FormRegistry::Instance().Unload(this);
}

bool Form::event(QEvent* e) {
    // The window system may deliver an activation late, after the window was hidden or while
    // (or after) it unloads and before it is destroyed. Only a window the user can see and that
    // stays loaded is activated; a late activation of a closing dialog-like window would
    // otherwise disable the window it has just enabled again.
    if (e->type() == QEvent::WindowActivate) {
        QPointer<QWidget> clicked;
        if (pendingClickFocus.window == this) clicked = std::exchange(pendingClickFocus, {}).control;
        if (!unloading_ && isVisible() && !activationHeldFrom(this)) {
            Form_Activate();
            // The click that activated the window ends with its control focused, wherever the
            // handler put the focus.
            if (clicked && !unloading_ && isVisible() && clicked->window() == this && clicked->isEnabled() &&
                clicked->isVisible())
                clicked->setFocus(Qt::MouseFocusReason);
        }
    }
    return QWidget::event(e);
}

void Form::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove(0, 0, e->position().x() * 15.0, e->position().y() * 15.0);
    QWidget::mouseMoveEvent(e);
}

// ---------------------------------------------------------------------------------------------

MenuItem::MenuItem(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}
QString MenuItem::Caption() const {
    return action_->text();
}
void MenuItem::setCaption(const QString& c) {
    action_->setText(c);
}
bool MenuItem::Enabled() const {
    return action_->isEnabled();
}
void MenuItem::setEnabled(bool on) {
    action_->setEnabled(on);
}
bool MenuItem::Checked() const {
    return action_->isChecked();
}
void MenuItem::setChecked(bool on) {
    action_->setCheckable(true);
    action_->setChecked(on);
}
bool MenuItem::Visible() const {
    return action_->isVisible();
}
void MenuItem::setVisible(bool on) {
    action_->setVisible(on);
}
void MenuItem::Trigger() {
    if (action_->isEnabled() && Click) Click();
}

// ---------------------------------------------------------------------------------------------

FormRegistry& FormRegistry::Instance() {
    static FormRegistry registry;
    return registry;
}

Form* FormRegistry::Find(std::type_index type) const {
    for (const auto& [t, f] : forms_)
        if (t == type) return f;
    return nullptr;
}

void FormRegistry::Add(std::type_index type, Form* form) {
    forms_.emplace_back(type, form);
}

bool FormRegistry::Unload(Form* form) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [form](const auto& p) { return p.second == form; });
    if (it == forms_.end() || form->unloading_) return true;
    form->unloading_ = true;
    if (observer_) observer_(form);
    int cancel = 0;
    form->Form_Unload(cancel);
    if (cancel) {
        form->unloading_ = false;
        return false;
    }
    // The handler may have unloaded other windows, so look the entry up again.
    it = std::find_if(forms_.begin(), forms_.end(), [form](const auto& p) { return p.second == form; });
    if (it != forms_.end()) forms_.erase(it);
    form->unloaded_ = true;
    // An unloaded window's timers stop with it.
    for (Timer* t : form->findChildren<Timer*>())
        t->setEnabled(false);
    form->hide();
    form->Form_Terminate();
    // Destroyed once the running handler (possibly one of its own) has returned.
    DestroyWhenNoDialogIsOpen(form);
    return true;
}

// A dialog of the window may still be open (the window was unloaded by an event its event loop
// delivered): Qt's dialogs live on the stack of the handler that runs them, and the window's
// destruction would take the dialog along. The window waits for its last open dialog instead.
void FormRegistry::DestroyWhenNoDialogIsOpen(Form* form) {
    for (QDialog* d : form->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (d->isVisible()) {
            QObject::connect(d, &QObject::destroyed, form, [form] { DestroyWhenNoDialogIsOpen(form); });
            return;
        }
    form->deleteLater();
}

void FormRegistry::DestroyAll() {
    auto forms = std::move(forms_);
    forms_.clear();
    for (auto& [t, f] : forms) {
        f->unloading_ = true;
        for (Timer* timer : f->findChildren<Timer*>())
            timer->setEnabled(false);
        f->hide();
        delete f;
    }
}

bool FormRegistry::Holds(const Form* form) const {
    return std::any_of(forms_.begin(), forms_.end(),
                       [form](const auto& entry) { return entry.second == form; });
}

std::vector<Form*> FormRegistry::Loaded() const {
    std::vector<Form*> out;
    for (const auto& [t, f] : forms_)
        out.push_back(f);
    return out;
}

void ApplyProgramStyle() {
    // 11 pixels on the screen, given as the point size that makes them: a font given in pixels
    // has no point size (it reads -1), and Qt's own widgets that scale the program's font by its
    // point size (the page preview of the printer properties) would be handed a negative one.
    QFont font(QStringLiteral("DejaVu Sans"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(11 * 72.0 / dpi);
    QApplication::setFont(font);
}

void EndProgram() {
    endRequested = true;
    SetMousePointer(PointerDefault);
    QCoreApplication::exit(0);
}
bool EndRequested() {
    return endRequested;
}
void ClearEndRequest() {
    endRequested = false;
}
