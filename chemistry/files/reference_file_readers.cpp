#include "chemistry/files/reference_file_readers.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "chemistry/common/error_code.h"
#include "chemistry/sequence/frequency_table.h"
#include "platform/core/exceptions.h"

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next character without reading it; 0 at the end of the file.
char Peek(CTextScanner& scanner) {
    const char c = scanner.GetChar();
    if (scanner.IsAtEnd())
        return 0;
    scanner.UngetChar();
    return c;
}

// Reads a number with CTextScanner::ReadInt; false when there is none or when it runs
// on past the 16 characters that ReadInt takes, since the rest would pass for a
// number of its own.
enum class NumberRead { none, tooLong, ok };
NumberRead ReadNumber(CTextScanner& scanner, LONG& value) {
    if (!scanner.ReadInt(value))
        return NumberRead::none;
    const char next = Peek(scanner);
    if (IsDigit(next) || next == '-')
        return NumberRead::tooLong;
    return NumberRead::ok;
}

WORD ClipToWord(LONG value) {
    return static_cast<WORD>(std::clamp<LONG>(value, 0, 0xFFFF));
}

void ShowFileError(LONG code, CTextScanner& scanner) {
    SetErrorCode(code);
    ShowErrorMessage(scanner.GetFilePath());
    ClearErrorCode();
}

// ---- enzyme lists

// Reads up to the next tag "<digit>" and returns its digit; 0 at the end of the file.
// Other uses of '<' are passed over.
char NextTag(CTextScanner& scanner) {
    for (;;) {
        char c = scanner.GetChar();
        if (scanner.IsAtEnd())
            return 0;
        if (c != '<')
            continue;
        const char digit = scanner.GetChar();
        if (scanner.IsAtEnd())
            return 0;
        if (!IsDigit(digit)) {
            scanner.UngetChar();  // it may open a tag itself
            continue;
        }
        c = scanner.GetChar();
        if (scanner.IsAtEnd())
            return 0;
        if (c != '>') {
            scanner.UngetChar();
            continue;
        }
        return digit;
    }
}

// After a "<1>" tag: true when an enzyme name starts here.
bool NameFollows(CTextScanner& scanner) {
    return IsAlpha(Peek(scanner));
}

// Walks the enzyme records from the scanner's position, adding every site to `sites`
// when it is given and counting them. A name without a site (another name, or the end
// of the file, comes before its "<3>", or its site list is empty) is passed over.
void ScanEnzymes(CTextScanner& scanner, CSites* sites, int& siteCount) {
    siteCount = 0;
    bool nameHere = false;  // a "<1>" and the letter of a name were just read
    for (;;) {
        if (!nameHere) {
            char tag;
            do {
                tag = NextTag(scanner);
            } while (tag != 0 && !(tag == '1' && NameFollows(scanner)));
            if (tag == 0)
                return;
        }
        nameHere = false;

        std::string name;
        for (char c = scanner.GetChar(); !scanner.IsAtEnd() && !IsSpace(c); c = scanner.GetChar())
            name += c;
        scanner.SkipLine();

        // The sites come after the next "<3>"; another name first means this one has none.
        char tag;
        do {
            tag = NextTag(scanner);
            nameHere = tag == '1' && NameFollows(scanner);
        } while (tag != 0 && tag != '3' && !nameHere);
        if (tag == 0)
            return;
        if (nameHere)
            continue;

        int ordinal = 0;
        char c = scanner.GetChar();
        while (!scanner.IsAtEnd() && c != '<') {
            std::string site;
            while (!scanner.IsAtEnd() && c != ',' && c != '<' && !IsSpace(c)) {
                site += c;
                c = scanner.GetChar();
            }
            // Blanks around the separators are no site of their own.
            if (!site.empty()) {
                if (c == ',' || ordinal >= 1)
                    ordinal = std::min(ordinal + 1, 255);
                if (sites)
                    sites->Add(name, std::move(site), static_cast<BYTE>(ordinal));
                ++siteCount;
            }
            if (scanner.IsAtEnd() || c == '<')
                break;
            scanner.SkipBlanks();
            c = scanner.GetChar();
        }
        if (c == '<' && !scanner.IsAtEnd())
            scanner.UngetChar();  // the next tag
    }
}

// ---- k-mer tables

// One complete table found by ScanFrequencyTable.
struct FrequencyTable {
    WORD k = 0;
    DWORD start = 0;
    std::vector<WORD> counts;
};

// Reads the k-mer letters (A C G T U, any case) at the scanner and returns how many
// there were; the first other character stays unread.
int ReadKmer(CTextScanner& scanner) {
    int length = 0;
    for (;;) {
        const char c = scanner.GetChar();
        if (scanner.IsAtEnd())
            return length;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper != 'A' && upper != 'C' && upper != 'G' && upper != 'T' && upper != 'U') {
            scanner.UngetChar();
            return length;
        }
        ++length;
    }
}

// Finds the first complete table and takes its counts while checking its lines, so
// that what is read is exactly what was checked.
bool ScanFrequencyTable(CTextScanner& scanner, FrequencyTable& table) {
    DWORD expected = 1;
    DWORD lines = 0;
    WORD k = 0;
    DWORD start = 0;
    std::vector<WORD> counts;
    const auto restart = [&] {
        expected = 1;
        counts.clear();
    };
    for (;;) {
        const LONG before = scanner.GetPosition();
        LONG index = 0;
        if (!scanner.ReadInt(index)) {
            scanner.GetChar();
            if (scanner.IsAtEnd())
                return false;
            continue;
        }
        if (index < 0 || static_cast<DWORD>(index) != expected)
            continue;
        if (expected == 1)
            start = static_cast<DWORD>(before);

        scanner.SkipBlanks();
        const int length = ReadKmer(scanner);
        if (length < CFrqTable::kMinK || length > CFrqTable::kMaxK || (expected > 1 && length != k)) {
            restart();
            continue;
        }
        scanner.SkipBlanks();
        LONG count = 0;
        if (ReadNumber(scanner, count) != NumberRead::ok) {
            restart();
            continue;
        }
        if (expected == 1) {
            k = static_cast<WORD>(length);
            lines = DWORD(1) << (2 * k);
            counts.reserve(lines);
        }
        counts.push_back(ClipToWord(count));
        if (++expected > lines) {
            table.k = k;
            table.start = start;
            table.counts = std::move(counts);
            return true;
        }
    }
}

}  // namespace

void CTextScanner::ReadBracketName(CString& name) {
    name.Empty();
    char c;
    do {
        c = GetChar();
        if (m_atEnd)
            return;
    } while (c != '[');
    std::string text;
    for (c = GetChar(); c != ']'; c = GetChar()) {
        if (m_atEnd)
            return;
        text += c;
    }
    name = text.c_str();
}

BOOL ReadCodonTable(CTextScanner& scanner, const CString& tableName, CodonCounts& counts) {
    for (;;) {
        CString name;
        scanner.ReadBracketName(name);
        if (scanner.IsAtEnd())
            return FALSE;
        scanner.SkipLine();
        if (name == tableName)
            break;
    }

    CodonCounts read{};
    int stored = 0;
    while (stored < kCodonCount) {
        const char separator = scanner.GetChar();
        // The next table's name ends a short table rather than lending it counts.
        if (scanner.IsAtEnd() || separator == '[')
            return FALSE;
        if (separator == '/')
            scanner.SkipLine();
        LONG value = 0;
        switch (ReadNumber(scanner, value)) {
            case NumberRead::ok: read[stored++] = ClipToWord(value); break;
            case NumberRead::tooLong: return FALSE;
            case NumberRead::none:
                if (scanner.IsAtEnd() || Peek(scanner) == '[')
                    return FALSE;
                scanner.SkipLine();
                break;
        }
    }
    counts = read;
    return TRUE;
}

BOOL ReadEnzymeList(CTextScanner& scanner, CSites& sites) {
    int count = 0;
    ScanEnzymes(scanner, &sites, count);
    return TRUE;
}

BOOL ValidateEnzymeList(CTextScanner& scanner) {
    int count = 0;
    ScanEnzymes(scanner, nullptr, count);
    return count > 0;
}

BOOL ValidateFrequencyTable(CTextScanner& scanner, WORD& k, DWORD& firstLinePosition) {
    FrequencyTable table;
    if (!ScanFrequencyTable(scanner, table))
        return FALSE;
    k = table.k;
    firstLinePosition = table.start;
    return TRUE;
}

void ReadFrequencyTable(CTextScanner& scanner, std::vector<WORD>& counts, WORD& k) {
    FrequencyTable table;
    if (!ScanFrequencyTable(scanner, table)) {
        ShowFileError(kBadFrequencyFileCode, scanner);
        AfxThrowUserException();
    }
    counts = std::move(table.counts);
    k = table.k;
}
