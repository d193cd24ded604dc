/*
 * Works out the pollen diagram's geometry from the fossil tables and the Diagram record without
 * drawing anything. LayoutColumns writes the scale, gap, column starts and last column width into
 * Diagram; the tick and italic helpers depend only on their arguments.
 */
#include "diagram/core/diagram_layout.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>

DiagramScroll LayoutColumns(int scaleValue, double scaleWidth) {
    const int N = std::max<int>(0, Fossil.FossilTaxonCount);
    const int n = std::max<int>(0, Fossil.FossilSampleCount);
    Diagram.DiagramScaleX = float(std::max(1, scaleValue) / 10.0);
    // Example: slider value 5 gives scale 0.5 and a gap of round(10 / 0.5) = 20 user units, which
    // scale back to 10 units on screen at any zoom.
    Diagram.ColumnGap = i16(numtext::RoundHalfEven(10.0 / double(Diagram.DiagramScaleX)));
    std::vector<float>& x = Diagram.TaxonColumnX;
    x.assign(std::size_t(N) + 2, 0.0f);
    x[1] = 5;
    const Table& p = Fossil.FossilProportions;
    const int rows = std::min<int>(n, int(p.rows()) - 1);
    float last = 0;
    for (int k = 1; k <= N; ++k) {
        float widest = 0;
        if (k < p.cols())
            for (int i = 1; i <= rows; ++i) {
                const float v = float(100.0 * p(i, k));
                if (v > widest) widest = v;
            }
        // Column k + 1 starts after column k's widest percentage plus the gap; x has N + 2 slots,
        // so the start after the last column also fits.
        x[std::size_t(k) + 1] = x[std::size_t(k)] + widest + float(Diagram.ColumnGap);
        last = widest;
    }
    Diagram.LastColumnMax = last;

    const double visible = scaleWidth / double(Diagram.DiagramScaleX);
    // Example: two taxa 30 and 50 wide with gap 20 give x = 5, 55, 125 and total = 55 + 50 + 40 =
    // 145. At scale 1 and width 500 the overflow is -355, so no scroll bar shows. max(N, 1) keeps
    // the index at 1 when there are no taxa.
    const double total = double(x[std::size_t(std::max(N, 1))]) + double(last) + 2.0 * Diagram.ColumnGap;
    const double overflow = total - visible;
    DiagramScroll s;
    s.max = int(numtext::RoundHalfEven(overflow));
    s.largeChange = int(numtext::RoundHalfEven(visible));
    s.visible = overflow > 0;
    return s;
}

std::vector<int> ColumnTicks(float width) {
    std::vector<int> marks{0};
    for (int m = 10; float(m + 5) < width; m += 10)
        marks.push_back(m);
    return marks;
}

std::vector<int> TaxonNameItalics(const Names& names, int count) {
    std::vector<int> italic(std::size_t(std::max(count, 0)) + 1, 0);
    bool anyUpright = false;
    for (int i = 1; i <= count; ++i) {
        const QString name = i < int(names.size()) ? names[std::size_t(i)] : QString();
        const QString ending = name.right(2);
        const bool upright = ending == QLatin1String("ae") || ending == QLatin1String("AE");
        italic[std::size_t(i)] = upright ? 0 : 1;
        anyUpright = anyUpright || upright;
    }
    if (!anyUpright) std::fill(italic.begin(), italic.end(), 0);
    return italic;
}

std::vector<double> ConissLevelTicks(double topLevel, double unitsPerPixel) {
    std::vector<double> ticks{1};
    // Example: 3.7 units per pixel give step 3 and ticks 1, 4, 7, ...; below one unit per pixel
    // the step stays 1.
    const double step = std::max(1.0, std::floor(unitsPerPixel));
    for (double k = 1 + step; k < 1.2 * topLevel; k += step)
        ticks.push_back(k);
    return ticks;
}
