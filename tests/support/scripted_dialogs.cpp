/*
 * Implements the scripted dialog service for the window tests. Each Expect call appends a step to
 * a queue, and each dialog call takes the front step through next. A call fails the test and
 * answers with a cancel when the queue is empty or the front step is of another kind. The
 * constructor installs the object as the dialog service, and the destructor uninstalls it and
 * reports every step left unused.
 */
#include "support/scripted_dialogs.h"

#include "platform/forms.h"

#include <QPointer>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {
const char* kindName(int k) {
    // Indexed by the Kind value, so this order must match Message, Open, Save, Print.
    static const char* names[] = {"message box", "open dialog", "save dialog", "print dialog"};
    return names[k];
}
} // namespace

ScriptedDialogs::ScriptedDialogs() {
    SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    SetDialogService(nullptr);
    // Any step still queued is a dialog the code under test never showed, and each one is
    // reported.
    for (const Step& s : steps_)
        ADD_FAILURE() << "the script expected a " << kindName(int(s.kind)) << " that never came ("
                      << s.expected.toStdString() << ")";
}

void ScriptedDialogs::ExpectMessage(const QString& expected, MsgResult answer) {
    steps_.push_back({Kind::Message, expected, answer, std::nullopt, false});
}
void ScriptedDialogs::ExpectOpen(std::optional<QString> file) {
    // Only a failure message shows "<cancel>"; a nullopt file makes OpenFileName return a cancel.
    steps_.push_back({Kind::Open, file.value_or("<cancel>"), MsgResult::OK, file, false});
}
void ScriptedDialogs::ExpectSave(std::optional<QString> file) {
    steps_.push_back({Kind::Save, file.value_or("<cancel>"), MsgResult::OK, file, false});
}
void ScriptedDialogs::ExpectPrint(bool accept, int copies, int orientation, const QString& pdfFile) {
    Step s{Kind::Print, {}, MsgResult::OK, {}, accept};
    s.copies = copies;
    s.orientation = orientation;
    if (!pdfFile.isEmpty()) s.file = pdfFile;
    steps_.push_back(s);
}

bool ScriptedDialogs::next(Kind kind, const QString& what, Step& out) {
    // Only the front step is compared; on a mismatch it stays queued, so the destructor reports it
    // again.
    if (steps_.empty() || steps_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(int(kind)) << ": " << what.toStdString();
        return false;
    }
    out = steps_.front();
    steps_.pop_front();
    return true;
}

MsgResult ScriptedDialogs::MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                      const QString& title) {
    messages_.push_back({text, title, buttons, icon});
    // As the program's own boxes: the window the box is over keeps the activation after it.
    struct Hold {
        QPointer<QWidget> owner;
        ~Hold() { HoldActivationAfterMessage(owner); }
    } hold{DialogParent()};
    if (WhileMessageShown) {
        // The copy keeps the callback alive even if it reassigns or clears WhileMessageShown.
        auto during = WhileMessageShown;
        during();
    }
    Step s;
    // An unexpected box is answered as a cancel: No for Yes/No buttons, OK otherwise.
    if (!next(Kind::Message, text, s)) return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::OK;
    EXPECT_TRUE(text.contains(s.expected))
        << "message \"" << text.toStdString() << "\" does not contain \"" << s.expected.toStdString() << "\"";
    return s.answer;
}

std::optional<QString> ScriptedDialogs::OpenFileName(const FileDialogRequest& request) {
    FileRequests.push_back(request);
    Step s;
    return next(Kind::Open, request.title, s) ? s.file : std::nullopt;
}

std::optional<QString> ScriptedDialogs::SaveFileName(const FileDialogRequest& request) {
    FileRequests.push_back(request);
    Step s;
    return next(Kind::Save, request.title, s) ? s.file : std::nullopt;
}

bool ScriptedDialogs::PrintDialog(QPrinter& printer) {
    Step s;
    if (!next(Kind::Print, "print", s) || !s.accept) return false;
    printer.setCopyCount(s.copies);
    printer.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without a file, the printer's output format and target stay as they were.
    if (s.file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*s.file);
    }
    return true;
}

void ScriptedDialogs::PopupMenu(QMenu& menu) {
    lastPopup_ = &menu;
    ++popups_;
}
