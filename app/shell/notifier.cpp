/*
 * Delivers a code to a snapshot of the subscribers, so the list may change while the code is being
 * heard. Each Notify keeps its snapshot in its own stack frame and links it into the chain at
 * m_pBroadcast, through which RemoveListener and the destructor reach every broadcast still
 * running.
 */
#include "app/shell/notifier.h"

#include <vector>

struct CNotifier::Broadcast {
    // The listeners still to hear this broadcast; a slot is nulled when its listener leaves.
    std::vector<CListener*> pending;
    Broadcast* pOuter = nullptr;
    bool notifierGone = false;
};

namespace {

void RemoveFrom(CPtrList& list, void* item) {
    if (POSITION pos = list.Find(item))
        list.RemoveAt(pos);
}

}  // namespace

CNotifier::~CNotifier() {
    for (Broadcast* b = m_pBroadcast; b; b = b->pOuter)
        b->notifierGone = true;
    // GetNext moves pos on first, and only the listener's own list is changed here, so the walk
    // stays valid.
    for (POSITION pos = m_listeners.GetHeadPosition(); pos;)
        RemoveFrom(static_cast<CListener*>(m_listeners.GetNext(pos))->m_notifiers, this);
    m_listeners.RemoveAll();
}

void CNotifier::AddListener(CListener* pListener) {
    // RemoveFrom takes out one entry, so a listener held twice would remain after leaving.
    if (m_listeners.Find(pListener))
        return;
    m_listeners.AddTail(pListener);
    pListener->m_notifiers.AddTail(this);
}

void CNotifier::RemoveListener(CListener* pListener) {
    RemoveFrom(m_listeners, pListener);
    RemoveFrom(pListener->m_notifiers, this);
    for (Broadcast* b = m_pBroadcast; b; b = b->pOuter)
        for (CListener*& slot : b->pending)
            if (slot == pListener)
                slot = nullptr;
}

void CNotifier::Notify(UINT code, void* record) {
    if (!m_enabled)
        return;
    Broadcast broadcast;
    broadcast.pending.reserve(static_cast<std::size_t>(m_listeners.GetCount()));
    for (POSITION pos = m_listeners.GetHeadPosition(); pos;)
        broadcast.pending.push_back(static_cast<CListener*>(m_listeners.GetNext(pos)));

    // Unlinked however the broadcast ends, unless the notifier is gone with its list.
    struct Unlink {
        CNotifier* pNotifier;
        Broadcast& broadcast;
        // Runs on an exception from OnNotify too; otherwise m_pBroadcast would point into a dead
        // stack frame.
        ~Unlink() {
            if (!broadcast.notifierGone)
                pNotifier->m_pBroadcast = broadcast.pOuter;
        }
    };
    broadcast.pOuter = m_pBroadcast;
    m_pBroadcast = &broadcast;
    const Unlink unlink{this, broadcast};

    // The vector never grows during the walk, so indices stay valid.
    for (std::size_t i = 0; i < broadcast.pending.size(); ++i) {
        CListener* listener = broadcast.pending[i];
        if (!listener || !listener->m_enabled)
            continue;
        listener->OnNotify(code, record);
        // The flag lies in this stack frame, so it can be read even when OnNotify has deleted the
        // notifier.
        if (broadcast.notifierGone)
            return;
    }
}

CListener::~CListener() {
    // RemoveListener also shortens m_notifiers, which is what ends this loop.
    while (!m_notifiers.IsEmpty())
        static_cast<CNotifier*>(m_notifiers.GetHead())->RemoveListener(this);
}

void CNotifyRelay::OnNotify(UINT code, void* record) {
    Notify(code, record);
}
