#pragma once
// One record of a strand database: a stored primer or probe with its number, date and
// texts, and the values the database window computes for it.
#include <cstdint>

#include "platform/core/types.h"

// Flag bits of DBRecord::m_flags.
constexpr BYTE DBF_NEW = 0x01;             // made in this database by Add, Paste or import
constexpr BYTE DBF_SELECTED = 0x02;        // the user's selected mark, "*" in the text file
constexpr BYTE DBF_NEXT_FREE = 0x04;       // no record holds this number + 1
constexpr BYTE DBF_UNDO = 0x08;            // inserted or removed by the last undoable action
constexpr BYTE DBF_HIGHLIGHTED = 0x10;     // in the list pane's current selection
constexpr BYTE DBF_DRAG_HIGHLIGHT = 0x20;  // the highlight bit kept while a Ctrl-drag runs

// Best priming efficiency not checked yet.
constexpr std::int16_t DB_EFFICIENCY_UNKNOWN = -1;  // 0xFFFF
// Dimer stability or Tm without a linked sequence.
constexpr std::int16_t DB_VALUE_UNKNOWN = INT16_MIN;  // 0x8000
// Multiplex level of the seed record.
constexpr WORD DB_MULTIPLEX_SEED = 0x7FFF;

// Held by value in a CDBList, which owns the four texts (new[] buffers, null when absent).
struct DBRecord {
    BYTE m_flags = 0;
    BYTE m_displayLines = 0;               // text lines the record takes in the list pane
    WORD m_multiplexLevel = 0;             // 0 fails its own test, DB_MULTIPLEX_SEED the seed
    std::int16_t m_dimerStability = 0;     // 0.1 kcal/mol, positive = stabilizing
    std::int16_t m_bestEfficiency = 0;     // against the linked sequence
    std::int16_t m_perfectEfficiency = 0;  // of a perfect match; valid with the best one
    std::int16_t m_tm = 0;                 // x10 degrees C
    BYTE m_month = 0;                      // 1-12
    BYTE m_day = 0;                        // 1-31
    WORD m_year = 0;                       // four digits
    LONG m_number = 0;
    char* m_id = nullptr;
    char* m_sequence = nullptr;
    char* m_reference = nullptr;
    char* m_comments = nullptr;
};

// A new[] copy of text; null for null.
char* CopyDBText(const char* text);
// Frees the four texts and leaves them null.
void FreeDBRecordStrings(DBRecord& record);
