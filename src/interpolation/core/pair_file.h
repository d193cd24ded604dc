#pragma once
// The accuracy window's "Save matrix": the present estimate/observation pairs of one station
// column as a value-pair file, the layout the calibration window's pair import reads.

#include "data/core/records.h"

#include <QByteArray>

// Line 1 the two quoted names "<column> (Estimated)" and "<column> (Observed)", then one line
// per station with a present pair: its leave-one-out estimate, then its observation.
QByteArray ValuePairFileBytes(const InterpolationTables& tables, int col);
