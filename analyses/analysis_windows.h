#pragma once
// Makes the duplex, hairpin, false priming sites, hybridization time, key information,
// composition, concentrations, PCR, LCR and graph windows available to the viewer
// factory; the program calls it once at start-up.
void RegisterAnalysisWindows();
