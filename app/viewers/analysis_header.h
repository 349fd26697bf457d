#pragma once
// Texts several analysis windows share, each in a drawing form (views and print), a
// text form (reports) and, where views lay them out, a measuring form. The forms of
// one piece use the same texts and columns, so a window and its report line up
// letter for letter.
//
// The text forms append to a CString; '\n' is the line break, which the report
// writer turns into CR LF.
#include "chemistry/strands/hairpins.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CReportWriter;
class CSequenceDataPool;

// The text with each '\n' written as a report line break.
void WriteReportText(CReportWriter& writer, const CString& text);

// Header keys: 'U' Upper Primer, 'L' Lower Primer, 'C' current tarnu, 'B' both primers,
// 'P' amplified product, 'S' entire sequence. Any other key renders nothing.
// The header text, empty for another key.
CString AnalysisHeaderText(char key, const CSequenceDataPool& pool);
void DrawAnalysisHeader(CDC* pDC, char key, const CSequenceDataPool& pool, int x, int y);
// The header and a line break (only the line break for another key).
void WriteAnalysisHeader(CString& out, char key, const CSequenceDataPool& pool);
void WriteAnalysisHeader(CReportWriter& writer, char key, const CSequenceDataPool& pool);
// In font kind 2; (0, 0) for another key.
CSize MeasureAnalysisHeader(CDC* pDC, char key, const CSequenceDataPool& pool);

// Where the letters of a folded strand go. Both stem forms give the same picture.
struct HairpinLayout {
    LONG m_loop = 0;       // loop length
    LONG m_first5 = 0;     // first index of the 5' arm
    LONG m_last5 = 0;      // last index of the 5' arm
    LONG m_first3 = 0;     // first index of the 3' arm
    LONG m_top = 0;        // letters on the top line: 5' end through half the loop
    LONG m_bottom = 0;     // letters on the bottom line, from the 3' end backwards
    LONG m_topIndent = 0;  // cells before each line's first letter
    LONG m_bottomIndent = 0;
    bool OddLoop() const { return (m_loop & 1) != 0; }
};
HairpinLayout LayoutHairpin(const HairpinStemRecord& stem, short length);
// Loop length of a stem in either form.
LONG HairpinLoopLength(const HairpinStemRecord& stem);

// The folded strand: top line, stem bonds with the loop's fold, bottom line.
void DrawDuplex(CDC* pDC, HairpinStemRecord stem, const char* strand, short length, int x, int y, int letterFont,
                int labelFont);
// The three lines; no line break after the third.
void WriteDuplex(CString& out, HairpinStemRecord stem, const char* strand, short length);
void WriteDuplex(CReportWriter& writer, HairpinStemRecord stem, const char* strand, short length);
// Width of the drawing; height 0 (callers use their own box heights).
CSize MeasureDuplex(CDC* pDC, const HairpinStemRecord& stem, const char* strand, short length, int letterFont,
                    int labelFont);

// "No stems found." up to a minimum of 2, else "No stems longer than <minimum - 1> bp.".
CString NoStemsNoteText(short minimumStem);
void DrawNoStemsNote(CDC* pDC, short minimumStem, int x, int y);
// Centred on one line in the rectangle.
void DrawNoStemsNoteInRect(CDC* pDC, short minimumStem, CRect rect);
// No line break.
void WriteNoStemsNote(CString& out, short minimumStem);
void WriteNoStemsNote(CReportWriter& writer, short minimumStem);
CSize MeasureNoStemsNote(CDC* pDC, short minimumStem);

// "5' ACG TAC GT 3'": the letters in threes; no line break.
void WriteStrandLine(CString& out, const char* strand, short length);
void WriteStrandLine(CReportWriter& writer, const char* strand, short length);

// count times ch; nothing for a count of 0 or less.
void AppendRepeated(CString& out, int count, char ch);

// Free energy in kcal/mol of a stability in 0.1 kcal/mol (positive = stabilizing);
// never a negative zero, so reports do not print "-0.0".
float StabilityToKcal(short stability);
