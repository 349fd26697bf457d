#pragma once
// Makes the duplex, hairpin, false priming sites and hybridization time windows
// available to the viewer factory; the program calls it once at start-up.
void RegisterAnalysisWindows();
