#include "chemistry/files/database_text_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

#include "chemistry/common/error_code.h"
#include "chemistry/sequence/alphabet_filter.h"
#include "platform/core/exceptions.h"

namespace {

constexpr LONG kNoDatabaseCode = 2;
// The longest word of a sequence list.
constexpr int kMaxListWord = 200;

struct RecordDate {
    LONG month = 0;
    LONG day = 0;
    LONG year = 0;
};

RecordDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

// Where a layout's parse puts its records; a dry run has none.
struct RecordSink {
    CDBList* list = nullptr;
    LONG selected = 0;
};

// Appends a record of the read values: the date cut to its fields, the texts copied,
// the best efficiency not checked yet and everything else 0.
void AddRecord(RecordSink& sink, BYTE flags, LONG number, const RecordDate& date, const char* id, const char* sequence,
               const char* reference, const char* comments) {
    if (!sink.list)
        return;
    std::unique_ptr<char[]> texts[] = {
        std::unique_ptr<char[]>(CopyDBText(id)), std::unique_ptr<char[]>(CopyDBText(sequence)),
        std::unique_ptr<char[]>(CopyDBText(reference)), std::unique_ptr<char[]>(CopyDBText(comments))};
    DBRecord record;
    record.m_flags = flags;
    record.m_number = number;
    record.m_month = static_cast<BYTE>(date.month);
    record.m_day = static_cast<BYTE>(date.day);
    record.m_year = static_cast<WORD>(date.year);
    record.m_bestEfficiency = DB_EFFICIENCY_UNKNOWN;
    record.m_id = texts[0].get();
    record.m_sequence = texts[1].get();
    record.m_reference = texts[2].get();
    record.m_comments = texts[3].get();
    sink.list->Add(record);
    for (auto& text : texts)
        text.release();
    if (flags & DBF_SELECTED)
        ++sink.selected;
}

// The four texts of a tab or five-line record as read, whole: a long text the
// database itself wrote must come back as it went.
struct RecordTexts {
    std::string id;
    std::string sequence;
    std::string reference;
    std::string comments;
};

// A tab left in the reference or the comments becomes a blank.
void AddReadRecord(RecordSink& sink, BYTE flags, LONG number, const RecordDate& date, RecordTexts& texts) {
    std::replace(texts.reference.begin(), texts.reference.end(), '\t', ' ');
    std::replace(texts.comments.begin(), texts.comments.end(), '\t', ' ');
    AddRecord(sink, flags, number, date, texts.id.c_str(), texts.sequence.c_str(), texts.reference.c_str(),
              texts.comments.c_str());
}

// After a record: true when only white space is left.
bool AtEndAfterBlanks(CTextScanner& scanner) {
    scanner.SkipBlanks();
    return scanner.IsAtEnd();
}

// number['*'] TAB month day year TAB ID TAB sequence TAB reference TAB comments, one
// record a line, to the end of the file.
bool ParseTabLayout(CTextScanner& scanner, RecordSink& sink) {
    RecordTexts t;
    do {
        LONG number = 0;
        RecordDate date;
        BYTE flags = 0;
        if (!scanner.ReadInt(number))
            return false;
        char c = scanner.GetChar();
        if (c == '*') {
            flags = DBF_SELECTED;
            c = scanner.GetChar();
        }
        if (c != '\t')
            return false;
        if (!scanner.ReadInt(date.month) || !scanner.ReadInt(date.day) || !scanner.ReadInt(date.year))
            return false;
        if (scanner.GetChar() != '\t')
            return false;
        if (!scanner.ReadField(t.id, FALSE) || scanner.GetChar() != '\t')
            return false;
        if (!scanner.ReadField(t.sequence, FALSE) || scanner.GetChar() != '\t')
            return false;
        if (!scanner.ReadField(t.reference, TRUE) || scanner.GetChar() != '\t')
            return false;
        if (!scanner.ReadField(t.comments, TRUE))
            return false;
        AddReadRecord(sink, flags, number, date, t);
    } while (!AtEndAfterBlanks(scanner));
    return true;
}

// Five lines a record: number, separator ('*' marks) and date; ID; sequence;
// reference; comments.
bool ParseLineLayout(CTextScanner& scanner, RecordSink& sink) {
    RecordTexts t;
    do {
        LONG number = 0;
        RecordDate date;
        if (!scanner.ReadInt(number))
            return false;
        const BYTE flags = scanner.GetChar() == '*' ? DBF_SELECTED : 0;
        scanner.ReadInt(date.month);
        scanner.ReadInt(date.day);
        scanner.ReadInt(date.year);
        scanner.SkipLine();
        if (!scanner.ReadLine(t.id, FALSE) || !scanner.ReadLine(t.sequence, FALSE) ||
            !scanner.ReadLine(t.reference, TRUE) || !scanner.ReadLine(t.comments, TRUE))
            return false;
        AddReadRecord(sink, flags, number, date, t);
    } while (!AtEndAfterBlanks(scanner));
    return true;
}

// Words of nucleotide letters separated by white space; each word of two or more
// letters is a record dated today.
bool ParseSequenceList(CTextScanner& scanner, RecordSink& sink) {
    const CAlphabetFilter filter(1);
    const RecordDate today = sink.list ? Today() : RecordDate{};
    char word[kMaxListWord + 1];
    int length = 0;
    LONG words = 0;
    for (;;) {
        const char c = scanner.GetChar();
        const bool atEnd = scanner.IsAtEnd();
        if (atEnd || std::isspace(static_cast<unsigned char>(c))) {
            if (length > 1) {
                word[length] = '\0';
                AddRecord(sink, 0, ++words, today, nullptr, word, nullptr, nullptr);
            }
            length = 0;
            if (atEnd)
                return words > 0;
            continue;
        }
        if (!filter.Filter(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))))
            return false;
        if (length == kMaxListWord)
            return false;
        word[length++] = c;
    }
}

using LayoutParser = bool (*)(CTextScanner&, RecordSink&);

BOOL DryRun(CTextScanner& scanner, LayoutParser parse) {
    RecordSink none;
    scanner.Seek(0);
    return parse(scanner, none) ? TRUE : FALSE;
}

}  // namespace

BOOL CTextScanner::IsTabDatabase() {
    return DryRun(*this, ParseTabLayout);
}

BOOL CTextScanner::IsLineDatabase() {
    return DryRun(*this, ParseLineLayout);
}

BOOL CTextScanner::IsSequenceList() {
    return DryRun(*this, ParseSequenceList);
}

std::unique_ptr<CDBList> LoadDatabaseText(CTextScanner& scanner, LONG& selectedCount) {
    auto list = std::make_unique<CDBList>();
    RecordSink sink{list.get()};
    LayoutParser parse = nullptr;
    if (scanner.IsTabDatabase())
        parse = ParseTabLayout;
    else if (scanner.IsLineDatabase())
        parse = ParseLineLayout;
    else if (scanner.IsSequenceList())
        parse = ParseSequenceList;
    scanner.Seek(0);
    // The file may have changed since its dry run: a parse that fails now fails the file.
    const bool read = parse ? parse(scanner, sink) : (scanner.GetChar(), scanner.IsAtEnd());
    if (!read) {
        SetErrorCode(kNoDatabaseCode);
        ShowErrorMessage(scanner.GetFilePath());
        ClearErrorCode();
        AfxThrowUserException();
    }
    selectedCount = sink.selected;
    return list;
}
