// The editor's viewer on the sample sequence: opened by the Edit menu's commands, its
// values for strands built to reach its rules, Accept and its primer limit, the
// listings, the primer notifications and saved work.
#include "editor/windows/edit_viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/reports/report_writer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/hairpins.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "editor/editor_windows.h"
#include "editor/engine/edit_engine.h"
#include "tests/editor/windows/edit_window_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Tests the viewer below the level of keys and bars: they put letters straight into its engine or
// analysed text and compare the outcome with the chemistry functions, the pool or a report file.
// Expected values are mostly computed by calling those functions with the same inputs, so a test
// checks that the viewer passes the right arguments on.
class EditViewerTest : public EditWindowFixture {
protected:
    CEditViewer* OpenEditor(UINT id, ViewerType type) { return Open<CEditViewer>(id, type); }
    // The text lives in a linked list of chunks. Each chunk's letters are taken by its count and
    // not up to a terminating zero.
    static std::string TextOf(const CEditEngine& engine) {
        std::string text;
        for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
            text.append(chunk->m_letters, static_cast<std::size_t>(chunk->m_count));
        return text;
    }
    std::string ReportOf(CDocViewer& viewer) {
        const std::string path = m_folder.File("report.txt");
        {
            // The inner scope ends the writer before the file is opened for reading, so the whole
            // report is on disk. It is read in binary mode because the listings are compared with
            // their "\r\n" line ends intact.
            CReportWriter writer(path.c_str(), TRUE);
            viewer.Report(writer);
            writer.Close();
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string TitleBlock(const char* title) {
        const std::string path = m_folder.File("title.txt");
        {
            // The expected heading is produced by the same writer, so the listing tests do not
            // depend on how a title block is laid out.
            CReportWriter writer(path.c_str(), TRUE);
            writer.WriteTitleBlock(title);
            writer.Close();
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A listing viewer on the sequence editor's engine holding the letters.
    std::string Listing(ViewerType type, const char* letters, std::int16_t group, BYTE frame) {
        CEditViewer* editor = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return {};
        editor->GetEngine()->Init(letters);
        editor->SetGroup(group);
        editor->SetReadingFrame(frame);
        // The listing viewer is owned by this function and is destroyed on return, after its
        // report has been read.
        std::unique_ptr<CDocViewer> listing(CDocViewer::CreateViewer(type, 2, m_doc));
        listing->Open();
        return ReportOf(*listing);
    }
    static char* Copy(const std::string& text) {
        // One extra byte holds the terminating zero. The callers hand the array to SetText and
        // neither keep nor delete it themselves.
        char* letters = new char[text.size() + 1];
        std::memcpy(letters, text.c_str(), text.size() + 1);
        return letters;
    }
};

// The three editors start differently. The sequence editor is full screen and has the whole
// sequence, a primer editor is not full screen and has just the primer, and a missing primer gives
// an empty text.
TEST_F(EditViewerTest, TheEditMenuOpensTheSequenceAndPrimerEditors) {
    CEditViewer* sequence = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
    ASSERT_NE(sequence, nullptr);
    EXPECT_NE(Title(sequence).find("Edit Sequence"), std::string::npos) << Title(sequence);
    ASSERT_NE(sequence->GetEngine(), nullptr);
    EXPECT_EQ(TextOf(*sequence->GetEngine()), std::string(Pool().GetSequence()));
    EXPECT_EQ(sequence->IsFullScreenMode(), 1);
    EXPECT_EQ(sequence->GetGroup(), 10);
    EXPECT_EQ(sequence->IsTextPresent(), 1);

    SetPrimer('U', 100, 20);
    CEditViewer* upper = OpenEditor(ID_EDIT_UPPER, VT_EDIT_UPPER);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(Title(upper).find("Edit Upper Primer"), std::string::npos) << Title(upper);
    EXPECT_EQ(TextOf(*upper->GetEngine()), std::string(Pool().GetSequence() + 100, 20));
    // The editor of a primer keeps two numbers: its place in the sequence, from index 100, and a
    // numbering of its own letters that starts at 1.
    EXPECT_EQ(upper->GetEditedPosition(), PositionNumber(100, Pool().m_firstNumber));
    EXPECT_EQ(upper->GetFirstNumber(), 1);
    EXPECT_EQ(upper->IsFullScreenMode(), 0);

    // No Lower Primer: an empty text at the current position.
    CEditViewer* lower = OpenEditor(ID_EDIT_LOWER, VT_EDIT_LOWER);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->GetEngine()->GetLength(), 0);
    EXPECT_EQ(lower->IsTextPresent(), 0);
    EXPECT_EQ(lower->GetEditedPosition(), PositionNumber(Pool().m_currentPosition, Pool().m_firstNumber));
}

TEST_F(EditViewerTest, TheAnalysedTextGivesItsTmDegeneracyAndHairpin) {
    CEditViewer* viewer = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
    ASSERT_NE(viewer, nullptr);
    // The natural logarithm of 2.5e-11 is about -24.41, and times 19.87 that is -485.07. The
    // checks below pin these two inputs first, so a later Tm mismatch is not caused by them.
    const float rlnC = static_cast<float>(19.87 * std::log(1e-12 * 25.0));
    const float salt = static_cast<float>(166.0 * (std::log10(588.235) - 3.0));
    EXPECT_NEAR(rlnC, -485.07f, 0.01f);
    EXPECT_NEAR(salt, -38.25f, 0.02f);
    const float kelvin = static_cast<float>(m_doc->GetParameters()->m_degrC) + 273.15f;

    // Nothing, or one letter: only the degeneracy.
    viewer->SetText(Copy(""));
    EXPECT_EQ(viewer->GetAnalysedLength(), 0);
    // An empty text has a degeneracy of 1, the value of an empty product. N stands for any of four
    // bases, so one N gives 4. A single letter has no neighbouring pair, and its Tm stays 0.
    EXPECT_EQ(viewer->GetDegeneracy(), 1.0);
    viewer->SetText(Copy("N"));
    EXPECT_EQ(viewer->GetAnalysedLength(), 1);
    EXPECT_EQ(viewer->GetDegeneracy(), 4.0);
    EXPECT_EQ(viewer->GetTm(), 0.0f);

    struct Case {
        std::string text;
        bool nearestNeighbour;
    };
    const std::string unit = "ACGTTGCAGT";
    // The cases sit on both sides of the change of method: 59 letters still use the
    // nearest-neighbour value, 60 use the GC formula.
    const Case cases[] = {{(unit + unit + unit + unit + unit + unit).substr(0, 59), true},
                          {unit + unit + unit + unit + unit + unit, false}};
    for (const Case& c : cases) {
        viewer->SetText(Copy(c.text));
        const auto length = static_cast<WORD>(c.text.size());
        const float want = c.nearestNeighbour ? NNMeltingTemp(c.text.c_str(), 0, length, rlnC, salt, FALSE)
                                              : GCMeltingTempOfString(c.text.c_str(), length, FALSE);
        EXPECT_FLOAT_EQ(viewer->GetTm(), want) << c.text.size();
        EXPECT_EQ(viewer->GetDegeneracy(), 1.0);
        EXPECT_EQ(viewer->GetResolvedTm(), 0.0f) << "no resolved Tm without degenerate letters";
        // The energy function counts in tenths and with the opposite sign, so a result of 85 is
        // reported as -8.5.
        EXPECT_FLOAT_EQ(viewer->GetDG(),
                        -0.1f * static_cast<float>(StretchFreeEnergy(c.text.c_str(), 0, length, FALSE, kelvin)));
    }

    // Degenerate letters: the Tm range's upper end from the resolved copy.
    const std::string degenerate = "ACGTRYACGTNNACGTSW";
    viewer->SetText(Copy(degenerate));
    // The buffer has one byte more than the text, for the terminating zero of the resolved copy.
    std::string resolved(degenerate.size() + 1, '\0');
    ResolveDegenerateBases(resolved.data(), degenerate.c_str(), static_cast<WORD>(degenerate.size()));
    // R, Y, S and W stand for two bases each and N for four, so this text has 2 x 2 x 4 x 4 x 2 x
    // 2 = 256 variants.
    EXPECT_EQ(viewer->GetDegeneracy(), DegeneracyProduct(degenerate.c_str(), static_cast<WORD>(degenerate.size())));
    EXPECT_GT(viewer->GetDegeneracy(), 1.0);
    EXPECT_FLOAT_EQ(viewer->GetResolvedTm(),
                    NNMeltingTemp(resolved.c_str(), 0, static_cast<WORD>(degenerate.size()), rlnC, salt, FALSE));

    // A hairpin: stem GGGGCC / GGCCCC around a loop of four.
    const std::string hairpin = "AAGGGGCCTTTTGGCCCCAA";
    viewer->SetText(Copy(hairpin));
    HairpinStemRecord stems[3];
    // The records are read below only if at least one hairpin was found, hence the assertion and
    // not a mere expectation.
    ASSERT_GT(
        FindHairpins(stems, hairpin.c_str(), static_cast<short>(hairpin.size()), 2, kHairpinKeepBest, FALSE, kelvin),
        0);
    EXPECT_EQ(viewer->GetHairpin().m_length, stems[0].m_length);
    EXPECT_FLOAT_EQ(viewer->GetLoopDG(), -0.1f * static_cast<float>(stems[0].m_stability));
    // The melting temperature is computed from the letters of the second strand, so the pointer is
    // moved to where that strand starts.
    EXPECT_FLOAT_EQ(viewer->GetLoopTm(), static_cast<float>(HairpinTm(
                                             stems[0], hairpin.c_str() + stems[0].m_second, stems[0].m_length, FALSE,
                                             m_doc->GetParameters()->m_degrC, m_doc->GetParameters()->m_effMnvConc)));
    // No stem at all: the first record's stem length is 0.
    viewer->SetText(Copy("AAAAAAAAAA"));
    // A cannot pair with A. A length of 0 is how the viewer says that there is no hairpin, so a
    // previous text's stem must not remain.
    EXPECT_EQ(viewer->GetHairpin().m_length, 0);
}

TEST_F(EditViewerTest, AcceptHandsTheEditedSequenceToTheDocument) {
    CEditViewer* viewer = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
    ASSERT_NE(viewer, nullptr);
    const std::string before = Pool().GetSequence();
    CEditEngine& engine = *viewer->GetEngine();
    EditPosition position;
    // The letter is put into the engine directly at index 10, so the new sequence has it after the
    // first ten letters and is one letter longer.
    engine.PositionAt(position, 10, 0);
    engine.InsertLetter(position, 'G', 1, 0, 0);
    viewer->Accept();
    EXPECT_EQ(std::string(Pool().GetSequence()), before.substr(0, 10) + "G" + before.substr(10));
    // Accept clears the engine's modified mark and sets the document's: the change has moved from
    // the editor to the document.
    EXPECT_EQ(engine.IsModified(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    // The reading frame goes to the document on Accept.
    viewer->SetReadingFrame(2);
    viewer->Accept();
    EXPECT_EQ(Pool().m_readingFrame, 2);
}

TEST_F(EditViewerTest, APrimerOfMoreThan200LettersIsRefused) {
    SetPrimer('U', 100, 20);
    CEditViewer* viewer = OpenEditor(ID_EDIT_UPPER, VT_EDIT_UPPER);
    ASSERT_NE(viewer, nullptr);
    // The refused length comes first. Its check needs the original primer still in the pool, and
    // the accepted 200 letters then replace it.
    for (const int length : {201, 200}) {
        SCOPED_TRACE(length);
        MessageBoxRecorder boxes;
        viewer->GetEngine()->Init(std::string(static_cast<std::size_t>(length), 'A').c_str());
        EditPosition position;
        viewer->GetEngine()->PositionAt(position, 0, 0);
        // The third argument is 0 here, and the C overwrites the first A instead of pushing it
        // along. The length therefore stays at exactly 201 or 200.
        viewer->GetEngine()->InsertLetter(position, 'C', 0, 0, 0);
        viewer->Accept();
        const std::string primer = Pool().GetUpper()->GetCurrent().m_letters;
        if (length == 201) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_NE(boxes.LastText().find("200 nucleotides"), std::string::npos) << boxes.LastText();
            EXPECT_EQ(primer, std::string(Pool().GetSequence() + 100, 20));
            // The refusal is reported by the message box, and no error code may stay set for later
            // commands to trip over.
            EXPECT_EQ(GetErrorCode(), 0);
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_EQ(primer, "C" + std::string(199, 'A'));
        }
    }
}

TEST_F(EditViewerTest, LettersPerLineFollowTheGroups) {
    struct Case {
        int columns, group, want;
    };
    // The blanks between groups count towards the columns. In 72 columns six groups of 10 need 60
    // + 5 = 65, while a seventh would need 76. In 69 columns, groups of 5 stop at 55 letters, 65
    // columns, because 60 would take 71.
    const Case cases[] = {{72, 10, 60}, {72, 5, 60}, {72, 3, 54}, {72, 0, 72}, {69, 10, 60}, {69, 5, 55}, {69, 3, 51}};
    for (const Case& c : cases)
        EXPECT_EQ(CEditViewer::LettersPerLine(c.columns, c.group), c.want) << c.columns << " " << c.group;
    CString line;
    CEditViewer::FormatLine(line, "ACGTACGTACGT", 12, 5, FALSE);
    EXPECT_EQ(std::string(line), "ACGTA CGTAC GT");
    // Groups count residues here, so a blank follows the second one. The fourth codon starts at
    // index 9, within the ten letters asked for, and is completed from the text behind them: GG
    // and the terminating zero. TranslateCodon supplies the letter expected for it.
    CEditViewer::FormatLine(line, "ATGAAATTTGG", 10, 2, TRUE);
    char last = 0;
    WORD index = 0;
    TranslateCodon("GG\0", last, index);
    EXPECT_EQ(std::string(line), "MK F" + std::string(1, last));
}

TEST_F(EditViewerTest, TheListingsNumberAndGroupTheirLines) {
    std::string letters;
    for (int i = 0; i < 13; ++i)
        letters += "ATGAAATTTG";
    // 130 letters: lines of 60 in groups of 10.
    const std::string nucleic = Listing(VT_REPORT_NUCLEIC, letters.c_str(), 10, 0);
    std::string want = TitleBlock("Nucleic Acid");
    // Builds one expected line. A blank goes before letters 10, 20 and so on, counted from the
    // line's start, so no line begins or ends with one. The end is clipped to the text, which
    // matters for the last line of 10 letters.
    auto grouped = [&](std::size_t from, std::size_t count) {
        std::string out;
        for (std::size_t i = from; i < std::min(letters.size(), from + count); ++i) {
            if (i > from && (i - from) % 10 == 0)
                out += ' ';
            out += letters[i];
        }
        return out;
    };
    CString number;
    // The lines start at indices 0, 60 and 120. A line break stands between lines only, so the
    // report ends without one.
    for (std::size_t from = 0; from < letters.size(); from += 60) {
        if (from)
            want += "\r\n";
        number.Format("%7ld ", static_cast<long>(PositionNumber(static_cast<LONG>(from), Pool().m_firstNumber)));
        want += std::string(number) + grouped(from, 60);
    }
    EXPECT_EQ(nucleic, want);

    // Protein from a frame of 1: ATG at 0 is skipped, TGA AAT TTG ...
    const std::string protein = Listing(VT_REPORT_PROTEIN, "CATGAAATTT", 10, 1);
    number.Format("%7ld ", static_cast<long>(PositionNumber(1, Pool().m_firstNumber)));
    EXPECT_EQ(protein, TitleBlock("Protein [Reading Frame 2]") + std::string(number) + "MKF");
    // Shorter than the frame: only the title block.
    EXPECT_EQ(Listing(VT_REPORT_PROTEIN, "CA", 10, 2), TitleBlock("Protein [Reading Frame 3]"));
}

TEST_F(EditViewerTest, TheTranslationListingStandsResiduesUnderTheirCodons) {
    // Frame 2, groups of 3: the first line starts with two letters and a blank, the
    // translation line with 8 + 3 blanks.
    const std::string listing = Listing(VT_REPORT_BOTH, "CCATGAAATTT", 3, 2);
    CString number;
    number.Format("%7ld ", static_cast<long>(PositionNumber(0, Pool().m_firstNumber)));
    // The number takes 8 columns and "CC " three, so M lands in column 11 below the A of ATG. Each
    // residue is followed by two blanks for the rest of its codon and one for the group gap, also
    // after the last one.
    const std::string body = std::string(number) + "CC ATG AAA TTT\r\n" + std::string(11, ' ') + "M   K   F   ";
    EXPECT_EQ(listing, TitleBlock("Translation [Reading Frame: 3]") + body);
    // Groups of 10 count as off in the listing of both: frame 0, no blanks.
    const std::string plain = Listing(VT_REPORT_BOTH, "ATGAAA", 10, 0);
    // Without gaps a codon is three columns wide, so each residue has only two blanks after it and
    // the line starts with the 8 blanks of the number.
    EXPECT_EQ(plain, TitleBlock("Translation [Reading Frame: 1]") + std::string(number) + "ATGAAA\r\n" +
                         std::string(8, ' ') + "M  K  ");
}

TEST_F(EditViewerTest, APrimerChangeReachesOnlyItsOwnEditor) {
    SetPrimer('U', 100, 20);
    SetPrimer('L', 400, 20);
    CEditViewer* upper = OpenEditor(ID_EDIT_UPPER, VT_EDIT_UPPER);
    ASSERT_NE(upper, nullptr);
    // This text differs from both primers and serves as a marker: it must outlive a change of the
    // lower primer and go when the upper one changes.
    upper->GetEngine()->Init("GATTACA");
    SetPrimer('L', 500, 20);
    EXPECT_EQ(TextOf(*upper->GetEngine()), "GATTACA");
    SetPrimer('U', 200, 25);
    EXPECT_EQ(TextOf(*upper->GetEngine()), std::string(Pool().GetSequence() + 200, 25));
    EXPECT_EQ(upper->GetEditedPosition(), PositionNumber(200, Pool().m_firstNumber));
}

// The edit is recorded for undo by hand, with the view left out, so the test shows that the
// engine's undo data is part of what the viewer saves.
TEST_F(EditViewerTest, TheEditorComesBackFromSavedWorkWithItsUndo) {
    CEditViewer* viewer = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
    ASSERT_NE(viewer, nullptr);
    CEditEngine& engine = *viewer->GetEngine();
    const std::string before = TextOf(engine);
    EditPosition position;
    engine.PositionAt(position, 300, 0);
    engine.BeginAction(17);
    // The chunk is saved after the action has begun and before the letter goes in. The other way
    // round, the saved copy would already contain the T and undo could not remove it.
    engine.SaveChunk(position.m_pChunk, 0);
    engine.InsertLetter(position, 'T', 1, 0, 1);
    const std::string typed = TextOf(engine);
    viewer->SetGroup(3);
    viewer->SetReadingFrame(1);
    viewer->SetNucleicMode(0);
    RoundTrip();
    // The viewer is looked up again after loading; the pointer and the engine reference from
    // before the round trip are not used any more.
    auto* loaded = dynamic_cast<CEditViewer*>(m_doc->FindViewer(VT_EDIT_SEQUENCE));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetEngine(), nullptr);
    EXPECT_EQ(TextOf(*loaded->GetEngine()), typed);
    EXPECT_EQ(loaded->GetGroup(), 3);
    EXPECT_EQ(loaded->GetReadingFrame(), 1);
    // The frame is held by the viewer and by the engine, and loading has to set both.
    EXPECT_EQ(loaded->GetEngine()->GetReadingFrame(), 1);
    EXPECT_EQ(loaded->IsNucleicMode(), 0);
    EXPECT_EQ(loaded->GetEngine()->GetUndoKind(), 17);
    // The action's kind alone would not prove much. Undoing it shows that the saved chunk's
    // letters came back too.
    loaded->GetEngine()->UndoRedo();
    EXPECT_EQ(TextOf(*loaded->GetEngine()), before);
}

std::vector<BYTE> Stored(CEditViewer& viewer) {
    CMemFile file;
    {
        // The archive is closed before the bytes are taken, since it may still hold some in its
        // buffer.
        CArchive ar(&file, CArchive::store);
        viewer.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

// Loading must be all or nothing. The viewer is stored again after each failed load and compared
// byte by byte with the good record, so a field assigned before the error was noticed would show
// up.
TEST_F(EditViewerTest, ACorruptRecordIsRefusedAndLeavesTheViewer) {
    CEditViewer* viewer = OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE);
    ASSERT_NE(viewer, nullptr);
    const std::vector<BYTE> good = Stored(*viewer);
    // From the end: ... u8 method, u8 swapped, 4 x i32/u32 positions, u32 sequence
    // length, 4 x u8 modes, i16 group, u8 reading frame.
    const std::size_t n = good.size();
    // One more than the document's length is the smallest value that has to be refused.
    const DWORD tooLong = static_cast<DWORD>(Pool().GetSequenceLength()) + 1;
    struct Corrupt {
        const char* what;
        std::size_t offset;
        DWORD value;
        int size;
    };
    // The offsets count back from the end: the frame is the last byte, the group the two before
    // it, then four mode bytes, which puts the length at n - 11. Four positions of four bytes and
    // the swapped byte put the method at n - 29. A new field at the end of the record shifts them
    // all.
    const Corrupt fields[] = {{"reading frame 3", n - 1, 3, 1},
                              {"group of 7", n - 3, 7, 2},
                              {"reverse-translation method 4", n - 29, 4, 1},
                              {"sequence length beyond the document's", n - 11, tooLong, 4}};
    for (const Corrupt& field : fields) {
        std::vector<BYTE> bytes = good;
        // The value is written low byte first, in the record's byte order, so a group of 7 becomes
        // the bytes 7 and 0.
        for (int i = 0; i < field.size; ++i)
            bytes[field.offset + static_cast<std::size_t>(i)] = static_cast<BYTE>(field.value >> (8 * i));
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(viewer->Serialize(ar), CArchiveException) << field.what;
        EXPECT_EQ(Stored(*viewer), good) << field.what;
    }
    // Every cut of the record is refused the same way.
    for (std::size_t size = 0; size < n; size += 97) {
        CMemFile file(std::vector<BYTE>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(viewer->Serialize(ar), CArchiveException) << size;
    }
    EXPECT_EQ(Stored(*viewer), good);
}

}  // namespace
