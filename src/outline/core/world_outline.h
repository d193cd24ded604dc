#pragma once
// The world outline that the interpolation map and the magnifier draw behind their marks: one
// constant, ordered list of straight segments in degrees of longitude (x, east positive) and
// latitude (y, north positive), built into the program so that the map needs no file. The list
// is drawn in twelve chunks; the map moves its progress bar after each one, and the magnifier
// draws exactly the same rows in the same order.

#include <array>
#include <functional>
#include <span>

struct OutlineSegment {
    float x1;
    float y1;
    float x2;
    float y2;
};

// First and last row (1-based, inclusive) of one chunk.
struct OutlineChunk {
    int first;
    int last;
    int Count() const { return last - first + 1; }
};

inline constexpr int WorldOutlineRowCount = 7961;
inline constexpr int WorldOutlineChunkCount = 12;

// All rows in drawing order; row n of the list is element n - 1.
std::span<const OutlineSegment> WorldOutlineSegments();

// The twelve chunks in drawing order.
const std::array<OutlineChunk, WorldOutlineChunkCount>& WorldOutlineChunks();

// Receives one row as a straight line from (x1, y1) to (x2, y2).
using OutlineLineSink = std::function<void(float x1, float y1, float x2, float y2)>;

// Hands every row of chunk `chunk` (1 to 12) to `line`, in list order; nothing is skipped by
// extent and nothing is joined across polyline breaks. A chunk number out of range draws nothing.
// An exception thrown by `line` ends the chunk at that row and passes on to the caller.
void DrawWorldOutlineChunk(int chunk, const OutlineLineSink& line);
