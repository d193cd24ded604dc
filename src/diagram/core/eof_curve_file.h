#pragma once
// The EOF curve file: the EOF scores of the fossil samples by sample label. Line 1 names the
// columns ("Depth", then "EOF-k"); then one line per sample in sample order: an empty sample's
// label alone, any other sample's label and its score(s).

#include <QByteArray>

// The curve of one EOF (1..FossilTaxonCount).
QByteArray EofCurveFileBytes(int eof);
// The curves of all EOFs 1..FossilTaxonCount.
QByteArray AllEofCurveFileBytes();
