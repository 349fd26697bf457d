#pragma once
// Base of everything that receives commands: windows, documents, templates and the
// application.
#include <memory>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CCmdUI;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Without pCmdUI: runs the command; FALSE when this target does not know it, so
    // the caller can offer it to the next target. With pCmdUI: sets the item's state
    // and returns TRUE when this target handles the id.
    virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr);

    // Expires when this target is deleted (see CTargetRef).
    std::weak_ptr<const void> GetLifeToken() const { return m_life.token; }

private:
    // Each object has a token of its own; a copy gets a new one.
    struct LifeToken {
        std::shared_ptr<const void> token = std::make_shared<char>();
        LifeToken() = default;
        LifeToken(const LifeToken&) : LifeToken() {}
        LifeToken& operator=(const LifeToken&) { return *this; }
    };
    LifeToken m_life;
};

// A link to a command target that knows when the target has been deleted: a loop
// that calls out keeps one for each element and for the owner of the list, and skips
// or stops at what has gone meanwhile.
template <class T>
class CTargetRef {
public:
    CTargetRef() = default;
    CTargetRef(T* target) : m_target(target) {
        if (target)
            m_life = target->GetLifeToken();
    }
    // The target while it exists; nullptr once it has been deleted.
    T* Get() const { return m_life.expired() ? nullptr : m_target; }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_life;
};
