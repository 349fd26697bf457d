#pragma once
// The program-wide settings commands: each runs its dialog on the global settings
// and, after OK, stores what changed and marks the groups to be saved. The
// application routes the command ids to them (a sequence document that is active
// answers Non-Search Parameters and Codon Table itself). Each returns TRUE on OK;
// without global settings nothing opens.
#include "chemistry/strands/genetic_code.h"
#include "platform/core/cstring.h"

class CParameters;
class CWnd;

// Print/Save Options (32773): the sheet on a copy of the 44 choice bytes; OK copies
// them back and marks group 20.
BOOL DoPrintSaveOptionsCommand(CWnd* parent = nullptr);
// Non-Search Parameters (32777): OK stores all four values, works out the derived
// ones again and marks group 3.
BOOL DoNonSearchParametersCommand(CWnd* parent = nullptr);
// Preferences (32784): each changed flag and the saved-work name (as its base name)
// mark group 4; a changed window list replaces the program's start-up window list.
BOOL DoPreferencesCommand(CWnd* parent = nullptr);
// Codon Table (32783): RunCodonTableDialog on the global settings.
BOOL DoCodonTableCommand(CWnd* parent = nullptr);

// The Codon Tables dialog on the file and table name given, or the settings'
// [CodonFileSpec] and [CodonTable] for null ones. OK reads the chosen table's 64
// counts into counts (null: the settings' counts); only when they were read are the
// file and name stored back (into the given ones, or the settings) and, when the
// dialog worked on the settings' own name and counts, the method becomes Codon Table
// (group 10 marked). A table that cannot be read shows message code 5 with the path
// and changes nothing (FALSE).
BOOL RunCodonTableDialog(CParameters& settings, CString* tableName, CodonCounts* counts, CString* filePath,
                         CWnd* parent = nullptr);
