#pragma once
// A map of 64-bit keys held in one open-addressed table: the pairing asks for a value
// of every primer and a key of every pair, where a map of nodes spends most of its time
// allocating. Clearing keeps the room.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Value>
class FlatKeyMap {
public:
    std::size_t size() const { return m_count; }

    void clear() {
        std::fill(m_used.begin(), m_used.end(), std::uint8_t{0});
        m_count = 0;
    }

    bool contains(std::uint64_t key) const { return !m_used.empty() && m_used[Slot(key)]; }

    // The key's value, and whether the key came now (with a value-initialised value).
    // The value stays where it is until the next key comes.
    std::pair<Value*, bool> try_emplace(std::uint64_t key) {
        if (2 * (m_count + 1) > m_keys.size())
            Grow();
        const std::size_t slot = Slot(key);
        const bool added = !m_used[slot];
        if (added) {
            m_used[slot] = 1;
            m_keys[slot] = key;
            m_values[slot] = Value{};
            ++m_count;
        }
        return {&m_values[slot], added};
    }

    void insert(std::uint64_t key) { try_emplace(key); }

private:
    // The key's slot, or the free one where it would go.
    std::size_t Slot(std::uint64_t key) const {
        const std::size_t mask = m_keys.size() - 1;
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> m_shift) & mask;
        while (m_used[slot] && m_keys[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    void Grow() {
        std::vector<std::uint64_t> keys = std::move(m_keys);
        std::vector<Value> values = std::move(m_values);
        std::vector<std::uint8_t> used = std::move(m_used);
        const std::size_t size = keys.empty() ? 64 : 2 * keys.size();
        m_keys.assign(size, 0);
        m_values.assign(size, Value{});
        m_used.assign(size, 0);
        m_shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1)
            --m_shift;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!used[k])
                continue;
            const std::size_t slot = Slot(keys[k]);
            m_used[slot] = 1;
            m_keys[slot] = keys[k];
            m_values[slot] = values[k];
        }
    }

    std::vector<std::uint64_t> m_keys;
    std::vector<Value> m_values;
    std::vector<std::uint8_t> m_used;
    std::size_t m_count = 0;
    // The top bits of the key's hash choose its slot.
    int m_shift = 64;
};
