#pragma once
// The edit window's spoken letters: each letter typed is spoken as it comes (typing
// echo), and a stretch of the text is read aloud item by item (read-back), each item
// from its recording <program folder>/Sounds/<letter>.WAV.
//
// Sounds never overlap and never block: a letter waits in the queue until the sound
// before it has ended, and the read-back takes its next item only once everything
// queued has been spoken, so the selection it shows grows with the voice. A
// character without a recording, and a recording that is missing or unreadable,
// gives the beep in its turn instead.
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSoundPlayer;

class CReadBack {
public:
    // The letters that have recordings: the residue codes and the nucleic letters.
    static constexpr const char* kSpokenLetters = "ABCDEFGHIKLMNPQRSTUVWXY";
    // The beep for a character without a recording.
    static constexpr UINT kBeepType = 0xFFFFFFFF;

    // The item at a letter index as it is spoken: the letter, or in protein mode the
    // residue of the codon that starts there.
    using ItemReader = std::function<char(long index)>;
    // The read-back has taken the items from start up to end (exclusive).
    using ProgressHandler = std::function<void(long start, long end)>;
    // The read-back reached the end of its stretch and stopped by itself.
    using StopHandler = std::function<void()>;

    // Sounds go to the player given (not owned), else to the program's player of the
    // moment (AfxGetSoundPlayer).
    explicit CReadBack(CSoundPlayer* player = nullptr);
    // Silences what it still plays; ends reported later are ignored.
    ~CReadBack();
    CReadBack(const CReadBack&) = delete;
    CReadBack& operator=(const CReadBack&) = delete;

    // The folder of the recordings: the program folder's "Sounds" (string 142), unless
    // another was set; an empty folder goes back to that.
    CString GetSoundsFolder() const;
    void SetSoundsFolder(const char* folder);

    // Speaks the letter (case counts: only the upper-case letters above have
    // recordings) after whatever is queued; any other character beeps in its turn.
    void PlayLetter(char letter);
    // TRUE while a sound of this read-back plays or a letter waits.
    BOOL IsSpeaking() const;

    // Reads the items from start up to end (exclusive) in steps of step letters (1
    // nucleic, 3 protein; less than 1 counts as 1); a read-back running starts again.
    void Start(long start, long end, int step, ItemReader read, ProgressHandler progress, StopHandler stopped);
    BOOL IsRunning() const { return m_running; }
    // One step, on every idle pass while the read-back runs: nothing while a sound is
    // still to end; once every item has been taken the read-back stops (the stop
    // handler runs); otherwise the next item is taken (the progress handler shows it,
    // its end never past the stretch's) and spoken.
    void Step();
    // Ends the read-back, without the stop handler, and silences what plays and waits.
    void Stop();

private:
    CSoundPlayer& Player() const;
    // Plays the queue's next letters until one sound has started or the queue is empty.
    void PlayNext();
    void OnSoundEnded(unsigned serial);

    CSoundPlayer* m_player;
    CString m_soundsFolder;
    std::deque<char> m_queue;
    bool m_soundPlaying = false;
    // Counts the sounds started, so the end of one silenced by Stop is told apart.
    unsigned m_soundSerial = 0;
    std::shared_ptr<CReadBack*> m_self;

    bool m_running = false;
    long m_start = 0;
    long m_next = 0;
    long m_end = 0;
    int m_step = 1;
    ItemReader m_read;
    ProgressHandler m_progress;
    StopHandler m_stopped;
};
