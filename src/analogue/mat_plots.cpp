#include "analogue/mat_plots.h"

// Drawn by the reconstruction window once it has its curves; until then nothing is shown.
void DrawReconstruction() {}
void DrawScatterDiagram() {}
void DrawMATMatrices() {}
void DrawMATSampleCursor() {}
