#pragma once
// The search layer's windows and dialogs, registered at start.

// The quick searches of the sequence documents (string, palindromes, hairpin stems),
// their dialogs, the search ranges and the memory-table choice of Copy and Combine.
void RegisterQuickSearchWindows();
