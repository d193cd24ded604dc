#pragma once
// The arithmetic of the automatic rotation: one tick's angle and the whole degree the rotate
// slider shows for it.

// The angle after one tick: unchanged while paused, else moved by step (backwards with reverse),
// then brought back to -pi or pi when it passes the other end.
double RotationTickAngle(double angle, float step, bool paused, bool reverse);

// The whole degree at or below an angle in radians. An angle that was set from a whole degree
// gives that degree back, although its conversion there and back may land a hair below it.
int WholeDegreeBelow(double angle);
