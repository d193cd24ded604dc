#pragma once
// The widget-free rules of the calibration chart and its printed pages: the short number text of
// the read-outs, the interval search of a section column, the bar length of the section profile,
// the map's class shades, and the print options' draw widths and validity.

#include "chart/core/print_options.h"
#include "data/core/records.h"

#include <QString>

#include <optional>
#include <vector>

// The short text of an axis value: two decimals below 10, one below 1000, none above; halves
// upwards (towards plus infinity); no trailing zeros and never "-0".
QString FormatAxisNumber(float x);

// The value of an index 0..400 between the range ends v1 (index 0) and v2 (index 400), in single
// precision as the read-outs show it.
float AxisValue(double v1, double v2, int index);

// One interval of a section column: indices 0..400 (chart row - 50), lo <= hi.
struct ChartInterval {
    int lo = 0, hi = 0;
    bool operator==(const ChartInterval&) const = default;
};

// The intervals of one confidence coefficient in one chart column: the longest runs of rows whose
// absolute class is at least `threshold`, among rows 49..451, listed when they hold a row of
// 50..450. The first may reach below row 50 (open start), the last above row 450 (open end).
// Every run is listed, however many there are.
struct IntervalList {
    std::vector<ChartInterval> runs;
    bool openStart = false, openEnd = false;
    bool operator==(const IntervalList&) const = default;
};
IntervalList FindIntervals(const TableF& classes, int column, float threshold);

// The texts "lo - hi" of the intervals between the range ends v1 and v2; an open end reads "?".
std::vector<QString> IntervalTexts(const IntervalList& list, double v1, double v2);

// Number of profile points of a row: the whole numbers p = 0..100 below q (none for q <= 0).
int ProfileDots(double q);

// The confidence view's shade of a class: 0 white (below 0.5), 1 dark (below 1.5), 2 light.
int ConfidenceShade(float cls);

// The printed map's colour of a class: 0 background, 1 dark, 2 light, 3 mode (class 3 or more
// with "Show mode" ticked; light otherwise).
int PrintedClassShade(float cls, bool showMode);

// A draw width from its product of options, rounded half to even; nullopt beyond 16 bits or when
// not a number.
std::optional<int> PrintDrawWidth(float product);

// What keeps a print from being laid out with the options (a number that is not finite, a
// negative size, a zoom or font size not above 0, a draw width or page position beyond its
// integer), as one sentence that names the box of the print options dialog and the values it
// takes; empty when every print can be laid out.
QString PrintOptionsFault(const PrintOptionsRecord& options);
bool PrintOptionsValid(const PrintOptionsRecord& options);
