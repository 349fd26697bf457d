#pragma once
// Makes the search's windows available: the layer wires itself into the program here
// (viewer classes, menus, its services), and the program calls it once at start-up.
void RegisterSearchWindows();

// The quick searches of the sequence documents (string, palindromes, hairpin stems),
// their dialogs, the search ranges and the memory-table choice of Copy and Combine.
void RegisterQuickSearchWindows();

// The restriction-site searches in nucleic acid and protein and their windows.
void RegisterRestrictionWindows();
