// Sounds: the silent player's sounds end from the event loop, one end per sound,
// whether played out, stopped or cut off; the program's player can be replaced.
#include <QCoreApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/sound.h"
#include "platform/ui/system.h"
#include "tests/support/sound_recorder.h"

namespace {

// The tests need A.WAV to be present in the source data and NONE.WAV to be absent.
const std::string kWave = std::string(TARNU_SOURCE_DATA_DIR) + "/Sounds/A.WAV";
const std::string kMissing = std::string(TARNU_SOURCE_DATA_DIR) + "/Sounds/NONE.WAV";

TEST(SilentSoundPlayerTest, ASoundEndsOnTheNextPassOfTheLoopNotInsidePlayFile) {
    auto player = MakeSilentSoundPlayer();
    std::vector<std::string> ends;
    ASSERT_TRUE(player->PlayFile(kWave.c_str(), [&] { ends.push_back("first"); }));
    // PlayFile has returned and the callback has not run: the sound counts as playing until the
    // event loop gets its turn. A caller can therefore finish its own work before the end is
    // reported.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(ends.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, std::vector<std::string>{"first"});
    EXPECT_FALSE(player->IsPlaying());
    // A further pass must not report the same end again.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
}

TEST(SilentSoundPlayerTest, StoppedAndCutOffSoundsReportTheirEndOnce) {
    auto player = MakeSilentSoundPlayer();
    std::vector<std::string> ends;
    ASSERT_TRUE(player->PlayFile(kWave.c_str(), [&] { ends.push_back("first"); }));
    // Starting a second sound cuts off the first, but the end of the first is queued rather than
    // reported from inside this call.
    ASSERT_TRUE(player->PlayFile(kWave.c_str(), [&] { ends.push_back("second"); }));
    EXPECT_TRUE(player->IsPlaying());
    // IsPlaying turns false at once, while both ends wait for the loop and then arrive in the
    // order in which the sounds started.
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(ends.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
    // Stopping with nothing playing must not add another end.
    player->Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 2u);
}

TEST(SilentSoundPlayerTest, AFileThatCannotBeReadIsRefusedAndNeverEnds) {
    auto player = MakeSilentSoundPlayer();
    int ends = 0;
    // Covers a missing file, a folder, an empty path and a null path. A refusal shows in the
    // return value alone, so a caller must not wait for the callback.
    for (const char* path : {kMissing.c_str(), TARNU_SOURCE_DATA_DIR, "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(player->PlayFile(path, [&] { ++ends; })) << (path ? path : "null");
        EXPECT_FALSE(player->IsPlaying());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
}

TEST(SoundPlayerTest, AReplacementPlayerTakesTheProgramsSoundsUntilItGoes) {
    CSoundPlayer* system = &AfxGetSoundPlayer();
    {
        // The recorder takes over as the program's player when it is constructed and gives the
        // place back when the block ends, hence the comparison of addresses before and after.
        SoundRecorder recorder;
        EXPECT_EQ(&AfxGetSoundPlayer(), &recorder);
        AfxGetSoundPlayer().Beep(0);
        EXPECT_EQ(recorder.m_log, std::vector<std::string>{"beep"});
    }
    EXPECT_EQ(&AfxGetSoundPlayer(), system);
}

// Kept outside the test so that the sink needs no capture. The test clears it before use.
std::vector<UINT> g_beeps;

TEST(SoundPlayerTest, TheBeepIsTheDesktopsBeep) {
    g_beeps.clear();
    const MessageBeepSink previous = SetMessageBeepSink([](UINT type) { g_beeps.push_back(type); });
    auto player = MakeSilentSoundPlayer();
    player->Beep(0xFFFFFFFF);
    // The earlier sink returns before the check, so later beeps in the program do not land in
    // g_beeps.
    SetMessageBeepSink(previous);
    EXPECT_EQ(g_beeps, std::vector<UINT>{0xFFFFFFFF});
}

}  // namespace
