#pragma once
// Base fixture of the chart window's tests: the main window's defaults, the colour scheme, the
// calibration range "0" to "30", and the chart opened as the calibration window's "More details"
// opens it.

#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_fixture.h"
#include "chart/chart_windows.h"
#include "display/core/colour_scale.h"
#include "platform/pointer.h"
#include "support/window_test.h"

class ChartTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        FormOf<frmMain>();
        LoadSchemeValues(false);
        SetMousePointer(PointerDefault);
        FormOf<frmMAT>().Slider5->setValue(100);
        frmCalib& calib = FormOf<frmCalib>();
        calib.Text1->setText(QStringLiteral("0"));
        calib.Text2->setText(QStringLiteral("30"));
    }
    void TearDown() override {
        SetMousePointer(PointerDefault);
        WindowTest::TearDown();
    }

    // The presets of "More details" on Fig.7 (probability) or Fig.8 (confidence), then Show.
    frmOutPut2& open(bool confidence) {
        frmOutPut2& f = FormOf<frmOutPut2>();
        f.Option1[confidence ? 0 : 1].setValue(false);
        f.Option1[confidence ? 1 : 0].setValue(true);
        f.Check1->setValue(confidence ? 1 : 0);
        f.Check4->setValue(confidence ? 1 : 0);
        f.Show();
        return f;
    }
};
