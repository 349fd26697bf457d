#pragma once
// The program's own dialogs: the number entry dialogs and the sequence file dialogs
// the documents ask through their dialog services, and the select-file and Save Data
// file dialogs behind the platform's sinks, which the application installs at start.
#include "app/documents/dialog_services.h"
#include "platform/core/types.h"

class CTarnuDialogs : public CDialogServices {
public:
    // The current position runs template 152, the tarnu length template 153.
    BOOL AskNumber(NumberEntry entry, LONG& value, LONG minimum, LONG maximum) override;
    // The default holds, as when the question is cancelled: the dialog belongs to the
    // analyses, whose dialogs derive from these.
    int AskUnknownPartGC(char label, int defaultGC) override;
    BOOL ChooseSequenceSavePath(SequenceFileRequest& request, CString& path) override;
    BOOL ChooseSequenceOpenPath(SequenceFileRequest& request, CString& path) override;
};
// The ones that answer while no other dialog services are installed.
CTarnuDialogs& ProgramDialogs();

void InstallProgramDialogs();
// Takes them away again (the application's exit), so nothing outlives the program.
void RemoveProgramDialogs();
