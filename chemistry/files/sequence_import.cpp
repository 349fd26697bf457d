// The sequence readers of CTextScanner: where a sequence starts in a GenBank-style,
// counted or plain file, and reading its letters.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "chemistry/common/error_code.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/position_numbering.h"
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
        for (int i = 0; i < 256; ++i)
            m_of[i] = static_cast<char>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    }
    char m_of[256] = {};
};
constexpr UpperCaseTable kUpperCase;

char Upper(char c) {
    return kUpperCase.m_of[static_cast<unsigned char>(c)];
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What the alphabet makes of every byte, upper-cased first: the letter, or 0 for a byte
// it drops. The readers look bytes up here instead of filtering each one.
struct LetterTable {
    explicit LetterTable(const CAlphabetFilter& filter) {
        for (int i = 0; i < 256; ++i)
            m_of[i] = filter.Filter(Upper(static_cast<char>(i)));
    }
    char operator[](char c) const { return m_of[static_cast<unsigned char>(c)]; }
    char m_of[256];
};

// Runs of upper-case A, C, G and T (the bulk of most files) are found and copied this
// many bytes a step; a buffer that takes them has this much room past its letters.
constexpr std::size_t kRunBlock = 16;
using RunBlock = unsigned char __attribute__((vector_size(kRunBlock)));

// How many of the kRunBlock bytes at p, from the first on, are A, C, G or T.
std::size_t BasesAtStart(const char* p) {
    RunBlock bytes;
    std::memcpy(&bytes, p, kRunBlock);
    const auto bases = (bytes == 'A') | (bytes == 'C') | (bytes == 'G') | (bytes == 'T');
    std::uint64_t words[kRunBlock / 8];
    std::memcpy(words, &bases, sizeof words);
    // The first byte in memory is the low end of a word on a little-endian machine.
    const auto leading = [](std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little)
            return std::countr_one(word) / 8;
        return std::countl_one(word) / 8;
    };
    for (std::size_t i = 0; i < kRunBlock / 8; ++i)
        if (words[i] != ~std::uint64_t{0})
            return 8 * i + static_cast<std::size_t>(leading(words[i]));
    return kRunBlock;
}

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
            if (++m_state < m_keyword.size())
                return false;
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
        if (!m_done)
            m_field = m_saved;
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

// Letters copied while a layout is located, so that a read passes over them once.
struct CTextScanner::LetterBuffer {
    std::unique_ptr<char[]> m_letters;
    LONG m_room = 0;
    bool m_filled = false;  // the located count of letters is in the buffer

    // Room for every byte from start to the end of the file.
    void MakeRoom(LONG start, LONG fileLength) {
        const LONG room = std::max<LONG>(0, fileLength - start);
        if (m_letters && room <= m_room)
            return;
        m_letters.reset(new char[static_cast<std::size_t>(room) + 1 + kRunBlock]);
        m_room = room;
    }
    // The letters, NUL-terminated, in a buffer of their own size when much room is left.
    std::unique_ptr<char[]> Take(LONG count) {
        if (!m_letters)
            m_letters.reset(new char[1]);
        if (m_room - count > m_room / 16) {
            std::unique_ptr<char[]> exact(new char[static_cast<std::size_t>(count) + 1]);
            std::memcpy(exact.get(), m_letters.get(), static_cast<std::size_t>(count));
            m_letters = std::move(exact);
        }
        m_letters[count] = '\0';
        m_room = 0;
        return std::move(m_letters);
    }
};

void CTextScanner::RefuseSequenceFile() {
    SetErrorCode(kNoSequenceCode);
    ShowErrorMessage(GetFilePath());
    ClearErrorCode();
    AfxThrowUserException();
}

bool CTextScanner::SkipToEither(char a, char b) {
    for (;;) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty())
            return false;
        const char* hit = static_cast<const char*>(std::memchr(unread.data(), a, unread.size()));
        const std::size_t before = hit ? static_cast<std::size_t>(hit - unread.data()) : unread.size();
        if (const void* other = std::memchr(unread.data(), b, before))
            hit = static_cast<const char*>(other);
        if (hit) {
            SkipUnread(static_cast<LONG>(hit - unread.data()));
            return true;
        }
        SkipUnread(static_cast<LONG>(unread.size()));
    }
}

void CTextScanner::FindGenBankSequence(LONG& start, LONG& count, AlphabetType type) {
    FindGenBankLetters(start, count, type, nullptr);
}

void CTextScanner::FindGenBankLetters(LONG& start, LONG& count, AlphabetType type, LetterBuffer* out) {
    start = -1;
    count = 0;
    const CAlphabetFilter filter(type);
    const LetterTable letters(filter);
    const bool nucleic = type == kNucleic;
    // What each byte does to a candidate, in the order the tests are made.
    enum : char { kVoids, kSkipped, kEnds, kLetter };
    char role[256];
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        role[i] = c == (nucleic ? '/' : '"')              ? kEnds
                  : IsSpace(c) || (nucleic && IsDigit(c)) ? kSkipped
                  : letters[c]                            ? kLetter
                                                          : kVoids;
    }
    KeywordMatcher keyword(nucleic ? "ORIGIN" : "TRANSLATION", nucleic);
    for (;;) {
        if (keyword.AtStart() && !SkipToEither(keyword.First(), Lower(keyword.First())))
            return;
        char c = GetChar();
        if (m_atEnd)
            return;
        if (!keyword.Feed(Upper(c)))
            continue;

        bool ended = false;
        bool voided = false;
        if (nucleic) {
            // The character after the keyword is looked at but lies before the start.
            c = GetChar();
            if (m_atEnd || c == '/')
                ended = true;
            else if (!IsSpace(c) && !IsDigit(c) && !letters[c])
                voided = true;
        } else {
            if (!SkipToEither('"', '"'))
                return;
            GetChar();
        }
        const LONG candidate = m_position;
        if (out && !voided)
            out->MakeRoom(candidate, m_fileLength);
        char* const copy = out && !voided ? out->m_letters.get() : nullptr;
        LONG found = 0;
        while (!ended && !voided) {
            const std::string_view unread = UnreadWindow();
            if (unread.empty()) {
                ended = true;
                break;
            }
            std::size_t used = 0;
            while (used < unread.size()) {
                const char b = unread[used++];
                const char what = role[static_cast<unsigned char>(b)];
                if (what == kSkipped)
                    continue;
                if (what == kLetter) {
                    if (copy)
                        copy[found] = letters[b];
                    ++found;
                    continue;
                }
                (what == kEnds ? ended : voided) = true;
                break;
            }
            SkipUnread(static_cast<LONG>(used));
        }
        if (ended) {
            start = candidate;
            count = found;
            if (out)
                out->m_filled = true;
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
        if (keyword.AtStart() && !SkipToEither('S', 's'))
            return;
        const char c = GetChar();
        if (m_atEnd)
            return;
        if (!keyword.Feed(Upper(c)))
            continue;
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
        if (m_atEnd || c == '\r' || c == '\n')
            return;
        if (!pos.Feed(Upper(c)))
            continue;
        const LONG afterPos = m_position;
        LONG number = 0;
        if (ReadInt(number))
            m_firstNumber = number;
        else
            Seek(afterPos);  // the blanks ReadInt passed may hold the line end
    }
}

void CTextScanner::LocateSequence(LONG& start, LONG& count, AlphabetType type) {
    const WholeFile whole(*this);
    LocateLetters(start, count, type, nullptr);
}

void CTextScanner::LocateLetters(LONG& start, LONG& count, AlphabetType type, LetterBuffer* out) {
    // A header read on the way sets the first number; a refused file leaves it.
    KeepUnlessDone firstNumber(m_firstNumber);
    if (out)
        out->m_filled = false;
    FindGenBankLetters(start, count, type, out);
    if (start >= 0) {
        firstNumber.Done();
        return;
    }

    Seek(0);
    FindCountedSequence(start, count, type);
    if (start >= 0) {
        if (count < 0)
            RefuseSequenceFile();
        firstNumber.Done();
        return;
    }

    Seek(0);
    const CAlphabetFilter filter(type);
    const LetterTable letters(filter);
    if (out)
        out->MakeRoom(0, m_fileLength);
    char* const copy = out ? out->m_letters.get() : nullptr;
    // What each byte does, in the order the table of the layout gives.
    enum : char { kIgnored, kLetter, kNul, kRestart, kHeader };
    char role[256];
    for (int i = 0; i < 256; ++i) {
        const char c = Upper(static_cast<char>(i));
        role[i] = c == '\0'                          ? kNul
                  : c == '.' || c == ';' || c == '^' ? kRestart
                  : c == '>'                         ? kHeader
                  : letters[c]                       ? kLetter
                                                     : kIgnored;
    }
    unsigned char kept[256];
    for (int i = 0; i < 256; ++i)
        kept[i] = role[i] == kLetter && letters[static_cast<char>(i)] == static_cast<char>(i);
    const bool bases = kept[static_cast<unsigned char>('A')] && kept[static_cast<unsigned char>('C')] &&
                       kept[static_cast<unsigned char>('G')] && kept[static_cast<unsigned char>('T')];
    // Kept in locals, not in the callers' variables, so that they stay in registers.
    LONG first = 0;
    LONG letterCount = 0;
    bool ended = false;
    while (!ended) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty())
            break;
        const char* const begin = unread.data();
        const char* const end = begin + unread.size();
        const char* next = begin;
        bool header = false;
        while (next != end && !ended && !header) {
            if (bases && end - next >= static_cast<std::ptrdiff_t>(kRunBlock)) {
                const std::size_t run = BasesAtStart(next);
                if (copy)
                    std::memcpy(copy + letterCount, next, kRunBlock);
                letterCount += static_cast<LONG>(run);
                next += run;
                if (run == kRunBlock)
                    continue;
                // Most runs end at a line end: it is passed at once.
                if (role[static_cast<unsigned char>(*next)] == kIgnored) {
                    ++next;
                    continue;
                }
            }
            // Upper-case letters the alphabet keeps as they are go eight at a time.
            if (end - next >= 8 &&
                (kept[static_cast<unsigned char>(next[0])] & kept[static_cast<unsigned char>(next[1])] &
                 kept[static_cast<unsigned char>(next[2])] & kept[static_cast<unsigned char>(next[3])] &
                 kept[static_cast<unsigned char>(next[4])] & kept[static_cast<unsigned char>(next[5])] &
                 kept[static_cast<unsigned char>(next[6])] & kept[static_cast<unsigned char>(next[7])])) {
                if (copy)
                    std::memcpy(copy + letterCount, next, 8);
                letterCount += 8;
                next += 8;
                continue;
            }
            // After a run of bases, only the byte that ended it: the next run may follow.
            for (const char* const stop = std::min(end, next + (bases ? 1 : 8)); next != stop;) {
                const char b = *next++;
                const char what = role[static_cast<unsigned char>(b)];
                if (what == kLetter) {
                    if (copy)
                        copy[letterCount] = letters[b];
                    ++letterCount;
                } else if (what == kIgnored) {
                    continue;
                } else if (what == kNul) {
                    if ((ended = letterCount >= kMinPlainLetters))
                        break;
                } else if (what == kRestart) {
                    first = m_position + static_cast<LONG>(next - begin);
                    letterCount = 0;
                } else {
                    header = true;
                    break;
                }
            }
        }
        SkipUnread(static_cast<LONG>(next - begin));
        if (header) {
            ReadPositionHeader();
            first = m_position;
            letterCount = 0;
        }
    }
    start = first;
    count = letterCount;
    if (count < kMinPlainLetters) {
        start = -1;
        RefuseSequenceFile();
    }
    if (out)
        out->m_filled = true;
    firstNumber.Done();
}

LONG CTextScanner::CopyCountedLetters(LONG start, LONG room, const CAlphabetFilter& filter, char* letters) {
    const LetterTable accepted(filter);
    Seek(start);
    RecordEnd recordEnd;
    LONG stored = 0;
    bool ended = false;
    while (stored < room && !ended) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty())
            break;
        std::size_t used = 0;
        while (used < unread.size() && stored < room) {
            const char b = unread[used++];
            if (recordEnd.Feed(b)) {
                ended = true;
                break;
            }
            if (const char c = accepted[b])
                letters[stored++] = c;
        }
        SkipUnread(static_cast<LONG>(used));
    }
    return stored;
}

void CTextScanner::ReadNucleicSequence() {
    const WholeFile whole(*this);
    KeepUnlessDone firstNumber(m_firstNumber);
    LONG start = 0, count = 0;
    LetterBuffer buffer;
    LocateLetters(start, count, kNucleic, &buffer);
    if (!buffer.m_filled) {
        // A counted header: its letters are read now, as far as the record goes.
        const CAlphabetFilter filter(kNucleic);
        buffer.MakeRoom(start, m_fileLength);
        count = CopyCountedLetters(start, LettersThatFit(count, start, m_fileLength), filter, buffer.m_letters.get());
    }
    std::unique_ptr<char[]> letters = buffer.Take(count);
    ReadAccession(start);
    firstNumber.Done();
    m_firstNumber = BoundFirstNumber(m_firstNumber, count);
    m_sequence = letters.release();
    m_length = count;
}

void CTextScanner::ReadProteinSequence(const CString& codonFile, BYTE method, const CString& tableName,
                                       CodonCounts& counts) {
    const WholeFile whole(*this);
    KeepUnlessDone firstNumber(m_firstNumber);
    LONG start = 0, count = 0;
    LetterBuffer residues;
    LocateLetters(start, count, kProtein, &residues);
    if (!residues.m_filled)
        count = LettersThatFit(count, start, m_fileLength);
    // The nucleotides must be countable in 32 bits.
    if (count > (std::numeric_limits<LONG>::max() - 1) / 3)
        RefuseSequenceFile();
    CodonRanks ranks{};
    PreferredCodons preferred{};
    const auto readTable = [&codonFile](const CString& name, CodonCounts& read) {
        CTextScanner codons(codonFile);
        return ReadCodonTable(codons, name, read) != FALSE;
    };
    PrepareReverseTranslation(tableName, ranks, preferred, counts, method, readTable, false);
    if (!residues.m_filled) {
        const CAlphabetFilter filter(kProtein);
        residues.MakeRoom(start, m_fileLength);
        count = CopyCountedLetters(start, count, filter, residues.m_letters.get());
    }

    const LONG stored = 3 * count;
    auto letters = std::make_unique<char[]>(static_cast<std::size_t>(stored) + 1);
    for (LONG i = 0; i < count; ++i) {
        char codon[4];
        ReverseTranslateWithDefaults(codon, residues.m_letters[i]);
        std::memcpy(letters.get() + 3 * i, codon, 3);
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
    bool takesPart[256] = {};
    for (const char c : kTakingPart)
        takesPart[static_cast<unsigned char>(c)] = true;
    KeywordMatcher keyword("ACCESSION", true);
    bool matched = false;
    while (!matched && m_position < headerEnd) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty())
            return;
        const std::size_t size = std::min<std::size_t>(unread.size(), static_cast<std::size_t>(headerEnd - m_position));
        std::size_t used = 0;
        while (used < size && !matched) {
            const char c = Upper(unread[used++]);
            matched = takesPart[static_cast<unsigned char>(c)] && keyword.Feed(c);
        }
        SkipUnread(static_cast<LONG>(used));
    }
    if (!matched)
        return;
    GetChar();
    if (m_atEnd)
        return;
    SkipBlanks();
    for (;;) {
        const char c = GetChar();
        if (IsLineEnd(c) || IsSpace(c))
            break;
        m_name += c;
    }
}

void CTextScanner::ReadSequenceLetters(char* buffer, LONG& count, std::int16_t startIndex, AlphabetType type) {
    const LONG size = count;
    count = 0;
    if (size < 1 || startIndex < 0 || startIndex >= size)
        return;
    const CAlphabetFilter filter(type);
    const LetterTable accepted(filter);
    // The last byte is kept for the terminator.
    const LONG last = size - 1;
    LONG at = startIndex;
    // A seek past the end leaves the end flag set: the first character read ends it.
    bool full = m_atEnd != 0;
    if (full)
        GetChar();
    while (at < last && !full) {
        const std::string_view unread = UnreadWindow();
        if (unread.empty())
            break;
        std::size_t used = 0;
        while (used < unread.size() && at < last) {
            const char c = accepted[unread[used++]];
            if (!c)
                continue;
            if (type == kNucleic) {
                buffer[at++] = c;
                continue;
            }
            if (last - at < 3) {
                full = true;
                break;
            }
            char codon[4];
            ReverseTranslateWithDefaults(codon, c);
            std::memcpy(buffer + at, codon, 3);
            at += 3;
        }
        SkipUnread(static_cast<LONG>(used));
    }
    buffer[at] = '\0';
    count = at - startIndex;
}
