/*
 * Implements a byte string on top of std::string, with int lengths and positions, and the editing
 * of a growable array of such strings. Positions out of range are clamped, ignored or answered
 * with -1, and most text arguments may be null, which counts as empty. Letter case and blanks are
 * judged by ASCII alone, so other bytes pass through unchanged. A caller that writes through
 * GetBuffer must finish with ReleaseBuffer, which settles the length again.
 */
#include "platform/core/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/string_table.h"

namespace {
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
// strcmp promises only the sign of its result; this narrows it to -1, 0 or 1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

CString::CString(const char* text, int length) {
    if (text && length > 0)
        m_data.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_data.assign(static_cast<std::size_t>(repeat), ch);
}

int CString::Compare(const char* text) const {
    return Sign(std::strcmp(m_data.c_str(), text ? text : ""));
}

int CString::CompareNoCase(const char* text) const {
    const char* a = m_data.c_str();
    const char* b = text ? text : "";
    for (;; ++a, ++b) {
        // Compared as unsigned, so bytes above 0x7F sort after ASCII, as they do in strcmp.
        const auto ca = static_cast<unsigned char>(AsciiLower(*a));
        const auto cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both bytes are equal here, so a zero means that both texts end together.
        if (ca == 0)
            return 0;
    }
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_data.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    // The full length is more than enough; the other overload cuts it to what follows first.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    // Limited by what is left after the clamped first: Mid(3, 9) of "ABCDE" gives "DE".
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_data.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_data.substr(m_data.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const {
    // If every character is in the set, n is npos and substr returns the whole text; an empty set
    // gives an empty result.
    const std::size_t n = m_data.find_first_not_of(set ? set : "");
    return CString(m_data.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const {
    // Here an empty set stops nowhere, so the whole text is returned.
    const std::size_t n = m_data.find_first_of(set ? set : "");
    return CString(m_data.substr(0, n));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    const std::size_t n = m_data.find(ch, static_cast<std::size_t>(start));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Find(const char* sub, int start) const {
    // Unlike the search for a character, start may equal the length, where an empty sub is still
    // found.
    if (start < 0 || start > GetLength())
        return -1;
    const std::size_t n = m_data.find(sub ? sub : "", static_cast<std::size_t>(start));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char ch) const {
    const std::size_t n = m_data.rfind(ch);
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(const char* set) const {
    const std::size_t n = m_data.find_first_of(set ? set : "");
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

void CString::MakeUpper() {
    std::transform(m_data.begin(), m_data.end(), m_data.begin(), AsciiUpper);
}
void CString::MakeLower() {
    std::transform(m_data.begin(), m_data.end(), m_data.begin(), AsciiLower);
}
void CString::MakeReverse() {
    std::reverse(m_data.begin(), m_data.end());
}

void CString::TrimLeft() {
    auto it = std::find_if_not(m_data.begin(), m_data.end(), IsBlank);
    m_data.erase(m_data.begin(), it);
}

void CString::TrimRight() {
    while (!m_data.empty() && IsBlank(m_data.back()))
        m_data.pop_back();
}

void CString::TrimLeft(char ch) {
    // A zero ch makes an empty set, and nothing is trimmed.
    const char set[2] = {ch, 0};
    TrimLeft(set);
}

void CString::TrimRight(char ch) {
    const char set[2] = {ch, 0};
    TrimRight(set);
}

void CString::TrimLeft(const char* set) {
    const std::size_t n = m_data.find_first_not_of(set ? set : "");
    // When every character is in the set, n is npos and the erase empties the string.
    m_data.erase(0, n);
}

void CString::TrimRight(const char* set) {
    const std::size_t n = m_data.find_last_not_of(set ? set : "");
    // Finding nothing means that all characters are in the set, so the text is erased from 0.
    m_data.erase(n == std::string::npos ? 0 : n + 1);
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (char& c : m_data) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    // An empty search text would match without moving on, and the loop below would not end.
    if (!from || !*from)
        return 0;
    const std::string f(from), t(to ? to : "");
    int count = 0;
    std::string out;
    std::size_t pos = 0;
    // The search goes on behind each match in the old text, so inserted text is not searched
    // again: "a" to "aa" turns "aba" into "aabaa" and returns 2.
    for (std::size_t hit; (hit = m_data.find(f, pos)) != std::string::npos; pos = hit + f.size()) {
        out.append(m_data, pos, hit - pos);
        out += t;
        ++count;
    }
    // Adds what follows the last match; without a match the string is left alone.
    if (count) {
        out.append(m_data, pos, std::string::npos);
        m_data.swap(out);
    }
    return count;
}

int CString::Remove(char ch) {
    const auto before = m_data.size();
    m_data.erase(std::remove(m_data.begin(), m_data.end(), ch), m_data.end());
    return static_cast<int>(before - m_data.size());
}

int CString::Insert(int index, char ch) {
    index = std::clamp(index, 0, GetLength());
    m_data.insert(m_data.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = std::clamp(index, 0, GetLength());
    m_data.insert(static_cast<std::size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    // An index outside the text changes nothing, while a count past the end is cut by erase.
    if (index >= 0 && index < GetLength() && count > 0) {
        m_data.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error and an empty result both leave the string empty.
    if (n <= 0) {
        m_data.clear();
        return;
    }
    // One byte more than the text, for the terminator vsnprintf writes; the resize below drops it.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    // The old text lives until here, so an argument may point into this same string.
    m_data.swap(out);
}

char* CString::GetBuffer(int minLength) {
    // Grows but does not shrink. The added bytes are zero, so ReleaseBuffer with a negative length
    // can find the end of what was written.
    if (minLength > GetLength())
        m_data.resize(static_cast<std::size_t>(minLength));
    return m_data.data();
}

char* CString::GetBufferSetLength(int length) {
    m_data.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return m_data.data();
}

void CString::ReleaseBuffer(int newLength) {
    // A negative length means up to the first null byte; one beyond the current size is ignored.
    if (newLength < 0) {
        m_data.resize(std::strlen(m_data.c_str()));
    } else if (static_cast<std::size_t>(newLength) <= m_data.size()) {
        m_data.resize(static_cast<std::size_t>(newLength));
    }
}

bool CString::LoadString(UINT id) {
    const char* text = LookupString(id);
    // An unknown id empties the string as well as returning false.
    m_data = text ? text : "";
    return text != nullptr;
}

void CStringArray::SetAtGrow(int index, const CString& value) {
    if (index < 0)
        return;
    // Grows just far enough for index to become the last element.
    if (index >= GetSize())
        SetSize(index + 1);
    m_items[static_cast<std::size_t>(index)] = value;
}

void CStringArray::InsertAt(int index, const CString& value, int count) {
    if (count <= 0)
        return;
    // An index past the end appends, leaving no gap.
    index = std::clamp(index, 0, GetSize());
    m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), value);
}

void CStringArray::RemoveAt(int index, int count) {
    if (index < 0 || index >= GetSize() || count <= 0)
        return;
    // Cut at the end of the array: removing 5 from index 2 of 4 elements takes the last two.
    const int last = std::min(GetSize(), index + count);
    m_items.erase(m_items.begin() + index, m_items.begin() + last);
}
