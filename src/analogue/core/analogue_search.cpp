#include "analogue/core/analogue_search.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// Distance of a slot that found no site; no site at this distance or beyond is ever chosen.
constexpr float EmptySlotDistance = 9999.0f;
// Bounds of a sample without analogues.
constexpr double NoLow = 999999.0, NoHigh = -999999.0;
// Start values of the per-parameter range.
constexpr float NoAxisMin = 9999.0f, NoAxisMax = -9999.0f;

// The distance loops also come in an AVX2 build, chosen at run time where the processor has it.
// AVX2 without FMA does the same subtractions, products and sums as the baseline, four at a
// time, so every distance is the same number either way.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

// The distance loops work on tiles of 4 targets by 8 sites, and hand out blocks of 64.
constexpr int TileTargets = 4, TileSites = 8, Block = 64;

double At(const Table& t, int row, int column) {
    return row >= 0 && column >= 0 && row < t.rows() && column < t.cols() ? t(row, column) : 0.0;
}

// One run of values per feature (taxon or EOF axis) across all sites or samples, so that the
// distance loops go across sites with the feature fixed. Padded with zero columns to whole blocks.
struct FeatureMatrix {
    int features = 0;
    std::size_t stride = 0;
    std::vector<double> values;

    const double* Column(int column) const { return values.data() + column; }
};

// The data of the given rows of the reference or fossil set, as the distance compares them.
FeatureMatrix Gather(const AnalogueSettings& s, bool fossil, const std::vector<int>& rows, int taxa,
                     const std::vector<int>& axes) {
    FeatureMatrix m;
    m.features = s.eofScores ? int(axes.size()) : taxa;
    m.stride = (rows.size() + Block - 1) / Block * Block;
    m.values.assign(std::size_t(m.features) * m.stride, 0.0);
    const Table& scores = fossil ? Eof.FossilScores : Eof.RefScores;
    const Table& proportions = fossil ? Fossil.FossilProportions : Ref.RefProportions;
    for (std::size_t c = 0; c < rows.size(); ++c) {
        for (int f = 0; f < m.features; ++f) {
            const double v = s.eofScores ? At(scores, rows[c], axes[std::size_t(f)])
                                         : EnhanceValue(At(proportions, rows[c], f + 1), s.enhancement);
            m.values[std::size_t(f) * m.stride + c] = v;
        }
    }
    return m;
}

// The K nearest usable sites of each target, in the order of the choice: by single-precision
// distance, equal distances by site. Sites may be offered in any order.
class Nearest {
  public:
    struct Slot {
        float distance;
        int site; // column of the candidate; candidate columns ascend with the site number
    };

    Nearest(int targets, int k)
        : k_(k), slots_(std::size_t(targets) * std::size_t(std::max(k, 0))), count_(std::size_t(targets), 0),
          limit_(std::size_t(targets), k > 0 ? EmptySlotDistance : -1.0f) {}

    // A distance above this can never enter the target's slots.
    float Limit(int t) const { return limit_[std::size_t(t)]; }
    int Count(int t) const { return count_[std::size_t(t)]; }
    const Slot* Slots(int t) const { return slots_.data() + std::size_t(t) * std::size_t(k_); }

    void Offer(int t, float distance, int site) {
        Slot* s = slots_.data() + std::size_t(t) * std::size_t(k_);
        int& n = count_[std::size_t(t)];
        int pos;
        if (n == k_) {
            if (!before(distance, site, s[k_ - 1])) return;
            pos = k_ - 1;
        } else {
            if (!(distance < EmptySlotDistance)) return;
            pos = n++;
        }
        while (pos > 0 && before(distance, site, s[pos - 1])) {
            s[pos] = s[pos - 1];
            --pos;
        }
        s[pos] = {distance, site};
        if (n == k_) limit_[std::size_t(t)] = s[k_ - 1].distance;
    }

  private:
    static bool before(float distance, int site, const Slot& other) {
        return distance < other.distance || (distance == other.distance && site < other.site);
    }
    int k_;
    std::vector<Slot> slots_;
    std::vector<int> count_;
    std::vector<float> limit_;
};

// Distances of targets t..t+3 (columns of `targets`) to sites c..c+7 (columns of `sites`), each
// summed over the features in ascending order. With EOF scores each axis difference is weighted
// by its percent of variance / 100.
template <bool EofScores>
inline void Tile(const double* sites, std::size_t siteStride, const double* targets, std::size_t targetStride,
                 int features, const double* percent, double (&acc)[TileTargets][TileSites]) {
    for (auto& row : acc)
        for (double& a : row)
            a = 0;
    for (int f = 0; f < features; ++f) {
        const double* c = sites + std::size_t(f) * siteStride;
        const double* t = targets + std::size_t(f) * targetStride;
        for (int r = 0; r < TileTargets; ++r) {
            const double q = t[r];
            for (int k = 0; k < TileSites; ++k) {
                double d = c[k] - q;
                if constexpr (EofScores) d = d * percent[f] / 100;
                acc[r][k] += d * d;
            }
        }
    }
}

// A distance is offered when it can enter the slots. A distance of 0 in single precision (the
// same data, or data that differ by less than single precision can tell) is no analogue: its
// inverse weight would be infinite.
inline bool Eligible(double distance, float limit, float& single) {
    single = float(distance);
    return single <= limit && single != 0.0f;
}

// Fossil samples of block `block` against every usable site.
template <bool EofScores>
WIDE_VECTORS void SearchBlock(const FeatureMatrix& sites, int siteCount, const FeatureMatrix& samples,
                              int sampleCount, int block, const double* percent, Nearest& nearest) {
    const int t0 = block * Block, t1 = std::min(t0 + Block, sampleCount);
    double acc[TileTargets][TileSites];
    for (int c0 = 0; c0 < siteCount; c0 += TileSites) {
        const int cols = std::min(TileSites, siteCount - c0);
        for (int r0 = t0; r0 < t1; r0 += TileTargets) {
            Tile<EofScores>(sites.Column(c0), sites.stride, samples.Column(r0), samples.stride,
                            sites.features, percent, acc);
            const int rows = std::min(TileTargets, t1 - r0);
            for (int r = 0; r < rows; ++r) {
                float limit = nearest.Limit(r0 + r), d;
                for (int k = 0; k < cols; ++k) {
                    if (!Eligible(acc[r][k], limit, d)) continue;
                    nearest.Offer(r0 + r, d, c0 + k);
                    limit = nearest.Limit(r0 + r);
                }
            }
        }
    }
}

// The sites of blocks a and b (a <= b) against each other. The distance of two sites is the same
// number whichever of them is the target, so each pair is computed once and offered both ways;
// only usable sites (columns below `usable`) are offered as candidates.
template <bool EofScores>
WIDE_VECTORS void ErrorModelBlocks(const FeatureMatrix& m, int count, int usable, int a, int b,
                                   const double* percent, Nearest& nearest) {
    const int a0 = a * Block, a1 = std::min(a0 + Block, count);
    const int b0 = b * Block, b1 = std::min(b0 + Block, count);
    double acc[TileTargets][TileSites];
    for (int c0 = b0; c0 < b1; c0 += TileSites) {
        const int cols = std::min(TileSites, b1 - c0);
        for (int r0 = a0; r0 < a1; r0 += TileTargets) {
            Tile<EofScores>(m.Column(c0), m.stride, m.Column(r0), m.stride, m.features, percent, acc);
            const int rows = std::min(TileTargets, a1 - r0);
            for (int r = 0; r < rows; ++r) {
                const int t = r0 + r;
                for (int k = 0; k < cols; ++k) {
                    const int c = c0 + k;
                    float d;
                    if (c < usable && Eligible(acc[r][k], nearest.Limit(t), d)) nearest.Offer(t, d, c);
                    if (a != b && t < usable && Eligible(acc[r][k], nearest.Limit(c), d))
                        nearest.Offer(c, d, t);
                }
            }
        }
    }
}

int ThreadCount(int requested, int items) {
    int n = requested > 0 ? requested : int(std::thread::hardware_concurrency());
    return std::clamp(n, 1, std::max(items, 1));
}

// Runs work(item, thread) for items 0..count-1 on `threads` threads, the calling thread among
// them; the calling thread reports the items done after each of its own.
template <class Work>
void RunItems(int count, int threads, const Work& work, const std::function<void(int)>& progress) {
    std::atomic<int> next{0}, done{0};
    auto run = [&](int thread) {
        for (;;) {
            const int item = next.fetch_add(1);
            if (item >= count) return;
            work(item, thread);
            const int finished = done.fetch_add(1) + 1;
            if (thread == 0 && progress) progress(finished);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(run, t);
        } catch (const std::system_error&) {
            break; // fewer threads: the others share the work
        }
    }
    run(0);
    for (std::thread& t : pool)
        t.join();
}

// The sizes the records really hold, so that no count larger than its table is ever followed.
struct Extent {
    int sites = 0, taxa = 0, params = 0;
};

Extent ReferenceExtent(const AnalogueSettings& s) {
    Extent e;
    e.sites = std::clamp<int>(Ref.RefSiteCount, 0, int(Climate.RefClimate.rows()) - 1);
    e.params = std::clamp<int>(Climate.ClimateParamCount, 0, int(Climate.RefClimate.cols()) - 1);
    e.taxa = s.eofScores ? 0 : std::max<int>(Ref.RefTaxonCount, 0);
    return e;
}

std::vector<double> AxisPercents(const std::vector<int>& axes) {
    std::vector<double> percent;
    for (int s : axes)
        percent.push_back(s >= 0 && s < int(Eof.EOFPercent.size()) ? double(Eof.EOFPercent[std::size_t(s)])
                                                                   : 0.0);
    return percent;
}

// A site can be an analogue only when its first climate parameter is known.
bool Usable(int site) {
    return Climate.RefClimate.cols() > 1 && Climate.RefClimate(site, 1) != Missing;
}

// Slots used by a target: those closer than the threshold, topped up to the minimum count but
// never with a slot that found no site.
int UsedSlots(const Nearest::Slot* chosen, int filled, float threshold, int minimum) {
    int n = 0;
    for (int k = 0; k < filled; ++k)
        if (chosen[k].distance < threshold) ++n;
    if (minimum != 0 && n < minimum) n = std::max(n, std::min(minimum, filled));
    return n;
}

double Weight(const AnalogueSettings& s, float distance) {
    if (!s.inverseWeighting) return 1.0;
    return s.squareRootWeights ? 1.0 / std::sqrt(double(distance)) : 1.0 / double(distance);
}

// The weighted mean of parameter p over the used slots. An analogue without a value of the
// parameter is left out of that parameter's mean; with none left the estimate is missing.
double Estimate(const AnalogueSettings& s, const Nearest::Slot* chosen, int used,
                const std::vector<int>& siteOf, int p) {
    double sum = 0, weights = 0;
    int n = 0;
    for (int k = 0; k < used; ++k) {
        const double c = Climate.RefClimate(siteOf[std::size_t(chosen[k].site)], p);
        if (c == Missing) continue;
        const double w = Weight(s, chosen[k].distance);
        sum = sum + w * c;
        weights = weights + w;
        ++n;
    }
    return n != 0 ? sum / weights : Missing;
}

// Runs `run` with the distance kind as a compile-time constant.
template <class Run> void ForBlocks(bool eof, const Run& run) {
    if (eof)
        run(std::true_type{});
    else
        run(std::false_type{});
}

} // namespace

std::vector<int> EOFAxesInUse() {
    std::vector<int> axes;
    for (int a = 1; a <= View.AxisCount && a < int(View.SelectedAxes.size()); ++a)
        axes.push_back(View.SelectedAxes[std::size_t(a)]);
    return axes;
}

double AnalogueThresholdFor(int sliderValue, bool enhance, bool squareRoot, bool log) {
    double t = sliderValue / 100.0;
    if (enhance) {
        if (squareRoot)
            t = std::sqrt(t);
        else if (log)
            t = LogEnhance(t);
    }
    return t;
}

void SearchAnalogues(const AnalogueSettings& s, const AnalogueProgress& progress) {
    const Extent e = ReferenceExtent(s);
    const int K = std::max(s.maxAnalogues, 0);
    const int samples = std::max<int>(Fossil.FossilSampleCount, 0);

    std::vector<int> sites, sampleRows;
    for (int j = 1; j <= e.sites; ++j)
        if (Usable(j)) sites.push_back(j);
    for (int i = 1; i <= samples; ++i)
        sampleRows.push_back(i);
    const std::vector<int> axes = EOFAxesInUse();
    const std::vector<double> percent = AxisPercents(axes);

    Nearest nearest(samples, K);
    {
        const FeatureMatrix reference = Gather(s, false, sites, e.taxa, axes);
        const FeatureMatrix fossil = Gather(s, true, sampleRows, e.taxa, axes);
        const int blocks = (samples + Block - 1) / Block;
        const int siteCount = int(sites.size());
        ForBlocks(s.eofScores, [&](auto eof) {
            RunItems(
                blocks, ThreadCount(s.threads, blocks),
                [&](int block, int) {
                    SearchBlock<decltype(eof)::value>(reference, siteCount, fossil, samples, block,
                                                      percent.data(), nearest);
                },
                [&](int done) {
                    if (progress) progress(std::min(done * Block, samples));
                });
        });
    }

    const int P = e.params;
    const int columns = std::max(s.slotColumns, K);
    const float threshold = float(s.threshold);
    Recon.ReconValues = Table::Zero(samples + 1, P + 1);
    Recon.ReconErrorLow = Table::Zero(samples + 1, P + 1);
    Recon.ReconErrorHigh = Table::Zero(samples + 1, P + 1);
    Recon.AnalogueCount.assign(std::size_t(samples) + 1, 0);
    Recon.AnalogueSite = TableI16::Zero(samples + 1, columns + 1);
    Recon.AnalogueDistance = TableF::Zero(samples + 1, K + 1);
    Recon.ParAxisMin.assign(std::size_t(P) + 1, 0.0f);
    Recon.ParAxisMax.assign(std::size_t(P) + 1, 0.0f);
    Recon.AnalogueColumnCount = 0;
    Recon.SearchAxes = s.eofScores ? std::optional(axes) : std::nullopt;
    Recon.SearchStamp = NewResultStamp();
    Recon.SearchSettings = s;
    Recon.SearchSettings.threads = 0;
    Recon.SearchClimate = Climate.Stamp;

    for (int i = 1; i <= samples; ++i) {
        const int t = i - 1;
        const Nearest::Slot* chosen = nearest.Slots(t);
        const int filled = nearest.Count(t);
        for (int k = 1; k <= K; ++k) {
            const bool found = k <= filled;
            Recon.AnalogueDistance(i, k) = found ? chosen[k - 1].distance : EmptySlotDistance;
            Recon.AnalogueSite(i, k) = found ? i16(sites[std::size_t(chosen[k - 1].site)]) : i16(0);
        }
        const int n = UsedSlots(chosen, filled, threshold, s.minAnalogues);
        Recon.ReconValues(i, 0) = n;
        Recon.AnalogueCount[std::size_t(i)] = i16(n);
        for (int p = 1; p <= P; ++p) {
            Recon.ReconValues(i, p) = Estimate(s, chosen, n, sites, p);
            double low = NoLow, high = NoHigh;
            for (int k = 0; k < n; ++k) {
                const double c = Climate.RefClimate(sites[std::size_t(chosen[k].site)], p);
                if (c == Missing) continue;
                if (c < low) low = c;
                if (c > high) high = c;
            }
            Recon.ReconErrorLow(i, p) = low;
            Recon.ReconErrorHigh(i, p) = high;
        }
        if (P >= 1) Recon.AnalogueColumnCount = i16(n);
    }

    for (int p = 1; p <= P; ++p) {
        float lo = NoAxisMin, hi = NoAxisMax;
        for (int i = 1; i <= samples; ++i) {
            const double v = Recon.ReconValues(i, p);
            if (v == Missing) continue;
            const float f = float(v);
            if (f < lo) lo = f;
            if (f > hi) hi = f;
        }
        Recon.ParAxisMin[std::size_t(p)] = lo;
        Recon.ParAxisMax[std::size_t(p)] = hi;
    }
}

void GenerateErrorModel(const AnalogueSettings& s, const AnalogueProgress& progress) {
    const Extent e = ReferenceExtent(s);
    const int K = std::max(s.maxAnalogues, 0);

    // Usable sites first, in site order, then the others: only the first `usable` columns are
    // candidates, every column is a target.
    std::vector<int> order;
    for (int j = 1; j <= e.sites; ++j)
        if (Usable(j)) order.push_back(j);
    const int usable = int(order.size());
    for (int j = 1; j <= e.sites; ++j)
        if (!Usable(j)) order.push_back(j);
    const int count = int(order.size());
    const std::vector<int> axes = EOFAxesInUse();
    const std::vector<double> percent = AxisPercents(axes);

    // Every pair of blocks of which at least one holds a usable site.
    const int blocks = (count + Block - 1) / Block;
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < blocks && a * Block < usable; ++a)
        for (int b = a; b < blocks; ++b)
            pairs.emplace_back(a, b);
    const int items = int(pairs.size());
    const int threads = ThreadCount(s.threads, items);

    std::vector<Nearest> nearest(std::size_t(threads), Nearest(count, K));
    {
        const FeatureMatrix m = Gather(s, false, order, e.taxa, axes);
        ForBlocks(s.eofScores, [&](auto eof) {
            RunItems(
                items, threads,
                [&](int item, int thread) {
                    const auto [a, b] = pairs[std::size_t(item)];
                    ErrorModelBlocks<decltype(eof)::value>(m, count, usable, a, b, percent.data(),
                                                           nearest[std::size_t(thread)]);
                },
                [&](int done) {
                    if (progress && items > 0) progress(int(std::int64_t(done) * count / items));
                });
        });
    }
    // Each pair was offered to one thread only, so the threads' choices merge without repeats.
    Nearest& merged = nearest[0];
    for (std::size_t th = 1; th < nearest.size(); ++th)
        for (int t = 0; t < count; ++t)
            for (int k = 0; k < nearest[th].Count(t); ++k) {
                const Nearest::Slot& slot = nearest[th].Slots(t)[k];
                if (slot.distance <= merged.Limit(t)) merged.Offer(t, slot.distance, slot.site);
            }

    const int P = e.params;
    const float threshold = float(s.threshold);
    Recon.RefClimateEstimate = Table::Zero(std::max<int>(Ref.RefSiteCount, 0) + 1, P + 1);
    Recon.ErrorModelStamp = NewResultStamp();
    Recon.ErrorModelSettings = s;
    Recon.ErrorModelSettings.threads = 0;
    Recon.ErrorModelAxes = s.eofScores ? std::optional(axes) : std::nullopt;
    Recon.ErrorModelClimate = Climate.Stamp;
    for (int t = 0; t < count; ++t) {
        const int site = order[std::size_t(t)];
        const Nearest::Slot* chosen = merged.Slots(t);
        const int n = UsedSlots(chosen, merged.Count(t), threshold, s.minAnalogues);
        Recon.RefClimateEstimate(site, 0) = n;
        for (int p = 1; p <= P; ++p)
            Recon.RefClimateEstimate(site, p) = Estimate(s, chosen, n, order, p);
    }
}
