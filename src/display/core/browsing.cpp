/*
 * Rotates the displayed EOF axes and steps or looks up a 1-based current item; position 0 of each
 * list lies outside that range and is used as scratch.
 */
#include "display/core/browsing.h"

#include <algorithm>

void StepAxesNext(std::vector<i16>& axes, int count) {
    if (count < 1 || std::size_t(count) >= axes.size()) return;
    for (int k = 0; k < count; ++k)
        axes[k] = axes[k + 1];
    axes[count] = axes[0];
}

void StepAxesPrev(std::vector<i16>& axes, int count) {
    if (count < 1 || std::size_t(count) >= axes.size()) return;
    axes[0] = axes[count];
    for (int k = count; k >= 1; --k)
        axes[k] = axes[k - 1];
}

// With count 5, current 5 and button 1 the result wraps to 1; from 1 any other button gives 5.
i16 StepItem(i16 current, i16 count, int button) {
    if (count < 1) return current;
    int next = button == 1 ? current + 1 : current - 1;
    if (next < 1) next = count;
    if (next > count) next = 1;
    return i16(next);
}

i16 LastMatch(const Names& names, i16 count, const QString& text, i16 current) {
    // Bounded by the list's size, so a count beyond it never reads past the end.
    const int last = std::min<int>(count, int(names.size()) - 1);
    for (int i = last; i >= 1; --i)
        if (names[i] == text) return i16(i);
    return current;
}
