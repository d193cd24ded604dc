#pragma once
// Pictures of the diagram and EOF-climate correlation windows that other windows redraw.

void DrawPollenDiagram();
void DrawEOFDiagram();
void DrawDiagramCursor();
void DrawDepthCursor();
void DrawDiagramSampleCursor();
void DrawECCScatter();
