#pragma once
// Pictures of the reconstruction window that other windows redraw.

void DrawReconstruction();
void DrawScatterDiagram();
void DrawMATMatrices();
void DrawMATSampleCursor();
