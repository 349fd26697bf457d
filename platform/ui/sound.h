#pragma once
// Sounds: wave files played one at a time without blocking, and the beep. The
// program's player plays through Qt Multimedia where the system has an audio
// output, and is silent where it has none: a silent player plays nothing and lets
// each sound end on the next pass of the event loop. Tests put a player of their own
// in place (AfxSetSoundPlayer).
#include <functional>
#include <memory>

#include "platform/core/types.h"

class CSoundPlayer {
public:
    // Called once for every sound started, when it has ended: played out, stopped,
    // cut off by the next sound or failed to decode. It comes from the event loop as
    // a call of its own (so idle passes start again after it), never from inside
    // PlayFile or Stop.
    using EndHandler = std::function<void()>;

    CSoundPlayer() = default;
    virtual ~CSoundPlayer() = default;
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Starts the wave file, ending any sound still playing first. FALSE, with nothing
    // started and no end to come, when the file cannot be read.
    virtual BOOL PlayFile(const char* path, EndHandler onEnd) = 0;
    // TRUE from PlayFile until the sound's end has been reported.
    virtual BOOL IsPlaying() const = 0;
    // Ends the sound playing now, if any.
    virtual void Stop() = 0;
    // The desktop's beep (MessageBeep).
    virtual void Beep(UINT uType);
};

// A player that plays nothing: every sound ends on the next pass of the event loop.
std::unique_ptr<CSoundPlayer> MakeSilentSoundPlayer();
// The player through the system's default audio output; the silent one where the
// system has no audio output.
std::unique_ptr<CSoundPlayer> MakeSystemSoundPlayer();

// The program's player: the one set, else the system's (made on first use).
CSoundPlayer& AfxGetSoundPlayer();
// Puts a player in place (not owned); nullptr goes back to the system's. Returns the
// one set before, nullptr for the system's.
CSoundPlayer* AfxSetSoundPlayer(CSoundPlayer* player);
