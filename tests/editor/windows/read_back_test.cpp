// The spoken read-back over a recording player: the items of a stretch are spoken in
// order, each only after the one before has ended, and the read-back stops at the
// stretch's end; typed letters queue; characters and files without a recording beep.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/windows/read_back.h"
#include "platform/core/program_folder.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

using Log = std::vector<std::string>;

// A read-back over a text, noting what it reads and shows.
class ReadBackTest : public ::testing::Test {
protected:
    // Starts over [start, end) of m_text with the step; items are the text's letters,
    // or with a residue table the residue noted for an index.
    void Start(long start, long end, int step = 1) {
        m_readBack.Start(
            start, end, step,
            [this](long index) {
                m_reads.push_back(index);
                if (!m_residues.empty()) {
                    for (const auto& [at, residue] : m_residues)
                        if (at == index)
                            return residue;
                    return 'X';
                }
                return index >= 0 && index < static_cast<long>(m_text.size()) ? m_text[static_cast<std::size_t>(index)]
                                                                              : '?';
            },
            [this](long from, long to) { m_shown.emplace_back(from, to); }, [this] { ++m_stops; });
    }
    // Idle passes, each followed by the end of the sound playing, until the read-back
    // stops or the passes run out.
    int RunToTheEnd(int passes = 100) {
        int taken = 0;
        while (m_readBack.IsRunning() && taken < passes) {
            m_readBack.Step();
            m_recorder.FinishSound();
            ++taken;
        }
        return taken;
    }

    SoundRecorder m_recorder;
    CReadBack m_readBack;
    std::string m_text = "xxAGCTTAyy";
    std::vector<std::pair<long, char>> m_residues;
    std::vector<long> m_reads;
    std::vector<std::pair<long, long>> m_shown;
    int m_stops = 0;
};

TEST_F(ReadBackTest, ASixLetterSelectionSpeaksExactlyThoseLettersInOrderAndStops) {
    Start(2, 8);
    RunToTheEnd();
    EXPECT_FALSE(m_readBack.IsRunning());
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "G.WAV", "C.WAV", "T.WAV", "T.WAV", "A.WAV"}));
    EXPECT_EQ(m_reads, (std::vector<long>{2, 3, 4, 5, 6, 7}));
    // The selection grows one letter an item and ends covering the six.
    ASSERT_EQ(m_shown.size(), 6u);
    EXPECT_EQ(m_shown.front(), std::make_pair(2L, 3L));
    EXPECT_EQ(m_shown.back(), std::make_pair(2L, 8L));
    EXPECT_EQ(m_stops, 1);
    // The recordings are the program folder's.
    EXPECT_EQ(m_recorder.m_paths.front(), std::string(AfxGetProgramFolder().c_str()) + "/Sounds/A.WAV");
    // Later idle passes do nothing.
    m_readBack.Step();
    EXPECT_EQ(m_recorder.m_log.size(), 6u);
    EXPECT_EQ(m_stops, 1);
}

TEST_F(ReadBackTest, TheNextItemWaitsUntilTheSoundBeforeItHasEnded) {
    Start(2, 8);
    m_readBack.Step();
    for (int pass = 0; pass < 3; ++pass)
        m_readBack.Step();
    EXPECT_EQ(m_recorder.m_log, Log{"A.WAV"});
    EXPECT_EQ(m_shown.size(), 1u);
    m_recorder.FinishSound();
    m_readBack.Step();
    m_readBack.Step();
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "G.WAV"}));
    // The last sound ends before the stop: the read-back waits for it too.
    Start(2, 3);
    m_recorder.FinishSound();
    m_readBack.Step();
    EXPECT_TRUE(m_readBack.IsRunning());
    m_readBack.Step();
    EXPECT_TRUE(m_readBack.IsRunning());
    m_recorder.FinishSound();
    m_readBack.Step();
    EXPECT_FALSE(m_readBack.IsRunning());
}

TEST_F(ReadBackTest, ProteinModeSpeaksOneResiduePerCodonAndBeepsForStopsAndUndeterminedOnes) {
    m_residues = {{0, 'M'}, {3, '-'}, {6, 'k'}, {9, 'W'}};
    Start(0, 12, 3);
    RunToTheEnd();
    EXPECT_EQ(m_recorder.m_log, (Log{"M.WAV", "beep", "beep", "W.WAV"}));
    EXPECT_EQ(m_reads, (std::vector<long>{0, 3, 6, 9}));
    EXPECT_EQ(m_shown.back(), std::make_pair(0L, 12L));
    EXPECT_EQ(m_stops, 1);
}

TEST_F(ReadBackTest, AStretchThatIsNoWholeNumberOfStepsStopsAtItsEnd) {
    m_residues = {{0, 'M'}, {3, 'K'}, {6, 'W'}};
    Start(0, 8, 3);
    EXPECT_LT(RunToTheEnd(), 100);
    EXPECT_FALSE(m_readBack.IsRunning());
    EXPECT_EQ(m_recorder.m_log, (Log{"M.WAV", "K.WAV", "W.WAV"}));
    EXPECT_EQ(m_shown.back(), std::make_pair(0L, 8L));
    EXPECT_EQ(m_stops, 1);
}

TEST_F(ReadBackTest, AnEmptyStretchStopsAtTheFirstPassAndAReversedOneReadsForwards) {
    Start(5, 5);
    m_readBack.Step();
    EXPECT_FALSE(m_readBack.IsRunning());
    EXPECT_TRUE(m_recorder.m_log.empty());
    EXPECT_EQ(m_stops, 1);
    Start(4, 2);
    RunToTheEnd();
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "G.WAV"}));
}

TEST_F(ReadBackTest, TypedLettersQueueBehindTheSoundPlayingAndOtherCharactersBeepInTurn) {
    m_readBack.PlayLetter('A');
    m_readBack.PlayLetter('-');
    m_readBack.PlayLetter('C');
    m_readBack.PlayLetter('J');
    m_readBack.PlayLetter('a');
    m_readBack.PlayLetter('Y');
    EXPECT_EQ(m_recorder.m_log, Log{"A.WAV"});
    EXPECT_TRUE(m_readBack.IsSpeaking());
    m_recorder.FinishSound();
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "beep", "C.WAV"}));
    m_recorder.FinishSound();
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "beep", "C.WAV", "beep", "beep", "Y.WAV"}));
    m_recorder.FinishSound();
    EXPECT_FALSE(m_readBack.IsSpeaking());
    // Every letter of the table has its recording in the program folder.
    for (const char* letter = CReadBack::kSpokenLetters; *letter; ++letter) {
        m_readBack.PlayLetter(*letter);
        m_recorder.FinishSound();
    }
    const std::string letters = CReadBack::kSpokenLetters;
    ASSERT_EQ(m_recorder.m_log.size(), 6 + letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(m_recorder.m_log[6 + i], std::string(1, letters[i]) + ".WAV");
}

TEST_F(ReadBackTest, AMissingRecordingBeepsAndTheNextLetterGoesOn) {
    TempFolder folder;
    folder.Write("C.WAV", "RIFF");
    m_readBack.SetSoundsFolder(folder.Path().string().c_str());
    m_readBack.PlayLetter('A');
    m_readBack.PlayLetter('C');
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "beep", "C.WAV"}));
    // The read-back goes on past a missing one as well.
    m_recorder.FinishSound();
    Start(2, 5);
    RunToTheEnd();
    EXPECT_EQ(m_recorder.m_log, (Log{"A.WAV", "beep", "C.WAV", "A.WAV", "beep", "G.WAV", "beep", "C.WAV"}));
    EXPECT_EQ(m_stops, 1);
}

TEST_F(ReadBackTest, StopSilencesTheSoundAndItsLateEndStartsNothing) {
    Start(2, 8);
    m_readBack.Step();
    m_readBack.PlayLetter('G');
    m_readBack.Stop();
    EXPECT_FALSE(m_readBack.IsRunning());
    EXPECT_FALSE(m_readBack.IsSpeaking());
    EXPECT_EQ(m_recorder.m_stops, 1);
    m_recorder.FinishSound();
    m_readBack.Step();
    EXPECT_EQ(m_recorder.m_log, Log{"A.WAV"});
    // Stopped by the caller, not by reaching the end.
    EXPECT_EQ(m_stops, 0);
    EXPECT_EQ(m_shown.back(), std::make_pair(2L, 3L));
    // Stopping when nothing runs does nothing.
    m_readBack.Stop();
    EXPECT_EQ(m_recorder.m_stops, 1);
}

TEST(ReadBackLifeTest, AnEndThatComesAfterTheReadBackWentIsIgnored) {
    SoundRecorder recorder;
    {
        CReadBack readBack;
        readBack.PlayLetter('A');
        readBack.PlayLetter('C');
    }
    EXPECT_EQ(recorder.m_stops, 1);
    recorder.FinishSound();
    EXPECT_EQ(recorder.m_log, Log{"A.WAV"});
}

TEST(ReadBackLifeTest, APlayerGivenTakesTheSoundsInsteadOfTheProgramsOne) {
    SoundRecorder given;
    // Made last, this one is the program's player now.
    SoundRecorder programs;
    CReadBack readBack(&given);
    readBack.PlayLetter('T');
    EXPECT_EQ(given.m_log, Log{"T.WAV"});
    EXPECT_TRUE(programs.m_log.empty());
    given.FinishSound();
}

}  // namespace
