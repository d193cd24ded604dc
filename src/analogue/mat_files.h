#pragma once
// The reconstruction window's result files, as its File and pop-up menu items call them. Each
// asks for the file name; a cancel ends it silently, a file that cannot be written is named in an
// "Error" message and nothing half-written is left.

// The current parameter: value only / value, conventional error and analogue count.
void SaveCurve();
void SaveCurveWithE();
// Every parameter: value only / values and errors, then the analogue count.
void SaveCurveAll();
void SaveCurveAllwithE();
// The analogues of every sample with their squared chord distances.
void SaveDistAna();
// The error model's estimate/observation pairs of the current parameter.
void SaveScatter();
// The calibrated probability matrix with the analogue and calibration settings.
void SaveQuendrix();
// The histogram matrix over the fossil sequence with the same settings.
void SaveMorvith();
