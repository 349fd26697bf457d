#pragma once
// The common base through which owners delete computation objects, settings objects
// and viewers without knowing their class.

class CDeletable {
public:
    virtual ~CDeletable() = default;

protected:
    CDeletable() = default;
    CDeletable(const CDeletable&) = default;
    CDeletable& operator=(const CDeletable&) = default;
};
