#pragma once
// The EOF analysis as the main window runs it: progress, busy pointer, the plots, the flag and
// the controls that need a result.
void RunEOFAnalysis();
