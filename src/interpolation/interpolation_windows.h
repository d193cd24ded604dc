#pragma once
// The interpolation tool's windows and its shared drawing procedures, for the windows that meet
// them (the reconstruction window, the shutdown).

#include "interpolation/frmQuilmera.h"
#include "interpolation/frmQuilmeraCorrel.h"
#include "interpolation/frmQuilmeraHelp.h"
#include "interpolation/frmQuilmeraMag.h"
#include "interpolation/interpolation_map.h"
