#pragma once
// Numbered notifications. A CNotifier sends a code and an optional record to the
// CListeners subscribed to it, synchronously, depth-first and in subscription order;
// a CNotifyRelay hears on its listener side and sends on through its notifier side.
// Subscriptions are kept on both sides, so whichever side is destroyed first ends them.
//
// Who hears a broadcast: the listeners subscribed when it begins, in that order, each
// one only while it has not left (unsubscribed or been destroyed) since the broadcast
// began. So a listener may leave, delete itself or delete any other listener inside
// OnNotify and the others still hear the code; a listener that subscribes during a
// broadcast hears the next one. Broadcasts may nest. A notifier destroyed while it
// broadcasts stops its broadcast there.
#include "platform/core/collections.h"
#include "platform/core/types.h"

class CListener;

class CNotifier {
public:
    CNotifier() = default;
    // Leaves the list of every listener it holds.
    virtual ~CNotifier();
    CNotifier(const CNotifier&) = delete;
    CNotifier& operator=(const CNotifier&) = delete;

    // Does nothing when the listener is subscribed already.
    void AddListener(CListener* pListener);
    void RemoveListener(CListener* pListener);
    // The record belongs to the sender and lives only for the call.
    void Notify(UINT code, void* record);

    // The CListener* subscribed, in subscription order.
    const CPtrList& GetListeners() const { return m_listeners; }

    // A disabled notifier sends nothing.
    BYTE m_enabled = 1;

private:
    struct Broadcast;

    CPtrList m_listeners{10};
    // The innermost broadcast running on this notifier; each one links the one it interrupted.
    Broadcast* m_pBroadcast = nullptr;
};

class CListener {
public:
    CListener() = default;
    // Unsubscribes from every notifier it is subscribed to.
    virtual ~CListener();
    CListener(const CListener&) = delete;
    CListener& operator=(const CListener&) = delete;

    virtual void OnNotify(UINT code, void* record) = 0;

    // The CNotifier* this listener is subscribed to.
    const CPtrList& GetNotifiers() const { return m_notifiers; }

    // A disabled listener is passed over by every broadcast.
    BYTE m_enabled = 1;

private:
    friend class CNotifier;
    CPtrList m_notifiers{10};
};

class CNotifyRelay : public CNotifier, public CListener {
public:
    // Sends everything heard on to the relay's own listeners, with the same record.
    void OnNotify(UINT code, void* record) override;
};
