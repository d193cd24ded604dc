#pragma once
// Message boxes, file dialogs, print dialog and pop-up menus behind one interface, so that the
// program uses Qt's dialogs and the tests install a scripted double (no modal dialog ever blocks
// a test).

#include <QString>

#include <memory>
#include <optional>

class QMenu;
class QPrinter;
class QWidget;

enum class MsgButtons { OK, YesNo };
enum class MsgIcon { None, Exclamation, Question, Information, Critical };
enum class MsgResult { OK, Yes, No, Cancel };

// The filter every data file dialog uses.
inline const QString DataFileFilter = QStringLiteral("DataFile(*.csv)|*.csv");

struct FileDialogRequest {
    QString title;
    QString filter = DataFileFilter; // "description|pattern|description|pattern..."
    QString fileName;                // initial file name, if any
};

class DialogService {
  public:
    virtual ~DialogService() = default;
    virtual MsgResult MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                 const QString& title) = 0;
    // The chosen file, or nullopt when the user cancelled.
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    // The chosen file, or nullopt on cancel; asks before replacing an existing file.
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
    // Lets the user set up the printer (copies, orientation); false when cancelled.
    virtual bool PrintDialog(QPrinter& printer) = 0;
    // Shows a pop-up menu at the pointer without waiting for the choice.
    virtual void PopupMenu(QMenu& menu) = 0;
};

// The service in force: Qt's dialogs unless a test installed its own.
DialogService& Dialogs();
// Installs a service (not owned); nullptr restores Qt's dialogs.
void SetDialogService(DialogService* service);

// The window Qt's dialogs open over: the active window while it is visible and loaded, else none.
// A window already unloaded is destroyed at the next turn of an event loop, the dialog's own
// included, and would take the dialog with it.
QWidget* DialogParent();

// Converts a "description|pattern|..." filter to Qt's form ("CSV files (*.csv)").
QString QtFileFilter(const QString& filter);

// Convenience in the program's own style: an OK box with an exclamation icon, titled "Error".
void ErrorMessage(const QString& text);
// A Yes/No question titled "Error"; true when the user answered Yes.
bool ErrorQuestion(const QString& text);
