#pragma once
// Pictures of the diagram and EOF-climate correlation windows that other windows redraw. Each
// draws only while its window is loaded.

// The column layout of the pollen diagram and the range of its scroll bar.
void LayoutDiagramColumns();
// The whole pollen diagram, frozen as its picture's background, then the current-sample line
// and the EOF pane.
void DrawPollenDiagram();
// The taxon names written upward over their columns.
void DrawRotatedTaxonNames();
// The EOF pane: the score curve of the chosen EOF, or the CONISS dendrogram while it is on.
void DrawEOFDiagram();
void DrawConissDendrogram();
// The current-sample lines over the diagram and over the pane.
void DrawDiagramCursor();
void DrawDepthCursor();
// The sample strip beside the current-sample line, and the main window's sample display.
void DrawDiagramSampleCursor();
// Only the envelope colour of the sample strip, from the marks in force, while the window is loaded.
void ColourDiagramSampleBox();
// The EOF-climate scatter of the correlation window.
void DrawECCScatter();
