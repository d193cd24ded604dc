#pragma once
// The calibration window opened from the reconstruction window over the range 0..20, on a small
// set of reference sites whose leave-one-out estimates scatter about their climate values, and a
// pair file of the same kind for the error model.

#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "display/core/colour_scale.h"
#include "support/window_test.h"

#include <QApplication>
#include <QByteArray>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

#include <cmath>
#include <functional>

// 30 interpolation stations of "Tjan" (28 with an estimate) and "Tjul" (all 30).
inline void interpolatedStations() {
    const int stations = 30;
    Interp.StationCount = stations;
    Interp.ColumnCount = 7;
    Interp.ColumnNames = {"", "Lon", "Lat", "Alt", "Tlapse", "Plapse", "Tjan", "Tjul"};
    Interp.StationValues = Table::Constant(stations + 1, 8, Missing);
    Interp.StationEstimates = Table::Constant(stations + 1, 8, Missing);
    for (int s = 1; s <= stations; ++s) {
        Interp.StationValues(s, 6) = 0.5 * s;
        Interp.StationEstimates(s, 6) = s % 15 == 0 ? Missing : 0.5 * s + 0.3 * std::sin(s);
        Interp.StationValues(s, 7) = 10 + 0.2 * s;
        Interp.StationEstimates(s, 7) = 10 + 0.2 * s + 0.4 * std::cos(s);
    }
}

class CalibWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The main window is loaded first, as in the program: the reconstruction window's load
        // reaches the diagram window, whose load reads the main window.
        FormOf<frmMain>();
        Grid.HorizSteps = 200;
        LoadSchemeValues(false);
        LoadDotColours();
        Colours.ZEnhance = 1;
    }

    // n reference sites for the parameter "Tjan": site r observed at `observed(r)`, estimated at
    // `estimate(r)` (Missing for none).
    void sites(int n, const std::function<double(int)>& estimate,
               const std::function<double(int)>& observed) {
        Ref.RefSiteCount = i16(n);
        Recon.RefClimateEstimate = Table::Constant(n + 1, 2, Missing);
        Climate.RefClimate = Table::Constant(n + 1, 2, Missing);
        for (int r = 1; r <= n; ++r) {
            Recon.RefClimateEstimate(r, 1) = estimate(r);
            Climate.RefClimate(r, 1) = observed(r);
        }
        Climate.ClimateParamNames = {QString(), QStringLiteral("Tjan")};
        Climate.ClimateParamCount = 1;
        View.CurrentParam = 1;
    }
    // 60 sites over 1..19 whose estimates miss by up to about 1.
    void typicalSites() {
        sites(
            60, [](int r) { return 1 + 0.3 * r + std::sin(r * 1.7); }, [](int r) { return 1 + 0.3 * r; });
    }

    // "Quendrix 3.0" of the reconstruction window with its range boxes at min..max.
    frmCalib& open(const QString& min = QStringLiteral("0"), const QString& max = QStringLiteral("20")) {
        mat = &FormOf<frmMAT>();
        // The sites' estimates stand for the error model in use, which a returned calibration is of.
        Flags.ErrorModelDone = true;
        if (!Recon.ErrorModelStamp) Recon.ErrorModelStamp = NewResultStamp();
        mat->Text1->setText(min);
        mat->Text2->setText(max);
        mat->Command6_Click();
        calib = &FormOf<frmCalib>();
        return *calib;
    }

    // A pair file: the two names, then one pair per line.
    static QByteArray pairFile(int n, const std::function<QByteArray(int)>& pair) {
        QByteArray content = "Tjan (Estimated),Tjan (Observed)\r\n";
        for (int i = 1; i <= n; ++i)
            content += pair(i) + "\r\n";
        return content;
    }
    static QByteArray typicalPairs() {
        return pairFile(50, [](int i) {
            const double y = 0.4 * i;
            return QByteArray::number(y + 0.8 * std::cos(i * 2.3), 'g', 6) + "," +
                   QByteArray::number(y, 'g', 6);
        });
    }
    void import(const QByteArray& content, const QString& name = QStringLiteral("pairs.csv")) {
        dialogs.ExpectOpen(file(name, content));
        calib->Command1[1]->click();
    }
    // Both pair files in place, ready for "Start".
    frmCalib& ready() {
        typicalSites();
        open();
        import(typicalPairs());
        return *calib;
    }

    // Types into a range box as the keyboard does: all selected, then one key a character (an
    // empty text deletes the selection). Nothing is taken yet.
    static void type(TextBox* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty()) key(box, Qt::Key_Backspace);
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    }
    static void key(QWidget* w, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // The focus leaves the box for another control of the window.
    static void leave(TextBox* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    frmMAT* mat = nullptr;
    frmCalib* calib = nullptr;
};
