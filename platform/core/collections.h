#pragma once
// Doubly linked lists of pointers, walked with POSITION values. A POSITION stays
// valid until its element is removed; null marks the end of a walk.
#include <stdexcept>

#include "platform/core/object.h"

struct ListPosition {};
using POSITION = ListPosition*;

template <typename T>
class TPointerList {
public:
    explicit TPointerList(int blockSize = 10) { (void)blockSize; }
    ~TPointerList() { RemoveAll(); }
    TPointerList(const TPointerList&) = delete;
    TPointerList& operator=(const TPointerList&) = delete;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    T& GetHead() { return NonEmpty(m_head)->data; }
    T GetHead() const { return NonEmpty(m_head)->data; }
    T& GetTail() { return NonEmpty(m_tail)->data; }
    T GetTail() const { return NonEmpty(m_tail)->data; }

    T RemoveHead() { return Unlink(NonEmpty(m_head)); }
    T RemoveTail() { return Unlink(NonEmpty(m_tail)); }

    POSITION AddHead(T value) { return InsertBefore(nullptr, value); }
    POSITION AddTail(T value) { return InsertAfter(nullptr, value); }

    void RemoveAll() {
        while (m_head)
            Unlink(m_head);
    }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }

    T& GetNext(POSITION& pos) { return Step(pos, &Node::next)->data; }
    T GetNext(POSITION& pos) const { return Step(pos, &Node::next)->data; }
    T& GetPrev(POSITION& pos) { return Step(pos, &Node::prev)->data; }
    T GetPrev(POSITION& pos) const { return Step(pos, &Node::prev)->data; }

    T& GetAt(POSITION pos) { return At(pos)->data; }
    T GetAt(POSITION pos) const { return At(pos)->data; }
    void SetAt(POSITION pos, T value) { At(pos)->data = value; }
    void RemoveAt(POSITION pos) { Unlink(At(pos)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, T value) {
        Node* next = pos ? At(pos) : m_head;
        return Link(next ? next->prev : nullptr, next, value);
    }
    POSITION InsertAfter(POSITION pos, T value) {
        Node* prev = pos ? At(pos) : m_tail;
        return Link(prev, prev ? prev->next : nullptr, value);
    }

    // Searches after startAfter (from the head when null); null when absent.
    POSITION Find(T value, POSITION startAfter = nullptr) const {
        for (Node* node = startAfter ? At(startAfter)->next : m_head; node; node = node->next)
            if (node->data == value)
                return node;
        return nullptr;
    }
    // Null when index is out of range.
    POSITION FindIndex(int index) const {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return node;
    }

private:
    struct Node : ListPosition {
        Node* prev;
        Node* next;
        T data;
    };

    static Node* At(POSITION pos) {
        if (!pos)
            throw std::out_of_range("null list position");
        return static_cast<Node*>(pos);
    }
    // The node at pos; pos moves along link.
    static Node* Step(POSITION& pos, Node* Node::*link) {
        Node* node = At(pos);
        pos = node->*link;
        return node;
    }
    static Node* NonEmpty(Node* node) {
        if (!node)
            throw std::out_of_range("empty list");
        return node;
    }
    Node* Link(Node* prev, Node* next, T value) {
        Node* node = new Node;
        node->prev = prev;
        node->next = next;
        node->data = value;
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return node;
    }
    T Unlink(Node* node) {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        T value = node->data;
        delete node;
        --m_count;
        return value;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

// The list holds the pointers only; whoever fills it deletes the objects.
class CObList : public CObject, public TPointerList<CObject*> {
public:
    explicit CObList(int blockSize = 10) : TPointerList<CObject*>(blockSize) {}
    // The count form, then each element as an object; loading appends.
    void Serialize(CArchive& ar) override;
};

class CPtrList : public TPointerList<void*> {
public:
    explicit CPtrList(int blockSize = 10) : TPointerList<void*>(blockSize) {}
};
