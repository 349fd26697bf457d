#include "platform/ui/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "platform/ui/system.h"

namespace {

bool IsReadableFile(const char* path) {
    if (!path || !*path)
        return false;
    const QFileInfo info(QString::fromUtf8(path));
    return info.isFile() && info.isReadable();
}

// The sounds' queued calls go to an object of the application, so they are dropped
// with the application instead of running after it.
QObject* MakeContext() {
    return new QObject(QCoreApplication::instance());
}

// What both players share: the sound playing and its end handler, which goes out as
// a queued call when the sound ends.
class CPlayerBase : public CSoundPlayer {
public:
    CPlayerBase() : m_context(MakeContext()) {}
    ~CPlayerBase() override { delete m_context.data(); }

    BOOL IsPlaying() const override { return m_playing; }

protected:
    // The sound playing ends; its handler runs from the event loop: queued, or now
    // when the caller is the event loop itself.
    void End(bool fromLoop = false) {
        if (!m_playing)
            return;
        m_playing = false;
        ++m_serial;
        EndHandler handler = std::exchange(m_onEnd, nullptr);
        if (handler && fromLoop)
            handler();
        else if (handler && m_context)
            QMetaObject::invokeMethod(m_context.data(), std::move(handler), Qt::QueuedConnection);
    }
    void Begin(EndHandler onEnd) {
        m_onEnd = std::move(onEnd);
        m_playing = true;
        ++m_serial;
    }

    QPointer<QObject> m_context;
    bool m_playing = false;
    unsigned m_serial = 0;

private:
    EndHandler m_onEnd;
};

class CSilentSoundPlayer : public CPlayerBase {
public:
    BOOL PlayFile(const char* path, EndHandler onEnd) override {
        if (!IsReadableFile(path))
            return FALSE;
        End();
        Begin(std::move(onEnd));
        if (m_context) {
            const unsigned serial = m_serial;
            QMetaObject::invokeMethod(
                m_context.data(),
                [this, serial] {
                    if (serial == m_serial)
                        End(true);
                },
                Qt::QueuedConnection);
        }
        return TRUE;
    }
    void Stop() override { End(); }
};

// Letters last well under a second; a sound whose end never comes (an output that
// stalls) is ended after this long, so whoever waits for it goes on.
constexpr int kLongestSoundMs = 10000;

class CSystemSoundPlayer : public CPlayerBase {
public:
    CSystemSoundPlayer() {
        m_effect = new QSoundEffect(m_context.data());
        m_watchdog = new QTimer(m_context.data());
        m_watchdog->setSingleShot(true);
        m_watchdog->setInterval(kLongestSoundMs);
        QObject::connect(m_watchdog, &QTimer::timeout, m_context.data(), [this] { Stop(); });
        QObject::connect(m_effect, &QSoundEffect::playingChanged, m_context.data(), [this] {
            if (!m_effect)
                return;
            if (m_effect->isPlaying())
                m_started = true;
            else if (m_started)
                Finish();
        });
        QObject::connect(m_effect, &QSoundEffect::statusChanged, m_context.data(), [this] {
            if (m_effect && m_effect->status() == QSoundEffect::Error)
                Finish();
        });
    }

    ~CSystemSoundPlayer() override {
        // No signal of the effect may reach this half-destroyed player.
        if (m_effect)
            m_effect->disconnect(m_context.data());
        if (m_watchdog)
            m_watchdog->disconnect(m_context.data());
        delete m_effect.data();
    }

    BOOL PlayFile(const char* path, EndHandler onEnd) override {
        if (!IsReadableFile(path) || !m_effect)
            return FALSE;
        Finish();
        m_effect->stop();
        m_started = false;
        Begin(std::move(onEnd));
        m_effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(path)));
        m_effect->play();
        m_watchdog->start();
        return TRUE;
    }
    void Stop() override {
        Finish();
        if (m_effect)
            m_effect->stop();
    }

private:
    void Finish() {
        if (m_watchdog)
            m_watchdog->stop();
        End();
    }

    QPointer<QSoundEffect> m_effect;
    QPointer<QTimer> m_watchdog;
    bool m_started = false;
};

CSoundPlayer* g_setPlayer = nullptr;

}  // namespace

void CSoundPlayer::Beep(UINT uType) {
    MessageBeep(uType);
}

std::unique_ptr<CSoundPlayer> MakeSilentSoundPlayer() {
    return std::make_unique<CSilentSoundPlayer>();
}

std::unique_ptr<CSoundPlayer> MakeSystemSoundPlayer() {
    if (QMediaDevices::audioOutputs().isEmpty())
        return MakeSilentSoundPlayer();
    return std::make_unique<CSystemSoundPlayer>();
}

CSoundPlayer& AfxGetSoundPlayer() {
    if (g_setPlayer)
        return *g_setPlayer;
    static std::unique_ptr<CSoundPlayer> system = MakeSystemSoundPlayer();
    return *system;
}

CSoundPlayer* AfxSetSoundPlayer(CSoundPlayer* player) {
    return std::exchange(g_setPlayer, player);
}
