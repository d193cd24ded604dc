#include "display/core/view_geometry.h"

#include "platform/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

ViewRotation::ViewRotation(const std::array<double, 3>& angles)
    : c0_(std::cos(angles[0])), s0_(std::sin(angles[0])), c1_(std::cos(angles[1])), s1_(std::sin(angles[1])),
      c2_(std::cos(angles[2])), s2_(std::sin(angles[2])) {}

// First turn in the plane of axes 1 and 2, then the rotation in the plane of axes 1 and 3, then
// the tilt in the plane of axis 2 and the depth.
double ViewRotation::ScreenX(double x, double y, double z) const {
    const double x1 = x * c0_ - y * s0_;
    return x1 * c1_ - z * s1_;
}

double ViewRotation::ScreenY(double x, double y, double z) const {
    const double x1 = x * c0_ - y * s0_;
    const double y1 = x * s0_ + y * c0_;
    const double z2 = x1 * s1_ + z * c1_;
    return y1 * c2_ - z2 * s2_;
}

double ViewRotation::Depth(double x, double y, double z) const {
    const double x1 = x * c0_ - y * s0_;
    const double y1 = x * s0_ + y * c0_;
    const double z2 = x1 * s1_ + z * c1_;
    return y1 * s2_ + z2 * c2_;
}

double RotateToScreenX(const double& x, const double& y, const double& z) {
    return ViewRotation(View.ViewAngles).ScreenX(x, y, z);
}

double RotateToScreenY(const double& x, const double& y, const double& z) {
    return ViewRotation(View.ViewAngles).ScreenY(x, y, z);
}

double RotateToDepth(const double& x, const double& y, const double& z) {
    return ViewRotation(View.ViewAngles).Depth(x, y, z);
}

double StereoShiftX(const float& x, const float& depth) {
    const double r = std::sqrt(double(x) * x + double(depth) * depth);
    // The polar angle is held in single precision, as the partner pictures always have been.
    float t = 0;
    if (x > 0)
        t = float(std::atan(double(depth) / x));
    else if (x < 0)
        t = float(std::atan(double(depth) / x) + ViewPi);
    else if (depth > 0)
        t = float(ViewPi / 2);
    else if (depth < 0)
        t = float(-ViewPi / 2);
    return r * std::cos(double(t) + 3 * ViewPi / 180);
}

i16 TickStep(double range) {
    if (range == 1) return 2;
    if (range == 2) return 1;
    const double step = range < 32 ? range / 4 : range / 8;
    // The zoom keeps the range between 1 and 256; anything else still gets a usable step.
    const std::optional<i16> s = numtext::ToInt16(step);
    if (!s) return std::numeric_limits<i16>::max();
    return std::max<i16>(*s, 1);
}
