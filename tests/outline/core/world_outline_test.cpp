// The world outline table checked against everything the map and the magnifier rely on: its
// layout (rows, chunks, lines and where they break), its quoted rows and points, bounds, grid,
// ring sense, lengths, the rows at the 180-degree meridian, the absence of crossings other than
// the intended touches, and the places the coast passes. The table is generated data, so these
// checks are the only guard against a regenerated table that silently drops or bends a coast.

#include "outline/core/world_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::span<const OutlineSegment>;

// Rows are numbered from 1, as in every table below, so row n sits at index n-1 of the span.
// Callers pass 1 to WorldOutlineRowCount.
const OutlineSegment& Row(int n) {
    return WorldOutlineSegments()[static_cast<std::size_t>(n - 1)];
}

// A single-precision point as stored in the table. Equality is exact float comparison, so two rows
// share a point only when both hold the same float values, not merely nearby ones.
struct Pt {
    float x, y;
    bool operator==(const Pt&) const = default;
    // Orders by longitude, then latitude. This strict ordering is what lets Pt key std::set and
    // std::map in the touch and repeat checks.
    bool operator<(const Pt& o) const { return x < o.x || (x == o.x && y < o.y); }
};
Pt Start(int n) {
    return {Row(n).x1, Row(n).y1};
}
Pt End(int n) {
    return {Row(n).x2, Row(n).y2};
}

// Computed in double from the float ends. For example, row 1 runs from (-180, -83.83) to (-178,
// -84.33): dx 2, dy -0.5, so the length is sqrt(4.25) = 2.0616.
double Length(int n) {
    const OutlineSegment& r = Row(n);
    return std::hypot(double(r.x2) - r.x1, double(r.y2) - r.y1);
}
// Lengths are stated to two decimals.
double Len2(int n) {
    // Rounds to hundredths so lengths compare with two-decimal figures. Row 1's 2.0616 becomes
    // 206.16, rounds to 206 and gives 2.06.
    return std::round(Length(n) * 100) / 100;
}

// Linear search over the chunk table that returns the 1-based chunk holding row n, or 0 when no
// chunk's first..last range holds it.
int ChunkOf(int n) {
    for (int c = 0; c < WorldOutlineChunkCount; ++c)
        if (n >= WorldOutlineChunks()[c].first && n <= WorldOutlineChunks()[c].last) return c + 1;
    return 0;
}

// A maximal run of rows in which each row starts exactly where the previous one ends. It is closed
// when the last row's end equals the first row's start.
struct Line {
    int first, last;
    bool closed;
};

// Walks the rows once and cuts a line wherever a row does not start at the previous row's end. Row
// 1 to 513 forms one line. It is open because row 513 ends at (180, -83.83), while row 1 starts at
// (-180, -83.83).
std::vector<Line> Lines() {
    std::vector<Line> out;
    int first = 1;
    // Running n one past the last row forces the final line to be emitted.
    for (int n = 2; n <= WorldOutlineRowCount + 1; ++n) {
        if (n <= WorldOutlineRowCount && Start(n) == End(n - 1)) continue;
        out.push_back({first, n - 1, End(n - 1) == Start(first)});
        first = n;
    }
    return out;
}

// Linear search. The returned pointer points into `lines` and is only usable while that vector
// lives.
const Line* LineStartingAt(const std::vector<Line>& lines, int first) {
    for (const Line& l : lines)
        if (l.first == first) return &l;
    return nullptr;
}

// The single-precision number nearest to a decimal with at most two places.
bool TwoDecimals(float v) {
    // True when v is the float nearest some two-decimal number. -83.83f times 100 rounds to -8383,
    // and -83.83 converted back to float gives the same value. A value such as 0.125 would fail.
    return float(std::round(double(v) * 100) / 100) == v;
}
// A multiple of 1/12 degree written to two decimals.
bool OnGrid(float v) {
    // k is the nearest whole count of twelfths. For 65.05, 65.05*12 = 780.6 rounds to 781, and
    // 781/12 = 65.0833 writes as 65.08, not 65.05, so 65.05 is off the grid.
    const double k = std::round(double(v) * 12);
    // The twelfth is rounded to two decimals before the float comparison, so 83.83 counts as on
    // the grid: 1006/12 = 83.8333 gives 83.83.
    return float(std::round(k / 12 * 100) / 100) == v;
}

struct Box {
    double west, east, south, north;
};
// Covers both ends of every row in first..last. The 1e9 sentinels are replaced by the first point
// seen, so an empty range returns the sentinel box unchanged.
Box BoxOf(int first, int last) {
    Box b{1e9, -1e9, 1e9, -1e9};
    for (int n = first; n <= last; ++n)
        for (Pt p : {Start(n), End(n)}) {
            b.west = std::min(b.west, double(p.x));
            b.east = std::max(b.east, double(p.x));
            b.south = std::min(b.south, double(p.y));
            b.north = std::max(b.north, double(p.y));
        }
    return b;
}

// EXPECT_FLOAT_EQ compares at single precision within a few units in the last place. A decimal
// bound like -85.58 therefore matches the stored float even though the double literal differs
// slightly.
void ExpectBox(int first, int last, Box want, const std::string& what) {
    const Box b = BoxOf(first, last);
    EXPECT_FLOAT_EQ(b.west, want.west) << what << " west";
    EXPECT_FLOAT_EQ(b.east, want.east) << what << " east";
    EXPECT_FLOAT_EQ(b.south, want.south) << what << " south";
    EXPECT_FLOAT_EQ(b.north, want.north) << what << " north";
}

// Shoelace formula over the ring's rows, with x east and y north, so a positive result means
// counterclockwise. For the unit square (0,0)→(1,0)→(1,1)→(0,1), the terms are 0, 1, 1, 0, and the
// sum 2 halves to 1.
double SignedArea(const Line& l) {
    double a = 0;
    for (int n = l.first; n <= l.last; ++n)
        a += double(Row(n).x1) * Row(n).y2 - double(Row(n).x2) * Row(n).y1;
    return a / 2;
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST(WorldOutline, HasTheRowsAndTheTwelveChunksInOrder) {
    // 7961 rows; four values each give the 31844 values used by the grid test.
    ASSERT_EQ(WorldOutlineSegments().size(), 7961u);
    // The counts add up to 7961. Their running sums put chunk ends at rows 678, 1376, 2072, 2676,
    // 3308, 4000, 4696, 5396, 6044, 6658, 7306 and 7961.
    const int counts[] = {678, 698, 696, 604, 632, 692, 696, 700, 648, 614, 648, 655};
    // `next` carries the previous chunk's last row plus one, so each chunk must begin right after
    // the previous one, with no gap and no overlap.
    int next = 1;
    for (int c = 0; c < WorldOutlineChunkCount; ++c) {
        EXPECT_EQ(WorldOutlineChunks()[c].first, next) << "chunk " << c + 1;
        EXPECT_EQ(WorldOutlineChunks()[c].Count(), counts[c]) << "chunk " << c + 1;
        next = WorldOutlineChunks()[c].last + 1;
    }
    // After the twelfth chunk, `next` must be one past the last row, so the chunks cover the whole
    // table.
    EXPECT_EQ(next, 7962);
}

// Concatenating the rows handed to the sink for chunks 1 to 12 must reproduce the table exactly
// and in order.
TEST(WorldOutline, DrawingAChunkHandsOverItsRowsInOrderAndNothingElse) {
    std::vector<OutlineSegment> drawn;
    for (int c = 1; c <= WorldOutlineChunkCount; ++c)
        DrawWorldOutlineChunk(c, [&](float x1, float y1, float x2, float y2) {
            drawn.push_back({x1, y1, x2, y2});
        });
    ASSERT_EQ(drawn.size(), 7961u);
    for (int n = 1; n <= WorldOutlineRowCount; ++n) {
        const OutlineSegment& d = drawn[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(d.x1 == Row(n).x1 && d.y1 == Row(n).y1 && d.x2 == Row(n).x2 && d.y2 == Row(n).y2) << n;
    }
    // Chunk numbers outside 1..12 and a null sink must produce no calls. For the null sink, the
    // call must also not throw.
    int calls = 0;
    const OutlineLineSink count = [&](float, float, float, float) { ++calls; };
    DrawWorldOutlineChunk(0, count);
    DrawWorldOutlineChunk(13, count);
    DrawWorldOutlineChunk(1, nullptr);
    EXPECT_EQ(calls, 0);
    // A valid chunk then reports its own row count, 698 for chunk 2.
    DrawWorldOutlineChunk(2, count);
    EXPECT_EQ(calls, 698);
}

// The sink throws on its 10th call. The exception must pass out of DrawWorldOutlineChunk, and no
// further rows may be handed over, so `calls` stays at 10.
TEST(WorldOutline, AFailingLineEndsTheChunkAtThatRow) {
    int calls = 0;
    EXPECT_THROW(DrawWorldOutlineChunk(3,
                                       [&](float, float, float, float) {
                                           if (++calls == 10) throw std::runtime_error("line refused");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(calls, 10);
}

TEST(WorldOutline, Has239LinesOf194RingsBeginningAsStatedPerChunk) {
    const std::vector<Line> lines = Lines();
    EXPECT_EQ(lines.size(), 239u);
    // Of the 239 lines, 194 close on their own start; the other 45 are open strokes or
    // edge-to-edge coasts.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.closed; }), 194);
    int longest = 0;
    // Per-chunk tally of where lines begin, indexed by ChunkOf minus one.
    int begins[WorldOutlineChunkCount] = {};
    for (const Line& l : lines) {
        ++begins[ChunkOf(l.first) - 1];
        longest = std::max(longest, l.last - l.first + 1);
    }
    EXPECT_EQ(longest, 1465);
    // These counts add up to 239, so every line start is attributed to exactly one chunk.
    const int want[] = {11, 0, 1, 46, 34, 4, 2, 0, 26, 43, 26, 46};
    for (int c = 0; c < WorldOutlineChunkCount; ++c)
        EXPECT_EQ(begins[c], want[c]) << "chunk " << c + 1;
}

// Checks whether the first row of each chunk starts where the previous chunk's last row ends. For
// example, row 678 ends at (-73.67, -37.75), where row 679 starts, so the coast runs on past chunk
// 1. Row 2676 ends at (-77.25, 67.67), but row 2677 starts at (-90, 71.75).
TEST(WorldOutline, RunsOnAcrossChunkEdgesExceptAfterChunks4_10And11) {
    for (int c = 0; c + 1 < WorldOutlineChunkCount; ++c) {
        const int last = WorldOutlineChunks()[c].last;
        const bool breaks = c + 1 == 4 || c + 1 == 10 || c + 1 == 11;
        EXPECT_EQ(Start(last + 1) == End(last), !breaks) << "after chunk " << c + 1;
    }
}

// Every line whose rows are stated: first row, last row, closed.
TEST(WorldOutline, StatedLinesHaveTheirRowsAndForm) {
    // Chunks 1 to 9 are listed line by line without gaps. For chunks 10 to 12, only some lines are
    // listed, so the check looks each start up rather than walking the list in order.
    const Line stated[] = {
        // chunk 1
        {1, 513, false},
        {514, 518, true},
        {519, 527, true},
        {528, 531, true},
        {532, 557, true},
        {558, 565, true},
        {566, 572, true},
        {573, 576, true},
        {577, 584, true},
        {585, 587, true},
        {588, 2052, true},
        // chunks 3 and 4
        {2053, 2077, true},
        {2078, 2104, true},
        {2105, 2116, true},
        {2117, 2126, true},
        {2127, 2146, true},
        {2147, 2168, true},
        {2169, 2201, true},
        {2202, 2255, true},
        {2256, 2260, true},
        {2261, 2277, true},
        {2278, 2292, true},
        {2293, 2299, true},
        {2300, 2308, true},
        {2309, 2358, true},
        {2359, 2373, true},
        {2374, 2380, true},
        {2381, 2387, true},
        {2388, 2388, false},
        {2389, 2400, true},
        {2401, 2407, true},
        {2408, 2463, true},
        {2464, 2500, true},
        {2501, 2508, true},
        {2509, 2514, true},
        {2515, 2515, false},
        {2516, 2524, true},
        {2525, 2529, true},
        {2530, 2533, false},
        {2534, 2535, false},
        {2536, 2537, false},
        {2538, 2538, false},
        {2539, 2539, false},
        {2540, 2541, false},
        {2542, 2542, false},
        {2543, 2544, false},
        {2545, 2545, false},
        {2546, 2547, false},
        {2548, 2555, true},
        {2556, 2565, true},
        {2566, 2575, true},
        {2576, 2581, true},
        {2582, 2586, true},
        {2587, 2594, true},
        {2595, 2599, true},
        {2600, 2649, true},
        {2650, 2669, true},
        {2670, 2676, true},
        // chunk 5
        {2677, 2788, true},
        {2789, 2798, true},
        {2799, 2804, true},
        {2805, 2832, true},
        {2833, 2852, true},
        {2853, 2913, true},
        {2914, 2916, true},
        {2917, 2939, true},
        {2940, 2945, true},
        {2946, 2950, true},
        {2951, 2966, true},
        {2967, 2969, true},
        {2970, 2988, true},
        {2989, 2995, true},
        {2996, 2999, true},
        {3000, 3006, true},
        {3007, 3011, true},
        {3012, 3027, true},
        {3028, 3057, true},
        {3058, 3106, true},
        {3107, 3125, true},
        {3126, 3126, false},
        {3127, 3130, true},
        {3131, 3132, false},
        {3133, 3135, true},
        {3136, 3137, false},
        {3138, 3142, true},
        {3143, 3148, true},
        {3149, 3155, true},
        {3156, 3162, true},
        {3163, 3173, true},
        {3174, 3185, true},
        {3186, 3204, true},
        {3205, 3389, true},
        // chunks 6 to 9
        {3390, 3425, true},
        {3426, 3426, false},
        {3427, 3429, true},
        {3430, 4468, false},
        {4469, 4497, false},
        {4498, 5512, false},
        {5513, 5526, true},
        {5527, 5545, true},
        {5546, 5567, true},
        {5568, 5588, true},
        {5589, 5659, true},
        {5660, 5680, true},
        {5681, 5763, true},
        {5764, 5789, true},
        {5790, 5812, true},
        {5813, 5838, true},
        {5839, 5852, true},
        {5853, 5868, true},
        {5869, 5935, true},
        {5936, 5940, true},
        {5941, 5944, true},
        {5945, 5950, true},
        {5951, 5962, true},
        {5963, 5964, false},
        {5965, 5965, false},
        {5966, 5970, true},
        {5971, 5975, true},
        {5976, 5993, true},
        {5994, 6007, true},
        {6008, 6022, true},
        {6023, 6042, true},
        {6043, 6057, true},
        // chunks 10 to 12: the stated rings and every open line
        {6058, 6135, true},
        {6136, 6177, true},
        {6178, 6180, false},
        {6181, 6181, false},
        {6182, 6183, false},
        {6195, 6195, false},
        {6210, 6255, true},
        {6256, 6258, false},
        {6259, 6262, false},
        {6322, 6360, true},
        {6404, 6441, true},
        {6446, 6447, false},
        {6448, 6448, false},
        {6487, 6574, true},
        {6694, 6695, false},
        {6696, 6696, false},
        {6697, 6697, false},
        {6698, 6698, false},
        {6721, 7010, true},
        {7046, 7097, true},
        {7098, 7142, true},
        {7146, 7211, true},
        {7212, 7253, true},
        {7259, 7290, true},
        {7348, 7349, false},
        {7350, 7420, true},
        {7421, 7498, true},
        {7535, 7535, false},
        {7547, 7666, true},
        {7667, 7711, true},
        {7776, 7817, true},
        {7839, 7839, false},
        {7840, 7849, false},
        {7857, 7858, false},
        {7859, 7859, false},
        {7860, 7862, false},
        {7863, 7865, false},
        {7877, 7881, false},
        {7930, 7930, false},
        {7940, 7940, false},
        {7948, 7961, true},
    };
    // Each stated line must begin exactly at a cut found by Lines(), and must end and close as
    // stated.
    const std::vector<Line> lines = Lines();
    for (const Line& s : stated) {
        const Line* l = LineStartingAt(lines, s.first);
        // A missing start is recorded and skipped, so one bad entry does not hide the checks for
        // the rest.
        if (!l) {
            ADD_FAILURE() << "no line begins at row " << s.first;
            continue;
        }
        EXPECT_EQ(l->last, s.last) << "line from " << s.first;
        EXPECT_EQ(l->closed, s.closed) << "line from " << s.first;
    }
}

// ---------------------------------------------------------------------------------------------
// Quoted rows and points

TEST(WorldOutline, QuotedRowsAreExact) {
    struct Quoted {
        int n;
        float x1, y1, x2, y2;
    };
    // Every literal carries the f suffix or is a whole number, so each comparison is between
    // floats and needs bit-exact table values. Rows 1242 and 1243 are one segment and its reverse.
    // Rows 1286 and 1287 run up to (-70, 42) and back part of the way.
    const Quoted quoted[] = {
        {1, -180, -83.83f, -178, -84.33f},
        {2, -178, -84.33f, -174, -84.5f},
        {3, -174, -84.5f, -170, -84.67f},
        {678, -73.5f, -37.17f, -73.67f, -37.75f},
        {679, -73.67f, -37.75f, -73.42f, -38.17f},
        {680, -73.42f, -38.17f, -73.42f, -38.58f},
        {681, -73.42f, -38.58f, -73.33f, -39},
        {1242, -75.75f, 36.08f, -75.5f, 35.75f},
        {1243, -75.5f, 35.75f, -75.75f, 36.08f},
        {1286, -70, 41.67f, -70, 42},
        {1287, -70, 42, -70, 41.75f},
        {1375, -61.67f, 50.08f, -60.92f, 50.17f},
        {1376, -60.92f, 50.17f, -60, 50.17f},
        {1377, -60, 50.17f, -59.5f, 50.5f},
        {1378, -59.5f, 50.5f, -59.08f, 50.83f},
        {1379, -59.08f, 50.83f, -58.67f, 51.17f},
        {1826, -123.17f, 46.17f, -123.92f, 46.17f},
        {2052, -80, 0.67f, -80.08f, 0},
        {2053, -125.08f, 66.08f, -123.58f, 66.13f},
        {2071, -120.5f, 66.42f, -119.75f, 66.67f},
        {2072, -119.75f, 66.67f, -118.92f, 66.92f},
        {2073, -118.92f, 66.92f, -120, 67.08f},
        {2074, -120, 67.08f, -121.33f, 66.75f},
        {2075, -121.33f, 66.75f, -122.67f, 66.58f},
        {2675, -75.33f, 68.25f, -76.5f, 68.25f},
        {2676, -76.5f, 68.25f, -77.25f, 67.67f},
        {2677, -90, 71.75f, -89, 71.33f},
        {2678, -89, 71.33f, -88.25f, 70.83f},
        {2996, -115.5f, 77.92f, -114.83f, 77.7f},
        {3307, -21.75f, 71, -21.75f, 71.42f},
        {3308, -21.75f, 71.42f, -22.58f, 71.83f},
        {3309, -22.58f, 71.83f, -23.67f, 72.17f},
        {3310, -23.67f, 72.17f, -24.58f, 72.5f},
        {3375, -54.5f, 82.33f, -59.33f, 82.08f},
        {3426, -9, 70.83f, -8, 71.17f},
        {3430, 9.33f, 0, 9.25f, -0.5f},
        {4000, 95.5f, 15.75f, 95.83f, 16.08f},
        {4001, 95.83f, 16.08f, 96.25f, 16.33f},
        {4002, 96.25f, 16.33f, 96.75f, 16.58f},
        {4468, 179.58f, 64.92f, 180, 65.05f},
        {4469, -180, 65.05f, -179.67f, 65.17f},
        {4497, -179.08f, 68.75f, -180, 69.08f},
        {4498, 180, 69.08f, 179.75f, 69.17f},
        {4696, 66.83f, 70.83f, 67.33f, 70.42f},
        {4697, 67.33f, 70.42f, 66.92f, 70},
        {4698, 66.92f, 70, 66.92f, 69.67f},
        {5237, 26.17f, 40, 26.58f, 40.33f},
        {5249, 26.58f, 40.33f, 26.17f, 40},
        {5395, -8, 33.5f, -8.5f, 33.25f},
        {5396, -8.5f, 33.25f, -8.83f, 32.83f},
        {5397, -8.83f, 32.83f, -9.25f, 32.5f},
        {5398, -9.25f, 32.5f, -9.25f, 32.17f},
        {5963, 92.92f, 13.33f, 92.83f, 12.58f},
        {5964, 92.83f, 12.58f, 92.67f, 11.83f},
        {5965, 95.92f, 2.75f, 96.5f, 2.42f},
        {6043, 132.25f, 33.42f, 132.42f, 32.92f},
        {6044, 132.42f, 32.92f, 132.92f, 32.75f},
        {6045, 132.92f, 32.75f, 133.08f, 33.08f},
        {6428, 20.92f, 79.33f, 23.83f, 79.17f},
        {6658, 21.33f, 38.08f, 21.08f, 37.75f},
        {6659, 23.5f, 35.17f, 24, 35.17f},
        {6694, 26, 39.22f, 26.25f, 39.3f},
        {6695, 26.25f, 39.3f, 26.25f, 39.05f},
        {6696, 26, 38.5f, 26, 38.25f},
        {6697, -28.67f, 38.57f, -28.17f, 38.4f},
        {6698, -25.83f, 37.8f, -25.17f, 37.8f},
        {7010, 115.17f, -33.58f, 115.17f, -34.17f},
        {7306, 119.5f, -9.33f, 119, -9.42f},
        {7307, 123.5f, -10.33f, 124, -10.25f},
        {7348, 113, -7, 113.5f, -7},
        {7349, 113.5f, -7, 114, -7},
        {7535, 124.5f, -1.75f, 125.25f, -1.75f},
        {7839, 146.67f, -2.08f, 147.17f, -2.08f},
        {7930, -160.23f, 21.83f, -160.1f, 21.98f},
        {7940, -157.22f, 21.13f, -156.8f, 21.13f},
        {7961, -155.63f, 20.15f, -155.88f, 20.27f},
    };
    for (const Quoted& q : quoted) {
        const OutlineSegment& r = Row(q.n);
        EXPECT_TRUE(r.x1 == q.x1 && r.y1 == q.y1 && r.x2 == q.x2 && r.y2 == q.y2)
            << "row " << q.n << " is (" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
    }
}

// Checks single points rather than whole rows, using the sign of the row number to choose between
// a row's start and its end.
TEST(WorldOutline, QuotedPointsAreExact) {
    // A positive row number names the row's first point, a negative one the end of row -n.
    struct QuotedPoint {
        int n;
        float x, y;
    };
    // Pairs such as -513 and 588 pin where lines end and begin. The last entry requires row 7961
    // to end on row 7948's start, which closes the ring 7948–7961.
    const QuotedPoint quoted[] = {
        {-513, 180, -83.83f},
        {588, -80.08f, 0},
        {-759, -71.25f, -53.83f},
        {-767, -68.33f, -52.33f},
        {-910, -34.75f, -7.5f},
        {-1079, -84.67f, 15.83f},
        {-1517, -81.33f, 69.2f},
        {1518, -81.33f, 69.2f},
        {-1536, -91.33f, 70.17f},
        {-1656, -167.83f, 65.58f},
        {-1804, -124.33f, 49.75f},
        {-1825, -123.17f, 46.17f},
        {-2077, -125.08f, 66.08f},
        {2408, -84.83f, 21.83f},
        {2600, -59.33f, 47.92f},
        // chunk 5: first points of its lines
        {2789, -80.5f, 73.75f},
        {2799, -96.58f, 75},
        {2805, -96.17f, 77.03f},
        {2833, -95, 80},
        {2853, -90.5f, 81.5f},
        {2914, -99.5f, 79.9f},
        {2917, -106.33f, 79.2f},
        {2940, -97, 77.67f},
        {2946, -105.67f, 77.67f},
        {2951, -105, 76.58f},
        {2967, -104.75f, 75.12f},
        {2970, -102.92f, 72.92f},
        {2989, -113.75f, 78.25f},
        {3000, -113.58f, 77.75f},
        {3007, -119.5f, 75.58f},
        {3012, -124.17f, 76.25f},
        {3028, -117.75f, 75.25f},
        {3058, -119, 71.6f},
        {3107, -125.25f, 72.08f},
        {3126, 165.83f, 55.25f},
        {3127, 172.5f, 52.92f},
        {3131, -178.25f, 51.92f},
        {3133, -176.92f, 51.67f},
        {3136, -174.83f, 52.08f},
        {3138, -169.17f, 52.75f},
        {3143, -167.67f, 53.33f},
        {3149, -171.75f, 63.67f},
        {3156, -167.42f, 60.17f},
        {3163, -154.83f, 57.25f},
        {3174, -133.08f, 54.17f},
        {3186, -128.33f, 50.67f},
        {3205, -73, 78.17f},
        {-3389, -73, 78.17f},
        // chunk 6
        {3390, -24.33f, 65.5f},
        {3427, -18.83f, 75.4f},
        {3510, 19.58f, -34.75f},
        {3598, 39.92f, -3.58f},
        {3635, 51.17f, 11.75f},
        {3697, 32.33f, 29.83f},
        {3748, 43.92f, 12.67f},
        {3791, 59.83f, 22.42f},
        {3837, 48.92f, 30.5f},
        {3930, 77.58f, 8.08f},
        {3980, 91.42f, 22.75f},
        // chunk 7
        {4040, 103.5f, 1.42f},
        {4100, 109.25f, 13.75f},
        {4150, 118.67f, 24.58f},
        {4200, 121.17f, 37.5f},
        {4250, 127.17f, 34.67f},
        {4300, 140.5f, 51},
        {4354, 152.92f, 59},
        {4400, 155.5f, 54.83f},
        {4450, 171.5f, 60.67f},
        {-4576, 112.83f, 74.08f},
        {-4580, 112.83f, 74.08f},
        {4609, 104.08f, 77.75f},
        // chunk 8
        {4702, 69.08f, 68.75f},
        {4760, 39.5f, 64.67f},
        {4808, 25.67f, 71.17f},
        {4850, 5.25f, 61.5f},
        {4900, 18.42f, 63},
        {4950, 23.83f, 57},
        {5000, 9, 54.5f},
        {5029, 0, 49.25f},
        {5056, -1.42f, 43.67f},
        {5078, -9.33f, 38.83f},
        {5100, -0.83f, 37.67f},
        {5150, 16.17f, 38.17f},
        {5183, 13.08f, 45.75f},
        {5200, 19, 42},
        {5283, 36.08f, 36.67f},
        {5300, 31.75f, 31.08f},
        {5329, 19.17f, 30.25f},
        {5350, 10.75f, 34.75f},
        // chunk 9
        {-5512, 9.33f, 0},
        {-5798, 77.33f, 46.58f},
        {-5805, 77.33f, 46.58f},
        // chunks 10 to 12
        {6256, 180, 71.53f},
        {-6258, 180, 71},
        {6259, -180, 71},
        {-6262, -180, 71.53f},
        {6721, 115.17f, -34.17f},
        {7840, 150.83f, -2.58f},
        {-7849, 151.42f, -3},
        {7877, 166.75f, -14.75f},
        {-7881, 166.83f, -15.25f},
        {-7961, Row(7948).x1, Row(7948).y1},
    };
    for (const QuotedPoint& q : quoted) {
        // A positive n reads the start of row n, and a negative n reads the end of row -n.
        const Pt p = q.n > 0 ? Start(q.n) : End(-q.n);
        EXPECT_TRUE(p.x == q.x && p.y == q.y) << (q.n > 0 ? "start of row " : "end of row ") << std::abs(q.n)
                                              << " is (" << p.x << ", " << p.y << ")";
    }
}

// Points that a line is stated to pass more than once (figures of eight, loops, spur and loop).
TEST(WorldOutline, StatedPointsArePassedTwice) {
    // A point the line passes twice appears as the end of exactly two rows within first..last.
    // Counting only ends also counts a ring's closing point once, at its last row.
    struct Twice {
        int first, last;
        float x, y;
    };
    const Twice twice[] = {
        {2147, 2168, -99.67f, 51.58f}, {2509, 2514, -61.58f, 16.17f},   {4498, 5512, 112.83f, 74.08f},
        {4498, 5512, 26.17f, 40},      {4498, 5512, 26.58f, 40.33f},    {5790, 5812, 77.33f, 46.58f},
        {6709, 6716, -13.83f, 28.83f}, {7046, 7097, 174.92f, -37},      {7259, 7290, 119.5f, -8.58f},
        {7259, 7290, 122.42f, -8.67f}, {7918, 7925, -172.13f, -13.75f}, {6367, 6380, 59.25f, 80.42f},
        {6367, 6380, 62.33f, 80.92f},  {7840, 7849, 151.42f, -3},       {7877, 7881, 166.83f, -15.25f},
    };
    for (const Twice& t : twice) {
        int seen = 0;
        // Exact Pt equality, so a vertex near the stated point but not equal to it is not counted.
        for (int n = t.first; n <= t.last; ++n)
            seen += End(n) == Pt{t.x, t.y};
        EXPECT_EQ(seen, 2) << "(" << t.x << ", " << t.y << ") in rows " << t.first << "-" << t.last;
    }
    // Bali begins on a vertex of Java, Bangka shares a point with Sumatra.
    auto visits = [](int first, int last, Pt p) {
        for (int n = first; n <= last; ++n)
            if (End(n) == p) return true;
        return false;
    };
    // Row 7254 starts the Bali line, and its start must be a vertex of the Java ring 7212–7253.
    EXPECT_EQ(Start(7254), (Pt{114.42f, -8.17f}));
    EXPECT_TRUE(visits(7212, 7253, {114.42f, -8.17f}));
    EXPECT_TRUE(visits(7333, 7340, {105.92f, -2.67f}));
    EXPECT_TRUE(visits(7146, 7211, {105.92f, -2.67f}));
    // The Afro-Eurasian mainland turns west, south-east and east along West Africa.
    for (Pt p : {Pt{-17.42f, 14.75f}, Pt{-7.42f, 4.25f}, Pt{8.83f, 4.5f}})
        EXPECT_TRUE(visits(5397, 5512, p)) << p.x << ", " << p.y;
}

// ---------------------------------------------------------------------------------------------
// Bounds

TEST(WorldOutline, ChunksHaveTheirStatedBounds) {
    // One box per chunk, in order. Chunks 1, 7 and 10 reach both ±180 edges.
    const Box want[] = {
        {-180, 180, -85.58, 0},           {-97.92, -34.75, -53.83, 50.33}, {-167.83, -55.67, 0, 74.17},
        {-125.08, -35.83, -55.67, 68.25}, {-178.25, 173.33, 48.33, 83.08}, {-73, 95.83, -34.75, 83.65},
        {-180, 180, 1.42, 77.75},         {-9.33, 69.08, 30.25, 71.17},    {-17.42, 132.92, -49.67, 62.83},
        {-180, 180, 26.08, 81.75},        {-28.67, 178.5, -47.33, 39.92},  {-176.83, 179.92, -44.17, 22.22},
    };
    for (int c = 0; c < WorldOutlineChunkCount; ++c)
        ExpectBox(WorldOutlineChunks()[c].first, WorldOutlineChunks()[c].last, want[c],
                  "chunk " + std::to_string(c + 1));
    // The whole table spans -180 to 180 in longitude and -85.58 to 83.65 in latitude.
    ExpectBox(1, WorldOutlineRowCount, {-180, 180, -85.58, 83.65}, "whole list");
}

TEST(WorldOutline, StatedLinesHaveTheirStatedBounds) {
    struct LineBox {
        int first, last;
        Box box;
    };
    // Each box is compared through ExpectBox, using the same single-precision tolerance as the
    // chunk boxes.
    const LineBox stated[] = {
        {1, 513, {-180, 180, -85.58, -63.25}},          {514, 518, {166.33, 169.67, -77.67, -77.08}},
        {519, 527, {-164, -160, -80.25, -78.75}},       {528, 531, {-150.17, -147.17, -76.75, -76.17}},
        {532, 557, {-76.5, -68.33, -72.67, -68.83}},    {558, 565, {-76.17, -73.67, -70.58, -69.75}},
        {566, 572, {-64.33, -62, -64.83, -64}},         {573, 576, {-56.5, -55, -63.5, -63}},
        {577, 584, {-61, -57.67, -62.75, -62}},         {585, 587, {-46.33, -45, -60.7, -60.33}},
        {588, 2052, {-167.83, -34.75, -53.83, 74.17}},  {2677, 2788, {-90, -61.42, 61.92, 73.83}},
        {2789, 2798, {-80.83, -76.42, 72.83, 73.83}},   {2799, 2804, {-96.58, -93.75, 74.67, 75.55}},
        {2805, 2832, {-96.25, -79.83, 74.42, 77.03}},   {2833, 2852, {-95, -85.92, 78.17, 81.25}},
        {2853, 2913, {-90.5, -61.17, 76.17, 83.08}},    {2914, 2916, {-99.5, -97.67, 79.75, 80.17}},
        {2917, 2939, {-106.33, -95.42, 77.75, 79.38}},  {2940, 2945, {-97, -92.33, 77.35, 77.83}},
        {2946, 2950, {-105.67, -104, 77.08, 77.75}},    {2951, 2966, {-105, -97.83, 75.07, 76.7}},
        {2967, 2969, {-104.75, -103.58, 75.12, 75.47}}, {2970, 2988, {-102.92, -96.25, 71.33, 74.13}},
        {2989, 2995, {-113.75, -108.92, 78.17, 78.58}}, {2996, 2999, {-115.5, -114.08, 77.7, 78.08}},
        {3000, 3006, {-113.58, -110, 77.33, 78.03}},    {3007, 3011, {-119.5, -117.75, 75.48, 76.13}},
        {3012, 3027, {-124.17, -115.5, 75.83, 77.58}},  {3028, 3057, {-117.75, -105.67, 74.42, 76.8}},
        {3058, 3106, {-119, -100.67, 68.58, 73.7}},     {3107, 3125, {-125.25, -115.08, 71.08, 74.5}},
        {3126, 3126, {165.83, 166.67, 54.67, 55.25}},   {3127, 3130, {172.5, 173.33, 52.75, 53}},
        {3131, 3132, {-178.25, -177.83, 51.58, 51.92}}, {3133, 3135, {-176.92, -176.33, 51.67, 51.92}},
        {3136, 3137, {-174.83, -174.17, 52.08, 52.42}}, {3138, 3142, {-169.17, -168, 52.75, 53.58}},
        {3143, 3148, {-167.67, -166.42, 53.33, 54}},    {3149, 3155, {-171.75, -168.83, 63.08, 63.67}},
        {3156, 3162, {-167.42, -165.5, 59.83, 60.33}},  {3163, 3173, {-154.83, -152.08, 56.75, 58.42}},
        {3174, 3185, {-133.08, -131, 52, 54.17}},       {3186, 3204, {-128.33, -123.17, 48.33, 50.83}},
        {3205, 3389, {-73, -11.67, 59.83, 83.65}},      {3390, 3425, {-24.33, -13.67, 63.42, 66.5}},
        {3426, 3426, {-9, -8, 70.83, 71.17}},           {3427, 3429, {-18.83, -17.92, 75, 75.4}},
        {3430, 4468, {8.75, 180, -34.75, 65.05}},       {4469, 4497, {-180, -169.83, 64.25, 69.08}},
        {4498, 5512, {-17.42, 180, 0, 77.75}},          {6058, 6135, {130.92, 141.92, 33.42, 41.5}},
        {6136, 6177, {139.75, 145.83, 41.42, 45.5}},    {6210, 6255, {141.67, 144.33, 45.92, 54.33}},
        {6322, 6360, {51.67, 69.08, 70.58, 77}},        {6404, 6441, {11, 27, 76.5, 80.5}},
        {6487, 6574, {-6.67, 1.83, 50, 58.58}},         {6721, 7010, {113.33, 153.67, -39.17, -10.83}},
        {7046, 7097, {172.83, 178.5, -41.58, -34.5}},   {7098, 7142, {166.5, 174.33, -46.67, -40.67}},
        {7146, 7211, {95.33, 106.17, -5.75, 5.67}},     {7212, 7253, {105.5, 114.42, -8.58, -5.83}},
        {7259, 7290, {116, 123.67, -9.08, -8.08}},      {7350, 7420, {108.92, 119.25, -4.08, 7}},
        {7421, 7498, {118.83, 125.25, -5.67, 1.75}},    {7547, 7666, {130.83, 150.75, -10.67, -0.33}},
        {7667, 7711, {119.83, 124.17, 12.83, 18.58}},   {7776, 7817, {122, 126.58, 5.58, 9.75}},
    };
    for (const LineBox& s : stated)
        ExpectBox(s.first, s.last, s.box, "rows " + std::to_string(s.first) + "-" + std::to_string(s.last));
    // Wrangel Island's western piece lies between the left edge and -177.42.
    EXPECT_FLOAT_EQ(BoxOf(6259, 6262).east, -177.42);
    // Extremes named by row.
    EXPECT_FLOAT_EQ(End(1549).y, 74.17f);
    // Each extreme is tied to the row that holds it, so a regenerated table that moves the extreme
    // to another row fails here as well as in the box test.
    EXPECT_FLOAT_EQ(End(6384).y, 81.75f);
    EXPECT_FLOAT_EQ(Start(7143).y, -47.33f);
    // Chunk 12's east bound 179.92 must come from either end of row 7913 or the end of row 7914.
    EXPECT_TRUE(Row(7913).x1 == 179.92f || Row(7913).x2 == 179.92f || Row(7914).x2 == 179.92f);
}

// ---------------------------------------------------------------------------------------------
// Values: two decimals, the 1/12-degree grid and the stated exceptions

struct OffGrid {
    // Inclusive row range.
    int first, last;    // rows allowed to hold values off the 1/12-degree grid
    // True when only latitudes (the y values) may leave the grid; longitudes in those rows must
    // still be on it.
    bool latitudesOnly; // only latitudes may be off the grid there
};

TEST(WorldOutline, ValuesHaveTwoDecimalsAndLieOnTheGridExceptWhereStated) {
    const OffGrid allowed[] = {
        {585, 587, false},
        {1517, 1518, true},
        {1548, 1646, true},
        {2053, 2077, true},
        {2388, 2388, false},
        {2401, 2407, false},
        {2515, 2515, false},
        {2530, 2545, false},
        {2761, 3242, true},
        {3311, 3429, true},
        {4468, 4469, true},
        // chunks 10 to 12: Paramushir, Wrangel, Franz Josef Land, Svalbard, the Faroes, Shetland, Orkney,
        // Funen, Zealand, Gotland, Saaremaa and Hiiumaa; Crete, Cyprus, Mallorca, Rhodes, Lesbos, the
        // Azores, Tenerife and Gran Canaria; Chatham Island, Savai'i with Upolu, Tahiti and Hawaii.
        {6196, 6200, false},
        {6256, 6262, false},
        {6367, 6441, false},
        {6442, 6448, false},
        {6454, 6465, false},
        {6471, 6486, false},
        {6659, 6693, false},
        {6694, 6695, false},
        {6697, 6708, false},
        {7900, 7904, false},
        {7918, 7929, false},
        {7930, 7961, false},
    };
    // `latitude` is true for y1 and y2. An off-grid value is allowed when its row lies in a range
    // and either it is a latitude or the range allows longitudes too.
    auto allowedAt = [&](int n, bool latitude) {
        for (const OffGrid& a : allowed)
            if (n >= a.first && n <= a.last && (latitude || !a.latitudesOnly)) return true;
        return false;
    };
    // `onGrid` and `whole` count over all 31844 values; `offPerChunk` feeds the per-chunk
    // expectations below.
    int onGrid = 0, whole = 0;
    int offPerChunk[WorldOutlineChunkCount] = {};
    for (int n = 1; n <= WorldOutlineRowCount; ++n) {
        const OutlineSegment& r = Row(n);
        // In this order, indexes 1 and 3 are the latitudes, which is what `i % 2 == 1` picks out.
        const float v[] = {r.x1, r.y1, r.x2, r.y2};
        for (int i = 0; i < 4; ++i) {
            // Every value must be a two-decimal number, whether it is on the grid or not.
            EXPECT_TRUE(TwoDecimals(v[i])) << "row " << n << " value " << v[i];
            if (OnGrid(v[i])) {
                ++onGrid;
            } else {
                ++offPerChunk[ChunkOf(n) - 1];
                EXPECT_TRUE(allowedAt(n, i % 2 == 1))
                    << "row " << n << " value " << v[i] << " is off the grid";
            }
            // Whole degrees are counted by comparing each value with its floor, which is exact for
            // the floats that hold whole numbers.
            whole += v[i] == std::floor(v[i]);
        }
    }
    EXPECT_EQ(offPerChunk[0], 4);
    EXPECT_EQ(offPerChunk[1], 0);
    EXPECT_EQ(offPerChunk[7], 0);
    EXPECT_EQ(offPerChunk[8], 0);
    // Rows 4468 and 4469 hold the latitude 65.05 at the meridian cut, one value each, both in
    // chunk 7.
    EXPECT_EQ(offPerChunk[6], 2); // the latitude 65.05 of the first cut at the meridian
    // About 97 % of all values are on the grid.
    EXPECT_NEAR(onGrid / 31844.0, 0.97, 0.01);
    EXPECT_GT(whole, 0);
}

// The stated counts of value forms: whole degrees, one decimal, two decimals, and values off the
// 1/12-degree grid, per chunk (-1 where a chunk's count is not stated).
TEST(WorldOutline, ValueFormsCountAsStated) {
    // Chunk 9's counts are those of the stretch 3309-6044 less chunks 6 to 8.
    const int whole[] = {-1, 453, 390, 282, 313, 270, 264, 328, 285, -1, -1, -1};
    // One-decimal values, such as -84.5, are counted apart from whole degrees; -1 leaves a chunk
    // unchecked.
    const int oneDecimal[] = {-1, -1, -1, -1, 326, 248, 278, 274, 267, -1, -1, -1};
    // These values use the OnGrid test, so 65.05 counts as off the grid while 83.83 does not.
    const int offGrid[] = {4, 0, 66, 72, 326, 76, 2, 0, 0, -1, -1, -1};
    // Totals across chunks: all whole values, the last three chunks together, and chunks 3 and 4
    // together.
    int totalWhole = 0, lastStretchOff = 0, lastStretchWhole = 0, lastStretchOne = 0, chunks3And4One = 0;
    // Index 0 covers chunks 3–5 (rows 1377–3308), index 1 chunks 6–9 (3309–6044) and index 2
    // chunks 10–12 (6045–7961).
    int stretchWhole[3] = {}, stretchOne[3] = {}; // rows 1377-3308, 3309-6044, 6045-7961
    for (int c = 0; c < WorldOutlineChunkCount; ++c) {
        int w = 0, one = 0, off = 0;
        for (int n = WorldOutlineChunks()[c].first; n <= WorldOutlineChunks()[c].last; ++n)
            for (float v : {Row(n).x1, Row(n).y1, Row(n).x2, Row(n).y2}) {
                // Working in whole hundredths avoids float remainders. For example, -84.5 becomes
                // -8450: the remainder by 100 is -50, not 0, and the remainder by 10 is 0, so the
                // value counts as one decimal. A negative remainder does not affect the zero
                // tests.
                const long hundredths = std::lround(double(v) * 100);
                w += hundredths % 100 == 0;
                one += hundredths % 100 != 0 && hundredths % 10 == 0;
                off += !OnGrid(v);
            }
        totalWhole += w;
        // c >= 9 selects chunks 10 to 12, the same rows as stretch index 2, which is why both
        // pairs of totals are 858 and 786.
        if (c >= 9) lastStretchOff += off, lastStretchWhole += w, lastStretchOne += one;
        if (c == 2 || c == 3) chunks3And4One += one;
        // c < 5 maps chunks 3–5 to stretch 0, c < 9 maps chunks 6–9 to stretch 1, and the rest go
        // to stretch 2. Chunks 1 and 2 lie in no stretch.
        if (c >= 2)
            stretchWhole[c < 5 ? 0 : c < 9 ? 1 : 2] += w, stretchOne[c < 5 ? 0 : c < 9 ? 1 : 2] += one;
        // A negative entry means the count is not stated, and that chunk is skipped.
        if (whole[c] >= 0) {
            EXPECT_EQ(w, whole[c]) << "chunk " << c + 1;
        }
        if (oneDecimal[c] >= 0) {
            EXPECT_EQ(one, oneDecimal[c]) << "chunk " << c + 1;
        }
        if (offGrid[c] >= 0) {
            EXPECT_EQ(off, offGrid[c]) << "chunk " << c + 1;
        }
    }
    // The sum of whole values over all twelve chunks, including the chunks whose own counts are
    // not checked.
    EXPECT_EQ(totalWhole, 3984);
    EXPECT_EQ(lastStretchOff, 284);
    EXPECT_EQ(lastStretchWhole, 858);
    EXPECT_EQ(lastStretchOne, 786);
    EXPECT_EQ(chunks3And4One, 504);
    // the magnifier's three stretches
    EXPECT_EQ(stretchWhole[0], 985);
    // The stretch counts check the same values a second way, grouped as the stretches that are
    // drawn in one go.
    EXPECT_EQ(stretchOne[0], 830);
    EXPECT_EQ(stretchWhole[1], 1147);
    EXPECT_EQ(stretchOne[1], 1067);
    EXPECT_EQ(stretchWhole[2], 858);
    EXPECT_EQ(stretchOne[2], 786);
}

// ---------------------------------------------------------------------------------------------
// Geometry of the rows

TEST(WorldOutline, ClosedLinesRunCounterClockwise) {
    // Every closed line must have a positive shoelace area, so each ring is stored
    // counterclockwise with x east and y north.
    for (const Line& l : Lines())
        if (l.closed) {
            EXPECT_GT(SignedArea(l), 0) << "ring " << l.first << "-" << l.last;
        }
}

TEST(WorldOutline, LengthsStayWithinTheStatedRangePerChunk) {
    // Inclusive bounds on the rounded length per chunk. Rounding first lets a length of 0.0849
    // meet chunk 4's lower bound of 0.08.
    const double range[][2] = {{0.23, 6.01}, {0.16, 1.12}, {0.19, 2.01}, {0.08, 1.37},
                               {0.21, 3.92}, {0.25, 4.84}, {0.19, 2.76}, {0.24, 1.61},
                               {0.17, 1.03}, {0.18, 2.91}, {0.18, 0.97}, {0.18, 0.97}};
    for (int n = 1; n <= WorldOutlineRowCount; ++n) {
        // A zero-length row would be a repeated point, so every row must move.
        EXPECT_GT(Length(n), 0) << "row " << n << " has no length";
        // Indexed by chunk number minus one; every row lies in some chunk, as the layout test
        // checks.
        const double* r = range[ChunkOf(n) - 1];
        EXPECT_TRUE(Len2(n) >= r[0] && Len2(n) <= r[1]) << "row " << n << " is " << Length(n) << " long";
        // No row may change longitude by more than 6 degrees, which also keeps every row away from
        // spanning the map from one edge to the other.
        EXPECT_LE(std::abs(Row(n).x2 - Row(n).x1), 6.0f) << "row " << n;
    }
    // Chunk 7 meets the meridian with no row changing longitude by more than 2.75 degrees.
    for (int n = 4001; n <= 4696; ++n) {
        EXPECT_LE(std::abs(Row(n).x2 - Row(n).x1), 2.75f) << "row " << n;
    }
    // The stated extremes by row.
    EXPECT_DOUBLE_EQ(Len2(1550), 2.01);
    // Row 2074 runs from (-120, 67.08) to (-121.33, 66.75), giving sqrt(1.33² + 0.33²) = 1.3703,
    // which rounds to the 1.37 checked next.
    EXPECT_DOUBLE_EQ(Len2(2578), 0.08);
    EXPECT_DOUBLE_EQ(Len2(2074), 1.37);
    // Row 3375 runs from (-54.5, 82.33) to (-59.33, 82.08): sqrt(4.83² + 0.25²) = 4.8365, which
    // rounds to 4.84, chunk 6's upper bound.
    EXPECT_DOUBLE_EQ(Len2(3375), 4.84);
    EXPECT_DOUBLE_EQ(Len2(5586), 0.17);
    // Row 6428 runs from (20.92, 79.33) to (23.83, 79.17): sqrt(2.91² + 0.16²) = 2.9144, rounded
    // 2.91.
    EXPECT_DOUBLE_EQ(Len2(6428), 2.91);
    // Rows 2677–3308 are chunk 5. Only rows 2858 and 2907 may be longer than 3 degrees there.
    for (int n = 2677; n <= 3308; ++n)
        if (n != 2858 && n != 2907) {
            EXPECT_LE(Length(n), 3.0) << "row " << n;
        }
    // In chunk 6 (rows 3309–4000), rows longer than 3 degrees may only occur between rows 3343 and
    // 3386.
    for (int n = 3309; n <= 4000; ++n)
        if (Length(n) > 3) {
            EXPECT_TRUE(n >= 3343 && n <= 3386) << "row " << n;
        }
    // Chunk 10 is rows 6045–6658. Exactly 22 of its rows exceed 2 degrees, and each lies wholly
    // north of 74.5.
    int longInChunk10 = 0;
    for (int n = 6045; n <= 6658; ++n)
        if (Length(n) > 2) {
            ++longInChunk10;
            EXPECT_GT(std::min(Row(n).y1, Row(n).y2), 74.5f) << "row " << n;
        }
    EXPECT_EQ(longInChunk10, 22);
}

// The length statistics: the median per chunk and of the whole list, and the mean.
double MedianLength(int first, int last) {
    // Collects the lengths of rows first..last. The caller must pass a non-empty range.
    std::vector<double> l;
    for (int n = first; n <= last; ++n)
        l.push_back(Length(n));
    std::sort(l.begin(), l.end());
    const std::size_t m = l.size() / 2;
    // An even count averages the two middle values. Chunk 2's 698 rows give m = 349, and the
    // median is the mean of l[348] and l[349].
    return l.size() % 2 ? l[m] : (l[m - 1] + l[m]) / 2;
}

TEST(WorldOutline, MedianLengthsAreThoseStated) {
    // Per-chunk medians, each checked within 0.05; 0.585 and 0.525 are themselves means of two
    // middle values.
    const double want[] = {0.87, 0.51, 0.60, 0.53, 1.00, 0.53, 0.59, 0.585, 0.53, 0.525, 0.525, 0.525};
    for (int c = 0; c < WorldOutlineChunkCount; ++c)
        EXPECT_NEAR(MedianLength(WorldOutlineChunks()[c].first, WorldOutlineChunks()[c].last), want[c], 0.05)
            << "chunk " << c + 1;
    // The median over all rows has the tighter tolerance of 0.03.
    EXPECT_NEAR(MedianLength(1, WorldOutlineRowCount), 0.56, 0.03);
    // the stretches the magnifier draws in one go
    EXPECT_NEAR(MedianLength(1377, 3308), 0.64, 0.05);
    // These three ranges are the same stretches as in the value-form test.
    EXPECT_NEAR(MedianLength(3309, 6044), 0.54, 0.05);
    EXPECT_NEAR(MedianLength(6045, 7961), 0.52, 0.05);
}

TEST(WorldOutline, MeanLengthAndFirstStretchMedianAreTheStated) {
    double sum = 0;
    for (int n = 1; n <= WorldOutlineRowCount; ++n)
        sum += Length(n);
    // The mean over all 7961 rows, within 0.03.
    EXPECT_NEAR(sum / WorldOutlineRowCount, 0.68, 0.03);
    // Rows 1–1376 are chunks 1 and 2 together.
    EXPECT_NEAR(MedianLength(1, 1376), 0.587, 0.05);
}

// Counts the rows of chunk 6 (3309–4000) longer than 3 degrees, all of which the length test
// confines to rows 3343–3386.
TEST(WorldOutline, ElevenRowsOfChunk6AreLongerThanThreeDegrees) {
    int longRows = 0;
    for (int n = 3309; n <= 4000; ++n)
        longRows += Length(n) > 3;
    EXPECT_EQ(longRows, 11);
}

TEST(WorldOutline, RowsRepeatOrReverseOnlyWhereStated) {
    // Each row's end pair is keyed in a fixed order, so a row and its reverse share a key. The
    // mapped value is the first row seen with that key.
    std::map<std::pair<Pt, Pt>, int> seen;
    std::set<std::pair<int, int>> repeats;
    for (int n = 1; n <= WorldOutlineRowCount; ++n) {
        Pt a = Start(n), b = End(n);
        // Ordering the ends with Pt's operator< makes the key independent of direction. Rows 1242
        // and 1243 both become ((-75.75, 36.08), (-75.5, 35.75)).
        if (b < a) std::swap(a, b);
        auto [it, fresh] = seen.emplace(std::make_pair(a, b), n);
        // A repeated key records the pair (earlier row, current row). A segment seen three times
        // would add two pairs.
        if (!fresh) repeats.insert({it->second, n});
    }
    // Only these two pairs may repeat a segment, in either direction. 1286 and 1287 overlap
    // without repeating, so they are absent here.
    const std::set<std::pair<int, int>> stated = {{1242, 1243}, {5237, 5249}};
    EXPECT_EQ(repeats, stated);
    // No row runs straight back over the one before it, except the stated spit and Monomoy.
    for (int n = 2; n <= WorldOutlineRowCount; ++n)
        if (Start(n) == End(n - 1) && End(n) == Start(n - 1)) {
            // Rows 5237 and 5249 also reverse each other but are not consecutive, so only row 1243
            // may turn straight back on its predecessor.
            EXPECT_EQ(n, 1243);
        }
}

// The pairs of rows (1-based, first < second) that meet other than at the joint of two consecutive
// rows of one line, at a stated touch point or along a stated overlap.
std::vector<std::pair<int, int>> UnstatedMeetings(Rows rows, const std::set<Pt>& touches,
                                                  const std::set<std::pair<int, int>>& overlaps) {
    // Takes any span of rows, so the same routine runs on the small test table and on the world
    // table.
    const int count = int(rows.size());
    auto start = [&](int n) { return Pt{rows[std::size_t(n - 1)].x1, rows[std::size_t(n - 1)].y1}; };
    auto end = [&](int n) { return Pt{rows[std::size_t(n - 1)].x2, rows[std::size_t(n - 1)].y2}; };
    // first row of each row's line, and whether that line closes
    std::vector<int> lineFirst(std::size_t(count) + 1), lineLast(std::size_t(count) + 1);
    // The same cutting rule as Lines(). Each row in a run records the run's first and last rows;
    // index 0 stays unused because rows count from 1.
    for (int first = 1, n = 2; n <= count + 1; ++n) {
        if (n <= count && start(n) == end(n - 1)) continue;
        for (int k = first; k < n; ++k)
            lineFirst[std::size_t(k)] = first, lineLast[std::size_t(k)] = n - 1;
        first = n;
    }
    // Rows can only meet legitimately at a joint within one line. Adjacent rows meet at a joint,
    // and so do a closed line's first and last rows, which meet at the ring's start point.
    auto joint = [&](int a, int b) { // consecutive rows of one line (a < b)
        if (lineFirst[std::size_t(a)] != lineFirst[std::size_t(b)]) return false;
        const bool closed = end(lineLast[std::size_t(a)]) == start(lineFirst[std::size_t(a)]);
        return b == a + 1 || (closed && a == lineFirst[std::size_t(a)] && b == lineLast[std::size_t(a)]);
    };
    // The sign of the cross product, taken in double: +1 when c lies left of a→b, -1 when right,
    // and 0 when the three points are collinear.
    auto orient = [](Pt a, Pt b, Pt c) {
        const double v =
            (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        return (v > 0) - (v < 0);
    };
    // Only a bounding-box test; it means "p lies on segment a–b" only after orient has returned 0.
    auto onSeg = [](Pt a, Pt b, Pt p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    // Bucket rows into one-degree cells so that only neighbours are compared.
    std::map<std::pair<int, int>, std::vector<int>> cells;
    // Each row goes into every one-degree cell its box covers. Any point two rows share therefore
    // falls in a common cell, even on a cell edge, because floor puts x = 1 in cell 1 for a row
    // ending there and for one starting there.
    for (int n = 1; n <= count; ++n) {
        const OutlineSegment& r = rows[std::size_t(n - 1)];
        // For example, a row from (0.5, -0.5) to (0.5, 0.5) covers cells (0, -1) and (0, 0).
        for (int cx = int(std::floor(std::min(r.x1, r.x2))); cx <= int(std::floor(std::max(r.x1, r.x2)));
             ++cx)
            for (int cy = int(std::floor(std::min(r.y1, r.y2))); cy <= int(std::floor(std::max(r.y1, r.y2)));
                 ++cy)
                cells[{cx, cy}].push_back(n);
    }
    // Rows sharing several cells are paired once, through `checked`. `out` is ordered, so the
    // result comes back sorted.
    std::set<std::pair<int, int>> checked, out;
    for (const auto& [cell, inCell] : cells)
        for (std::size_t i = 0; i < inCell.size(); ++i)
            for (std::size_t j = i + 1; j < inCell.size(); ++j) {
                // Rows were added in increasing order, so every cell's list is sorted and a < b
                // holds. The joint and overlap lookups rely on this.
                const int a = inCell[i], b = inCell[j];
                if (!checked.insert({a, b}).second) continue;
                const Pt p1 = start(a), p2 = end(a), q1 = start(b), q2 = end(b);
                const int o1 = orient(p1, p2, q1), o2 = orient(p1, p2, q2), o3 = orient(q1, q2, p1),
                          o4 = orient(q1, q2, p2);
                // The rows meet either by a proper crossing, where each row's ends lie strictly on
                // opposite sides of the other, or where an end is collinear with the other row and
                // inside its box.
                const bool meet = (o1 * o2 < 0 && o3 * o4 < 0) || (o1 == 0 && onSeg(p1, p2, q1)) ||
                                  (o2 == 0 && onSeg(p1, p2, q2)) || (o3 == 0 && onSeg(q1, q2, p1)) ||
                                  (o4 == 0 && onSeg(q1, q2, p2));
                // A stated overlap excuses any meeting of its exact pair, whatever its shape.
                if (!meet || overlaps.count({a, b})) continue;
                // The one point where the two rows meet, if they meet in one point only.
                std::optional<Pt> at;
                if (o1 == 0 && o2 == 0) {
                    // collinear: compare the intervals along the longer axis
                    const bool alongX = std::abs(p2.x - p1.x) >= std::abs(p2.y - p1.y);
                    // Intervals are compared along the longer axis, so a vertical pair, whose x
                    // intervals are single points, is still told apart by y.
                    auto lo = [&](Pt u, Pt v) { return alongX ? std::min(u.x, v.x) : std::min(u.y, v.y); };
                    auto hi = [&](Pt u, Pt v) { return alongX ? std::max(u.x, v.x) : std::max(u.y, v.y); };
                    // Collinear rows meet in one point only when their intervals just touch; the
                    // point is then a shared end. For rows 7 and 8 of the small test, [3, 4] and
                    // [3.5, 4] overlap, so `at` stays empty and the pair is reported.
                    if (std::min(hi(p1, p2), hi(q1, q2)) == std::max(lo(p1, p2), lo(q1, q2)))
                        for (Pt p : {p1, p2})
                            if (p == q1 || p == q2) at = p;
                } else if (!(o1 * o2 < 0 && o3 * o4 < 0)) {
                    // Reached only without a proper crossing. A proper crossing leaves `at` empty,
                    // so no joint or stated touch can excuse it.
                    if (o1 == 0 && onSeg(p1, p2, q1)) at = q1;
                    if (o2 == 0 && onSeg(p1, p2, q2)) at = q2;
                    if (o3 == 0 && onSeg(q1, q2, p1)) at = p1;
                    if (o4 == 0 && onSeg(q1, q2, p2)) at = p2;
                }
                // Adjacent rows must meet at the end of the earlier row. A ring's first and last
                // rows must meet at the first row's start; in the unit square, row 4 ends at
                // (0,0), where row 1 begins.
                const bool atJoint =
                    at && joint(a, b) && ((b == a + 1 && *at == end(a)) || (b != a + 1 && *at == start(a)));
                // A meeting is reported unless it is a single point that is either a joint or a
                // stated touch.
                if (!(at && (atJoint || touches.count(*at)))) out.insert({a, b});
            }
    return {out.begin(), out.end()};
}

// A ring, a row across it, a row touching one of its corners and a line folding back on itself.
TEST(WorldOutline, MeetingsAreFoundExceptAtJointsAndStatedTouchesAndOverlaps) {
    // Lines here are the ring 1–4, rows 5 and 6 alone, and 7–8, because rows 5, 6 and 7 do not
    // start where the row before ends.
    const OutlineSegment rows[] = {
        {0, 0, 1, 0},
        {1, 0, 1, 1},
        {1, 1, 0, 1},
        {0, 1, 0, 0},              // a ring
        {0.5f, -0.5f, 0.5f, 0.5f}, // across its first row
        {1, 1, 2, 2},              // from its corner (1, 1)
        {3, 0, 4, 0},
        {4, 0, 3.5f, 0}, // back over itself
    };
    using Pairs = std::vector<std::pair<int, int>>;
    // Row 5 crosses row 1 at (0.5, 0). Row 6 starts on (1, 1), the joint of rows 2 and 3. Row 8
    // folds back over row 7.
    EXPECT_EQ(UnstatedMeetings(rows, {}, {}), (Pairs{{1, 5}, {2, 6}, {3, 6}, {7, 8}}));
    // Stating (1, 1) as a touch clears both of row 6's meetings, but it cannot clear the crossing
    // of rows 1 and 5.
    EXPECT_EQ(UnstatedMeetings(rows, {{1, 1}}, {}), (Pairs{{1, 5}, {7, 8}}));
    // Stating the overlap (7, 8) clears the fold, which leaves only the true crossing.
    EXPECT_EQ(UnstatedMeetings(rows, {{1, 1}}, {{7, 8}}), (Pairs{{1, 5}}));
}

// Rows meet only at the joints of their lines, at the stated touches and along the stated overlaps.
TEST(WorldOutline, RowsCrossNowhereAndTouchOnlyWhereStated) {
    // Each point here is a vertex where two lines or two parts of one line legitimately meet, such
    // as the twice-passed points and the Bali and Bangka contacts checked above.
    const std::set<Pt> touches = {
        {-75.75f, 36.08f},   {-75.5f, 35.75f},   {-70, 41.75f},    {-70, 42},         {-99.67f, 51.58f},
        {-61.58f, 16.17f},   {112.83f, 74.08f},  {26.17f, 40},     {26.58f, 40.33f},  {9.33f, 0},
        {77.33f, 46.58f},    {-13.83f, 28.83f},  {174.92f, -37},   {119.5f, -8.58f},  {122.42f, -8.67f},
        {-172.13f, -13.75f}, {59.25f, 80.42f},   {62.33f, 80.92f}, {114.42f, -8.17f}, {105.92f, -2.67f},
        {151.42f, -3},       {166.83f, -15.25f},
    };
    // Row pairs that share more than a point: the repeated segments and the Monomoy pair
    // 1286–1287.
    const std::set<std::pair<int, int>> overlaps = {{1242, 1243}, {1286, 1287}, {5237, 5249}};
    const auto meetings = UnstatedMeetings(WorldOutlineSegments(), touches, overlaps);
    // At most 25 meetings are described individually, so the log stays short; the check below
    // still fails on any meeting.
    for (std::size_t k = 0; k < meetings.size() && k < 25; ++k) {
        const auto [a, b] = meetings[k];
        ADD_FAILURE() << "rows " << a << " and " << b << " meet: (" << Start(a).x << ", " << Start(a).y
                      << ")-(" << End(a).x << ", " << End(a).y << ") and (" << Start(b).x << ", "
                      << Start(b).y << ")-(" << End(b).x << ", " << End(b).y << ")";
    }
    EXPECT_TRUE(meetings.empty());
}

// Where a coast reaches the 180-degree meridian, a line ends there and another begins or ends at
// the other edge at the same latitude; nothing else touches the edges.
TEST(WorldOutline, MeetsTheMeridianOnlyInFivePairsOfLineEnds) {
    // Latitudes of points at x = +180 go into `east` and those at x = -180 into `west`. Multisets
    // keep duplicates, so a latitude used twice on one edge would break the equality.
    std::multiset<float> east, west;
    for (int n = 1; n <= WorldOutlineRowCount; ++n) {
        const OutlineSegment& r = Row(n);
        for (Pt p : {Start(n), End(n)}) {
            // Only exact ±180 counts as the edge. A coast stopping at 179.92 is not on it.
            if (std::abs(p.x) != 180) continue;
            // A point is a line end when it starts a row that does not continue the previous one,
            // or ends a row the next one does not continue. The n == 1 and n ==
            // WorldOutlineRowCount tests keep the lookups inside the table.
            const bool lineEnd = (p == Start(n) && (n == 1 || Start(n) != End(n - 1))) ||
                                 (p == End(n) && (n == WorldOutlineRowCount || Start(n + 1) != End(n)));
            EXPECT_TRUE(lineEnd) << "row " << n << " touches the meridian inside a line";
            (p.x > 0 ? east : west).insert(p.y);
        }
        (void)r;
    }
    // For example, row 513 ends at (180, -83.83) and row 1 starts at (-180, -83.83), and row 4468
    // ends at (180, 65.05) where row 4469 starts at (-180, 65.05).
    const std::multiset<float> want = {-83.83f, 65.05f, 69.08f, 71, 71.53f};
    EXPECT_EQ(east, want);
    EXPECT_EQ(west, want);
}

// ---------------------------------------------------------------------------------------------
// The route: landmarks at the rows that reach them, features within the rows that span them

TEST(WorldOutline, LandmarksLieWithinHalfADegreeOfTheirRows) {
    struct Landmark {
        // The landmark is checked against this row's end point only.
        int n; // the row that ends at the landmark
        double x, y;
        const char* name;
    };
    const Landmark marks[] = {
        {689, -72.94, -41.47, "Puerto Montt"},
        {800, -63.65, -42.55, "Peninsula Valdes"},
        {815, -62.27, -38.72, "Bahia Blanca"},
        {827, -56.68, -36.31, "Cabo San Antonio"},
        {833, -58.4, -34.1, "head of the Rio de la Plata"},
        {838, -56.2, -34.9, "Montevideo"},
        {877, -42.0, -22.9, "Cabo Frio"},
        {914, -35.3, -5.3, "north-eastern corner of Brazil"},
        {944, -48.5, -1.45, "Belem"},
        {968, -52.33, 4.93, "Cayenne"},
        {981, -58.15, 6.8, "Georgetown"},
        {996, -61.9, 10.7, "Paria peninsula"},
        {1014, -70.0, 12.2, "Cabo San Roman"},
        {1033, -71.67, 12.46, "Punta Gallinas"},
        {1043, -75.5, 10.4, "Cartagena"},
        {1065, -83.03, 10.0, "Limon"},
        {1075, -83.15, 15.0, "Cabo Gracias a Dios"},
        {1154, -94.8, 29.3, "Galveston"},
        {1197, -82.6, 27.8, "Tampa Bay"},
        {1205, -81.1, 25.12, "Cape Sable"},
        {1290, -71.05, 42.35, "Boston"},
        {1344, -64.2, 48.75, "Gaspe"},
        {1356, -71.2, 46.8, "Quebec City"},
        {1407, -64.4, 60.4, "Cape Chidley"},
        {1432, -77.5, 62.55, "Cape Wolstenholme"},
        {1453, -79.7, 54.6, "Cape Jones"},
        {1462, -80.4, 51.3, "south end of James Bay"},
        {1470, -82.3, 55.15, "Cape Henrietta Maria"},
        {1507, -86.4, 66.5, "Repulse Bay"},
        {1607, -128.0, 70.6, "Cape Bathurst"},
        {1634, -156.5, 71.39, "Point Barrow"},
        {1701, -164.8, 54.5, "Unimak"},
        {1725, -150.0, 61.2, "head of Cook Inlet"},
        {1752, -136.64, 58.2, "Cape Spencer"},
        {1756, -134.67, 56.16, "Cape Ommaney"},
        {1779, -132.0, 54.7, "Cape Chacon"},
        {1799, -127.8, 51.17, "Cape Caution"},
        {1818, -124.72, 48.38, "Cape Flattery"},
        {1838, -124.4, 40.44, "Cape Mendocino"},
        {1900, -109.9, 22.88, "Cabo San Lucas"},
        {1923, -114.8, 31.8, "head of the Gulf of California"},
        {1978, -95.0, 16.2, "Gulf of Tehuantepec"},
        {2023, -80.0, 7.47, "Punta Mala"},
        {2028, -79.52, 8.97, "Panama City"},
        {2429, -77.73, 19.85, "Cabo Cruz"},
        {2470, -71.42, 17.6, "Cabo Beata"},
        {2615, -53.07, 46.66, "Cape Race"},
    };
    // The distance is taken in plain degrees, with no scaling of longitude by latitude, and must
    // be at most 0.5.
    for (const Landmark& m : marks)
        EXPECT_LE(std::hypot(End(m.n).x - m.x, End(m.n).y - m.y), 0.5)
            << m.name << " at the end of row " << m.n << ": (" << End(m.n).x << ", " << End(m.n).y << ")";
    EXPECT_FLOAT_EQ(End(1490).x, -94.75f);
    // End(1490) must be exactly -94.75 in longitude, while End(1621) need only lie within half a
    // degree of -141.
    EXPECT_NEAR(End(1621).x, -141, 0.5);
}

TEST(WorldOutline, FeaturesLieWithinTheRowsThatSpanThem) {
    // The rows' end points stay inside the feature's box widened by half a degree, and at least one
    // reaches its innermost part (the feature's named point).
    struct Feature {
        // The rows whose ends trace the feature.
        int first, last;
        Box box;
        // At least one end point must come within 0.5 degrees of this point.
        double x, y; // a point the rows reach within half a degree
        const char* name;
    };
    const Feature features[] = {
        {718, 723, {-76, -74, -48.5, -46.5}, -75.3, -47.5, "Golfo de Penas"},
        {781, 788, {-68, -65.5, -47.2, -44.8}, -67.5, -46.0, "Golfo San Jorge"},
        {953, 957, {-52, -48.5, -1.5, 1.5}, -50.5, 0, "the Amazon mouth"},
        {1020, 1028, {-72.5, -70.5, 9, 11.8}, -71.6, 9.8, "Lake Maracaibo"},
        {1049, 1050, {-77.3, -76.2, 7.8, 9}, -76.9, 8.1, "Gulf of Uraba"},
        {1167, 1169, {-90, -88.8, 28.8, 30}, -89.2, 29.0, "Mississippi delta"},
        {1246, 1262, {-77.5, -75.5, 36.5, 39.7}, -76.1, 39.4, "Chesapeake Bay"},
        {1267, 1270, {-76, -74.7, 38.7, 39.8}, -75.5, 39.4, "Delaware Bay"},
        {1285, 1288, {-70.7, -69.8, 41.4, 42.2}, -70.0, 42.0, "Cape Cod"},
        {1323, 1330, {-61.8, -59.6, 45.5, 47.1}, -60.5, 47.0, "Cape Breton Island"},
        {1381, 1382, {-58, -55.5, 51, 52.3}, -56.8, 51.6, "Strait of Belle Isle"},
        {1408, 1421, {-70.5, -64.3, 57.8, 60.5}, -68.0, 58.2, "Ungava Bay"},
        {1736, 1741, {-148.8, -145.8, 59.8, 61.2}, -147.0, 60.9, "Prince William Sound"},
        {1848, 1852, {-122.6, -121.8, 37.3, 38.2}, -122.0, 37.5, "San Francisco Bay"},
        {1996, 1999, {-88, -87.3, 12.8, 13.6}, -87.6, 13.3, "Gulf of Fonseca"},
    };
    for (const Feature& f : features) {
        double nearest = 1e9;
        // Starting at first-1 includes the end of the row before, which is where row `first`
        // begins whenever the two rows join.
        for (int n = f.first - 1; n <= f.last; ++n) {
            const Pt p = End(n);
            EXPECT_TRUE(p.x >= f.box.west - 0.5 && p.x <= f.box.east + 0.5 && p.y >= f.box.south - 0.5 &&
                        p.y <= f.box.north + 0.5)
                << f.name << ": row " << n << " ends at (" << p.x << ", " << p.y << ")";
            nearest = std::min(nearest, std::hypot(p.x - f.x, p.y - f.y));
        }
        // A span that only skirts the feature fails here even if it stays inside the widened box.
        EXPECT_LE(nearest, 0.5) << f.name;
    }
}

// Islands and lakes named per line: the named place lies inside the line's box (widened by half a
// degree for the short strokes).
TEST(WorldOutline, NamedLinesOutlineTheirPlaces) {
    // One line, by its rows, and a point that must fall inside that line's box widened by 0.5
    // degrees on every side.
    struct Place {
        int first, last;
        double x, y;
        const char* name;
    };
    const Place places[] = {
        {514, 518, 167.5, -77.5, "Ross Island"},
        {2053, 2077, -121, 66, "Great Bear Lake"},
        {2078, 2104, -114, 61.5, "Great Slave Lake"},
        {2105, 2116, -109, 59.2, "Lake Athabasca"},
        {2117, 2126, -102.3, 57.3, "Reindeer Lake"},
        {2127, 2146, -97.5, 52.5, "Lake Winnipeg"},
        {2147, 2168, -99.5, 51.5, "Lakes Winnipegosis and Manitoba"},
        {2169, 2201, -87.5, 47.5, "Lake Superior"},
        {2202, 2255, -84, 44.5, "Lakes Michigan and Huron"},
        {2256, 2260, -82.1, 45.8, "Manitoulin Island"},
        {2261, 2277, -81.2, 42.2, "Lake Erie"},
        {2278, 2292, -77.8, 43.6, "Lake Ontario"},
        {2293, 2299, -91.1, -0.6, "Isabela"},
        {2300, 2308, -73.9, -42.6, "Chiloe"},
        {2309, 2358, -69, -54.2, "Tierra del Fuego"},
        {2359, 2373, -59.5, -51.7, "the Falklands"},
        {2374, 2380, -36.6, -54.3, "South Georgia"},
        {2381, 2387, -61.3, 10.4, "Trinidad"},
        {2388, 2388, -69, 12.2, "Curacao"},
        {2389, 2400, -77.3, 18.1, "Jamaica"},
        {2401, 2407, -82.8, 21.7, "Isla de la Juventud"},
        {2408, 2463, -79, 21.7, "Cuba"},
        {2464, 2500, -71, 19, "Hispaniola"},
        {2501, 2508, -66.5, 18.2, "Puerto Rico"},
        {2509, 2514, -61.5, 16.2, "Guadeloupe"},
        {2515, 2515, -61, 14.65, "Martinique"},
        {2516, 2524, -78, 24.4, "Andros"},
        {2525, 2529, -73.4, 21.0, "Great Inagua"},
        {2530, 2533, -78.4, 26.6, "Grand Bahama"},
        {2534, 2535, -77.2, 26.3, "Great Abaco"},
        {2536, 2537, -76.2, 25.2, "Eleuthera"},
        {2538, 2538, -75.5, 24.3, "Cat Island"},
        {2539, 2539, -75.1, 23.3, "Long Island (Bahamas)"},
        {2540, 2541, -74, 22.4, "Crooked Island"},
        {2542, 2542, -72.9, 22.4, "Mayaguana"},
        {2543, 2544, -71.8, 21.8, "the Caicos"},
        {2545, 2545, -81, 24.8, "the Florida Keys"},
        {2546, 2547, -75.6, 35.3, "Cape Hatteras"},
        {2548, 2555, -72.8, 40.9, "Long Island"},
        {2556, 2565, -63, 49.4, "Anticosti"},
        {2566, 2575, -63.3, 46.4, "Prince Edward Island"},
        {2576, 2581, -82.8, 62.9, "Coats Island"},
        {2582, 2586, -80, 62, "Mansel Island"},
        {2587, 2594, -79.2, 56.2, "the Belcher Islands"},
        {2595, 2599, -81.5, 53, "Akimiski Island"},
        {2600, 2649, -56, 48.5, "Newfoundland"},
        {2650, 2669, -84.5, 64.5, "Southampton Island"},
        {2670, 2676, -77.5, 67.8, "Prince Charles Island"},
        {2677, 2788, -72, 69, "Baffin Island"},
        {2853, 2913, -78, 80, "Ellesmere Island"},
        {3058, 3106, -110, 71, "Victoria Island"},
        {3163, 3173, -153.4, 57.5, "Kodiak"},
        {3186, 3204, -125.5, 49.6, "Vancouver Island"},
        {3205, 3389, -40, 72, "Greenland"},
        {3390, 3425, -19, 65, "Iceland"},
        {5513, 5526, 14, 13.3, "Lake Chad"},
        {5527, 5545, 33, -1, "Lake Victoria"},
        {5546, 5567, 29.5, -6.5, "Lake Tanganyika"},
        {5568, 5588, 34.5, -12, "Lake Malawi"},
        {5589, 5659, 34, 43, "the Black Sea"},
        {5660, 5680, 36.5, 46, "the Sea of Azov"},
        {5681, 5763, 50.5, 42, "the Caspian Sea"},
        {5764, 5789, 59.5, 45, "the Aral Sea"},
        {5790, 5812, 75, 46.3, "Lake Balkhash"},
        {5813, 5838, 107.5, 53, "Lake Baikal"},
        {5839, 5852, 31.5, 60.8, "Lake Ladoga"},
        {5853, 5868, 35.5, 61.7, "Lake Onega"},
        {5869, 5935, 46.8, -19, "Madagascar"},
        {5936, 5940, 55.5, -21.1, "Reunion"},
        {5941, 5944, 57.55, -20.3, "Mauritius"},
        {5945, 5950, 53.9, 12.5, "Socotra"},
        {5951, 5962, 69.5, -49.3, "Kerguelen"},
        {5963, 5964, 92.8, 12.5, "the Andaman Islands"},
        {5965, 5965, 96.1, 2.6, "Simeulue"},
        {5966, 5970, 97.6, 1.1, "Nias"},
        {5971, 5975, 98.9, -1.4, "Siberut"},
        {5976, 5993, 80.7, 7.8, "Sri Lanka"},
        {5994, 6007, 109.7, 19.2, "Hainan"},
        {6008, 6022, 121, 23.7, "Taiwan"},
        {6023, 6042, 131, 32.5, "Kyushu"},
        {6043, 6057, 133.5, 33.7, "Shikoku"},
        {6058, 6135, 138, 36.5, "Honshu"},
        {6136, 6177, 142.8, 43.4, "Hokkaido"},
        {6178, 6180, 127.9, 26.5, "Okinawa"},
        {6181, 6181, 129.4, 28.3, "Amami Oshima"},
        {6182, 6183, 145.9, 44, "Kunashir"},
        {6195, 6195, 152.2, 47, "Simushir"},
        {6210, 6255, 143, 50, "Sakhalin"},
        {6322, 6360, 56, 74, "Novaya Zemlya"},
        {6404, 6441, 17, 78.5, "Spitsbergen"},
        {6446, 6447, -1.3, 60.3, "Shetland"},
        {6448, 6448, -3.1, 59, "Orkney"},
        {6487, 6574, -2, 54, "Great Britain"},
        {6631, 6658, 22.3, 37.5, "the Peloponnese"},
        {6659, 6672, 24.9, 35.2, "Crete"},
        {6694, 6695, 26.2, 39.2, "Lesbos"},
        {6696, 6696, 26, 38.4, "Chios"},
        {6697, 6697, -28.3, 38.5, "the central Azores"},
        {6698, 6698, -25.5, 37.8, "Sao Miguel"},
        {6721, 7010, 134, -25, "Australia"},
        {7046, 7097, 175.5, -38.5, "the North Island"},
        {7098, 7142, 170.5, -43.5, "the South Island"},
        {7146, 7211, 101.5, -0.5, "Sumatra"},
        {7212, 7253, 110, -7.3, "Java"},
        {7259, 7290, 118, -8.6, "Lombok, Sumbawa and Flores"},
        {7307, 7322, 125, -9.3, "Timor"},
        {7348, 7349, 113.5, -7, "Madura"},
        {7350, 7420, 114, 1, "Borneo"},
        {7421, 7498, 120.5, -2, "Sulawesi"},
        {7535, 7535, 124.8, -1.8, "Taliabu"},
        {7547, 7666, 141, -5, "New Guinea"},
        {7667, 7711, 121, 16, "Luzon"},
        {7776, 7817, 125, 7.5, "Mindanao"},
        {7839, 7839, 146.9, -2.1, "Manus"},
        {7840, 7849, 151.5, -3.5, "New Ireland"},
        {7877, 7881, 166.8, -15.2, "Espiritu Santo"},
        {7930, 7930, -160.15, 21.9, "Niihau"},
        {7940, 7940, -157, 21.13, "Molokai"},
        {7948, 7961, -155.5, 19.6, "Hawaii"},
    };
    for (const Place& p : places) {
        // The box of the stated rows. Single-row strokes have nearly flat boxes, which is why the
        // half-degree widening is applied to every place.
        const Box b = BoxOf(p.first, p.last);
        EXPECT_TRUE(p.x >= b.west - 0.5 && p.x <= b.east + 0.5 && p.y >= b.south - 0.5 &&
                    p.y <= b.north + 0.5)
            << p.name << " (rows " << p.first << "-" << p.last << ") spans " << b.west << " to " << b.east
            << ", " << b.south << " to " << b.north;
    }
}

// Chunk 4's open strokes are short lines whose two ends lie 0.41 to 1.22 degrees apart.
TEST(WorldOutline, ChunkFourStrokesSpanTheStatedDistances) {
    // Counts the open lines that begin in chunk 4 (rows 2073–2676). The stated lines give twelve:
    // 2388, 2515, and the strokes from 2530 to 2547.
    int strokes = 0;
    for (const Line& l : Lines()) {
        if (l.closed || ChunkOf(l.first) != 4) continue;
        ++strokes;
        // No stroke may have more than four rows.
        EXPECT_LE(l.last - l.first + 1, 4);
        // The straight distance from the stroke's first point to its last, in degrees. It is
        // computed in double and rounded to hundredths before the range test, as with Len2.
        const double d =
            std::hypot(double(End(l.last).x) - Start(l.first).x, double(End(l.last).y) - Start(l.first).y);
        EXPECT_TRUE(std::round(d * 100) / 100 >= 0.41 && std::round(d * 100) / 100 <= 1.22)
            << "stroke " << l.first << "-" << l.last << " spans " << d;
    }
    EXPECT_EQ(strokes, 12);
}

} // namespace
