/*
 * Writes the reconstruction curves, the analogue details, the error-model scatter and two
 * calibration-matrix files as CSV bytes through CsvWriter, reading only the program-wide records.
 * Table reads go through bounds-checked helpers, so an index outside a table yields Missing, an
 * empty name or 0 rather than a fault. Each writer emits a header line and then one line per
 * sample, site or grid row, telling progress the row number before writing it. The two matrix
 * files share a header block describing the run's settings and a first row of grid climate values,
 * then print one matrix layer row by row.
 */
#include "analogue/core/recon_files.h"

#include "data/core/text_writer.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <vector>

namespace {

// Out-of-range cells read as Missing, so callers print them as missing rather than as a number.
double at(const Table& t, int i, int p) {
    if (i < 0 || p < 0 || i >= t.rows() || p >= t.cols()) return Missing;
    return t(i, p);
}

// A name beyond the list reads as a null QString.
QString nameAt(const Names& names, int i) {
    if (i < 0 || i >= int(names.size())) return QString();
    return names[std::size_t(i)];
}

// Samples beyond the end of FossilSampleEmpty count as not empty.
bool isEmptySample(int i) {
    return i >= 0 && i < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(i)];
}

// Clamps the stored count to the slots actually held. For example, a count of 12 with 11 slot
// columns, which is 10 slots after column 0, gives 10.
int analogueCount(int i) {
    if (i < 0 || i >= int(Recon.AnalogueCount.size())) return 0;
    // Never more analogues than the slot tables hold.
    const int slotCount = int(std::min(Recon.AnalogueSite.cols(), Recon.AnalogueDistance.cols())) - 1;
    // A sample row beyond either slot table has no analogues to print.
    if (i >= Recon.AnalogueSite.rows() || i >= Recon.AnalogueDistance.rows()) return 0;
    return std::clamp<int>(Recon.AnalogueCount[std::size_t(i)], 0, std::max(0, slotCount));
}

// A cell counts as missing if the sample is flagged empty or its value is Missing, which includes
// cells outside the table.
bool cellMissing(int i, int p) {
    return isEmptySample(i) || at(Recon.ReconValues, i, p) == Missing;
}

// Out-of-range positions read as 0, not Missing.
double vectorAt(const std::vector<double>& v, int i) {
    if (i < 0 || i >= int(v.size())) return 0;
    return v[std::size_t(i)];
}

} // namespace

QByteArray ReconstructionCurveBytes(CurveVariant variant, int cp, const RowProgress& progress) {
    const int n = Fossil.FossilSampleCount;
    const int params = Climate.ClimateParamCount;
    const Names& names = Climate.ClimateParamNames;
    CsvWriter w;
    // Reserves a guessed 16 bytes per field; this only sizes the buffer.
    w.reserve(qsizetype(n + 1) * 16 *
              (variant == CurveVariant::AllValueAndError ? 3 * params + 2 : params + 4));

    // The header columns match the fields each variant writes per row: one value; a from/value/to
    // triple plus a count; every value; or every triple plus one count.
    w.text(QStringLiteral("Depth"));
    switch (variant) {
    case CurveVariant::ValueOnly:
        w.text(nameAt(names, cp));
        break;
    case CurveVariant::ValueAndError:
        w.text(QStringLiteral("Error (from)")).text(nameAt(names, cp)).text(QStringLiteral("Error (to)"));
        w.text(QStringLiteral("No. of Analogues"));
        break;
    case CurveVariant::AllValueOnly:
        for (int p = 1; p <= params; ++p)
            w.text(nameAt(names, p));
        break;
    case CurveVariant::AllValueAndError:
        for (int p = 1; p <= params; ++p) {
            const QString name = nameAt(names, p);
            w.text(name + QStringLiteral("-Error (from)"))
                .text(name)
                .text(name + QStringLiteral("-Error (to)"));
        }
        w.text(QStringLiteral("No. of Analogues"));
        break;
    }
    w.endLine();

    // Missing cells are written as the text held by none, keeping the fields of each row in place.
    const QString none;
    for (int i = 1; i <= n; ++i) {
        if (progress) progress(i);
        w.text(nameAt(Fossil.FossilDepths, i));
        // A missing cell still takes three fields, so the columns stay aligned with the header.
        auto triple = [&](int p) {
            if (cellMissing(i, p)) {
                w.text(none).text(none).text(none);
            } else {
                w.number(at(Recon.ReconErrorLow, i, p)).number(at(Recon.ReconValues, i, p));
                w.number(at(Recon.ReconErrorHigh, i, p));
            }
        };
        // The count is read straight from AnalogueCount, not clamped as in analogueCount, and is
        // written only where the reconstruction exists.
        auto count = [&](bool present) {
            if (present)
                w.number(int(i < int(Recon.AnalogueCount.size()) ? Recon.AnalogueCount[std::size_t(i)] : 0));
            else
                w.text(none);
        };
        switch (variant) {
        case CurveVariant::ValueOnly:
            if (cellMissing(i, cp))
                w.text(none);
            else
                w.number(at(Recon.ReconValues, i, cp));
            break;
        case CurveVariant::ValueAndError:
            triple(cp);
            count(!cellMissing(i, cp));
            break;
        case CurveVariant::AllValueOnly:
            for (int p = 1; p <= params; ++p) {
                if (cellMissing(i, p))
                    w.text(none);
                else
                    w.number(at(Recon.ReconValues, i, p));
            }
            break;
        case CurveVariant::AllValueAndError:
            for (int p = 1; p <= params; ++p)
                triple(p);
            // In the all-parameters variant, whether the count is written depends only on the last
            // parameter's cell.
            count(params >= 1 && !cellMissing(i, params));
            break;
        }
        w.endLine();
    }
    return w.bytes();
}

QByteArray AnalogueDetailBytes(const RowProgress& progress) {
    const int n = Fossil.FossilSampleCount;
    // The header labels every analogue column that any sample's rows hold (empty samples and
    // samples without analogues hold none).
    int columns = 0;
    // Empty samples, and samples whose first parameter is Missing, are left out, since their rows
    // hold no analogue columns.
    for (int i = 1; i <= n; ++i)
        if (!isEmptySample(i) && at(Recon.ReconValues, i, 1) != Missing)
            columns = std::max(columns, analogueCount(i));

    CsvWriter w;
    w.text(QStringLiteral("Depth")).text(QStringLiteral("Parameter"));
    for (int k = 1; k <= columns; ++k)
        w.text(QStringLiteral("Analogue-%1").arg(k));
    w.endLine();

    for (int i = 1; i <= n; ++i) {
        if (progress) progress(i);
        // With an interpolated climate table all five rows are written; otherwise only the site
        // name and the distance.
        const bool interpolated = Flags.ClimateInterpolated;
        const QString label = nameAt(Fossil.FossilDepths, i);
        static const QString rowNames[] = {QStringLiteral("Analogue site name"), QStringLiteral("Longitude"),
                                           QStringLiteral("Latitude"), QStringLiteral("Altitude"),
                                           QStringLiteral("Squared chord distance")};
        std::vector<int> rows = interpolated ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 4};
        // An empty sample still writes one line per row, holding only its label, so every sample
        // takes the same number of lines.
        if (isEmptySample(i)) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                w.text(label).endLine();
            continue;
        }
        // A sample without a first-parameter value prints No analogue on each of its rows.
        if (at(Recon.ReconValues, i, 1) == Missing) {
            for (int r : rows)
                w.text(label).text(rowNames[r]).text(QStringLiteral("No analogue")).endLine();
            continue;
        }
        // Only the first m slots are written, with m clamped to the slot tables.
        const int m = analogueCount(i);
        for (int r : rows) {
            w.text(label).text(rowNames[r]);
            for (int k = 1; k <= m; ++k) {
                const int s = Recon.AnalogueSite(i, k);
                switch (r) {
                case 0:
                    // The site number stored in AnalogueSite indexes either the interpolation
                    // target names or the climate site ids.
                    w.text(interpolated ? nameAt(Interp.TargetNames, s) : nameAt(Climate.ClimSiteIds, s));
                    break;
                case 1:
                    w.number(float(vectorAt(Interp.TargetLon, s)));
                    break;
                case 2:
                    w.number(float(vectorAt(Interp.TargetLat, s)));
                    break;
                case 3:
                    w.number(float(vectorAt(Interp.TargetAlt, s)));
                    break;
                default:
                    w.number(Recon.AnalogueDistance(i, k));
                    break;
                }
            }
            w.endLine();
        }
    }
    return w.bytes();
}

// --- the error-model scatter and the two matrix files ----------------------------------------

namespace {

// To 4 decimals, halves to the even neighbour, kept in single precision.
float round4(double v) {
    // For example, 3.14159 becomes 31415.9, rounds to 31416, and gives 3.1416.
    return float(numtext::RoundHalfEven(v * 10000.0) / 10000.0);
}

// Cells outside the table read as 0.
float cellOf(const Table3F& t, int layer, int x, int y) {
    return t.Contains(layer, x, y) ? t(layer, x, y) : 0.0f;
}

enum class MatrixFile { Quendrix, Morvith };

// A table handed back by the interpolation tool is named by its station file and by the run that
// estimated it, in the tool's own words: tables of one station file made with other settings
// differ.
void climateLine(CsvWriter& w) {
    // Without run inputs the line holds only the climate file name written before it.
    if (const std::optional<InterpolationRunInputs>& run = Climate.Run) {
        w.text(run->NearestStation ? QStringLiteral("Minimum distance") : QStringLiteral("Interpolation"));
        // The nearest station takes no weights.
        w.text(QStringLiteral("Weighting factor: "));
        if (run->NearestStation)
            w.text(QStringLiteral("N/A"));
        else
            w.number(run->Exponent);
        w.text(QStringLiteral("Radius: ")).number(run->Radius);
    }
    w.endLine();
}

// The distance the search used, by the name of its choice in the reconstruction window; a distance
// on EOF values sums over the EOFs that follow it.
void similarityLine(CsvWriter& w, const std::optional<std::vector<int>>& eofs) {
    // No EOF axes means the search compared taxa.
    if (!eofs) {
        w.text(QStringLiteral("Taxa-based")).endLine();
        return;
    }
    w.text(QStringLiteral("EOF values")).text(QStringLiteral("EOF No.:"));
    for (int eof : *eofs)
        w.number(eof);
    w.endLine();
}

// Both matrix files share this header. Only the Morvith file adds the fossil file, the vertical
// resolution and the smoothed levels. The two files also word the first line and the
// horizontal-resolution caption differently.
void matrixHead(CsvWriter& w, MatrixFile file, const QString& stamp, const MatrixFileSettings& s, int param) {
    const bool morvith = file == MatrixFile::Morvith;
    const int r = Grid.HorizSteps;
    const auto row = [&w](const char* caption) -> CsvWriter& { return w.text(QString::fromLatin1(caption)); };
    row(morvith ? "Strativ 2.0 output file" : "Strativ 2.0 output file (Quendrix Light)").endLine();
    row("Date/Time: ").text(stamp).endLine();
    row("Reference data file: ").text(Ref.RefFileName).endLine();
    if (morvith) row("Fossil data file: ").text(Fossil.FossilFileName).endLine();
    // climateLine continues this line and ends it.
    climateLine(row("Climate data file: ").text(Climate.ClimFileName));
    similarityLine(row("Similarity index: "), s.eofAxes);
    // The analogue range prints as minimum-maximum, for example 3-10.
    row("No. of analogues: ").text(QStringLiteral("%1-%2").arg(s.minAnalogues).arg(s.maxAnalogues)).endLine();
    row("Threshold: ").number(s.threshold).endLine();
    row("Inversed weighting: ")
        .text(!s.inverseWeighting ? QStringLiteral("N/A")
              : s.squaredDistance ? QStringLiteral("Squared distance")
                                  : QStringLiteral("Distance"))
        .endLine();
    row("Enhancing minor taxa: ")
        .text(!s.enhance     ? QStringLiteral("N/A")
              : s.squareRoot ? QStringLiteral("Square root")
                             : QStringLiteral("Log"))
        .endLine();
    row(morvith ? "Horizontal resolution: " : "Resolution (steps): ").number(r).endLine();
    row("X-smoothing (%): ").number(s.xSmoothing).endLine();
    row("Y-smoothing (%): ").number(s.ySmoothing).endLine();
    row("Confidence coefficient1 (%): ").text(s.coefficient1).endLine();
    row("Confidence coefficient2 (%): ").text(s.coefficient2).endLine();
    if (morvith) {
        row("Vertical resolution: ").number(int(Hist.VertSteps)).endLine();
        row("Smoothed levels").number(s.smoothedLevels).endLine();
    }
    row("Parameter").text(nameAt(Climate.ClimateParamNames, param)).endLine();
}

// g(0..R): the climate value of each grid step.
std::vector<float> gridValues(const MatrixFileSettings& s) {
    // A negative HorizSteps still yields one value.
    std::vector<float> g(std::size_t(std::max(0, int(Grid.HorizSteps))) + 1);
    for (std::size_t k = 0; k < g.size(); ++k)
        g[k] = round4(s.lo + double(k) * s.step);
    return g;
}

void gridRow(CsvWriter& w, const std::vector<float>& g) {
    // The grid row starts with an empty corner field above the row labels.
    w.text(QString());
    for (float v : g)
        w.number(v);
    w.endLine();
}

} // namespace

QByteArray ScatterPairBytes(int param, const RowProgress& progress) {
    const QString name = nameAt(Climate.ClimateParamNames, param);
    CsvWriter w;
    w.text(name + QStringLiteral("(Reconstructed)")).text(name + QStringLiteral("(Estimated)")).endLine();
    // Writes one line per reference site: the error-model estimate first, then the site's own
    // climate value. A Missing estimate is written as -9999, while the climate value is written as
    // read, Missing included.
    for (int i = 1; i <= Ref.RefSiteCount; ++i) {
        if (progress) progress(i);
        const double estimate = at(Recon.RefClimateEstimate, i, param);
        if (estimate == Missing)
            w.text(QStringLiteral("-9999"));
        else
            w.number(estimate);
        w.number(at(Climate.RefClimate, i, param)).endLine();
    }
    return w.bytes();
}

QByteArray QuendrixLightBytes(const QString& stamp, const MatrixFileSettings& s, int param,
                              const RowProgress& progress) {
    const int r = Grid.HorizSteps;
    const std::vector<float> g = gridValues(s);
    CsvWriter w;
    // Reserves a guessed 12 bytes per cell, plus room for the header.
    w.reserve(qsizetype(r + 1) * (r + 2) * 12 + 1024);
    matrixHead(w, MatrixFile::Quendrix, stamp, s, param);
    gridRow(w, g);
    // Calibration layer 6 is stored with a 25-cell offset on both axes, so rows and columns
    // 25..R+25 are grid steps 0..R. Each row is labelled with g of its step.
    for (int y = 25; y <= r + 25; ++y) {
        if (progress) progress(y - 25);
        w.number(g[std::size_t(y - 25)]);
        for (int x = 25; x <= r + 25; ++x)
            w.number(cellOf(Grid.CalibMatrix, 6, x, y));
        w.endLine();
    }
    return w.bytes();
}

QByteArray MorvithMatrixBytes(const QString& stamp, const MatrixFileSettings& s, int param,
                              const RowProgress& progress) {
    const int r = Grid.HorizSteps;
    const int rv = Hist.VertSteps;
    const std::vector<float> g = gridValues(s);
    const int n = Fossil.FossilSampleCount;
    // The vertical axis runs from sample 1 to sample n when evenly spaced. Otherwise it runs
    // between the leading numbers of the first and last depth labels.
    const float first =
        Fossil.FossilEvenSpacing ? 1.0f : float(numtext::LeadingNumber(nameAt(Fossil.FossilDepths, 1)));
    const float last =
        Fossil.FossilEvenSpacing ? float(n) : float(numtext::LeadingNumber(nameAt(Fossil.FossilDepths, n)));
    CsvWriter w;
    w.reserve(qsizetype(std::max(0, rv) + 1) * (r + 2) * 12 + 1024);
    matrixHead(w, MatrixFile::Morvith, stamp, s, param);
    gridRow(w, g);
    for (int y = 0; y <= rv; ++y) {
        if (progress) progress(y);
        // Without levels there is no step between the ends: the one row lies at the first sample.
        const float position = rv > 0 ? (float(rv - y) * first + float(y) * last) / float(rv) : first;
        w.number(round4(double(position)));
        for (int x = 0; x <= r; ++x)
            w.number(cellOf(Hist.HistMatrix, 1, x, y));
        w.endLine();
    }
    return w.bytes();
}
