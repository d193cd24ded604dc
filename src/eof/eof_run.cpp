/*
 * Runs the EOF analysis for the main window. It shows a progress bar scaled to the taxon count,
 * calls ComputeEOFs with a callback that moves the bar, draws the loading and score plots on
 * display axes 1 to 3, and enables the controls that need a result.
 */
#include "eof/eof_run.h"

#include "app/frmMain.h"
#include "data/core/records.h"
#include "display/plots.h"
#include "eof/core/eof_analysis.h"
#include "platform/pointer.h"

void RunEOFAnalysis() {
    frmMain& m = FormOf<frmMain>();
    const int n = Pca.EOFTaxonCount;
    m.ProgressBar1->setMax(n);
    m.ProgressBar1->setVisible(true);
    m.ProgressBar1->setValue(0);
    SetMousePointer(PointerHourglass);

    // One step per eigenvector; the solver hides the bar and restores the pointer when it has
    // found the last one, before the loadings and scores are derived.
    ComputeEOFs([&m, n](int k) {
        m.ProgressBar1->setVisible(true);
        m.ProgressBar1->setValue(k);
        SetMousePointer(PointerHourglass);
        if (k == n) {
            m.ProgressBar1->setVisible(false);
            SetMousePointer(PointerDefault);
        }
    });

    const auto& a = View.DisplayAxes;
    DrawLoadingPlot(a[1], a[2], a[3]);
    DrawScorePlot(a[1], a[2], a[3]);
    // With two taxa or fewer the flag is left as it was.
    if (n > 2) Flags.EOFDone = true;

    m.Command6->setEnabled(true);
    for (OptionArray* o : {&m.Option2, &m.Option4, &m.Option3})
        for (int i = 0; i < o->Count(); ++i)
            (*o)[i].setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m.Slider2[1], m.Slider2[2], m.Label[0], m.Label[1], m.Slider3,
                                         m.Label3, m.Check1, m.Check2, m.Check3, m.Check4})
        w->setEnabled(true);
    m.Command5->setEnabled(false);
    m.Command6->setFocus();
    // The bar and pointer are also reset here because, with no taxa or no sites, ComputeEOFs
    // returns before the callback is ever called.
    m.ProgressBar1->setValue(0);
    m.ProgressBar1->setVisible(false);
    SetMousePointer(PointerDefault);
}
