/*
 * Rewrites a record's texts in place so that they hold no tabs or line breaks, and makes
 * upper-case and deep copies of record data. Absent texts are accepted throughout.
 */
#include "database/record_fields.h"

#include <cctype>

#include "platform/core/cstring.h"

namespace {

// The write pointer never passes the read pointer, so no second buffer is needed: "a\r\nb\tc"
// becomes "a;b c".
void CleanText(char* text) {
    if (!text)
        return;
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in == '\t')
            *out++ = ' ';
        else if (*in == '\r' && in[1] == '\n') {
            *out++ = ';';
            // Skips the LF of the pair, which would otherwise add a second semicolon.
            ++in;
        } else if (*in == '\r' || *in == '\n')
            *out++ = ';';
        else
            *out++ = *in;
    }
    *out = '\0';
}

void DropBreaks(char* text) {
    if (!text)
        return;
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != '\t' && *in != '\r' && *in != '\n')
            *out++ = *in;
    *out = '\0';
}

}  // namespace

void CleanRecordFields(DBRecord& record) {
    CleanText(record.m_id);
    CleanText(record.m_reference);
    CleanText(record.m_comments);
    // The sequence is not a free text; a break in it would still cut the file's line.
    DropBreaks(record.m_sequence);
}

CString UpperSequence(const DBRecord& record) {
    CString text(record.m_sequence ? record.m_sequence : "");
    text.MakeUpper();
    return text;
}

DBRecord CopyRecordDeep(const DBRecord& record) {
    // The plain copy still points at the original's texts, so all four pointers have to be
    // replaced; a text field added to the record needs its own line here.
    DBRecord copy = record;
    copy.m_id = CopyDBText(record.m_id);
    copy.m_sequence = CopyDBText(record.m_sequence);
    copy.m_reference = CopyDBText(record.m_reference);
    copy.m_comments = CopyDBText(record.m_comments);
    return copy;
}
