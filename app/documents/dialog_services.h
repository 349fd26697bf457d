#pragma once
// The program-wide dialogs the documents and the application ask: the number entries,
// the unknown product part's question and the sequence file dialogs. The program
// installs one object for all of them at start; while none is installed the app
// layer's own dialogs answer (app/dialogs/program_dialogs.h).
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// What a sequence document asks its file dialogs for.
struct SequenceFileRequest {
    CString title;   // empty: the dialog's own
    CString filter;  // "name|pattern|name|pattern||"
    CString defaultExtension;
    CString proposedName;
    int filterIndex = 1;  // 1-based; the chosen filter comes back here
    DWORD flags = 0;      // OFN_ flags
};

// The number entries the program asks for; each has its own dialog.
enum class NumberEntry { currentPosition, tarnuLength };

class CDialogServices {
public:
    virtual ~CDialogServices() = default;
    // value in/out within minimum..maximum; TRUE on OK, FALSE (value unchanged) on Cancel.
    virtual BOOL AskNumber(NumberEntry entry, LONG& value, LONG minimum, LONG maximum) = 0;
    // The "GC%" question of the unknown product part: the label ('U', 'L' or 'B') and the
    // default %GC; gives the value shown when it closes, the default when cancelled.
    virtual int AskUnknownPartGC(char label, int defaultGC) = 0;
    // The sequence file dialogs: TRUE with the chosen path on OK.
    virtual BOOL ChooseSequenceSavePath(SequenceFileRequest& request, CString& path) = 0;
    virtual BOOL ChooseSequenceOpenPath(SequenceFileRequest& request, CString& path) = 0;
};

// Not owned; null puts the app layer's own back. Gives the one installed before.
CDialogServices* SetDialogServices(CDialogServices* services);
// The installed dialogs, else the app layer's own.
CDialogServices& DialogServices();
