/*
 * Keeps the state behind an edit window or a listing: the edit engine with the letters, the
 * position number, the reading frame, the reverse translation settings and the values of an
 * analysed stretch. InitFromDoc copies the document's settings, Prepare then builds the engine,
 * and SetText hands over a stretch for Compute. Changes stay in the viewer until Accept passes
 * them to the document; Revert drops them by building everything again. The listings fetch their
 * letters through ReadLine, from the engine if there is one and otherwise from the document's
 * sequence.
 */
#include "editor/windows/edit_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/documents/saved_work.h"
#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "app/shell/settings_commands.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "editor/engine/edit_engine.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/string_table.h"
#include "platform/ui/wait_cursor.h"

IMPLEMENT_DYNCREATE(CEditViewer, CDocViewer)

namespace {

// The message in Accept spells this limit out as "200", so both have to change together.
constexpr int kMaxPrimerLetters = 200;
constexpr int kReportColumns = 72;
// Three columns fewer than the full line: up to two letters before the first codon and a space
// after them.
constexpr int kFramedReportColumns = 69;
// The analysed stretch's values are kept in 16 bits, as its length is.
constexpr std::size_t kMaxAnalysedLetters = 0x7FFF;

const char* kLineEnd = "\r\n";

}  // namespace

CEditViewer::CEditViewer() = default;

CEditViewer::CEditViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

CEditViewer::~CEditViewer() {
    DeleteOwnEngine();
    delete[] m_analysedText;
}

void CEditViewer::DeleteOwnEngine() {
    // Flags of 0 mean that the viewer owns its engine. Otherwise the engine belongs to another
    // viewer and only the pointer is dropped.
    if (GetFlags() == 0)
        delete m_pEngine;
    m_pEngine = nullptr;
}

CSequenceDoc* CEditViewer::SequenceDoc() const {
    return dynamic_cast<CSequenceDoc*>(GetDocument());
}

void CEditViewer::CopyReverseTranslationData() {
    CSequenceDoc* doc = SequenceDoc();
    if (!doc)
        return;
    // The viewer works on copies, so changing the method or table does not touch the document
    // before Accept.
    m_codonTableName = doc->GetCodonTableName();
    m_codonRanks = doc->GetCodonRanks();
    m_preferredCodons = doc->GetPreferredCodons();
    m_codonCounts = doc->GetCodonCounts();
    m_codonFile = doc->GetParameters() ? doc->GetParameters()->m_codonFileSpec : CString();
}

void CEditViewer::InitFromDoc() {
    CSequenceDoc* doc = SequenceDoc();
    if (!doc)
        return;
    m_pool = doc->GetPool();
    CopyReverseTranslationData();
    // The saved twins hold what the document has; Accept and Revert compare with them to find
    // changes.
    m_method = m_savedMethod = doc->GetReverseTranslationMethod();
    m_readingFrame = m_savedReadingFrame = m_pool ? m_pool->m_readingFrame : 0;
    m_strandsSwapped = 0;
    m_reverseTranslationChanged = 0;
    m_nucleicMode = 1;
    m_fullScreenMode = 1;
    m_group = 10;
    m_sequenceText = m_pool ? m_pool->GetSequence() : nullptr;
    const ViewerType type = GetType();
    if (type == VT_EDIT_UPPER || type == VT_EDIT_LOWER)
        m_fullScreenMode = 0;
    if (type >= VT_REPORT_NUCLEIC && type <= VT_REPORT_BOTH) {
        if (auto* editor = dynamic_cast<CEditViewer*>(doc->FindViewer(VT_EDIT_SEQUENCE))) {
            // A listing shares the sequence editor's engine and so shows the letters as edited
            // there. Its flags must not be 0, or it would delete the editor's engine.
            m_pEngine = editor->m_pEngine;
            m_group = editor->m_group;
            m_readingFrame = editor->m_readingFrame;
        }
        if (type == VT_REPORT_PROTEIN)
            m_nucleicMode = 0;
        // Groups of 5 or 10 would cut through codons, so the combined listing then runs ungrouped.
        if (type == VT_REPORT_BOTH && m_group > 3)
            m_group = 0;
    }
}

void CEditViewer::Prepare() {
    // While saved work is loading, the state comes from Serialize and must not be rebuilt here.
    if (IsLoadingWork() || !m_pool)
        return;
    m_firstNumber = m_editedPosition = m_pool->m_firstNumber;
    m_tarnuLength = m_pool->GetTarnuLength();
    m_sequenceText = m_pool->GetSequence();
    m_sequenceLength = static_cast<DWORD>(m_pool->GetSequenceLength());
    m_currentPosition = static_cast<DWORD>(m_pool->m_currentPosition);
    m_rna = m_pool->GetRna();
    m_upperSlot = m_pool->GetUpper();
    m_lowerSlot = m_pool->GetLower();
    // The stretch was taken from the text being replaced.
    delete[] m_analysedText;
    m_analysedText = nullptr;
    m_analysedLength = 0;
    const ViewerType type = GetType();
    const bool primer = type == VT_EDIT_UPPER || type == VT_EDIT_LOWER;
    // For windows other than the primer ones this is the lower slot too, but it is used for
    // primers only.
    CSavedTarnu* slot = type == VT_EDIT_UPPER ? m_upperSlot : m_lowerSlot;
    if (GetFlags() == 0) {
        DeleteOwnEngine();
        if (type == VT_EDIT_SEQUENCE)
            m_pEngine = new CEditEngine(m_sequenceText);
        else if (type == VT_EDIT_NEW)
            m_pEngine = new CEditEngine;
        else if (primer)
            m_pEngine = new CEditEngine(slot ? slot->GetCurrent().m_letters : "");
    }
    if (primer) {
        // A held primer supplies its own position; an empty slot falls back on the current
        // position in the sequence.
        const bool held = slot && !slot->GetCurrent().IsEmpty();
        const LONG index = held ? slot->GetCurrent().m_position : static_cast<LONG>(m_currentPosition);
        // Uses the pool's first number for the place in the sequence, whereas the letters of the
        // primer itself are then numbered from 1.
        m_editedPosition = PositionNumber(index, m_pool->m_firstNumber);
        m_firstNumber = 1;
    }
    // Taken after the primer's adjustment, so Accept sees a position change only if the number is
    // edited later.
    m_acceptedPosition = m_editedPosition;
    // A borrowed engine keeps the settings its owner gave it.
    if (GetFlags() == 0 && m_pEngine) {
        m_textPresent = m_pEngine->GetLength() > 0;
        m_pEngine->SetRna(m_rna);
        m_pEngine->SetReadingFrame(m_readingFrame);
    }
}

void CEditViewer::Compute() {
    if (!m_analysedText || GetFlags() != 0) {
        m_analysedLength = 0;
        return;
    }
    // This works out at about -485.1 and the salt term below at about -38.3. Both are fixed: the
    // salt from the settings goes only into the hairpin's melting temperature.
    const float rlnC = static_cast<float>(19.87 * std::log(1e-12 * 25.0));
    const float saltTerm = static_cast<float>(166.0 * (std::log10(588.235) - 3.0));
    const CParameters* settings = m_pool ? m_pool->GetParameters() : nullptr;
    // Without settings the temperature is 0 degrees, so kelvin is 273.15.
    const short degrC = settings ? settings->m_degrC : 0;
    const float salt = settings ? settings->m_effMnvConc : 0.0f;
    const float kelvin = static_cast<float>(degrC) + 273.15f;
    // Capped at 32767, the most a signed 16-bit length can hold; a longer stretch is analysed up
    // to there.
    const std::size_t letters = std::min(std::strlen(m_analysedText), kMaxAnalysedLetters);
    m_analysedLength = static_cast<std::int16_t>(letters);
    const auto length = static_cast<WORD>(letters);
    m_degeneracy = DegeneracyProduct(m_analysedText, length);
    // A single letter has no neighbour to pair with. The length and degeneracy are set by now; the
    // values below have a meaning only for a longer stretch.
    if (length <= 1)
        return;
    // A length of 0 in the first record marks that no hairpin was found, and the test further down
    // relies on it.
    if (FindHairpins(m_hairpins, m_analysedText, static_cast<short>(length), 2, kHairpinKeepBest, m_rna, kelvin) <= 0)
        m_hairpins[0].m_length = 0;
    // A stretch of 59 letters uses the nearest-neighbour method, one of 60 the formula based on GC
    // content.
    auto meltingTemp = [&](const char* text) {
        return length < 60 ? NNMeltingTemp(text, 0, length, rlnC, saltTerm, m_rna)
                           : GCMeltingTempOfString(text, length, m_rna);
    };
    m_tm = meltingTemp(m_analysedText);
    // A product above 1 means that ambiguous letters are present. A copy with these resolved gets
    // a melting temperature of its own, beside the one of the text as it stands.
    if (m_degeneracy > 1.0) {
        auto resolved = std::make_unique<char[]>(letters + 1);
        ResolveDegenerateBases(resolved.get(), m_analysedText, length);
        m_resolvedTm = meltingTemp(resolved.get());
    }
    // The result is in tenths with the sign reversed: 85 becomes -8.5.
    m_dG = -0.1f * static_cast<float>(StretchFreeEnergy(m_analysedText, 0, length, m_rna, kelvin));
    const HairpinStemRecord& stem = m_hairpins[0];
    if (stem.m_length > 0) {
        m_loopDG = -0.1f * static_cast<float>(stem.m_stability);
        // Values between -0.1 and 0.01 become 0.01, so a stability of 0 gives 0.01 and not zero. A
        // stability of 1 gives -0.1 and is kept.
        if (m_loopDG > -0.1f && m_loopDG < 0.01f)
            m_loopDG = 0.01f;
        // m_second is the offset of a stem strand within the analysed text.
        m_loopTm =
            static_cast<float>(HairpinTm(stem, m_analysedText + stem.m_second, stem.m_length, m_rna, degrC, salt));
    }
}

// Takes ownership of the letters, which must come from new[] and must not be the buffer already
// held, since that is freed first. Null clears the stretch.
void CEditViewer::SetText(char* letters) {
    delete[] m_analysedText;
    m_analysedText = letters;
    Compute();
    // Sent after Compute, so listeners read the new values.
    Notify(NOTIFY_EDIT_BUFFER, nullptr);
}

void CEditViewer::Accept() {
    CSequenceDoc* doc = SequenceDoc();
    if (!doc)
        return;
    const ViewerType type = GetType();
    const bool primer = type == VT_EDIT_UPPER || type == VT_EDIT_LOWER;
    // 200 letters pass and 201 are refused. The return comes before anything is handed over, so
    // the position, frame and method wait as well.
    if (primer && m_pEngine && m_pEngine->GetLength() > kMaxPrimerLetters) {
        SetErrorCode(8);
        ShowErrorMessage("200");
        ClearErrorCode();
        return;
    }
    CWaitCursor wait;
    // Changed letters take the position number along with them; the branch below covers a new
    // number with the letters untouched.
    if (m_pEngine && m_pEngine->IsModified()) {
        const LONG length = m_pEngine->GetLength();
        auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
        m_pEngine->GetText(buffer.get());
        // The document copies the letters; the viewer then reads its new buffer.
        doc->AcceptEditedText(buffer.get(), length, m_editedPosition, type, m_strandsSwapped);
        if (!primer && m_pool)
            m_sequenceText = m_pool->GetSequence();
        m_acceptedPosition = m_editedPosition;
    } else if (m_editedPosition != m_acceptedPosition) {
        doc->AcceptEditedPosition(m_editedPosition, type);
        m_acceptedPosition = m_editedPosition;
    }
    if (m_readingFrame != m_savedReadingFrame) {
        doc->SetReadingFrame(m_readingFrame);
        m_savedReadingFrame = m_readingFrame;
    }
    // The flag catches a new codon table chosen while the method stayed the same.
    if (m_method != m_savedMethod || m_reverseTranslationChanged) {
        doc->SetReverseTranslationData(m_method, m_codonTableName, m_codonRanks, m_preferredCodons, m_codonCounts,
                                       m_codonFile, TRUE);
        m_reverseTranslationChanged = 0;
        m_savedMethod = m_method;
    }
    m_textPresent = 1;
}

void CEditViewer::Revert() {
    DeleteOwnEngine();
    // The frame is restored before Prepare, which gives it to the new engine.
    m_readingFrame = m_savedReadingFrame;
    m_strandsSwapped = 0;
    if (m_method != m_savedMethod || m_reverseTranslationChanged) {
        m_reverseTranslationChanged = 0;
        m_method = m_savedMethod;
        CopyReverseTranslationData();
    }
    Prepare();
    // Prepare normally drops the analysed stretch, in which case this sets its length to 0.
    Compute();
}

void CEditViewer::ChangeMethod(BYTE method) {
    m_method = method;
    // Method 0 goes back to the table named by string 224; other methods keep the name chosen
    // before.
    if (method == 0) {
        const char* human = LookupString(224);
        m_codonTableName = human ? human : "";
    }
    const CString codonFile = m_codonFile;
    // The codon file is opened inside the callback, so it is read only if
    // PrepareReverseTranslation asks for a table.
    const auto readTable = [&codonFile](const CString& name, CodonCounts& counts) {
        CTextScanner codons(codonFile);
        return ReadCodonTable(codons, name, counts) != FALSE;
    };
    PrepareReverseTranslation(m_codonTableName, m_codonRanks, m_preferredCodons, m_codonCounts, m_method, readTable,
                              m_rna != 0);
}

BOOL CEditViewer::RunCodonTables(CWnd* parent) {
    CSequenceDoc* doc = SequenceDoc();
    if (!doc || !doc->GetParameters())
        return FALSE;
    // Given the viewer's own table name, counts and file to fill in; a FALSE result leaves the
    // method and the changed flag alone.
    if (!RunCodonTableDialog(*doc->GetParameters(), &m_codonTableName, &m_codonCounts, &m_codonFile, parent))
        return FALSE;
    ChangeMethod(1);
    // Makes Accept pass the table on even if method 1 was in use already.
    m_reverseTranslationChanged = 1;
    return TRUE;
}

void CEditViewer::ShowPosition(BOOL hasPosition, LONG index) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    CString position;
    if (hasPosition)
        position.Format("%ld", static_cast<long>(PositionNumber(index, m_firstNumber)));
    // Without a position the text is empty, which blanks the value shown before.
    frame->SetStatusValues("", position.c_str());
}

void CEditViewer::UpdateTitle() {
    // Relies on the listing types coming after the edit types in the enumeration.
    if (GetType() >= VT_REPORT_NUCLEIC)
        return;
    if (const ViewerTypeInfo* info = FindViewerTypeInfo(GetType()))
        SetTitleId(info->captionId);
}

void CEditViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_POSITION_CHANGED:
            if (m_pool)
                m_currentPosition = static_cast<DWORD>(m_pool->m_currentPosition);
            return;
        case NOTIFY_PRIMER_CHANGED: {
            const ViewerType type = GetType();
            const LONG which = note ? note->m_second : 0;
            if ((which == CSequenceDataPool::kUpper && type == VT_EDIT_UPPER) ||
                (which == CSequenceDataPool::kLower && type == VT_EDIT_LOWER)) {
                // Only the window of the primer named in the note is rebuilt. Its engine is loaded
                // from the slot again, so edits not yet accepted are lost.
                DeleteOwnEngine();
                Prepare();
                Compute();
                CDocViewer::OnNotify(code, record);
            }
            return;
        }
        case NOTIFY_DNA_RNA: return;
        case NOTIFY_TARNU_LENGTH:
            if (m_pool)
                m_tarnuLength = m_pool->GetTarnuLength();
            return;
        case NOTIFY_SCORE_TABLES:
            // The values are renewed before the notification is passed on.
            Compute();
            CDocViewer::OnNotify(code, record);
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

// ---- listings

int CEditViewer::LettersPerLine(int columns, int group) {
    if (group <= 0)
        return columns;
    // The added 1 makes up for the last group having no space after it. 72 columns in tens give 73
    // / 11 = 6 groups, so 60 letters taking 65 columns; in threes they give 54 letters.
    return (columns + 1) / (group + 1) * group;
}

void CEditViewer::FormatLine(CString& out, const char* source, int count, int group, BOOL translate) {
    std::string line;
    int written = 0;
    auto put = [&](char item) {
        // The space is written before the next item, so a line never ends in one: "ACGTACG" in
        // threes becomes "ACG TAC G". Spaces do not count towards count.
        if (written > 0 && group > 0 && written % group == 0)
            line += ' ';
        line += item;
        ++written;
    };
    if (!translate) {
        for (; written < count && *source;)
            put(*source++);
    } else {
        while (written < count && *source) {
            // At the end of the text a codon may be incomplete; its missing letters stay zero.
            char codon[3] = {};
            for (int i = 0; i < 3 && *source; ++i)
                codon[i] = *source++;
            put(CodonResidue(codon));
        }
    }
    out = line.c_str();
}

LONG CEditViewer::TextLength() const {
    if (m_pEngine)
        return m_pEngine->GetLength();
    return m_sequenceText ? static_cast<LONG>(m_sequenceLength) : 0;
}

void CEditViewer::ReadLine(CString& out, LONG index, int count, int group, BOOL translate) const {
    if (m_pEngine) {
        // Enough for count items with a space after each, and the terminator.
        std::string buffer(static_cast<std::size_t>(2 * count + 2), '\0');
        EditPosition position;
        m_pEngine->PositionAt(position, index, 0);
        m_pEngine->ReadFormatted(position, buffer.data(), static_cast<std::int16_t>(count),
                                 static_cast<std::int16_t>(group), 0, translate);
        out = buffer.c_str();
        return;
    }
    // Without a text the length is 0, so the return below comes before the null pointer is used.
    const LONG length = TextLength();
    if (index >= length) {
        out = "";
        return;
    }
    // Only the letters the line needs, so a line never reads past the text.
    const LONG take = std::min<LONG>(length - index, translate ? 3 * count : count);
    const std::string letters(m_sequenceText + index, static_cast<std::size_t>(take));
    FormatLine(out, letters.c_str(), count, group, translate);
}

void CEditViewer::WriteListingTitle(CReportWriter& writer, const char* title) {
    CString text = title;
    if (GetType() == VT_EDIT_UPPER)
        text += " - Upper Primer";
    else if (GetType() == VT_EDIT_LOWER)
        text += " - Lower Primer";
    writer.WriteTitleBlock(text.c_str());
}

void CEditViewer::WriteNucleicReport(CReportWriter& writer) {
    WriteListingTitle(writer, "Nucleic Acid");
    const int n = LettersPerLine(kReportColumns, m_group);
    const LONG length = TextLength();
    CString number;
    CString line;
    for (LONG index = 0; index < length; index += n) {
        // The break precedes each line but the first, so the listing does not end with one.
        if (index > 0)
            writer.WriteText(kLineEnd);
        number.Format("%7ld ", static_cast<long>(PositionNumber(index, m_firstNumber)));
        ReadLine(line, index, n, m_group, FALSE);
        writer.WriteString(number);
        writer.WriteString(line);
    }
}

void CEditViewer::WriteProteinReport(CReportWriter& writer) {
    CString title;
    title.Format("Protein [Reading Frame %d]", m_readingFrame + 1);
    WriteListingTitle(writer, title.c_str());
    const int n = LettersPerLine(kReportColumns, m_group);
    const LONG length = TextLength();
    CString number;
    CString line;
    // Each residue takes three letters: groups of ten give 60 residues, thus 180 letters, to a
    // line. The number printed is that of the first letter of the line's first codon.
    for (LONG index = m_readingFrame; index < length; index += 3 * n) {
        if (index > m_readingFrame)
            writer.WriteText(kLineEnd);
        number.Format("%7ld ", static_cast<long>(PositionNumber(index, m_firstNumber)));
        ReadLine(line, index, n, m_group, TRUE);
        writer.WriteString(number);
        writer.WriteString(line);
    }
}

void CEditViewer::WriteTranslationReport(CReportWriter& writer, int group) {
    CString title;
    title.Format("Translation [Reading Frame: %d]", m_readingFrame + 1);
    WriteListingTitle(writer, title.c_str());
    // One space between codons when grouped. The layout expects group 0 or 3, as the residue row
    // steps by codons.
    const int g = group > 0 ? 1 : 0;
    const int f = m_readingFrame;
    // For these groups n is 72 or 54, or 69 or 51 with a shifted frame. All are multiples of 3, so
    // each full line starts on a codon.
    const int n = LettersPerLine(f == 0 ? kReportColumns : kFramedReportColumns, group);
    const LONG length = TextLength();
    CString number;
    CString line;
    for (LONG index = 0; index < length;) {
        number.Format("%7ld ", static_cast<long>(PositionNumber(index, m_firstNumber)));
        writer.WriteString(number);
        if (f > 0) {
            // The letters before the first codon appear on the first line only; later lines are
            // indented by the same width to keep the codons aligned.
            if (index == 0) {
                ReadLine(line, 0, f, 0, FALSE);
                writer.WriteString(line);
                if (g)
                    writer.WriteChar(' ');
                index += f;
                // A text no longer than the frame offset has no codon left to translate.
                if (index >= length)
                    return;
            } else {
                writer.WriteSpaces(f + g);
            }
        }
        ReadLine(line, index, n, group, FALSE);
        writer.WriteString(line);
        writer.WriteText(kLineEnd);
        // Eight columns for the number and its space, then the frame's indent, put each residue
        // under the first letter of its codon.
        writer.WriteSpaces(8 + (f > 0 ? f + g : 0));
        const std::string letters = line.c_str();
        // Steps over the line as printed, spaces included: in "ACG TAC" the codons start at 0 and
        // 4.
        for (std::size_t at = 0; at < letters.size(); at += static_cast<std::size_t>(3 + g)) {
            char codon[3] = {};
            for (std::size_t i = 0; i < 3 && at + i < letters.size() && letters[at + i] != ' '; ++i)
                codon[i] = letters[at + i];
            writer.WriteChar(CodonResidue(codon));
            // With the residue itself this makes 3 + g columns, the same as the step above.
            writer.WriteSpaces(g + 2);
        }
        index += n;
        if (index < length)
            writer.WriteText(kLineEnd);
    }
}

void CEditViewer::Report(CReportWriter& writer) {
    // The listing types have a fixed layout; an edit window prints what its current modes show,
    // with the strips tested first.
    const ViewerType type = GetType();
    if (type == VT_REPORT_NUCLEIC) {
        WriteNucleicReport(writer);
    } else if (type == VT_REPORT_PROTEIN) {
        WriteProteinReport(writer);
    } else if (type == VT_REPORT_BOTH) {
        WriteTranslationReport(writer, m_group);
    } else if (!m_fullScreenMode) {
        // The strips group by codons only.
        WriteTranslationReport(writer, m_group == 10 || m_group == 5 ? 0 : m_group);
    } else if (m_nucleicMode) {
        WriteNucleicReport(writer);
    } else {
        WriteProteinReport(writer);
    }
}

// ---- saved work

void CEditViewer::Serialize(CArchive& ar) {
    CDocViewer::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and width of these values have to match the reading part below, because the
        // archive holds no names for them.
        ar << static_cast<const CObject*>(m_pEngine);
        ar << m_codonTableName << m_codonFile;
        ar.Write(m_codonRanks.data(), static_cast<UINT>(m_codonRanks.size()));
        ar.Write(m_preferredCodons.data(), static_cast<UINT>(m_preferredCodons.size()));
        for (WORD count : m_codonCounts)
            ar << count;
        ar << m_method << m_strandsSwapped;
        ar << m_editedPosition << m_acceptedPosition << m_firstNumber << m_currentPosition << m_sequenceLength;
        ar << m_rna << m_nucleicMode << m_fullScreenMode << m_textPresent;
        ar << m_group << m_readingFrame;
        return;
    }
    if (m_pool) {
        m_upperSlot = m_pool->GetUpper();
        m_lowerSlot = m_pool->GetLower();
        m_tarnuLength = m_pool->GetTarnuLength();
    }
    auto refuse = [&ar] { AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName); };
    // The engine and the values after it are read into locals and checked first. A refused archive
    // thus leaves the members assigned below unchanged, and the pointer frees the engine when an
    // exception is thrown.
    std::unique_ptr<CEditEngine> engine(ReadNewObjectAs<CEditEngine>(ar));
    CString tableName;
    CString codonFile;
    ar >> tableName >> codonFile;
    CodonRanks ranks{};
    PreferredCodons preferred{};
    CodonCounts counts{};
    // Read returns the number of bytes it got, so a short archive shows up here.
    if (ar.Read(ranks.data(), static_cast<UINT>(ranks.size())) != ranks.size() ||
        ar.Read(preferred.data(), static_cast<UINT>(preferred.size())) != preferred.size())
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    for (WORD& count : counts)
        ar >> count;
    BYTE method = 0;
    BYTE swapped = 0;
    LONG edited = 0;
    LONG accepted = 0;
    LONG firstNumber = 0;
    DWORD current = 0;
    DWORD sequenceLength = 0;
    BYTE rna = 0;
    BYTE nucleic = 0;
    BYTE full = 0;
    BYTE present = 0;
    std::int16_t group = 0;
    BYTE frame = 0;
    ar >> method >> swapped >> edited >> accepted >> firstNumber >> current >> sequenceLength;
    ar >> rna >> nucleic >> full >> present >> group >> frame;
    // The frame is used as an offset of 0 to 2 and the group sets the line layout, so values out
    // of range are refused before they can be used.
    if (method > RT_DEGENERATE || frame > 2 || (group != 0 && group != 3 && group != 5 && group != 10))
        refuse();
    // Listings without an engine read this many letters of the document's sequence.
    if (m_pool && sequenceLength > static_cast<DWORD>(m_pool->GetSequenceLength()))
        refuse();
    // The analysed stretch is not saved, so an old one must not outlive the load.
    delete[] m_analysedText;
    m_analysedText = nullptr;
    // The combined listing keeps the pointer it has; primer and new windows get none, as their
    // letters are in the engine.
    const ViewerType type = GetType();
    if (type == VT_EDIT_SEQUENCE || type == VT_REPORT_NUCLEIC || type == VT_REPORT_PROTEIN)
        m_sequenceText = m_pool ? m_pool->GetSequence() : nullptr;
    else if (type != VT_REPORT_BOTH)
        m_sequenceText = nullptr;
    // Only an owner takes over the engine that was read. Otherwise it is freed on return and the
    // borrowed one stays in use.
    if (GetFlags() == 0) {
        delete m_pEngine;
        m_pEngine = engine.release();
    }
    m_codonTableName = tableName;
    m_codonFile = codonFile;
    m_codonRanks = ranks;
    m_preferredCodons = preferred;
    m_codonCounts = counts;
    m_method = method;
    m_strandsSwapped = swapped;
    m_editedPosition = edited;
    m_acceptedPosition = accepted;
    m_firstNumber = firstNumber;
    m_currentPosition = current;
    m_sequenceLength = sequenceLength;
    m_rna = rna;
    m_nucleicMode = nucleic;
    m_fullScreenMode = full;
    m_textPresent = present;
    m_group = group;
    m_readingFrame = frame;
    // The archive may have held no engine. One that is present gets the RNA setting and the frame
    // just restored.
    if (m_pEngine) {
        m_pEngine->SetRna(m_rna);
        m_pEngine->SetReadingFrame(m_readingFrame);
    }
}
