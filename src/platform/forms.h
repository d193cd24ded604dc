#pragma once
// Windows with the lifecycle the program relies on:
// - every window class has one instance, created hidden (its load handler run) the first time
//   anything refers to it through Form<T>(), and living until it is unloaded;
// - Unload runs the unload handler (which may cancel), hides and destroys the window; the next
//   reference loads a fresh one; unloading a window that is not loaded does nothing; a window
//   unloaded takes no more input (a click that activated it may arrive after a focus-leave
//   handler of another window unloaded it);
// - the activation handler runs only for a visible window that is not unloading, whatever order
//   the window system delivers its events in;
// - a click on a control of an inactive window activates the window and then gives the control
//   its focus, so a focus move of the activation handler never takes the focus from the control
//   the user clicked (without a window manager the activation arrives after the click);
// - windows are independent top-level windows, so disabling one (the main window while a
//   dialog-like window is open) leaves the others usable.

#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class MenuItem;

class Form : public QWidget {
  public:
    // Client-area size in twips.
    Form(const QString& caption, int clientWidthTwips, int clientHeightTwips);
    ~Form() override;

    // Event handlers, overridden by each window.
    virtual void Form_Load() {}
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_Terminate() {}
    virtual void Form_Activate() {}
    virtual void Form_MouseMove(int button, int shift, double x, double y);
    // A left click on the window's own surface: pressed and released where no control lies. A
    // click on a control, labels included, is that control's and never the window's.
    virtual void Form_Click() {}

    void Show(); // modeless: visible, raised and activated
    // The window a "Return" hands over to: restored when minimised, shown, raised above the
    // others and made the active window, with a window manager or without one.
    void BringToFront();
    void Hide() { hide(); }
    bool Visible() const { return isVisible(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }
    bool Enabled() const { return isEnabled(); }
    // Unloaded and waiting to be destroyed: it takes no more input.
    bool Unloaded() const { return unloaded_; }

    // Controls are placed on the client area, below the menu bar.
    QWidget* Client() const { return client_; }
    void SetClientSizeTwips(double width, double height);
    double ClientWidthTwips() const;
    double ClientHeightTwips() const;

    // Menus: a top-level menu of the menu bar, an item or submenu under a menu, a separator.
    MenuItem* AddMenu(const QString& caption);
    MenuItem* AddItem(MenuItem* parent, const QString& caption, const QString& shortcut = {});
    MenuItem* AddSubmenu(MenuItem* parent, const QString& caption);
    void AddSeparator(MenuItem* parent);

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    friend class FormRegistry;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_;
    std::vector<std::unique_ptr<MenuItem>> menuItems_;
    bool unloading_ = false;
    bool unloaded_ = false;
};

// A menu item or a menu with items. Click runs when the user chooses the item.
class MenuItem {
  public:
    MenuItem(QAction* action, QMenu* menu);
    QString Caption() const;
    void setCaption(const QString& c);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Checked() const;
    void setChecked(bool on);
    bool Visible() const;
    void setVisible(bool on);
    QMenu* Menu() const { return menu_; } // null for a plain item
    QAction* Action() const { return action_; }
    void Trigger(); // as a user choice: Click when enabled
    std::function<void()> Click;

  private:
    QAction* action_;
    QMenu* menu_;
};

class FormRegistry {
  public:
    static FormRegistry& Instance();
    Form* Find(std::type_index type) const;
    void Add(std::type_index type, Form* form);
    // Runs the unload handler; unless it cancels, removes, hides, terminates and destroys the
    // window. Returns false when the handler cancelled.
    bool Unload(Form* form);
    // Destroys every window at once without running handlers (end of a test or of the run).
    void DestroyAll();
    std::vector<Form*> Loaded() const;
    // Whether this window is loaded (not yet unloaded).
    bool Holds(const Form* form) const;
    // Told of every window about to be unloaded, before its handler runs.
    void SetUnloadObserver(std::function<void(Form*)> observer) { observer_ = std::move(observer); }

  private:
    static void DestroyWhenNoDialogIsOpen(Form* form);
    std::function<void(Form*)> observer_;
    std::vector<std::pair<std::type_index, Form*>> forms_;
};

// A message box shown over `owner` has just closed. The window system may hand the activation to
// another window meanwhile (a window manager's focus fallback, which may even arrive after the
// program has activated the owner again); that activation is not the user's return to that
// window. Until the user's next key or mouse press, the program's next Show of another window or
// a short while, the first activation of another window runs no activation handler and gives the
// activation back to the owner. Nothing is held for a null, hidden or unloaded owner.
void HoldActivationAfterMessage(QWidget* owner);

// The one instance of window T, loaded hidden (and its load handler run) when not yet loaded.
template <class T> T& FormOf() {
    auto& reg = FormRegistry::Instance();
    if (Form* f = reg.Find(typeid(T))) return *static_cast<T*>(f);
    T* f = new T();
    reg.Add(typeid(T), f); // before the load handler, so it may refer to its own window
    f->Form_Load();
    return *f;
}
template <class T> bool IsLoaded() {
    return FormRegistry::Instance().Find(typeid(T)) != nullptr;
}
template <class T> T* IfLoaded() {
    return static_cast<T*>(FormRegistry::Instance().Find(typeid(T)));
}
template <class T> void Unload() {
    if (Form* f = FormRegistry::Instance().Find(typeid(T))) FormRegistry::Instance().Unload(f);
}
inline void Unload(Form& form) {
    FormRegistry::Instance().Unload(&form);
}

// The program's look: a compact font that fits the design geometry in twips.
void ApplyProgramStyle();

// Ends the program at once: no further event of any window runs. Tests see EndRequested().
void EndProgram();
bool EndRequested();
void ClearEndRequest();
