/*
 * Routes every message box, file dialog, print dialog and pop-up menu through the DialogService
 * interface, and uses the Qt implementation unless a test has installed its own service. Qt's
 * dialogs open over DialogParent(). After a message box closes, the window it covered is handed to
 * HoldActivationAfterMessage. QtFileFilter converts the program's pipe-separated filters into Qt's
 * filter form for the file dialogs.
 */
#include "platform/dialogs.h"

#include "platform/forms.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

QWidget* DialogParent() {
    QWidget* w = QApplication::activeWindow();
    if (!w || !w->isVisible()) return nullptr;
    // Only a Form is checked against the registry, so a visible window of another kind qualifies
    // as it is.
    if (const auto* form = dynamic_cast<const Form*>(w); form && !FormRegistry::Instance().Holds(form))
        return nullptr;
    return w;
}

namespace {

class QtDialogs : public DialogService {
  public:
    MsgResult MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override {
        QWidget* owner = DialogParent();
        // Whatever the answer, the window the box was shown over keeps the activation.
        struct Hold {
            // A QPointer, so an owner destroyed while the box is open reaches the handler as null.
            // Hold is declared before the box, so this runs after the box is gone.
            QPointer<QWidget> owner;
            ~Hold() { HoldActivationAfterMessage(owner); }
        } hold{owner};
        QMessageBox box(owner);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::None:
            break;
        }
        // Any answer other than Yes, such as Escape, reports No.
        if (buttons == MsgButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
        }
        // Every other button setting shows a single OK button.
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgResult::OK;
    }

    std::optional<QString> OpenFileName(const FileDialogRequest& r) override {
        const QString f =
            QFileDialog::getOpenFileName(DialogParent(), r.title, r.fileName, QtFileFilter(r.filter));
        // Qt returns an empty string when the dialog is cancelled.
        if (f.isEmpty()) return std::nullopt;
        return f;
    }

    std::optional<QString> SaveFileName(const FileDialogRequest& r) override {
        // Qt's save dialog asks before replacing an existing file.
        const QString f =
            QFileDialog::getSaveFileName(DialogParent(), r.title, r.fileName, QtFileFilter(r.filter));
        if (f.isEmpty()) return std::nullopt;
        return f;
    }

    bool PrintDialog(QPrinter& printer) override {
        // One page of the window, so no selection and no page range; printing to a PDF file stays
        // offered, for a machine without a printer.
        QPrintDialog dialog(&printer, DialogParent());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        return dialog.exec() == QDialog::Accepted;
    }

    void PopupMenu(QMenu& menu) override { menu.popup(QCursor::pos()); }
};

QtDialogs qtDialogs;
// Not owned; while it is null, Dialogs() falls back to qtDialogs.
DialogService* installed = nullptr;

} // namespace

DialogService& Dialogs() {
    return installed ? *installed : qtDialogs;
}
void SetDialogService(DialogService* service) {
    installed = service;
}

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Parts are read in description and pattern pairs; a trailing description without a pattern is
    // dropped. For example, "Text (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)", and the default
    // filter gives "CSV files (*.csv)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1].trimmed();
        QString description = parts[i].trimmed();
        if (pattern.compare("*.csv", Qt::CaseInsensitive) == 0)
            description = QStringLiteral("CSV files");
        else if (int p = description.indexOf('('); p > 0)
            description = description.left(p).trimmed();
        // Semicolons become blanks because Qt separates the patterns of one filter with blanks and
        // separates filters with ";;".
        out << QStringLiteral("%1 (%2)").arg(description, QString(pattern).replace(';', ' '));
    }
    return out.join(QStringLiteral(";;"));
}

void ErrorMessage(const QString& text) {
    Dialogs().MessageBox(text, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Error"));
}

bool ErrorQuestion(const QString& text) {
    return Dialogs().MessageBox(text, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Error")) ==
           MsgResult::Yes;
}
