#include "diagram/diagram_plots.h"

// Drawn by the diagram window once it has its pictures; until then nothing is shown.
void DrawPollenDiagram() {}
void DrawEOFDiagram() {}
void DrawDiagramCursor() {}
void DrawDepthCursor() {}
void DrawDiagramSampleCursor() {}
void DrawECCScatter() {}
