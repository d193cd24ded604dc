#pragma once
// A scripted stand-in for the program's dialogs. A test queues what the user will answer; a
// dialog that the script does not expect fails the test (and is answered with a cancel), so no
// modal dialog ever blocks a test run.

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs : public DialogService {
  public:
    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // uninstalls and fails on unused answers

    // The next message box is answered with this result; its text must contain `expected`.
    void ExpectMessage(const QString& expected, MsgResult answer = MsgResult::OK);
    // The next open / save dialog returns this file, or a cancel for nullopt.
    void ExpectOpen(std::optional<QString> file);
    void ExpectSave(std::optional<QString> file);
    // The next print dialog is confirmed (or cancelled) with these copies, orientation (1 portrait,
    // 2 landscape) and, when given, a PDF file as the target instead of the printer.
    void ExpectPrint(bool accept, int copies = 1, int orientation = 1, const QString& pdfFile = {});

    struct Shown {
        QString text, title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    const std::vector<Shown>& Messages() const { return messages_; }
    QMenu* LastPopup() const { return lastPopup_; }
    int PopupCount() const { return popups_; }

    MsgResult MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    bool PrintDialog(QPrinter& printer) override;
    void PopupMenu(QMenu& menu) override;

    std::vector<FileDialogRequest> FileRequests;
    // Runs while a message box is shown, as the window system may act meanwhile (the box's
    // closing activating another window).
    std::function<void()> WhileMessageShown;

  private:
    enum class Kind { Message, Open, Save, Print };
    struct Step {
        Kind kind = Kind::Message;
        QString expected;
        MsgResult answer = MsgResult::OK;
        std::optional<QString> file;
        bool accept = false;
        int copies = 1, orientation = 1;
    };
    // Takes the next step of the script into `out`; false (and a test failure) when it is not of this kind.
    bool next(Kind kind, const QString& what, Step& out);
    std::deque<Step> steps_;
    std::vector<Shown> messages_;
    QMenu* lastPopup_ = nullptr;
    int popups_ = 0;
};
