/*
 * Lets a test answer for the program's dialogs and searches during one scope. Constructing either
 * service class installs it, and from then on the calls that reach it go to the std::function
 * members the test has set. When it is destroyed, the service installed earlier is put back.
 * Scopes therefore have to end in the reverse order of their start, as local variables do.
 */
#pragma once
// The sequence documents' two service objects in tests: a scoped installer that puts
// back whatever was installed before, and stand-ins whose answers a test sets. A
// dialog answer left empty is the program's own; a search entry left empty does
// nothing and answers FALSE.
#include <functional>

#include "app/dialogs/program_dialogs.h"
#include "app/documents/dialog_services.h"
#include "app/documents/search_expert.h"
#include "app/documents/search_services.h"

// The install function is a template argument, so one class serves both kinds of service. It must
// return the service it replaces.
template <class Services, Services* (*Install)(Services*)>
class ScopedServices {
public:
    // Installs and remembers in one step, as the result of Install is the service that was there
    // before.
    explicit ScopedServices(Services* services) : m_before(Install(services)) {}
    ~ScopedServices() { Install(m_before); }
    // A copy would put the earlier service back a second time, perhaps while another one is in
    // use.
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* m_before;
};
using ScopedDialogServices = ScopedServices<CDialogServices, SetDialogServices>;
using ScopedSearchServices = ScopedServices<CSearchServices, SetSearchServices>;

// Installed while it lives.
class StandinDialogs : public CDialogServices {
public:
    std::function<BOOL(NumberEntry entry, LONG& value, LONG minimum, LONG maximum)> number;
    std::function<int(char label, int defaultGC)> unknownPart;
    std::function<BOOL(SequenceFileRequest& request, CString& path)> save;
    std::function<BOOL(SequenceFileRequest& request, CString& path)> open;

    BOOL AskNumber(NumberEntry entry, LONG& value, LONG minimum, LONG maximum) override {
        // An empty std::function tests as false, and calling it would throw, so each override
        // tests its member first.
        return number ? number(entry, value, minimum, maximum)
                      : ProgramDialogs().AskNumber(entry, value, minimum, maximum);
    }
    int AskUnknownPartGC(char label, int defaultGC) override {
        return unknownPart ? unknownPart(label, defaultGC) : ProgramDialogs().AskUnknownPartGC(label, defaultGC);
    }
    BOOL ChooseSequenceSavePath(SequenceFileRequest& request, CString& path) override {
        return save ? save(request, path) : ProgramDialogs().ChooseSequenceSavePath(request, path);
    }
    BOOL ChooseSequenceOpenPath(SequenceFileRequest& request, CString& path) override {
        return open ? open(request, path) : ProgramDialogs().ChooseSequenceOpenPath(request, path);
    }

private:
    // Declared last, so it is built after the functions and destroyed before them: the object is
    // no longer installed when its functions go away.
    ScopedDialogServices m_installed{this};
};

// Installed while it lives; the engine is the plain memory tables unless makeEngine
// makes another.
class StandinSearchServices : public CSearchServices {
public:
    std::function<CSearchExpertBase*(CSequenceDoc* doc, CSequenceDataPool* pool)> makeEngine;
    std::function<BOOL(int& from, int& to)> chooseTables;
    std::function<void(CSequenceDoc& doc)> restrictionSites;
    std::function<void(CSequenceDoc& doc)> restrictionSitesInProtein;

    CSearchExpertBase* MakeEngine(CSequenceDoc* doc, CSequenceDataPool* pool) override {
        // Makes a new engine on each call, with the document and pool passed through unchanged.
        return makeEngine ? makeEngine(doc, pool) : new CSearchExpertBase(doc, pool);
    }
    // Without a function the answer is FALSE, and from and to keep the caller's values.
    BOOL ChooseMemoryTables(int& from, int& to) override { return chooseTables ? chooseTables(from, to) : FALSE; }
    // From here to StartSearch no function can be set: the answers are fixed, and arguments passed
    // by reference are left untouched.
    BOOL RunStringSearchDialog(CSequenceDoc&, BOOL, StringSearchSettings&) override { return FALSE; }
    void SearchString(CSequenceDoc&, BOOL) override {}
    void SearchPalindromes(CSequenceDoc&) override {}
    void SearchHairpinStems(CSequenceDoc&) override {}
    BOOL RunSearchRangesDialog(SearchRangesRecord&) override { return FALSE; }
    BOOL RunSearchDialog(CSequenceDoc&, SearchCommandRecord&, CFileList*&, CFileList*&) override { return FALSE; }
    BOOL RunSearchParametersSheet(CSequenceDoc&, SearchSheetRecord&) override { return FALSE; }
    void StoreSearchConditions(CSequenceDoc&, SearchConditionRecord&) override {}
    void LoadSearchConditions(CSequenceDoc&, const SearchConditionRecord&) override {}
    void SetScoreTableLimits(CSequenceDoc&, BOOL, SearchConditionRecord&) override {}
    void FindStringencyLevels(CSequenceDoc&, SearchConditionRecord&) override {}
    SearchOptions GetSearchOptions(CSequenceDoc&) override { return {}; }
    void SetSearchOptions(CSequenceDoc&, const SearchOptions&) override {}
    void StartSearch(CSequenceDoc&) override {}
    void SearchRestrictionSites(CSequenceDoc& doc) override {
        // With no function set the command passes silently, so a test that must notice the call
        // has to set one.
        if (restrictionSites)
            restrictionSites(doc);
    }
    void SearchRestrictionSitesInProtein(CSequenceDoc& doc) override {
        if (restrictionSitesInProtein)
            restrictionSitesInProtein(doc);
    }

private:
    ScopedSearchServices m_installed{this};
};
