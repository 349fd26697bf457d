#pragma once
// A sound player for tests, put in place while it lives: it notes what it is asked
// to play and the beeps, plays nothing, and ends a sound only when the test says so.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/sound.h"

class SoundRecorder : public CSoundPlayer {
public:
    SoundRecorder() : m_previous(AfxSetSoundPlayer(this)) {}
    ~SoundRecorder() override { AfxSetSoundPlayer(m_previous); }

    // A file is refused, as by a real player, when it cannot be found; it is noted
    // either way, by its name without the folder.
    BOOL PlayFile(const char* path, EndHandler onEnd) override {
        const std::filesystem::path file(path ? path : "");
        m_log.push_back(file.filename().string());
        m_paths.push_back(file.string());
        if (!std::filesystem::is_regular_file(file))
            return FALSE;
        EndCurrent();
        m_current = std::move(onEnd);
        m_playing = true;
        return TRUE;
    }
    BOOL IsPlaying() const override { return m_playing; }
    void Stop() override {
        ++m_stops;
        EndCurrent();
    }
    void Beep(UINT) override { m_log.push_back("beep"); }

    // The sound playing ends, and every end waiting is reported, as the event loop
    // would report them. FALSE when nothing was playing or waiting.
    bool FinishSound() {
        EndCurrent();
        if (m_waiting.empty())
            return false;
        std::vector<EndHandler> ends = std::exchange(m_waiting, {});
        for (EndHandler& end : ends)
            if (end)
                end();
        return true;
    }

    // The names asked for and "beep", in order.
    std::vector<std::string> m_log;
    std::vector<std::string> m_paths;
    int m_stops = 0;

private:
    void EndCurrent() {
        if (!m_playing)
            return;
        m_playing = false;
        m_waiting.push_back(std::exchange(m_current, nullptr));
    }

    CSoundPlayer* m_previous;
    EndHandler m_current;
    std::vector<EndHandler> m_waiting;
    bool m_playing = false;
};
