// The printed chart page: the class map, section line, profile, frames, title, labels, caption
// lines, interval marks and read-out.

#include "chart/chart_windows.h"

#include "platform/printer.h"

void frmOutPut2::PrintChart(PrinterSurface& printer, i16, i16) {
    printer.EndDoc();
}
