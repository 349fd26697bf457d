/*
 * Wraps std::string and std::vector behind an interface that counts and indexes with int. A null
 * char pointer given to the inline constructor, assignments and operators is taken as empty text,
 * and the bytes then live in one std::string, which str() also hands out for direct use.
 * CStringArray keeps its own copies of the strings in a vector. Indexed reads and writes of
 * existing elements go through at(), so a wrong index throws std::out_of_range rather than
 * reaching other memory.
 */
#pragma once
// Byte string with the operations the program's code uses. Text is UTF-8;
// lengths and indices count bytes, as the stored formats do.
#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

class CString {
public:
    CString() = default;
    // Implicit, so plain C text can be passed where a CString is taken. The null test is needed
    // because std::string must not be built from a null pointer; the exception classes pass one
    // when no file name is given.
    CString(const char* text) : m_data(text ? text : "") {}
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(std::string text) : m_data(std::move(text)) {}
    CString(std::string_view text) : m_data(text) {}

    int GetLength() const { return static_cast<int>(m_data.size()); }
    bool IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }

    // The cast turns -1 into a huge unsigned value, so at() rejects negative indices too. An index
    // equal to GetLength() also throws: the closing NUL cannot be read this way.
    char GetAt(int index) const { return m_data.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, char ch) { m_data.at(static_cast<std::size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }

    // The pointer refers to this object's own storage and goes stale once the text changes or the
    // object ends. The conversion does not happen in printf-style argument lists, so pass c_str()
    // there.
    operator const char*() const { return m_data.c_str(); }
    const char* c_str() const { return m_data.c_str(); }
    const std::string& str() const { return m_data; }
    // Gives the storage itself, so changes made through it change this string.
    std::string& str() { return m_data; }

    CString& operator=(const char* text) {
        m_data = text ? text : "";
        return *this;
    }
    CString& operator=(char ch) {
        m_data.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_data += other.m_data;
        return *this;
    }
    CString& operator+=(const char* text) {
        if (text)
            m_data += text;
        return *this;
    }
    CString& operator+=(char ch) {
        m_data += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_data + b.m_data); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_data + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_data); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_data + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_data); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    // Null equals an empty string, matching construction from null.
    friend bool operator==(const CString& a, const char* b) { return a.m_data == (b ? b : ""); }
    // Orders by unsigned byte values, so "B" sorts before "a"; the compiler derives <, <=, > and
    // >= from it.
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_data <=> b.m_data; }

    // <0, 0, >0 as strcmp; the no-case form folds ASCII letters only.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    // Applies no language rules: the order is that of Compare.
    int Collate(const char* text) const { return Compare(text); }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // -1 when absent.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();
    void TrimLeft(char ch);
    void TrimRight(char ch);
    void TrimLeft(const char* set);
    void TrimRight(const char* set);
    void Trim() {
        TrimRight();
        TrimLeft();
    }

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // printf conventions of the C library.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Direct buffer access: the buffer holds at least minLength bytes; ReleaseBuffer
    // sets the length (-1: up to the first NUL).
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads the string-table text of the id; false (and empty) when there is none.
    bool LoadString(UINT id);

private:
    std::string m_data;
};

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Gives -1 for an empty array, so a loop running while i <= GetUpperBound() does not start.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // Growing adds empty strings and shrinking drops the last ones. A negative size counts as 0,
    // since the cast would otherwise ask for an enormous vector.
    void SetSize(int size) { m_items.resize(static_cast<std::size_t>(size < 0 ? 0 : size)); }
    void RemoveAll() { m_items.clear(); }
    const CString& GetAt(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    CString& ElementAt(int index) { return m_items.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, const CString& value) { m_items.at(static_cast<std::size_t>(index)) = value; }
    void SetAtGrow(int index, const CString& value);
    const CString& operator[](int index) const { return GetAt(index); }
    // Does not grow the array: an index equal to GetSize() throws. The reference goes stale when
    // the vector reallocates, for example during Add.
    CString& operator[](int index) { return ElementAt(index); }
    // Returns the new element's index, so the first Add to an empty array gives 0.
    int Add(const CString& value) {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    void InsertAt(int index, const CString& value, int count = 1);
    void RemoveAt(int index, int count = 1);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<CString> m_items;
};
