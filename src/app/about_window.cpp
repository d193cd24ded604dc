/*
 * Builds a shared About dialog: the constructor lays out a picture, a bold read-only title box,
 * three word-wrapped labels and an OK button in twips, and wires OK to unload the window. On load,
 * the labels are filled from the subclass's credits() and citation() overrides plus a fixed usage
 * line, and then the emblem is painted. Each subclass supplies only its caption, title and these
 * two texts; frmAbout1 also resets the mouse pointer when the mouse moves over it.
 */
#include "app/about_window.h"

#include "platform/pointer.h"

AboutWindow::AboutWindow(const QString& caption, const QString& title) : Form(caption, 5400, 3300) {
    QWidget* w = Client();
    Picture1 = new PictureBox(w, 240, 240, 1200, 1200);
    Text1 = new TextBox(w, title, 1680, 240, 3480, 420);
    Text1->setReadOnly(true);
    QFont f = Text1->font();
    f.setPointSize(14);
    f.setBold(true);
    Text1->setFont(f);
    Label1 = new ::Label(w, QString(), 1680, 780, 3480, 660);
    Label2 = new ::Label(w, QString(), 240, 1560, 4920, 900);
    Label3 = new ::Label(w, QString(), 240, 2460, 3480, 300);
    for (::Label* l : {Label1, Label2, Label3})
        l->setWordWrap(true);
    Command1 = new CommandButton(w, QStringLiteral("OK"), 3960, 2760, 1200, 375);
    Command1->Click = [this] { Command1_Click(); };
}

void AboutWindow::Form_Load() {
    // The virtual texts are fetched here rather than in the constructor, because during base
    // construction the pure virtual credits() and citation() have no override in force yet.
    Label1->setCaption(credits());
    Label2->setCaption(citation());
    Label3->setCaption(QStringLiteral("Free for research and teaching."));
    drawEmblem();
}

void AboutWindow::Command1_Click() {
    Unload(*this);
}

// A small emblem: a stack of coloured strata, as a core drawn in section.
void AboutWindow::drawEmblem() {
    PictureBox& p = *Picture1;
    // The strata below are laid out on this 0-to-10 user scale, so their placement does not depend
    // on the picture's size in twips.
    p.Scale(0, 0, 10, 10);
    const QColor strata[] = {QColor(200, 170, 110), QColor(120, 150, 80), QColor(170, 130, 90),
                             QColor(90, 120, 160), QColor(210, 190, 140)};
    // Each band is 1.6 high and starts 1.6 below the one before it, so the five bands run from y =
    // 1 to y = 9 (the last spans 7.4 to 9.0) and exactly fill the outline drawn next.
    for (int i = 0; i < 5; ++i)
        p.FilledBox(1, 1 + i * 1.6, 9, 2.6 + i * 1.6, strata[i]);
    p.Box(1, 1, 9, 9, Qt::black);
    p.Freeze();
}

frmAbout1::frmAbout1() : AboutWindow(QStringLiteral("About Strativ 2.3"), QStringLiteral("Strativ 2.3")) {}

void frmAbout1::Form_MouseMove(int, int, double, double) {
    SetMousePointer(PointerDefault);
}

QString frmAbout1::credits() const {
    return QStringLiteral("EOF analysis, envelope tests and modern analogue reconstruction of pollen data.");
}

QString frmAbout1::citation() const {
    return QStringLiteral(
        "When you publish results obtained with this program, please cite it as: "
        "Strativ 2.3, a program for quantitative palaeo-climate reconstruction from pollen data.");
}

frmAbout2::frmAbout2() : AboutWindow(QStringLiteral("About Quendrix 3.0"), QStringLiteral("Quendrix 3.0")) {}

QString frmAbout2::credits() const {
    return QStringLiteral("Probability calibration of reconstructed climate against observations.");
}

QString frmAbout2::citation() const {
    return QStringLiteral("When you publish calibrated reconstructions, please cite: "
                          "Quendrix 3.0, the calibration tool of Strativ.");
}
