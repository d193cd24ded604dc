#include "diagram/diagram_plots.h"

// Drawn by the diagram window once it has its pictures; until then nothing is shown.
void LayoutDiagramColumns() {}
void DrawPollenDiagram() {}
void DrawRotatedTaxonNames() {}
void DrawEOFDiagram() {}
void DrawDiagramCursor() {}
void DrawDepthCursor() {}
void DrawDiagramSampleCursor() {}
void DrawECCScatter() {}
