#pragma once
// Pre-treatment of a data set before the EOF analysis and the analogue distances: conversion to
// proportions of the row total and the enhancement of minor taxa.

#include "data/core/records.h"

// The choices of the pre-treatment dialog.
struct PretreatmentSettings {
    bool convertToProportions = true; // "Convert to % values"
    bool enhance = false;             // "Enhance minor taxa"
    bool logEnhance = false;          // "Log" instead of "Square root"
    bool correlation = false;         // "Correlation" instead of "Variance / Covariance"
    Enhancement enhancement() const {
        return !enhance ? Enhancement::None : logEnhance ? Enhancement::Log : Enhancement::SquareRoot;
    }
};

// 0 for 0; otherwise log10(100 x) / 2, clipped at 0.
double LogEnhance(double x);
double EnhanceValue(double x, Enhancement how);

// Proportions of rows 1..rows over columns 1..columns into `out` (sized like `data`): with
// conversion, column 0 the row total and each value divided by it (0 where the total is 0);
// without, a copy of the values with column 0 = 0.
void BuildProportions(const Table& data, int rows, int columns, bool convert, Table& out);

// The reference pre-treatment: RefProportions from RefData, then RefData replaced by the
// enhanced proportions when enhancement is chosen; sets MinorTaxaEnhanced.
void PretreatReference(const PretreatmentSettings& s);

// The fossil pre-treatment, the same as the reference's so both sets share one scale: builds
// FossilProportions and replaces FossilData by the values the projection needs.
void PretreatFossil(const PretreatmentSettings& s);
