/*
 * Builds the help window from fixed labels in two framed panels, one for the reference (station)
 * file and one for the target file, and lets Escape close it. The target panel repeats the first
 * three lines of the reference panel, because both files begin with the same five columns.
 */
#include "interpolation/frmQuilmeraHelp.h"

#include <QFont>
#include <QKeyEvent>

namespace {

// Every help line is a label at the same left offset and width inside its frame, one label height
// tall. Callers space the tops 240 twips apart, with wider gaps before a new group.
Label* Line(QWidget* frame, const QString& text, int top, bool bold = false) {
    auto* l = new Label(frame, text, 240, top, 6855, 255);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

frmQuilmeraHelp::frmQuilmeraHelp() : Form(QStringLiteral("Help"), 7980, 5040) {
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    // These three texts are built once and placed in both frames, so both panels show identical
    // wording.
    const QString columns = QStringLiteral("First 5 collumns:");
    const QString layout =
        QStringLiteral("Longitude / Latitude / Altitude / Temperature laps rate / Precipitation laps rate.");
    const QString decimals = QStringLiteral("(Cordinates must be given in decimal values. )");
    // The reference frame spans 240 to 3015 twips and the target frame starts at 3240, which
    // leaves a gap between them inside the 5040-twip window.
    Frame1 = new Frame(Client(), QStringLiteral(" Reference data file format "), 240, 240, 7215, 2775);
    Label1 = Line(Frame1, columns, 360, true);
    Label2 = Line(Frame1, layout, 600);
    Label7 = Line(Frame1, decimals, 840);
    Label10 = Line(Frame1, QStringLiteral("Notes:"), 1320, true);
    Label3[0] = Line(
        Frame1,
        QStringLiteral("Temperature laps rate (increment per 100m) will be applied if the parameter name"),
        1560);
    Label4[0] = Line(Frame1,
                     QStringLiteral("is one of the followings: \"T---\", \"MT---\", \"(T)---\", \"(t)---\", "
                                    "\"---(T)\", or \"---(t)\"."),
                     1800);
    Label3[1] = Line(
        Frame1,
        QStringLiteral("Precipitation laps rate (increment per 100m) will be applied if the parameter name"),
        2160);
    Label4[1] = Line(Frame1,
                     QStringLiteral("is one of the followings: \"P---\", \"MP---\", \"(P)---\", \"(p)---\", "
                                    "\"---(P)\", or \"---(p)\"."),
                     2400);
    Frame2 = new Frame(Client(), QStringLiteral(" Target data file format "), 240, 3240, 7215, 1215);
    Label5 = Line(Frame2, columns, 360, true);
    Label6 = Line(Frame2, layout, 600);
    Label8 = Line(Frame2, decimals, 840);
}

// Every other key goes on to the base form unchanged.
void frmQuilmeraHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Form::keyPressEvent(event);
}
