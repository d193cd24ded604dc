#include "interpolation/core/interpolation.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The inputs of one run copied into tables of exactly the counts' size, so that the estimation
// itself never reads past a table that an import left shorter than its count: a cell that was
// never read holds Missing (values) or 0 (lapse rates).
struct Site {
    bool Placed = false; // has a position
    float Lon = 0, Lat = 0;
    double Alt = 0;
};

double CellOr(const Table& t, int r, int c, double fallback) {
    return r >= 0 && c >= 0 && r < t.rows() && c < t.cols() ? t(r, c) : fallback;
}

template <typename V> bool Has(const V& v, int i) {
    return i >= 0 && std::size_t(i) < v.size();
}

std::vector<Site> Stations(const InterpolationTables& t, int n) {
    std::vector<Site> s(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k)
        if (Has(t.StationLon, k) && Has(t.StationLat, k)) {
            auto& x = s[std::size_t(k)];
            x.Placed = true;
            x.Lon = t.StationLon[std::size_t(k)];
            x.Lat = t.StationLat[std::size_t(k)];
            x.Alt = Has(t.StationAlt, k) ? double(t.StationAlt[std::size_t(k)]) : Missing;
        }
    return s;
}

std::vector<Site> Targets(const InterpolationTables& t, int n) {
    std::vector<Site> s(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k)
        if (Has(t.TargetLon, k) && Has(t.TargetLat, k)) {
            auto& x = s[std::size_t(k)];
            x.Placed = true;
            // The target positions are single-precision values like the stations'.
            x.Lon = float(t.TargetLon[std::size_t(k)]);
            x.Lat = float(t.TargetLat[std::size_t(k)]);
            x.Alt = Has(t.TargetAlt, k) ? double(float(t.TargetAlt[std::size_t(k)])) : Missing;
        }
    return s;
}

Table Sized(const Table& from, int rows, int cols, double fallback) {
    Table t = Table::Constant(rows + 1, cols + 1, fallback);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            t(r, c) = CellOr(from, r, c, fallback);
    return t;
}

class Estimator {
  public:
    Estimator(const InterpolationTables& t, const InterpolationSettings& s)
        : settings_(s), columns_(std::max(0, int(t.ColumnCount))),
          stationCount_(std::max(0, int(t.StationCount))), stations_(Stations(t, stationCount_)),
          values_(Sized(t.StationValues, stationCount_, columns_, Missing)),
          stationLapse_(Sized(t.StationLapse, stationCount_, columns_, 0.0)),
          nonNegative_(std::size_t(columns_) + 1, false) {
        for (int p = 0; p <= columns_; ++p)
            nonNegative_[std::size_t(p)] = Has(t.ColumnNonNegative, p) && t.ColumnNonNegative[std::size_t(p)];
        distance_.resize(std::size_t(stationCount_) + 1);
        weight_.resize(std::size_t(stationCount_) + 1);
        // Each station's value reduced to sea level, by column: it is the same for every site,
        // so it is worked out once per run, exactly as the weighting would. NaN marks a station
        // that gives that column nothing (a missing value, lapse rate or needed altitude).
        seaLevel_ =
            Table::Constant(columns_ + 1, stationCount_ + 1, std::numeric_limits<double>::quiet_NaN());
        for (int k = 1; k <= stationCount_; ++k) {
            const double stationAlt = stations_[std::size_t(k)].Alt;
            for (int p = 6; p <= columns_; ++p) {
                const double value = values_(k, p);
                const double stationLapse = stationLapse_(k, p);
                if (value == Missing || stationLapse == Missing ||
                    (stationLapse != 0 && stationAlt == Missing))
                    continue;
                seaLevel_(p, k) = value - stationAlt * stationLapse / 100;
            }
        }
        // The stations by bands of one degree of latitude, each band in index order: the
        // weighting looks only at the bands that the radius reaches.
        bands_.resize(BandCount);
        for (int k = 1; k <= stationCount_; ++k)
            if (stations_[std::size_t(k)].Placed)
                bands_[std::size_t(BandOf(stations_[std::size_t(k)].Lat))].push_back(k);
    }

    const Table& StationLapse() const { return stationLapse_; }
    const std::vector<Site>& StationSites() const { return stations_; }

    // Fills columns 6.. of row `row` of `out` for the site x, whose lapse rates are row `lapseRow`
    // of `lapse`; returns the nearest station under the minimum-distance method.
    i16 Estimate(const Site& x, const Table& lapse, int lapseRow, Table& out, int row) {
        if (!x.Placed) {
            for (int p = 6; p <= columns_; ++p)
                out(row, p) = Missing;
            return -9999;
        }
        if (settings_.Method == InterpolationMethod::InverseDistance) {
            Weighted(x, lapse, lapseRow, out, row);
            return -9999;
        }
        // Squared distances first: a square root is taken only where it can matter, and then
        // exactly as SiteDistance takes it, so every decision below is the same as with the
        // distances themselves.
        for (int k = 1; k <= stationCount_; ++k) {
            const Site& s = stations_[std::size_t(k)];
            if (!s.Placed) {
                distance_[std::size_t(k)] = -1.0;
                continue;
            }
            const double dx = double(x.Lon) - double(s.Lon);
            const double dy = double(x.Lat) - double(s.Lat);
            distance_[std::size_t(k)] = dx * dx + dy * dy;
        }
        return Nearest(x, lapse, lapseRow, out, row);
    }

  private:
    i16 Nearest(const Site& x, const Table& lapse, int lapseRow, Table& out, int row) const {
        double minimum = 9999;
        double minimumSquared = std::numeric_limits<double>::infinity();
        int nearest = -9999;
        for (int k = 1; k <= stationCount_; ++k) {
            const double q = distance_[std::size_t(k)];
            // A station without a position, at the site itself, or not nearer in squares (the
            // square root never reverses an order) cannot become the nearest.
            if (q <= 0 || q >= minimumSquared) continue;
            const double d = std::sqrt(q);
            if (d < minimum) {
                minimum = d;
                minimumSquared = q;
                nearest = k;
            }
        }
        for (int p = 6; p <= columns_; ++p) {
            if (nearest == -9999 || settings_.Radius < minimum) {
                out(row, p) = Missing;
                continue;
            }
            const double value = values_(nearest, p);
            const double siteLapse = lapse(lapseRow, p);
            const double stationAlt = stations_[std::size_t(nearest)].Alt;
            // A missing value must not pass as a number: it, or a correction built on a missing
            // altitude or lapse rate, leaves the estimate missing.
            if (value == Missing || siteLapse == Missing ||
                (siteLapse != 0 && (x.Alt == Missing || stationAlt == Missing))) {
                out(row, p) = Missing;
                continue;
            }
            out(row, p) = value + (x.Alt - stationAlt) * siteLapse / 100;
        }
        return i16(nearest);
    }

    void Weighted(const Site& x, const Table& lapse, int lapseRow, Table& out, int row) {
        const double e = settings_.Exponent;
        bool rescale = false;
        double nearest = 0, farthest = 0;
        used_.clear();
        // Beyond this square no distance can be within the radius, and no station further in
        // latitude than its root.
        const double r = settings_.Radius;
        const double beyond = r >= 0 ? r * r * (1 + 1e-9) : -1.0;
        if (beyond >= 0) {
            const double reach = std::sqrt(beyond) * (1 + 1e-9) + 1e-9;
            const int last = BandOf(double(x.Lat) + reach);
            for (int b = BandOf(double(x.Lat) - reach); b <= last; ++b)
                for (const int k : bands_[std::size_t(b)]) {
                    const Site& s = stations_[std::size_t(k)];
                    const double dx = double(x.Lon) - double(s.Lon);
                    const double dy = double(x.Lat) - double(s.Lat);
                    const double q = dx * dx + dy * dy;
                    if (!(q > 0 && q <= beyond)) continue;
                    const double d = std::sqrt(q);
                    if (!(d <= r)) continue;
                    distance_[std::size_t(k)] = d;
                    used_.push_back(k);
                    weight_[std::size_t(k)] = std::pow(d, e);
                    if (!(std::isfinite(weight_[std::size_t(k)]) && weight_[std::size_t(k)] > 0))
                        rescale = true;
                    if (nearest == 0 || d < nearest) nearest = d;
                    farthest = std::max(farthest, d);
                }
        }
        // Every column sums the stations in index order.
        std::sort(used_.begin(), used_.end());
        if (rescale) {
            // A steep exponent sends d^e beyond the range of a double (infinite or 0), which would
            // end in inf / inf or 0 / 0. Scaling every distance by the one with the largest weight
            // gives the same weighted mean with that weight 1.
            const double reference = e < 0 ? nearest : farthest;
            for (const int k : used_)
                weight_[std::size_t(k)] = std::pow(distance_[std::size_t(k)] / reference, e);
        }
        for (int p = 6; p <= columns_; ++p) {
            const double siteLapse = lapse(lapseRow, p);
            const bool siteKnown = siteLapse != Missing && (siteLapse == 0 || x.Alt != Missing);
            double sum = 0, weightSum = 0;
            if (siteKnown) {
                const double siteTerm = x.Alt * siteLapse / 100;
                const double* seaLevel = seaLevel_.row(p).data();
                for (const int k : used_) {
                    const double reduced = seaLevel[k];
                    // Missing values are left out per column rather than averaged in as -9999.
                    if (std::isnan(reduced)) continue;
                    const double w = weight_[std::size_t(k)];
                    weightSum += w;
                    sum += w * (reduced + siteTerm);
                }
            }
            double estimate = weightSum == 0 ? Missing : sum / weightSum;
            if (nonNegative_[std::size_t(p)] && estimate < 0 && estimate != Missing) estimate = 0;
            out(row, p) = estimate;
        }
    }

    InterpolationSettings settings_;
    int columns_;
    int stationCount_;
    std::vector<Site> stations_;
    Table values_;
    Table stationLapse_;
    Table seaLevel_; // (column, station)
    static constexpr int BandCount = 181;
    // Band of a latitude: one per degree from -90, latitudes beyond the poles in the end bands.
    static int BandOf(double lat) {
        const double b = std::floor(lat + 90);
        return b >= 0 ? (b < BandCount - 1 ? int(b) : BandCount - 1) : 0;
    }
    std::vector<std::vector<int>> bands_;
    std::vector<bool> nonNegative_;
    std::vector<double> distance_;
    std::vector<double> weight_;
    std::vector<int> used_;
};

} // namespace

std::optional<i16> InterpolationExponentFromText(const QString& text) {
    const std::optional<double> number = numtext::LeadingNumberIfAny(text);
    if (!number) return std::nullopt;
    return numtext::ToInt16(*number);
}

InterpolationRunInputs RunInputs(const InterpolationTables& tables, const InterpolationSettings& settings) {
    InterpolationRunInputs run;
    run.NearestStation = settings.Method == InterpolationMethod::MinimumDistance;
    run.Exponent = settings.Exponent;
    run.Radius = settings.Radius;
    run.StationFile = tables.StationFileName;
    run.StationCount = tables.StationCount;
    run.TargetCount = tables.TargetCount;
    return run;
}

double SearchRadiusFromText(const QString& text) {
    return numtext::LeadingNumber(text);
}

double SiteDistance(float lon1, float lat1, float lon2, float lat2) {
    const double dx = double(lon1) - double(lon2);
    const double dy = double(lat1) - double(lat2);
    return std::sqrt(dx * dx + dy * dy);
}

void InterpolateClimate(InterpolationTables& tables, const InterpolationSettings& settings,
                        const std::function<void(int)>& progress) {
    const int targets = std::max(0, int(tables.TargetCount));
    const int stations = std::max(0, int(tables.StationCount));
    const int columns = std::max(0, int(tables.ColumnCount));
    Estimator estimator(tables, settings);
    const Table targetLapse = Sized(tables.TargetLapse, targets, columns, 0.0);
    const std::vector<Site> targetSites = Targets(tables, targets);

    tables.TargetEstimates = Table::Zero(targets + 1, columns + 1);
    tables.StationEstimates = Table::Zero(stations + 1, columns + 1);
    const bool nearest = settings.Method == InterpolationMethod::MinimumDistance;

    if (nearest) tables.NearestStation.assign(std::size_t(targets) + 1, 0);
    for (int t = 1; t <= targets; ++t) {
        if (progress) progress(t);
        const i16 n =
            estimator.Estimate(targetSites[std::size_t(t)], targetLapse, t, tables.TargetEstimates, t);
        if (nearest) tables.NearestStation[std::size_t(t)] = n;
    }
    if (nearest) tables.NearestStation.assign(std::size_t(stations) + 1, 0);
    for (int s = 1; s <= stations; ++s) {
        if (progress) progress(targets + s);
        const i16 n = estimator.Estimate(estimator.StationSites()[std::size_t(s)], estimator.StationLapse(),
                                         s, tables.StationEstimates, s);
        if (nearest) tables.NearestStation[std::size_t(s)] = n;
    }
}

bool HasEstimate(const Table& estimates) {
    for (Eigen::Index r = 1; r < estimates.rows(); ++r)
        for (Eigen::Index c = 6; c < estimates.cols(); ++c)
            if (estimates(r, c) != Missing) return true;
    return false;
}

void HandBackClimate(const InterpolationTables& tables, int refSiteCount, ClimateTable& climate,
                     WindowFlags& flags) {
    const int sites = std::max(0, refSiteCount);
    const int count = std::max(0, int(tables.ColumnCount) - 5);
    climate.ClimateParamCount = i16(count);
    climate.ClimSiteIds.resize(std::size_t(sites) + 1);
    climate.ClimateParamNames.resize(std::size_t(count) + 1);
    climate.RefClimate = Table::Zero(sites + 1, count + 1);
    for (int t = 1; t <= sites; ++t)
        for (int j = 1; j <= count; ++j)
            climate.RefClimate(t, j) =
                t <= tables.TargetCount ? CellOr(tables.TargetEstimates, t, j + 5, Missing) : Missing;
    for (int j = 1; j <= count; ++j)
        climate.ClimateParamNames[std::size_t(j)] =
            Has(tables.ColumnNames, j + 5) ? tables.ColumnNames[std::size_t(j + 5)] : QString();
    // The table is the run's: its sites are the run's targets and its values come from the
    // station file, whatever table it replaces.
    for (int t = 1; t <= sites; ++t)
        climate.ClimSiteIds[std::size_t(t)] = t <= tables.TargetCount && Has(tables.TargetNames, t)
                                                  ? tables.TargetNames[std::size_t(t)]
                                                  : QString();
    climate.ClimIdIsText = true;
    climate.ClimFileName = tables.StationFileName;
    climate.Run = tables.Run;
    climate.SiteNameMismatches.clear();
    flags.ClimateLoaded = true;
}

i16 AccuracyColumnByName(const InterpolationTables& tables, const QString& text, i16 current) {
    i16 column = current;
    for (int c = 4; c <= tables.ColumnCount; ++c)
        if (Has(tables.ColumnNames, c) && tables.ColumnNames[std::size_t(c)] == text) column = i16(c);
    return column;
}

std::vector<AccuracyPair> AccuracyPairs(const InterpolationTables& tables, int col) {
    std::vector<AccuracyPair> pairs;
    for (int s = 1; s <= tables.StationCount; ++s) {
        const double estimate = CellOr(tables.StationEstimates, s, col, Missing);
        const double observed = CellOr(tables.StationValues, s, col, Missing);
        if (estimate != Missing && observed != Missing) pairs.push_back({s, estimate, observed});
    }
    return pairs;
}

AccuracyBounds AccuracyAutoScale(const InterpolationTables& tables, int col) {
    float low = 9999, high = -9999;
    for (int s = 1; s <= tables.StationCount; ++s) {
        const double estimate = CellOr(tables.StationEstimates, s, col, Missing);
        if (estimate == Missing) continue;
        const float e = float(estimate);
        if (e < low) low = e;
        if (e > high) high = e;
    }
    // Only the largest estimate chooses the power of ten; a step of half of it is never 0.
    int p = 0;
    if (high != 0) p = int(numtext::RoundHalfEven(std::log(std::fabs(double(high))) / std::log(10.0) - 0.5));
    const double step = std::pow(10.0, p) / 2;
    return {float(numtext::RoundHalfEven(double(low) / step - 0.5) * step),
            float(numtext::RoundHalfEven(double(high) / step + 0.5) * step)};
}

std::optional<double> ComputeAccuracy(const InterpolationTables& tables, int col, AccuracyScatter& scatter) {
    const std::vector<AccuracyPair> pairs = AccuracyPairs(tables, col);
    const int n = int(pairs.size());
    scatter.ScatterPairCount = i16(n);
    // The point tables hold the pairs just counted whatever r comes to, so that the count and
    // the pairs handed on to the calibration always agree.
    const int columns = std::max(0, int(tables.ColumnCount));
    scatter.ScatterPointX = TableF::Zero(n + 1, columns + 1);
    scatter.ScatterPointY = TableF::Zero(n + 1, columns + 1);
    for (int k = 1; k <= n; ++k) {
        const int s = pairs[std::size_t(k - 1)].Station;
        for (int c = 1; c <= columns; ++c) {
            scatter.ScatterPointX(k, c) = float(CellOr(tables.StationEstimates, s, c, Missing));
            scatter.ScatterPointY(k, c) = float(CellOr(tables.StationValues, s, c, Missing));
        }
    }
    if (n == 0) return std::nullopt; // no mean to take
    double meanEstimate = 0, meanObserved = 0;
    for (const auto& q : pairs) {
        meanEstimate += q.Estimate;
        meanObserved += q.Observed;
    }
    meanEstimate /= n;
    meanObserved /= n;
    double cov = 0, sxx = 0, syy = 0;
    for (const auto& q : pairs) {
        cov += (q.Observed - meanObserved) * (q.Estimate - meanEstimate);
        sxx += (q.Estimate - meanEstimate) * (q.Estimate - meanEstimate);
        syy += (q.Observed - meanObserved) * (q.Observed - meanObserved);
    }
    const double d = std::sqrt(sxx * syy);
    if (d == 0) return std::nullopt;
    return numtext::RoundHalfEven(cov / d * 10000) / 10000;
}
