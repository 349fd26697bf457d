#pragma once
// What the multiplexing window offers other windows without their knowing it: the
// primers picked so far, each as the record it would make in a strand list.
#include <string>
#include <vector>

#include "platform/core/cstring.h"

struct MultiplexedPrimer {
    CString m_id;           // name:numberU|Llength, as the multiplexing report names it
    std::string m_letters;  // the primer's own 5'-to-3' letters
};

class CMultiplexPickSource {
public:
    virtual ~CMultiplexPickSource() = default;
    // In picking order; empty before the first pick. Every primer has the length the
    // candidates were prepared with.
    virtual std::vector<MultiplexedPrimer> MultiplexedPrimers() const = 0;
};
