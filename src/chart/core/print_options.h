#pragma once
// The options every printed page reads: dot size, frame thickness, zoom and font size, and the
// title. One instance for the whole run; never written to a file.

#include <QString>

struct PrintOptionsRecord {
    float PrintDotSize = 6;        // base width of printed dots, in printer pixels
    float PrintFrameThickness = 3; // base width of the frames around printed figures
    float PrintZoom = 1;           // fraction: 1 = 100 %
    float PrintFontSize = 10;      // points
    QString PrintTitle;            // empty at start; never reset
    bool operator==(const PrintOptionsRecord&) const = default;
};

inline PrintOptionsRecord PrintOptions;
