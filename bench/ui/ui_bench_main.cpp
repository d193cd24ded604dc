// Runs the drawing benchmarks headless: the offscreen platform, one application object.
#include "platform/dialogs.h"

#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// No one answers a dialog here: a benchmark whose set-up drifted so that a handler refuses and
// asks the user would wait for ever. Any dialog ends the program at once, naming what it said,
// so the run fails where the set-up went wrong.
class NoDialogs : public DialogService {
  public:
    MsgResult MessageBox(const QString& text, MsgButtons, MsgIcon, const QString& title) override {
        fail(QStringLiteral("message box \"%1\": %2").arg(title, text));
    }
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override {
        fail(QStringLiteral("file dialog \"%1\"").arg(request.title));
    }
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override {
        fail(QStringLiteral("file dialog \"%1\"").arg(request.title));
    }
    bool PrintDialog(QPrinter&) override { fail(QStringLiteral("print dialog")); }
    void PopupMenu(QMenu& menu) override { fail(QStringLiteral("pop-up menu \"%1\"").arg(menu.title())); }

  private:
    [[noreturn]] static void fail(const QString& what) {
        std::fprintf(stderr, "a benchmark's set-up opened a dialog: %s\n", qPrintable(what));
        std::fflush(stderr);
        std::_Exit(2);
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    NoDialogs noDialogs;
    SetDialogService(&noDialogs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
