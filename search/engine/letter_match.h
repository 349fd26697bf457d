#pragma once
// The IUPAC-aware match of a pattern letter against a sequence letter, shared by the
// string search and the editor's find.
#include "platform/core/types.h"

// True when patternLetter equals letter; otherwise only with degenerate matching on and
// a degenerate code as pattern letter (B D H V I N X K M R S W Y), with U in place of T
// when rna is set.
bool MatchesIupacCode(char patternLetter, char letter, BOOL rna, BOOL degenerate);
