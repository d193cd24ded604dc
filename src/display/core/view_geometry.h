#pragma once
// Where a point of EOF space lands on the screen: the three turns of the view, the 3-degree turn
// of the stereo partner and the tick spacing of the plot axes. Pure arithmetic on the records.

#include "data/core/records.h"

#include <array>

// pi as the program writes it everywhere, so that degrees and radians convert the same way in
// every window.
inline constexpr double ViewPi = 3.1415926535898;

// Screen x, screen y and depth of the point (x, y, z) on the first, second and third displayed
// axis under the angles of View.ViewAngles as they are at the call.
double RotateToScreenX(const double& x, const double& y, const double& z);
double RotateToScreenY(const double& x, const double& y, const double& z);
double RotateToDepth(const double& x, const double& y, const double& z);

// The same three turns with the sines and cosines taken once, for a plot that places thousands of
// points under one set of angles. Gives exactly the values of the three functions above.
class ViewRotation {
  public:
    explicit ViewRotation(const std::array<double, 3>& angles);
    double ScreenX(double x, double y, double z) const;
    double ScreenY(double x, double y, double z) const;
    double Depth(double x, double y, double z) const;

  private:
    double c0_, s0_, c1_, s1_, c2_, s2_;
};

// x of a point in the stereo partner picture: (x, depth) turned by 3 degrees.
double StereoShiftX(const float& x, const float& depth);

// Tick spacing of a plot axis of half-range r: 2 for 1, 1 for 2, else r / 4 below 32 and r / 8
// from 32 on, halves to even.
i16 TickStep(double range);
