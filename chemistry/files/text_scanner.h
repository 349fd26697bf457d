#pragma once
// Character reader over a text file with a 4096-byte window, used by every reader of
// the program's text formats. The readers step back and re-read often, so moves
// inside the window touch no file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chemistry/sequence/alphabet_filter.h"
#include "chemistry/strands/genetic_code.h"
#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/file.h"

class CTextScanner {
public:
    static constexpr int kBufferSize = 4096;
    // ReadLine and ReadField into a buffer store at most this many characters and a NUL.
    static constexpr int kMaxTokenLength = 255;

    // Opens the file for reading and owns it; throws CFileException when it cannot.
    explicit CTextScanner(const CString& path);
    // Scans the archive's file directly (not through the archive), from offset 0; the
    // file stays the archive's.
    explicit CTextScanner(CArchive& ar);
    virtual ~CTextScanner();
    CTextScanner(const CTextScanner&) = delete;
    CTextScanner& operator=(const CTextScanner&) = delete;

    // The file's name without its folder.
    void GetFileName(CString& name) const;
    // The path the file was opened with.
    CString GetFilePath() const { return m_pFile->GetFilePath(); }

    // The next character; at the end of the file, 0 with the end flag set.
    char GetChar();
    // Steps back one character and clears the end flag; nothing at position 0.
    void UngetChar();
    // Moves to a byte position. Below 1 sets the start flag (below 0 does not move);
    // at or past the end sets the end flag and does not move.
    void Seek(LONG position);

    // True when the end flag is set or c is CR or LF.
    BOOL IsLineEnd(char c) const;
    // Reads past white space; the first other character stays unread.
    void SkipBlanks();
    // Reads through the next line end (LF, CR or CR LF).
    void SkipLine();
    // Reads up to the next tab, which stays unread, or through the next line end.
    void SkipField();
    // After white space, reads up to 16 digits and '-' as a number (atol of them);
    // false when there were none.
    BOOL ReadInt(LONG& value);
    // Reads the rest of the line into text (kMaxTokenLength + 1 bytes at least) and
    // moves to the next line; blanks and tabs are kept only with keepBlanks. False at
    // the end of the file.
    BOOL ReadLine(char* text, BOOL keepBlanks);
    // As ReadLine, but a tab also ends the text and stays unread.
    BOOL ReadField(char* text, BOOL keepBlanks);
    // The same, keeping the whole text however long it is.
    BOOL ReadLine(std::string& text, BOOL keepBlanks);
    BOOL ReadField(std::string& text, BOOL keepBlanks);

    // Dry runs of the strand database layouts, each over the whole file from its start
    // (database_text_reader.cpp): tab-separated records, five-line records, a list of
    // sequences.
    BOOL IsTabDatabase();
    BOOL IsLineDatabase();
    BOOL IsSequenceList();

    // Sequence import (sequence_import.cpp). A file is tried as a GenBank entry (ORIGIN,
    // or a protein's /translation), then as a counted file (SEQUENCE n NT or AA), then
    // as plain letters after the last '.', ';', '^' or '>' header line.

    // Finds the first letter's byte position and the number of letters. A file that
    // fits no layout (under 8 letters in the plain one), or whose counted header is
    // negative, shows message code 1 with its path and throws CUserException.
    void LocateSequence(LONG& start, LONG& count, AlphabetType type);
    // From the current position; start -1 when there is no such entry.
    void FindGenBankSequence(LONG& start, LONG& count, AlphabetType type);
    // From the current position; start -1 when there is no counted header. The count
    // is the header's, unchecked against the letters present.
    void FindCountedSequence(LONG& start, LONG& count, AlphabetType type);
    // Reads through the header line's end; a number after "pos." becomes the first number.
    void ReadPositionHeader();
    // Reads the nucleic letters into m_sequence, m_length and the name. On failure
    // (CUserException) the result fields stay as they were.
    void ReadNucleicSequence();
    // Reads the amino acids as three nucleotides each, reverse-translated with the
    // settings' method, codon-usage table name and counts (in/out; Lathe reads the
    // named table from the codon file, or takes the built-in one); DNA letters and an
    // empty name.
    void ReadProteinSequence(const CString& codonFile, BYTE method, const CString& tableName, CodonCounts& counts);
    // The name is the token after ACCESSION in the header, the bytes before headerEnd
    // (the sequence's first letter), else empty.
    void ReadAccession(LONG headerEnd);
    // From the current position, appends the accepted letters (protein letters as
    // their reverse translation with the defaults) to buffer from startIndex until the
    // end of the file or until only the terminator fits in count bytes; NUL-terminates
    // and returns in count the letters written.
    void ReadSequenceLetters(char* buffer, LONG& count, std::int16_t startIndex, AlphabetType type);

    // The text between the next '[' and the following ']' (reference_file_readers.cpp);
    // empty when no complete bracketed name comes before the end of the file.
    void ReadBracketName(CString& name);

    LONG GetPosition() const { return m_position; }
    LONG GetFileLength() const { return m_fileLength; }
    bool IsAtEnd() const { return m_atEnd != 0; }
    bool IsAtStart() const { return m_atStart != 0; }

    // The result of a sequence read. m_sequence (NUL-terminated, new[]) passes to
    // whoever takes the result; the scanner never frees it.
    CString m_name;
    char* m_sequence = nullptr;
    LONG m_length = 0;
    LONG m_firstNumber = 1;
    BYTE m_rna = 0;

protected:
    CFile* m_pFile;
    LONG m_position = 0;
    LONG m_fileLength = 0;

private:
    // A sequence read passes over the file several times (one pass per layout tried):
    // while one of these lives, a file the scanner owns is held whole in memory, so
    // that it is read from the disk once. Larger files, and another's file, keep the
    // window.
    class WholeFile {
    public:
        explicit WholeFile(CTextScanner& scanner);
        ~WholeFile();
        WholeFile(const WholeFile&) = delete;
        WholeFile& operator=(const WholeFile&) = delete;

    private:
        CTextScanner& m_scanner;
        bool m_holds = false;
    };
    static constexpr LONG kWholeFileLimit = 256 << 20;
    // A held file is handed out this much at a time, so that a scan over it stays in
    // the cache as it goes.
    static constexpr LONG kWholeFileStep = 64 << 10;
    void Init();
    bool InWindow(LONG position) const {
        // As a distance from the window's start: the window's end may lie beyond what
        // 32 bits count in a file over 2 GiB.
        return position >= m_windowStart && position - m_windowStart < m_windowLength;
    }
    // Fills the window with up to count bytes from the file offset start.
    void LoadWindow(LONG start, LONG count);
    // Reads through the next line end, or (tabEnds) up to a tab left unread.
    void SkipTo(bool tabEnds);
    // Shared body of ReadLine and ReadField; a limit of 0 keeps everything.
    template <class Put>
    BOOL ReadText(Put put, int limit, BOOL keepBlanks, bool tabEnds);
    // The unread bytes of the window from the position on, loading the next window when
    // this one is used up; empty, with the end flag set, at the end of the file. Long
    // scans walk these instead of calling GetChar for every byte.
    std::string_view UnreadWindow();
    // Moves past n bytes of UnreadWindow.
    void SkipUnread(LONG n) {
        m_position += n;
        m_atStart = 0;
    }
    // Moves to the next a or b (a keyword's first letter in either case); false at the
    // end of the file.
    bool SkipToEither(char a, char b);
    // Letters copied while locating; defined with the readers.
    struct LetterBuffer;
    // LocateSequence, copying the letters found into out (when given) unless the
    // count came from a counted header, which out then says.
    void LocateLetters(LONG& start, LONG& count, AlphabetType type, LetterBuffer* out);
    void FindGenBankLetters(LONG& start, LONG& count, AlphabetType type, LetterBuffer* out);
    // Up to room accepted letters from start into letters, stopping at the record's
    // end ("//", or a '>' beginning a line); the number copied.
    LONG CopyCountedLetters(LONG start, LONG room, const CAlphabetFilter& filter, char* letters);
    // Message code 1 with the file's path, then CUserException.
    [[noreturn]] void RefuseSequenceFile();

    // The window holds the bytes at offsets m_windowStart to m_windowStart +
    // m_windowLength - 1; the next character comes from m_position.
    char m_buffer[kBufferSize];
    // m_buffer, or the whole file's bytes (m_whole) while a WholeFile holds them.
    const char* m_window = m_buffer;
    std::unique_ptr<char[]> m_whole;
    LONG m_windowStart = 0;
    LONG m_windowLength = 0;
    // Where the file stands after the last window was read; -1 when unknown.
    LONG m_fileOffset = -1;
    BYTE m_atEnd = 0;
    BYTE m_atStart = 1;
    BYTE m_ownsFile = 0;
};
