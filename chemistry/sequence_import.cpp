// The sequence readers of CTextScanner: where a sequence starts in a GenBank-style,
// counted or plain file, and reading its letters.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "chemistry/error_code.h"
#include "chemistry/position_numbering.h"
#include "chemistry/reference_file_readers.h"
#include "chemistry/text_scanner.h"
#include "platform/core/exceptions.h"

namespace {

constexpr LONG kNoSequenceCode = 1;
// Fewer letters than this in a plain file are not taken for a sequence.
constexpr LONG kMinPlainLetters = 8;
constexpr AlphabetType kNucleic = 1;
constexpr AlphabetType kProtein = 4;

// toupper of the C locale as a table: the readers pass every byte of a file through it.
struct UpperCaseTable {
    constexpr UpperCaseTable() {
        for (int i = 0; i < 256; ++i) m_of[i] = static_cast<char>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    }
    char m_of[256] = {};
};
constexpr UpperCaseTable kUpperCase;

char Upper(char c) { return kUpperCase.m_of[static_cast<unsigned char>(c)]; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Finds a keyword anywhere in upper-cased text, also inside longer words. A letter that
// does not continue the keyword sends the match back to the start; with
// firstLetterRestarts the keyword's first letter then begins a new match at once.
class KeywordMatcher {
public:
    KeywordMatcher(std::string_view keyword, bool firstLetterRestarts)
        : m_keyword(keyword), m_firstLetterRestarts(firstLetterRestarts) {}

    // True when c completes the keyword; the match then starts over.
    bool Feed(char c) {
        if (c == m_keyword[m_state]) {
            if (++m_state < m_keyword.size()) return false;
            m_state = 0;
            return true;
        }
        m_state = (m_firstLetterRestarts && c == m_keyword[0]) ? 1 : 0;
        return false;
    }
    void Reset() { m_state = 0; }
    bool AtStart() const { return m_state == 0; }
    char First() const { return m_keyword[0]; }

private:
    std::string_view m_keyword;
    bool m_firstLetterRestarts;
    std::size_t m_state = 0;
};

// The room a read needs for count letters starting at start: a count from a header is
// never trusted beyond the bytes the file has from there.
LONG LettersThatFit(LONG count, LONG start, LONG fileLength) {
    return std::clamp<LONG>(count, 0, std::max<LONG>(0, fileLength - start));
}

// The end of a record in the letters of a counted file: the closing "//", or a '>'
// beginning the next record's header line. A header whose count is too high must not
// take the next record's letters.
class RecordEnd {
public:
    bool Feed(char c) {
        const bool ends = (c == '/' && m_previous == '/') || (c == '>' && (m_previous == '\n' || m_previous == '\r'));
        m_previous = c;
        return ends;
    }

private:
    char m_previous = '\n';
};

// Puts a result field back unless the read that may change it completes.
class KeepUnlessDone {
public:
    explicit KeepUnlessDone(LONG& field) : m_field(field), m_saved(field) {}
    ~KeepUnlessDone() {
        if (!m_done) m_field = m_saved;
    }
    KeepUnlessDone(const KeepUnlessDone&) = delete;
    KeepUnlessDone& operator=(const KeepUnlessDone&) = delete;
    void Done() { m_done = true; }

private:
    LONG& m_field;
    LONG m_saved;
    bool m_done = false;
};

}  // namespace

void CTextScanner::RefuseSequenceFile() {
    SetErrorCode(kNoSequenceCode);
    ShowErrorMessage(GetFilePath());
    ClearErrorCode();
    AfxThrowUserException();
}

bool CTextScanner::SkipToEither(char a, char b) {
    for (;;) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty()) return false;
        const char* hit = static_cast<const char*>(std::memchr(unread.data(), a, unread.size()));
        const std::size_t before = hit ? static_cast<std::size_t>(hit - unread.data()) : unread.size();
        if (const void* other = std::memchr(unread.data(), b, before)) hit = static_cast<const char*>(other);
        if (hit) {
            SkipUnread(static_cast<LONG>(hit - unread.data()));
            return true;
        }
        SkipUnread(static_cast<LONG>(unread.size()));
    }
}

void CTextScanner::FindGenBankSequence(LONG& start, LONG& count, AlphabetType type) {
    start = -1;
    count = 0;
    const CAlphabetFilter filter(type);
    const bool nucleic = type == kNucleic;
    KeywordMatcher keyword(nucleic ? "ORIGIN" : "TRANSLATION", nucleic);
    for (;;) {
        if (keyword.AtStart() && !SkipToEither(keyword.First(), Lower(keyword.First()))) return;
        char c = GetChar();
        if (m_atEnd) return;
        if (!keyword.Feed(Upper(c))) continue;

        bool ended = false;
        bool voided = false;
        if (nucleic) {
            // The character after the keyword is looked at but lies before the start.
            c = GetChar();
            if (m_atEnd || c == '/')
                ended = true;
            else if (!IsSpace(c) && !IsDigit(c) && !filter.Filter(Upper(c)))
                voided = true;
        } else {
            if (!SkipToEither('"', '"')) return;
            GetChar();
        }
        const LONG candidate = m_position;
        LONG letters = 0;
        while (!ended && !voided) {
            c = GetChar();
            if (m_atEnd || c == (nucleic ? '/' : '"'))
                ended = true;
            else if (IsSpace(c) || (nucleic && IsDigit(c)))
                continue;
            else if (filter.Filter(Upper(c)))
                ++letters;
            else
                voided = true;
        }
        if (ended) {
            start = candidate;
            count = letters;
            return;
        }
        Seek(candidate);
        keyword.Reset();
    }
}

void CTextScanner::FindCountedSequence(LONG& start, LONG& count, AlphabetType type) {
    start = -1;
    count = 0;
    const char* const unit = type == kNucleic ? "NT" : "AA";
    KeywordMatcher keyword("SEQUENCE", true);
    for (;;) {
        if (keyword.AtStart() && !SkipToEither('S', 's')) return;
        const char c = GetChar();
        if (m_atEnd) return;
        if (!keyword.Feed(Upper(c))) continue;
        const LONG afterKeyword = m_position;
        LONG n = 0;
        if (ReadInt(n)) {
            SkipBlanks();
            const char first = Upper(GetChar());
            const char second = Upper(GetChar());
            if (!m_atEnd && first == unit[0] && second == unit[1]) {
                SkipLine();
                start = m_position;
                count = n;
                return;
            }
        }
        // The blanks and the number may hide the next keyword: search on from here.
        Seek(afterKeyword);
        keyword.Reset();
    }
}

void CTextScanner::ReadPositionHeader() {
    KeywordMatcher pos("POS.", true);
    for (;;) {
        const char c = GetChar();
        if (m_atEnd || c == '\r' || c == '\n') return;
        if (!pos.Feed(Upper(c))) continue;
        const LONG afterPos = m_position;
        LONG number = 0;
        if (ReadInt(number))
            m_firstNumber = number;
        else
            Seek(afterPos);  // the blanks ReadInt passed may hold the line end
    }
}

void CTextScanner::LocateSequence(LONG& start, LONG& count, AlphabetType type) {
    // A header read on the way sets the first number; a refused file leaves it.
    KeepUnlessDone firstNumber(m_firstNumber);
    m_countFromHeader = false;
    FindGenBankSequence(start, count, type);
    if (start >= 0) {
        firstNumber.Done();
        return;
    }

    Seek(0);
    FindCountedSequence(start, count, type);
    if (start >= 0) {
        if (count < 0) RefuseSequenceFile();
        m_countFromHeader = true;
        firstNumber.Done();
        return;
    }

    Seek(0);
    const CAlphabetFilter filter(type);
    start = 0;
    count = 0;
    bool ended = false;
    while (!ended) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty()) break;
        const char* const first = unread.data();
        const char* const last = first + unread.size();
        const char* next = first;
        bool header = false;
        while (next != last && !ended && !header) {
            const char c = kUpperCase.m_of[static_cast<unsigned char>(*next++)];
            if (c == '\0')
                ended = count >= kMinPlainLetters;
            else if (c == '.' || c == ';' || c == '^') {
                start = m_position + static_cast<LONG>(next - first);
                count = 0;
            } else if (c == '>')
                header = true;
            else if (filter.Filter(c))
                ++count;
        }
        SkipUnread(static_cast<LONG>(next - first));
        if (header) {
            ReadPositionHeader();
            start = m_position;
            count = 0;
        }
    }
    if (count < kMinPlainLetters) {
        start = -1;
        RefuseSequenceFile();
    }
    firstNumber.Done();
}

void CTextScanner::ReadNucleicSequence() {
    KeepUnlessDone firstNumber(m_firstNumber);
    LONG start = 0, count = 0;
    LocateSequence(start, count, kNucleic);

    const LONG room = LettersThatFit(count, start, m_fileLength);
    auto letters = std::make_unique<char[]>(static_cast<std::size_t>(room) + 1);
    LONG stored = 0;
    {
        const CAlphabetFilter filter(kNucleic);
        Seek(start);
        RecordEnd recordEnd;
        bool ended = false;
        while (stored < room && !ended) {
            const std::string_view unread = UnreadWindow();
            if (unread.empty()) break;
            std::size_t used = 0;
            while (used < unread.size() && stored < room) {
                const char c = Upper(unread[used++]);
                if (m_countFromHeader && recordEnd.Feed(c)) {
                    ended = true;
                    break;
                }
                if (filter.Filter(c)) letters[stored++] = c;
            }
            SkipUnread(static_cast<LONG>(used));
        }
    }
    letters[stored] = '\0';
    ReadAccession(start);
    firstNumber.Done();
    m_firstNumber = BoundFirstNumber(m_firstNumber, stored);
    m_sequence = letters.release();
    m_length = stored;
}

void CTextScanner::ReadProteinSequence(const CString& codonFile, BYTE method, const CString& tableName,
                                       CodonCounts& counts) {
    KeepUnlessDone firstNumber(m_firstNumber);
    LONG start = 0, count = 0;
    LocateSequence(start, count, kProtein);

    const LONG residues = LettersThatFit(count, start, m_fileLength);
    // The nucleotides must be countable in 32 bits.
    if (residues > (std::numeric_limits<LONG>::max() - 1) / 3) RefuseSequenceFile();
    CodonRanks ranks{};
    PreferredCodons preferred{};
    const auto readTable = [&codonFile](const CString& name, CodonCounts& read) {
        CTextScanner codons(codonFile);
        return ReadCodonTable(codons, name, read) != FALSE;
    };
    PrepareReverseTranslation(tableName, ranks, preferred, counts, method, readTable, false);

    const LONG room = 3 * residues;
    auto letters = std::make_unique<char[]>(static_cast<std::size_t>(room) + 1);
    LONG stored = 0;
    {
        const CAlphabetFilter filter(kProtein);
        Seek(start);
        RecordEnd recordEnd;
        while (stored < room) {
            const char c = Upper(GetChar());
            if (m_atEnd || (m_countFromHeader && recordEnd.Feed(c))) break;
            if (!filter.Filter(c)) continue;
            char codon[4];
            ReverseTranslateWithDefaults(codon, c);
            std::memcpy(letters.get() + stored, codon, 3);
            stored += 3;
        }
    }
    letters[stored] = '\0';
    firstNumber.Done();
    m_firstNumber = BoundFirstNumber(m_firstNumber, stored);
    m_name.Empty();
    m_rna = 0;
    m_sequence = letters.release();
    m_length = stored;
}

void CTextScanner::ReadAccession(LONG headerEnd) {
    m_name.Empty();
    Seek(0);
    // Only these letters take part in the match; every other character leaves it as
    // it is. An A always begins a new match (the A ending "mRNA." on the line before
    // must not hide the keyword).
    constexpr std::string_view kTakingPart = "ACEINOS";
    KeywordMatcher keyword("ACCESSION", true);
    for (;;) {
        if (keyword.AtStart() && !SkipToEither('A', 'a')) return;
        if (m_position >= headerEnd) return;
        const char c = Upper(GetChar());
        if (m_atEnd) return;
        if (kTakingPart.find(c) != std::string_view::npos && keyword.Feed(c)) break;
    }
    GetChar();
    if (m_atEnd) return;
    SkipBlanks();
    for (;;) {
        const char c = GetChar();
        if (IsLineEnd(c) || IsSpace(c)) break;
        m_name += c;
    }
}

void CTextScanner::ReadSequenceLetters(char* buffer, LONG& count, std::int16_t startIndex, AlphabetType type) {
    const LONG size = count;
    count = 0;
    if (size < 1 || startIndex < 0 || startIndex >= size) return;
    const CAlphabetFilter filter(type);
    // The last byte is kept for the terminator.
    const LONG last = size - 1;
    LONG at = startIndex;
    while (at < last) {
        const char c = Upper(GetChar());
        if (m_atEnd) break;
        if (!filter.Filter(c)) continue;
        if (type == kNucleic) {
            buffer[at++] = c;
            continue;
        }
        if (last - at < 3) break;
        char codon[4];
        ReverseTranslateWithDefaults(codon, c);
        std::memcpy(buffer + at, codon, 3);
        at += 3;
    }
    buffer[at] = '\0';
    count = at - startIndex;
}
