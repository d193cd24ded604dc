/*
 * Keeps the corner tables of the two schemes, loads them with the scheme's fixed colours into
 * Colours, and turns a value into one channel's level from 0 to 255. A channel rises linearly
 * between its first two corners, stays at 255 up to the third and falls to 0 at the fourth.
 */
#include "display/core/colour_scale.h"

namespace {
constexpr float colourBreaks[3][4] = {
    {0.30f, 0.45f, 0.65f, 0.95f},
    {0.15f, 0.30f, 0.45f, 0.65f},
    {0.00f, 0.15f, 0.25f, 0.35f},
};
constexpr float greyBreaks[4] = {0.0f, 0.0f, 0.0f, 0.6f};
} // namespace

double ColourRampLevel(i16 channel, double value) {
    if (channel < 0 || channel > 2) return 0;
    const float* c = Colours.ColourBreaks[channel];
    // Comparisons at single precision against the single-precision corners; the slopes use the
    // unrounded value. Each interval is closed below and open above, so an empty interval
    // (two equal corners) is never entered and never divides by zero.
    const float v = float(value);
    // For red in colour mode, corners 0.30, 0.45, 0.65 and 0.95: value 0.375 gives 0.075 / 0.15 ×
    // 255 = 127.5, and 0.8 gives 0.15 / 0.30 × 255 = 127.5.
    if (c[0] <= v && v < c[1]) return (value - c[0]) / (double(c[1]) - c[0]) * 255.0;
    if (c[1] <= v && v < c[2]) return 255.0;
    // In grey mode the first two intervals are empty, so 0 gives 255 and 0.3 gives 0.3 / 0.6 × 255
    // = 127.5.
    if (c[2] <= v && v < c[3]) return (double(c[3]) - value) / (double(c[3]) - c[2]) * 255.0;
    return 0.0;
}

void LoadSchemeBreaks(bool grey) {
    for (int ch = 0; ch < 3; ++ch)
        for (int k = 0; k < 4; ++k)
            Colours.ColourBreaks[ch][k] = grey ? greyBreaks[k] : colourBreaks[ch][k];
    // The threshold is written with the corners so that a scheme switch resets both.
    Colours.ColourThreshold = grey ? 0.0f : 0.1f;
}

void LoadSchemeValues(bool grey) {
    Colours.GreyMode = grey;
    if (grey) {
        Colours.ColourAxis = {100, 100, 100};
        Colours.ColourSite = {100, 100, 100};
        Colours.ColourHighlight = {0, 0, 0};
        Colours.ColourFossil = {150, 150, 150};
        Colours.ColourDiagram = {100, 100, 100};
        Colours.ColourRecon = {100, 100, 100};
    } else {
        Colours.ColourAxis = {0, 0, 255};
        Colours.ColourSite = {0, 255, 0};
        Colours.ColourHighlight = {255, 0, 0};
        Colours.ColourFossil = {255, 150, 0};
        Colours.ColourDiagram = {0, 128, 0};
        Colours.ColourRecon = {0, 0, 128};
    }
    LoadSchemeBreaks(grey);
}

// Reads GreyMode, so LoadSchemeValues must run first for the dots to match the scheme.
void LoadDotColours() {
    if (Colours.GreyMode) {
        Colours.DotR[0] = Colours.DotG[0] = Colours.DotB[0] = 200;
        Colours.DotR[1] = Colours.DotG[1] = Colours.DotB[1] = 100;
    } else {
        Colours.DotR[0] = 200, Colours.DotG[0] = 255, Colours.DotB[0] = 200;
        Colours.DotR[1] = 50, Colours.DotG[1] = 127, Colours.DotB[1] = 50;
    }
}
