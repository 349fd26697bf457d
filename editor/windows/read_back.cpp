/*
 * Plays queued letters one sound at a time and walks through a stretch of text by repeated calls
 * of Step. Both ways end in PlayLetter; PlayNext starts a sound, and its end callback,
 * OnSoundEnded, takes the next letter. Callbacks can outlive or destroy the object, so weak
 * references to m_self tell whether it still exists, and a serial number ties each end to its
 * sound.
 */
#include "editor/windows/read_back.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/editor_ids.h"
#include "platform/core/program_folder.h"
#include "platform/core/string_table.h"
#include "platform/ui/sound.h"

namespace {

bool HasRecording(char letter) {
    // strchr also finds the terminating NUL, so that character is ruled out first.
    return letter != '\0' && std::strchr(CReadBack::kSpokenLetters, letter) != nullptr;
}

}  // namespace

CReadBack::CReadBack(CSoundPlayer* player) : m_player(player), m_self(std::make_shared<CReadBack*>(this)) {}

CReadBack::~CReadBack() {
    // Expires the weak references first, so an end reported during the player's Stop no longer
    // reaches this object.
    m_self.reset();
    if (m_soundPlaying)
        Player().Stop();
}

CSoundPlayer& CReadBack::Player() const {
    return m_player ? *m_player : AfxGetSoundPlayer();
}

CString CReadBack::GetSoundsFolder() const {
    if (!m_soundsFolder.IsEmpty())
        return m_soundsFolder;
    const char* name = LookupString(IDS_SOUNDS_FOLDER);
    return AfxGetProgramFolder() + "/" + (name ? name : "Sounds");
}

void CReadBack::SetSoundsFolder(const char* folder) {
    m_soundsFolder = folder ? folder : "";
}

void CReadBack::PlayLetter(char letter) {
    m_queue.push_back(letter);
    if (!m_soundPlaying)
        PlayNext();
}

BOOL CReadBack::IsSpeaking() const {
    return m_soundPlaying || !m_queue.empty();
}

void CReadBack::PlayNext() {
    while (!m_soundPlaying && !m_queue.empty()) {
        const char letter = m_queue.front();
        m_queue.pop_front();
        if (!HasRecording(letter)) {
            // A beep does not count as playing, so the loop goes straight on to the next letter.
            Player().Beep(kBeepType);
            continue;
        }
        const CString path = GetSoundsFolder() + "/" + letter + ".WAV";
        const unsigned serial = ++m_soundSerial;
        const std::weak_ptr<CReadBack*> self = m_self;
        const bool started = Player().PlayFile(path.c_str(), [self, serial] {
            if (const auto alive = self.lock())
                (*alive)->OnSoundEnded(serial);
        });
        if (started)
            m_soundPlaying = true;
        else
            Player().Beep(kBeepType);
    }
}

void CReadBack::OnSoundEnded(unsigned serial) {
    if (!m_soundPlaying || serial != m_soundSerial)
        return;
    m_soundPlaying = false;
    PlayNext();
}

void CReadBack::Start(long start, long end, int step, ItemReader read, ProgressHandler progress, StopHandler stopped) {
    m_running = true;
    m_start = std::min(start, end);
    m_end = std::max(start, end);
    m_next = m_start;
    m_step = std::max(1, step);
    m_read = std::move(read);
    m_progress = std::move(progress);
    m_stopped = std::move(stopped);
}

void CReadBack::Step() {
    if (!m_running || IsSpeaking())
        return;
    if (m_next >= m_end) {
        m_running = false;
        // A copy is called, since the handler may start a new read-back or destroy this object,
        // which would replace or free m_stopped while it runs.
        if (StopHandler stopped = m_stopped)
            stopped();
        return;
    }
    // A last item shorter than a step (a codon cut by the stretch's end) is still read,
    // and the read-back stops at the end instead of passing it.
    const long at = m_next;
    // From 0 to 7 in steps of 3, items are taken at 0, 3 and 6, and the ends shown are 3, 6 and 7.
    m_next = std::min(m_end, m_next + m_step);
    const std::weak_ptr<CReadBack*> self = m_self;
    if (m_progress)
        m_progress(m_start, m_next);
    // The progress may have stopped the read-back, or closed its window.
    if (self.expired() || !m_running)
        return;
    const char item = m_read ? m_read(at) : '\0';
    if (self.expired() || !m_running)
        return;
    PlayLetter(item);
}

void CReadBack::Stop() {
    m_running = false;
    m_queue.clear();
    if (m_soundPlaying) {
        // Flag and serial change before the player is stopped, so an end reported from within that
        // call is ignored.
        m_soundPlaying = false;
        ++m_soundSerial;
        Player().Stop();
    }
}
