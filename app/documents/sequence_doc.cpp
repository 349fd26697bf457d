/*
 * Keeps an opened sequence with its settings, search engine and results, and moves it to and from
 * files. Opening runs ReadFile, then Serialize, whose virtual ReadSequenceFile parses the text;
 * the letters wait in the shared pending sequence until InitSequenceData builds the settings, the
 * pool and the search, in that order. For a save, DoFileSave or DoSave settles the kind in the
 * shared SaveAsKind, and WriteSequenceText formats the pool's letters or their translation by it.
 * SaveDocState and LoadDocState carry the working state and must keep the same field order. Memory
 * tables and primers have files of their own.
 */
#include "app/documents/sequence_doc.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/documents/document_list.h"
#include "app/documents/search_expert.h"
#include "app/reports/print_view.h"
#include "app/shell/application_hub.h"
#include "app/shell/document_menus.h"
#include "app/shell/notify_codes.h"
#include "app/shell/sequence_menus.h"
#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/file_types.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/wait_cursor.h"

IMPLEMENT_DYNCREATE(CSequenceDoc, CTarnuDoc)
IMPLEMENT_DYNCREATE(CNucleicAcidDoc, CSequenceDoc)
IMPLEMENT_DYNCREATE(CProteinDoc, CSequenceDoc)

namespace {

// Codes handed to SetErrorCode just before ShowErrorMessage and cleared after it; a code left set
// would make ReadMemoryTableFromArchive take a good table for a refused one.
constexpr LONG kBadMemoryTableMessage = 3;
constexpr LONG kMissingFileMessage = 17;
constexpr LONG kUnrelatedTableQuestion = 29;
constexpr int kGroupLetters = 10;
constexpr int kGroupsPerLine = 5;

// The file's name without its folder.
CString FileNameOf(const CString& path) {
    // ReverseFind gives -1 without a slash, and the path is then already the name; "/data/a.seq"
    // has its last slash at 5 and gives "a.seq".
    const int slash = path.ReverseFind('/');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Groups of ten with a blank after each, five groups a line; a line break only
// before a letter that remains.
class GroupWriter {
public:
    // Appends to the caller's string through a reference, so the string must outlive the writer,
    // and Finish must be called after the last letter.
    explicit GroupWriter(CString& text) : m_text(text) {}
    void Put(char letter) {
        // The line break waits for the next letter: after 50 letters five groups are complete and
        // nothing more is written, and only the 51st letter puts '\n' in front of itself.
        if (m_inGroup == 0 && m_groups == kGroupsPerLine) {
            m_text += '\n';
            m_groups = 0;
        }
        m_text += letter;
        if (++m_inGroup == kGroupLetters)
            EndGroup();
    }
    void Finish() {
        // Closes a group that is still short, so 23 letters end in a group of 3 with its blank;
        // after exactly 20 letters Put has already closed the group and nothing is added.
        if (m_inGroup > 0)
            EndGroup();
    }

private:
    void EndGroup() {
        m_text += ' ';
        m_inGroup = 0;
        ++m_groups;
    }
    CString& m_text;
    int m_inGroup = 0;
    int m_groups = 0;
};

// Reads the sequence with the reader of the kind into the scanner's results.
void ReadSequenceOfKind(CTextScanner& scanner, bool protein, const CParameters& settings) {
    if (!protein) {
        scanner.ReadNucleicSequence();
        return;
    }
    // The settings are const and the reader takes the counts as a variable of its own, so it gets
    // a copy and the settings keep their values.
    CodonCounts counts = settings.m_codonCounts;
    scanner.ReadProteinSequence(settings.m_codonFileSpec, settings.m_rtMethod, settings.m_codonTable, counts);
}

// The default settings when the program has no global object (tests, tools).
CParameters* CopyOfGlobalSettings() {
    // The caller owns the returned object in both cases; being a copy, it lets a document change
    // its settings without touching the global ones.
    if (const CParameters* global = GetGlobalParameters())
        return new CParameters(*global);
    auto* settings = new CParameters();
    settings->SetDefaults(SG_ALL);
    return settings;
}

// Writes the file completely or not at all; a failure is reported.
template <class Write>
bool WriteWholeFile(const CString& path, Write write) {
    // Declared outside the try block so that the handler can still abort it after the archive is
    // gone.
    CAtomicFile file;
    try {
        CFileException error;
        // A failed open is thrown into the handler below, so opening and writing share one message
        // and one return value.
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error))
            throw error;
        CArchive ar(&file, CArchive::store);
        ar.m_strFileName = path;
        write(ar);
        // Closing the archive passes its buffered bytes on to the file, so it must come before
        // Commit; the other way round the target could be replaced by a file lacking its end.
        ar.Close();
        file.Commit();
        return true;
    } catch (const CException&) {
        file.Abort();
        AfxMessageBox(IDP_FAILED_TO_SAVE_DOC, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

// Without an application hub the notification is simply dropped. The records passed here live on
// the caller's stack, so they are valid only during the call.
void NotifyHub(UINT code, void* record) {
    if (CNotifier* hub = GetApplicationHub())
        hub->Notify(code, record);
}

}  // namespace

void RegisterSequenceDocuments() {
    RegisterSequenceDocumentMenus();
}

// One value for the whole program, because the choice has to travel from DoSave through the
// framework's OnSaveDocument to WriteSequenceText, which has no parameter for it. Another
// document's save may have changed it, so it is set anew before a save.
DWORD& SaveAsKind() {
    static DWORD kind = SAVE_AS_NUCLEIC;
    return kind;
}

BOOL RunSequenceSaveDialog(SequenceFileRequest& request, CString& path) {
    return DialogServices().ChooseSequenceSavePath(request, path);
}

BOOL RunSequenceOpenDialog(SequenceFileRequest& request, CString& path) {
    return DialogServices().ChooseSequenceOpenPath(request, path);
}

// A nucleic text starts like "> a.seq pos. 1" and a protein one like "> a.seq pos. 1 $DNA", each
// followed by an empty line. IsInSequenceTextLayout recognises exactly these headers, so a change
// here needs the same change there, or saved files would no longer count as the program's own.
CString FormatSequenceText(const CString& fileName, const CSequenceDataPool& pool, DWORD kind) {
    CString text;
    text.Format("> %s pos. %ld", fileName.c_str(), static_cast<long>(pool.m_firstNumber));
    const char* letters = pool.GetSequence();
    const LONG length = pool.GetSequenceLength();
    if (kind == SAVE_AS_NUCLEIC) {
        text += "\n\n";
        GroupWriter groups(text);
        for (LONG i = 0; i < length; ++i)
            groups.Put(letters[i]);
        groups.Finish();
        return text;
    }
    text += pool.GetRna() ? " $RNA" : " $DNA";
    text += "\n\n";
    GroupWriter groups(text);
    // Complete codons only; a last incomplete one is dropped.
    for (LONG i = pool.m_readingFrame; i + 3 <= length; i += 3) {
        // With 11 letters and reading frame 1 the codons start at 1, 4 and 7; the letter at 0 lies
        // before the frame and the one at 10 has no complete codon. The codon index is required by
        // TranslateCodon but not used here.
        char aminoAcid = 0;
        WORD codonIndex = 0;
        TranslateCodon(letters + i, aminoAcid, codonIndex);
        groups.Put(aminoAcid);
    }
    groups.Finish();
    return text;
}

// Tells whether a file holds nothing beyond what FormatSequenceText writes, so that Save can
// replace it without losing annotations. A file that is missing or cannot be opened gives false,
// and a matching header with no letters after it gives true.
static bool IsInSequenceTextLayout(const CString& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Header line: "> " name " pos. " number, and for a protein " $DNA" or " $RNA".
    std::string header;
    // An int, not a char, so that EOF stays distinct from a byte of value 255.
    int c = 0;
    // The limit of 4096 keeps a file without line breaks from being read whole into the header.
    while ((c = std::fgetc(file)) != EOF && c != '\n' && header.size() < 4096)
        header += static_cast<char>(c);
    // The file is opened in binary mode, so a CR LF line end leaves its '\r' in the header, where
    // it would spoil the comparison of the ending.
    if (!header.empty() && header.back() == '\r')
        header.pop_back();
    bool layout = header.rfind("> ", 0) == 0;
    // The last " pos. " counts, since the file name before it may contain the same characters.
    const std::size_t pos = header.rfind(" pos. ");
    if (layout && pos != std::string::npos) {
        // Skips the six characters of " pos. " and then an optional minus sign, because numbering
        // may start below zero.
        std::size_t at = pos + 6;
        if (at < header.size() && header[at] == '-')
            ++at;
        const std::size_t digits = at;
        while (at < header.size() && std::isdigit(static_cast<unsigned char>(header[at])))
            ++at;
        const std::string rest = header.substr(at);
        // At least one digit is required and nothing but a known ending may follow: "> a.seq pos.
        // -12 $DNA" leaves " $DNA" and passes, while "pos. 12 bp" leaves " bp" and fails.
        layout = at > digits && (rest.empty() || rest == " $DNA" || rest == " $RNA");
    } else {
        layout = false;
    }
    // The rest: groups of letters and blanks only (a record's numbers and annotations are not).
    while (layout && (c = std::fgetc(file)) != EOF)
        layout = std::isalpha(c) || c == ' ' || c == '\n' || c == '\r' || c == '*' || c == '-';
    std::fclose(file);
    return layout;
}

// ---------------------------------------------------------------------------------

CSequenceDoc::CSequenceDoc() {
    // The document keeps itself while its windows come and go; closing deletes it.
    m_bAutoDelete = FALSE;
    ThePendingSequence().Reset();
}

CSequenceDoc::~CSequenceDoc() {
    DeleteOwnedData();
    DropLetterResults();
}

// Each pointer is cleared after its delete, so DeleteContents, InitSequenceData and the destructor
// can follow one another without deleting twice. The restriction results are not included;
// DropLetterResults handles them.
void CSequenceDoc::DeleteOwnedData() {
    delete m_pPool;
    m_pPool = nullptr;
    delete m_pParameters;
    m_pParameters = nullptr;
    delete m_pSearchExpert;
    m_pSearchExpert = nullptr;
}

void CSequenceDoc::DeleteContents() {
    DeleteOwnedData();
    CTarnuDoc::DeleteContents();
}

void CSequenceDoc::DropLetterResults() {
    delete m_pRestrictionResult;
    m_pRestrictionResult = nullptr;
    delete m_pProteinRestrictionResult;
    m_pProteinRestrictionResult = nullptr;
}

// Takes ownership of the result; null just removes the old one. The comparison matters when the
// current result is set again: without it the object would be deleted and its dead pointer kept.
void CSequenceDoc::SetRestrictionResult(CRestrictionSitesIOBuffer* result) {
    if (result != m_pRestrictionResult)
        delete m_pRestrictionResult;
    m_pRestrictionResult = result;
}

void CSequenceDoc::SetProteinRestrictionResult(CRestrictionSitesProtIOBuffer* result) {
    if (result != m_pProteinRestrictionResult)
        delete m_pProteinRestrictionResult;
    m_pProteinRestrictionResult = result;
}

// Needs the letters, if there are any, in the pending sequence, so when a file is opened it runs
// after ReadFile. Everything from an earlier sequence is discarded first, which makes a second
// call possible.
void CSequenceDoc::InitSequenceData() {
    DeleteOwnedData();
    DropLetterResults();
    m_pDeferredTask = nullptr;
    m_deferredTaskCode = 0;
    // The order is fixed by the pointers handed on: the pool is constructed with the settings, and
    // the search with the pool.
    m_pParameters = CopyOfGlobalSettings();
    m_pPool = new CSequenceDataPool(m_pParameters);
    m_pSearchExpert = MakeSearchExpert(this, m_pPool);
    // PrepareReverseTranslationData works on the document's own members, not on the settings, so
    // these three are copied before it is called.
    m_rtMethod = m_pParameters->m_rtMethod;
    m_codonTableName = m_pParameters->m_codonTable;
    m_codonCounts = m_pParameters->m_codonCounts;
    PrepareReverseTranslationData();
    m_rangesDialogOpen = 0;
    m_parametersSheetOpen = 0;
    // The hub is told last, when a listener that reaches back into the document finds the pool,
    // settings and search in place.
    NotifyRecord record;
    record.m_first = this;
    NotifyHub(NOTIFY_DOC_LOADED, &record);
}

void CSequenceDoc::PrepareReverseTranslationData() {
    const CString codonFile = m_pParameters ? m_pParameters->m_codonFileSpec : CString();
    // Handed over as a callback, so the codon file is opened only if PrepareReverseTranslation
    // asks for a table; name and counts are then its to choose.
    const auto readTable = [&codonFile](const CString& name, CodonCounts& counts) {
        CTextScanner codons(codonFile);
        return ReadCodonTable(codons, name, counts) != FALSE;
    };
    PrepareReverseTranslation(m_codonTableName, m_codonRanks, m_preferredCodons, m_codonCounts, m_rtMethod, readTable,
                              m_pPool && m_pPool->GetRna());
}

BOOL CSequenceDoc::OnNewDocument() {
    if (!CTarnuDoc::OnNewDocument())
        return FALSE;
    // The document is in the list before InitSequenceData announces it, so a listener that looks
    // through the list will find it. The pending sequence is still empty from the constructor,
    // which gives a new document no letters.
    AddToDocumentList(this);
    InitSequenceData();
    return TRUE;
}

// A file that is refused returns before the document is listed, put in the Link menu or given a
// pool. ReadFile fills only the pending sequence; the document has its data once InitSequenceData
// has run.
BOOL CSequenceDoc::OnOpenDocument(const char* path) {
    if (!CTarnuDoc::OnOpenDocument(path))
        return FALSE;
    if (!ReadFile(path))
        return FALSE;
    AddToDocumentList(this);
    AddSequenceToLinkMenu(this);
    InitSequenceData();
    return TRUE;
}

BOOL CSequenceDoc::ReadFile(const char* path) {
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = path;
        Serialize(ar);
        return TRUE;
    } catch (const CException& e) {
        // The reader has shown its own message for what it refused.
        ReportSaveLoadException(path, &e, FALSE, IDP_FAILED_TO_OPEN_DOC);
    }
    // Clears anything the failed attempt left behind, so that no later pool is built from it.
    ThePendingSequence().Reset();
    return FALSE;
}

void CSequenceDoc::OnCloseDocument() {
    // Reverses the constructor's setting so that the framework's close deletes the document. The
    // window list and the Link menu need the living object and therefore come before the base
    // call, and nothing may use a member after it.
    m_bAutoDelete = TRUE;
    SaveWindowList();
    RemoveSequenceFromLinkMenu(this);
    CTarnuDoc::OnCloseDocument();
}

void CSequenceDoc::SetTitle(const char* title) {
    // The base class stores the title first, because the menu function receives only the document
    // and has to find the new name there.
    CTarnuDoc::SetTitle(title);
    RenameSequenceInLinkMenu(this);
}

void CSequenceDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteSequenceText(ar);
        return;
    }
    CTextScanner scanner(ar);
    ReadSequenceFile(scanner);
    // Reached only when the parser did not throw, so a refused file never replaces the pending
    // sequence with half its letters. No other document may be created before InitSequenceData
    // takes these letters, since the constructor empties the same pending sequence.
    PendingSequence& pending = ThePendingSequence();
    pending.Reset();
    scanner.GetFileName(pending.m_fileName);
    pending.m_name = scanner.m_name;
    pending.m_sequence = scanner.m_sequence;
    // The letters now belong to the pending sequence; clearing the scanner's pointer leaves them
    // with one owner, so the scanner cannot release them when it goes out of scope.
    scanner.m_sequence = nullptr;
    pending.m_length = scanner.m_length;
    pending.m_firstNumber = scanner.m_firstNumber;
}

void CSequenceDoc::ReadSequenceFile(CTextScanner& scanner) {
    // A document of the base class itself is read as nucleic acid, a path on which the settings
    // argument goes unused.
    ReadSequenceOfKind(scanner, false, *GetGlobalOrDefaultSettings());
}

void CNucleicAcidDoc::ReadSequenceFile(CTextScanner& scanner) {
    scanner.ReadNucleicSequence();
}

void CProteinDoc::ReadSequenceFile(CTextScanner& scanner) {
    // The document has no settings of its own yet.
    ReadSequenceOfKind(scanner, true, *GetGlobalOrDefaultSettings());
}

const CParameters* CSequenceDoc::GetGlobalOrDefaultSettings() {
    if (const CParameters* global = GetGlobalParameters())
        return global;
    // Built once, on the first call without global settings, and kept until the program ends.
    // Callers only borrow the result and must not delete it; global settings that appear later are
    // preferred by the test above.
    static const std::unique_ptr<CParameters> defaults(CopyOfGlobalSettings());
    return defaults.get();
}

void CSequenceDoc::WriteSequenceText(CArchive& ar) {
    // A document without a pool writes nothing at all, not even the header line.
    if (!ar.IsStoring() || !m_pPool)
        return;
    // A save goes through a temporary file: the name is the target's.
    CString path = ar.m_strFileName;
    if (const auto* atomic = dynamic_cast<const CAtomicFile*>(ar.GetFile()))
        path = atomic->GetFilePath();
    else if (path.IsEmpty() && ar.GetFile())
        path = ar.GetFile()->GetFilePath();
    const CString text = FormatSequenceText(FileNameOf(path), *m_pPool, SaveAsKind());
    // Written as bare bytes, so the file remains plain text that the scanner and
    // IsInSequenceTextLayout can read.
    ar.Write(text.c_str(), static_cast<UINT>(text.GetLength()));
}

bool CSequenceDoc::IsNucleicAcid() const {
    // With a template, everything except the protein one counts as nucleic acid, whatever the
    // class. So a CProteinDoc saved as nucleic acid answers true after MoveToTemplateOfKind, and
    // the class decides only while there is no template.
    if (const CDocTemplate* docTemplate = GetDocTemplate())
        return docTemplate->GetResourceId() != IDR_PROTEIN;
    return !IsKindOf(CProteinDoc::GetThisClass());
}

// ---------------------------------------------------------------------------------
// Saved work

void CSequenceDoc::SaveDocState(CArchive& ar) {
    // Pool, settings and search must exist, as they do after InitSequenceData or LoadDocState. The
    // settings are written ahead of the pool because loading needs them to construct it.
    CTarnuDoc::SaveDocState(ar);
    ar.WriteObject(m_pParameters);
    m_pPool->Serialize(ar);
    m_pSearchExpert->Serialize(ar);
    // A word of 1 announces an object and a 0 stands alone, first for the nucleic result and then
    // for the protein one; LoadDocState relies on both the words and this order.
    for (const CObject* result : {static_cast<const CObject*>(m_pRestrictionResult),
                                  static_cast<const CObject*>(m_pProteinRestrictionResult)}) {
        ar << static_cast<DWORD>(result ? 1 : 0);
        if (result)
            ar.WriteObject(result);
    }
    ar << m_codonTableName;
    // The number of elements serves as the number of bytes, which holds only while an element is
    // one byte wide. The codon counts are WORDs and are therefore written one at a time.
    ar.Write(m_codonRanks.data(), static_cast<UINT>(m_codonRanks.size()));
    ar.Write(m_preferredCodons.data(), static_cast<UINT>(m_preferredCodons.size()));
    for (const WORD count : m_codonCounts)
        ar << count;
    ar << m_rtMethod;
    // The count goes ahead of the records because ReadRecords has to be told how many to read.
    ar << static_cast<DWORD>(m_multiplexedPairs.GetSize());
    m_multiplexedPairs.WriteRecords(ar);
    m_multiplexedPairSnapshot.Write(ar);
}

void CSequenceDoc::LoadDocState(CArchive& ar) {
    CTarnuDoc::LoadDocState(ar);
    m_pDeferredTask = nullptr;
    m_deferredTaskCode = 0;

    // Everything is read into temporaries and taken over once the whole part fits.
    CParameters* readSettings = nullptr;
    // The object arrives through a raw pointer and goes straight into a unique_ptr, so that a
    // later exception releases it. No object at all counts as a damaged archive.
    ReadParametersObject(ar, readSettings);
    std::unique_ptr<CParameters> settings(readSettings);
    if (!settings)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // The pool's constructor takes the pending sequence, so this is emptied to keep letters of
    // another file out of the pool about to be read.
    ThePendingSequence().Reset();
    // Settings, pool and search are declared in this order so that an exception destroys them in
    // reverse, each before the object it was constructed with.
    auto pool = std::make_unique<CSequenceDataPool>(settings.get());
    pool->Serialize(ar);
    std::unique_ptr<CSearchExpertBase> engine(MakeSearchExpert(this, pool.get()));
    engine->Serialize(ar);

    // Each result of its own class, made for these letters.
    std::unique_ptr<CRestrictionSitesIOBuffer> nucleicResult;
    std::unique_ptr<CRestrictionSitesProtIOBuffer> proteinResult;
    const LONG letters = pool->GetSequenceLength();
    DWORD present = 0;
    ar >> present;
    if (present != 0) {
        CRestrictionSitesIOBuffer* read = nullptr;
        ReadRestrictionSitesIOBuffer(ar, read);
        // Owned before the length test, so the throw below releases it. A result for 500 letters
        // is refused with a pool of 480, since its positions could lie beyond the end.
        nucleicResult.reset(read);
        if (nucleicResult->m_sequenceLength != letters)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        // Connects the result to the letters of the new pool. The pool object itself is later
        // handed over, not copied, so the pointer stays good after release.
        nucleicResult->SetSequence(pool->GetSequence());
    }
    ar >> present;
    if (present != 0) {
        CRestrictionSitesProtIOBuffer* read = nullptr;
        ReadRestrictionSitesProtIOBuffer(ar, read);
        proteinResult.reset(read);
        if (proteinResult->m_sequenceLength != letters)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        proteinResult->SetSequence(pool->GetSequence());
    }

    CString codonTableName;
    CodonRanks ranks{};
    PreferredCodons preferred{};
    CodonCounts counts{};
    BYTE method = 0;
    ar >> codonTableName;
    ar.ReadExact(ranks.data(), static_cast<UINT>(ranks.size()));
    ar.ReadExact(preferred.data(), static_cast<UINT>(preferred.size()));
    for (WORD& count : counts)
        ar >> count;
    ar >> method;
    DWORD pairCount = 0;
    ar >> pairCount;
    CPrimerPairArray pairs;
    pairs.ReadRecords(ar, pairCount);
    PairSnapshot snapshot;
    snapshot.Read(ar);

    // The old objects go only now that the whole part has been read; an exception further up
    // leaves the document's pool, search and results as they were.
    DeleteOwnedData();
    DropLetterResults();
    m_pParameters = settings.release();
    m_pPool = pool.release();
    m_pSearchExpert = engine.release();
    m_pRestrictionResult = nucleicResult.release();
    m_pProteinRestrictionResult = proteinResult.release();
    m_codonTableName = codonTableName;
    m_codonRanks = ranks;
    m_preferredCodons = preferred;
    m_codonCounts = counts;
    m_rtMethod = method;
    m_multiplexedPairs = pairs;
    m_multiplexedPairSnapshot = snapshot;
    m_rangesDialogOpen = 0;
    m_parametersSheetOpen = 0;

    if (CNotifier* hub = GetApplicationHub())
        hub->AddListener(this);
    // A document that closes with its last window is kept out of the Link menu.
    if (!m_bCloseWithLastWindow)
        AddSequenceToLinkMenu(this);
    NotifyRecord record;
    record.m_first = this;
    NotifyHub(NOTIFY_DOC_LOADED, &record);
}

// ---------------------------------------------------------------------------------
// Save and Save As

BOOL CSequenceDoc::DoSave(const char* path, BOOL bReplace) {
    // With a path the file is written there at once, in the kind the caller left in SaveAsKind;
    // with null the kind comes from the template and the dialog asks for a name. FALSE means
    // cancelled or not written, and then neither path nor template changes.
    CString name = path ? CString(path) : CString();
    if (!path) {
        SaveAsKind() = IsNucleicAcid() ? SAVE_AS_NUCLEIC : SAVE_AS_PROTEIN;
        name = m_strPathName;
        if (!name.IsEmpty() && !IsInSequenceTextLayout(name)) {
            // Proposed in the program's own form: the extension of the kind.
            const int slash = name.ReverseFind('/');
            const int dot = name.ReverseFind('.');
            // The dot counts only behind the last slash: "/data/x.gb" becomes "/data/x" before the
            // new extension is added, while in "/my.dir/file" the dot at 3 lies before the slash
            // at 7 and nothing is cut.
            if (dot > slash)
                name = name.Left(dot);
            name += SaveAsKind() == SAVE_AS_NUCLEIC ? ".seq" : ".ami";
        }
        // A document without a path is proposed under its title, cut at the first character that
        // does not suit a file name: "Clone 3/b" gives "Clone" plus the template's extension.
        if (name.IsEmpty() && bReplace) {
            name = m_strTitle;
            const int cut = name.FindOneOf(" #%;/\\");
            if (cut >= 0)
                name = name.Left(cut);
            CString extension;
            if (const CDocTemplate* docTemplate = GetDocTemplate())
                docTemplate->GetDocString(extension, CDocTemplate::filterExt);
            name += extension;
        }
        SequenceFileRequest request;
        request.title = "Save As";
        request.filter = "Nucleic Acid Files (*.seq)|*.seq|Protein Files (*.ami)|*.ami|All Files (*.*)|*.*||";
        request.defaultExtension = SaveAsKind() == SAVE_AS_NUCLEIC ? "seq" : "ami";
        request.proposedName = name;
        request.filterIndex = SaveAsKind() == SAVE_AS_NUCLEIC ? 1 : 2;
        // The Save As dialog asks before it replaces a file.
        request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        if (!RunSequenceSaveDialog(request, name))
            return FALSE;
        // "All Files" keeps the form of the document's kind.
        if (request.filterIndex == 1 || request.filterIndex == 2)
            SaveAsKind() = request.filterIndex == 2 ? SAVE_AS_PROTEIN : SAVE_AS_NUCLEIC;
    }
    {
        CWaitCursor wait;
        // The file is replaced only when complete, so a failed Save As leaves nothing.
        if (!OnSaveDocument(name))
            return FALSE;
    }
    // Follows only a successful write, so the template matches the form of the file; OnRevert
    // picks its parser by the template.
    MoveToTemplateOfKind(SaveAsKind());
    if (bReplace)
        SetPathName(name);
    return TRUE;
}

BOOL CSequenceDoc::DoFileSave() {
    SaveAsKind() = IsNucleicAcid() ? SAVE_AS_NUCLEIC : SAVE_AS_PROTEIN;
    // A record in another layout (GenBank, EMBL, FASTA) holds more than the letters:
    // it is replaced only under a name the user chose.
    if (!m_strPathName.IsEmpty() && ::access(m_strPathName, F_OK) == 0 && !IsInSequenceTextLayout(m_strPathName))
        return DoSave(nullptr);
    // Left for the framework are a document without a path, one whose file no longer exists, and
    // one whose file is already in the program's own layout.
    return CTarnuDoc::DoFileSave();
}

void CSequenceDoc::MoveToTemplateOfKind(DWORD kind) {
    CDocTemplate* current = GetDocTemplate();
    if (!current)
        return;
    // Asked before the move, since the answer comes from the template that is about to change. A
    // save in the same kind ends in the last branch and moves nothing.
    const bool nucleic = IsNucleicAcid();
    UINT target = 0;
    LONG icon = 0;
    if (nucleic && kind == SAVE_AS_PROTEIN) {
        target = IDR_PROTEIN;
        icon = IDR_PROTEIN;
    } else if (!nucleic && kind == SAVE_AS_NUCLEIC) {
        target = IDR_NUCLEIC_ACID;
        icon = IDR_NUCLEIC_ACID;
    } else {
        return;
    }
    // Looked up before the document leaves its present template, so that a missing destination
    // does not strand it without one.
    CTarnuDocManager* destination = CTarnuDocManager::FindTemplate(target);
    if (!destination)
        return;
    current->RemoveDocument(this);
    destination->AddDocument(this);
    NotifyRecord record;
    record.m_second = icon;
    Notify(NOTIFY_SET_ICON, &record);
}

// ---------------------------------------------------------------------------------
// Revert

void CSequenceDoc::OnRevert() {
    // Reverting throws away the edits, so nothing is read until the user has agreed.
    if (!AskYesNo())
        return;
    if (!FileExists(m_strPathName)) {
        SetErrorCode(kMissingFileMessage);
        ShowErrorMessage(m_strPathName.c_str());
        ClearErrorCode();
        return;
    }
    CWaitCursor wait;
    try {
        CTextScanner scanner(m_strPathName);
        // The file was last written in the form of the document's template, which
        // Save As may have changed since the document was opened.
        ReadSequenceOfKind(scanner, !IsNucleicAcid(), *m_pParameters);
        // The file has been parsed completely by now, so a parser that throws never reaches the
        // pool. The pool object stays the same and only its contents are replaced, which keeps
        // pointers to the pool valid.
        m_pPool->SetSequenceFromScanner(scanner);
    } catch (const CUserException&) {
        return;  // the reader has shown its message; the document keeps its data
    } catch (const CException&) {
        // Failures other than the reader's own refusals end here under the missing-file message.
        // CUserException is itself a CException, so its handler has to stand first or the user
        // would see two messages.
        SetErrorCode(kMissingFileMessage);
        ShowErrorMessage(m_strPathName.c_str());
        ClearErrorCode();
        return;
    }
    // These results point into the replaced letters, so they go before the viewers are told and
    // draw again. The search is then attached to the pool anew, and the modified flag is cleared
    // last, when no further step can set it.
    DropLetterResults();
    m_pSearchExpert->AttachPool(m_pPool);
    AddUnknownProductPart(TRUE);
    Notify(NOTIFY_SEQUENCE_REPLACED, nullptr);
    SetModifiedFlag(FALSE);
}

// ---------------------------------------------------------------------------------
// Memory-table files and primer files

namespace {

// Builds a filter with one entry, such as "Memory Table Files (*.tab)|*.tab||"; the name comes
// from the template if the program has it, otherwise from the fallback.
CString FilterOf(UINT templateId, const char* fallbackName, const char* extension) {
    CString name = fallbackName;
    if (CTarnuDocManager* docTemplate = CTarnuDocManager::FindTemplate(templateId))
        docTemplate->GetDocString(name, CDocTemplate::filterName);
    CString filter = name;
    filter += "|*";
    filter += extension;
    filter += "||";
    return filter;
}

}  // namespace

void CSequenceDoc::OnSaveMemoryTable() {
    SequenceFileRequest request;
    request.filter = FilterOf(IDR_MEMORY_TABLE, "Memory Table Files (*.tab)", ".tab");
    request.defaultExtension = "tab";
    // Cuts at the first dot, not the last: the title "a.b.seq" proposes "a.tab".
    const int dot = m_strTitle.Find('.');
    request.proposedName = (dot >= 0 ? m_strTitle.Left(dot) : m_strTitle) + ".tab";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CString path;
    if (!RunSequenceSaveDialog(request, path))
        return;
    WriteMemoryTableFile(path);
}

bool CSequenceDoc::WriteMemoryTableFile(const CString& path) {
    return WriteWholeFile(path, [this](CArchive& ar) {
        // ReadMemoryTableHeader takes the kind word and the path back in this order. The path lets
        // ReadMemoryTableFile notice a table that was made from another sequence file.
        ar << static_cast<WORD>(IsNucleicAcid() ? 1 : 2);
        ar << m_strPathName;
        m_pSearchExpert->GetCurrentTable().Serialize(ar);
    });
}

void CSequenceDoc::OnReadMemoryTable() {
    SequenceFileRequest request;
    request.filter = FilterOf(IDR_MEMORY_TABLE, "Memory Table Files (*.tab)", ".tab");
    request.defaultExtension = "tab";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CString path;
    if (!RunSequenceOpenDialog(request, path))
        return;
    ReadMemoryTableFile(path);
}

void CSequenceDoc::ReadMemoryTableFile(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return;
    CArchive ar(&file, CArchive::load);
    ar.m_strFileName = path;
    WORD kind = 0;
    CString storedPath;
    if (!ReadMemoryTableHeader(ar, kind, storedPath))
        return;
    // The paths are compared as plain text. Any answer but Yes leaves before the table part is
    // read, so the current table stays as it is.
    if (storedPath != m_strPathName) {
        SetErrorCode(kUnrelatedTableQuestion);
        const int answer = ShowErrorMessage();
        ClearErrorCode();
        if (answer != IDYES)
            return;
    }
    // The header has been consumed, so the archive now stands at the start of the table, where
    // this call expects it.
    ReadMemoryTableFromArchive(ar);
}

bool CSequenceDoc::ReadMemoryTableHeader(CArchive& ar, WORD& kind, CString& path) {
    try {
        ar >> kind >> path;
        return true;
    } catch (const CException&) {
        SetErrorCode(kBadMemoryTableMessage);
        ShowErrorMessage(ar.m_strFileName.c_str());
        ClearErrorCode();
        return false;
    }
}

void CSequenceDoc::ReadMemoryTableFromArchive(CArchive& ar) {
    // The table reads into a copy and is taken only when the whole table fits this
    // sequence: a table of another length is refused.
    CBitArray& table = m_pSearchExpert->GetCurrentTable();
    try {
        table.Serialize(ar);
    } catch (const CException&) {
        SetErrorCode(kBadMemoryTableMessage);
        ShowErrorMessage(ar.m_strFileName.c_str());
    }
    // A failure leaves its code set, so zero means the table was taken and the viewers must be
    // told. The code has to be zero on entry as well, and it is cleared only after this test.
    if (GetErrorCode() == 0)
        NotifyMemoryTableChanged(nullptr, m_pSearchExpert->GetCurrentTableIndex());
    ClearErrorCode();
}

void CSequenceDoc::OnSavePrimer(char which) {
    const TarnuRecord& primer = m_pPool->GetSlot(which)->GetCurrent();
    // An empty slot has nothing to save, so no dialog appears.
    if (primer.IsEmpty())
        return;
    // The sequence name becomes part of a file name: no folder may come with it.
    CString name = m_pPool->m_name;
    name.Replace('/', '_');
    name.Replace('\\', '_');
    SequenceFileRequest request;
    request.filter = FilterOf(IDR_NUCLEIC_ACID, "Nucleic Acid Files (*.seq)", ".seq");
    request.defaultExtension = "seq";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // A primer of 21 letters at number 120 in the sequence "abc" is proposed as "abc 120U21.seq",
    // with L in place of U for any other value of which. The number follows the sequence's own
    // numbering, not the index from zero.
    request.proposedName.Format(which == 'U' ? "%s %ldU%d%s" : "%s %ldL%d%s", name.c_str(),
                                static_cast<long>(PositionNumber(primer.m_position, m_pPool->m_firstNumber)),
                                static_cast<int>(primer.m_length), ".seq");
    CString path;
    if (!RunSequenceSaveDialog(request, path))
        return;
    WriteWholeFile(path, [&primer](CArchive& ar) {
        ar.Write(primer.m_letters, static_cast<UINT>(std::strlen(primer.m_letters)));
    });
}

void CSequenceDoc::OnSaveUpperPrimer() {
    OnSavePrimer('U');
}

void CSequenceDoc::OnSaveLowerPrimer() {
    OnSavePrimer('L');
}

// ---------------------------------------------------------------------------------
// Printing

void CSequenceDoc::OnPrint() {
    PrintDocumentReport(*this, FALSE);
}

void CSequenceDoc::OnPrintPreview() {
    PrintDocumentReport(*this, TRUE);
}

CPrtFrame* CSequenceDoc::CreatePrintFrame() {
    // The leading :: selects the free function; the bare name would find this member, which takes
    // no argument.
    return ::CreatePrintFrame(*this);
}
