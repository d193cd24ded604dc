#include "display/core/rotation_timer.h"

#include "display/core/view_geometry.h"

#include <cmath>

double RotationTickAngle(double angle, float step, bool paused, bool reverse) {
    if (!paused) angle = reverse ? angle - step : step + angle;
    // The excess beyond the limit is dropped: the view jumps to the other end.
    if (angle > ViewPi) angle = -ViewPi;
    if (angle < -ViewPi) angle = ViewPi;
    return angle;
}

int WholeDegreeBelow(double angle) {
    const double degrees = angle * 180 / ViewPi;
    // v * pi / 180 * 180 / pi falls just below v for some whole degrees (13, 26, 91...); without
    // the allowance a paused rotation would lose a degree at every tick. The allowance is far
    // below the smallest velocity step (1/4000 radian, about 0.014 degree).
    return int(std::floor(degrees + 1e-9));
}
