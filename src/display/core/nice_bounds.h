#pragma once
// Round axis bounds for the climate axes: one end of a range moved up or down to a multiple of a
// step that the larger magnitude of the two ends decides.

// A round value at or above a (strictly above when a is a positive multiple already); b is the
// other end of the range.
float NiceUpperBound(float a, float b);
// A round value at or below a (strictly below when a is a negative multiple already).
float NiceLowerBound(float a, float b);
