#pragma once
// The two restriction-site searches as progress tasks: each runs when its timer code
// (2 nucleic acid, 3 protein) reaches the document inside the Searching dialog, shows
// one step per enzyme, honours Stop and closes the dialog with 1 when it is done.
#include "app/dialogs/search_progress.h"
#include "app/documents/sequence_doc.h"

class CRestrictionSitesIOBuffer;
class CRestrictionSitesProtIOBuffer;

class CRestrSearchTask : public CSearchProgress, public CDeferredTask {
public:
    explicit CRestrSearchTask(CRestrictionSitesIOBuffer* buffer);
    ~CRestrSearchTask() override;
    // The search; a full list shows message code 24, a site too long to search a
    // message naming its enzyme. Stop ends it without a message.
    void Run() override;

private:
    CRestrictionSitesIOBuffer* m_pBuffer;
};

class CRestrProtSearchTask : public CSearchProgress, public CDeferredTask {
public:
    explicit CRestrProtSearchTask(CRestrictionSitesProtIOBuffer* buffer);
    ~CRestrProtSearchTask() override;
    void Run() override;

private:
    CRestrictionSitesProtIOBuffer* m_pBuffer;
};

// The commands of the Search menu: dialog, search, result and windows.
void SearchRestrictionSites(CSequenceDoc& doc);
void SearchRestrictionSitesInProtein(CSequenceDoc& doc);
