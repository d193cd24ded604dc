#include "app/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strativ"));
    ApplyProgramStyle();
    // Only the main window opens; its load handler runs before it is shown.
    FormOf<frmMain>().Show();
    const int rc = app.exec();
    FormRegistry::Instance().DestroyAll();
    return rc;
}
