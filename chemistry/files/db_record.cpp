/*
 * Copies and frees the heap texts that a record points to.
 */
#include "chemistry/files/db_record.h"

#include <cstring>
#include <initializer_list>

char* CopyDBText(const char* text) {
    if (!text)
        return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void FreeDBRecordStrings(DBRecord& record) {
    for (char** text : {&record.m_id, &record.m_sequence, &record.m_reference, &record.m_comments}) {
        // Nulling the pointer makes a second call harmless, as delete[] accepts null.
        delete[] * text;
        *text = nullptr;
    }
}
