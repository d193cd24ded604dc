#pragma once
// The frame the three EOF plots share: picture set-up, axes with their "EOF-" labels, ticks and
// range numbers, and the sizes of dots, highlights and names, all proportional to the half-range r
// so that nothing depends on the pictures' size in pixels.

#include "data/core/records.h"
#include "display/core/view_geometry.h"

#include <QColor>
#include <QString>

class PictureBox;
class frmMain;

namespace plotframe {

inline double DotRadius(double r) {
    return 0.07 * r / 4;
}
inline double HighlightRadius(double r) {
    return 0.02 * r;
}
inline double NameOffset(double r) {
    return 0.06 * r;
}

inline QColor Colour(const Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

// What the main window's controls say about the drawing, read at every drawing.
struct Settings {
    bool threeD; // "3-D" selected
    bool ticks;  // "Tick / Label" ticked
    bool stereo; // "Stereo" ticked
};
Settings ReadSettings(const frmMain& m);

// Display modes of the three browse frames: "Show all", "Sequential", "Hide".
enum class NameMode { ShowAll, Sequential, Hide };
NameMode Mode(int selected);

// White background, the plot's user scale, clear, solid fill in the dot colour, the label font.
void SetUp(PictureBox& p, double r, const Rgb& dot);
// Axes, "EOF-" labels and, when asked, ticks and range numbers; 3-D under the current view angles.
void DrawFrame(PictureBox& p, double r, i16 step, bool threeD, bool ticks, i16 a1, i16 a2, i16 a3);
// Prints a text with its top-left corner at (x, y).
void PrintAt(PictureBox& p, double x, double y, const QString& text);

// One coordinate of every row of a table on an EOF, 0 where the table has no such EOF or row (an
// analysis of fewer than three taxa still shows axes 1, 2 and 3).
inline double Value(const Table& t, int row, int eof) {
    return row < t.rows() && eof >= 0 && eof < t.cols() ? t(row, eof) : 0.0;
}

template <class V> bool Flag(const V& flags, int i) {
    return i >= 0 && std::size_t(i) < flags.size() && flags[i];
}
inline const QString& Name(const Names& names, int i) {
    static const QString none;
    return i >= 0 && std::size_t(i) < names.size() ? names[i] : none;
}

} // namespace plotframe
