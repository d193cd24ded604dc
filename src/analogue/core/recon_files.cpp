#include "analogue/core/recon_files.h"

#include "data/core/text_writer.h"

#include <algorithm>

namespace {

double at(const Table& t, int i, int p) {
    if (i < 0 || p < 0 || i >= t.rows() || p >= t.cols()) return Missing;
    return t(i, p);
}

QString nameAt(const Names& names, int i) {
    if (i < 0 || i >= int(names.size())) return QString();
    return names[std::size_t(i)];
}

bool isEmptySample(int i) {
    return i >= 0 && i < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(i)];
}

int analogueCount(int i) {
    if (i < 0 || i >= int(Recon.AnalogueCount.size())) return 0;
    // Never more analogues than the slot tables hold.
    const int slotCount = int(std::min(Recon.AnalogueSite.cols(), Recon.AnalogueDistance.cols())) - 1;
    if (i >= Recon.AnalogueSite.rows() || i >= Recon.AnalogueDistance.rows()) return 0;
    return std::clamp<int>(Recon.AnalogueCount[std::size_t(i)], 0, std::max(0, slotCount));
}

bool cellMissing(int i, int p) {
    return isEmptySample(i) || at(Recon.ReconValues, i, p) == Missing;
}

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
    w.reserve(qsizetype(n + 1) * 16 *
              (variant == CurveVariant::AllValueAndError ? 3 * params + 2 : params + 4));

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

    const QString none;
    for (int i = 1; i <= n; ++i) {
        if (progress) progress(i);
        w.text(nameAt(Fossil.FossilDepths, i));
        auto triple = [&](int p) {
            if (cellMissing(i, p)) {
                w.text(none).text(none).text(none);
            } else {
                w.number(at(Recon.ReconErrorLow, i, p)).number(at(Recon.ReconValues, i, p));
                w.number(at(Recon.ReconErrorHigh, i, p));
            }
        };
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
        const bool interpolated = Flags.ClimateInterpolated;
        const QString label = nameAt(Fossil.FossilDepths, i);
        static const QString rowNames[] = {QStringLiteral("Analogue site name"), QStringLiteral("Longitude"),
                                           QStringLiteral("Latitude"), QStringLiteral("Altitude"),
                                           QStringLiteral("Squared chord distance")};
        std::vector<int> rows = interpolated ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 4};
        if (isEmptySample(i)) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                w.text(label).endLine();
            continue;
        }
        if (at(Recon.ReconValues, i, 1) == Missing) {
            for (int r : rows)
                w.text(label).text(rowNames[r]).text(QStringLiteral("No analogue")).endLine();
            continue;
        }
        const int m = analogueCount(i);
        for (int r : rows) {
            w.text(label).text(rowNames[r]);
            for (int k = 1; k <= m; ++k) {
                const int s = Recon.AnalogueSite(i, k);
                switch (r) {
                case 0:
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
