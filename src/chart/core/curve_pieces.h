#pragma once
// The join rule of the mode and average curves, shared by the calibration figure and the chart:
// neighbouring columns (x, x + 1) are visited in turn; a missing row (-9999) leaves only a point at
// the neighbour that has one; the average joins every pair that has both rows; the mode joins
// rows at most one apart, and rows farther apart only when the column with the higher mode climbs
// to it without a dip (two peaks stay two points).

#include <cmath>
#include <functional>
#include <vector>

// A line from (x1, row1) to (x2, row2), or a single point when both ends are equal.
struct CurvePiece {
    int x1 = 0, row1 = 0, x2 = 0, row2 = 0;
    bool IsPoint() const { return x1 == x2 && row1 == row2; }
    bool operator==(const CurvePiece&) const = default;
};

constexpr int MissingRow = -9999;

// rowAt(x) gives the row of column x (MissingRow when none), for x = first..last + 1.
inline std::vector<CurvePiece> AverageCurveJoin(const std::function<int(int x)>& rowAt, int first, int last) {
    std::vector<CurvePiece> pieces;
    for (int x = first; x <= last; ++x) {
        const int a = rowAt(x), b = rowAt(x + 1);
        if (a != MissingRow && b != MissingRow)
            pieces.push_back({x, a, x + 1, b});
        else if (a != MissingRow)
            pieces.push_back({x, a, x, a});
        else if (b != MissingRow)
            pieces.push_back({x + 1, b, x + 1, b});
    }
    return pieces;
}

// cell(x, row) gives the absolute probability of a cell; it is asked only for the rows between two
// modes of the column with the higher mode. The ridge sums are kept in `Sum` (the figure sums in
// double precision, the chart in single).
template <class Sum>
std::vector<CurvePiece> ModeCurveJoin(const std::function<int(int x)>& rowAt, int first, int last,
                                      const std::function<float(int x, int row)>& cell) {
    std::vector<CurvePiece> pieces;
    for (int x = first; x <= last; ++x) {
        const int a = rowAt(x), b = rowAt(x + 1);
        if (a == MissingRow || b == MissingRow) {
            if (a != MissingRow)
                pieces.push_back({x, a, x, a});
            else if (b != MissingRow)
                pieces.push_back({x + 1, b, x + 1, b});
            continue;
        }
        const int d = a - b;
        if (d >= -1 && d <= 1) {
            pieces.push_back({x, a, x + 1, b});
            continue;
        }
        const int column = d < -1 ? x + 1 : x;
        const int lo = d < -1 ? a : b, hi = d < -1 ? b : a;
        Sum plain = 0, absolute = 0;
        for (int r = lo; r < hi; ++r) {
            const Sum e = Sum(std::fabs(cell(column, r + 1))) - Sum(std::fabs(cell(column, r)));
            plain += e;
            absolute += std::fabs(e);
        }
        if (plain == absolute) {
            pieces.push_back({x, a, x + 1, b});
        } else {
            pieces.push_back({x, a, x, a});
            pieces.push_back({x + 1, b, x + 1, b});
        }
    }
    return pieces;
}
