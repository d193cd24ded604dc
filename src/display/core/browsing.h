#pragma once
// Stepping through lists of the EOF display: the displayed axes, and the current taxon, site or
// sample.

#include "data/core/records.h"

#include <vector>

// Rotates axes(1..count) left by one ("Next" and the automatic change): the first entry moves to
// the end. axes(0) is the spare place and keeps the entry that moved. Nothing happens when the
// list has no such entries.
void StepAxesNext(std::vector<i16>& axes, int count);
// Rotates axes(1..count) right by one ("Prev."): the last entry moves to the front.
void StepAxesPrev(std::vector<i16>& axes, int count);

// The item after (button 1, "Next") or before (any other button, "Prev.") current in 1..count,
// wrapping round at both ends.
i16 StepItem(i16 current, i16 count, int button);

// The last of names(1..count) equal to text (exact, case-sensitive); current when none is.
i16 LastMatch(const Names& names, i16 count, const QString& text, i16 current);
