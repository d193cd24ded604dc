#pragma once
// Pictures of the diagram and EOF-climate correlation windows that other windows redraw.

void LayoutDiagramColumns();
void DrawPollenDiagram();
void DrawRotatedTaxonNames();
void DrawEOFDiagram();
void DrawDiagramCursor();
void DrawDepthCursor();
void DrawDiagramSampleCursor();
void DrawECCScatter();
