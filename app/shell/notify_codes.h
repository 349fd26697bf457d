#pragma once
// The program's notification codes, the records that go with them and the timer ids
// that the main frame turns into notifications.
#include "platform/core/types.h"

class CParameters;

// The usual record, laid out by the sender on its stack for the duration of the call;
// receivers never keep the pointer. The first field often carries a sender, document,
// viewer or archive pointer, so it is pointer-sized; the second is a number (some
// receivers answer in it, as with NOTIFY_QUERY_CLOSE).
struct NotifyRecord {
    void* m_first = nullptr;
    LONG m_second = 0;
};

// The record of NOTIFY_PARAMS_CHANGED: the sending document's own settings, and the
// code naming the group that changed.
struct ParamChangeNote {
    CParameters* m_source = nullptr;
    DWORD m_subCode = 0;
};

// Notification codes (1006 is not used).
inline constexpr UINT NOTIFY_IDLE = 1000;
inline constexpr UINT NOTIFY_PARAMS_CHANGED = 1001;
inline constexpr UINT NOTIFY_DOC_LOADED = 1002;
inline constexpr UINT NOTIFY_DOC_CLOSING = 1003;
inline constexpr UINT NOTIFY_DB_RELOADED = 1004;
inline constexpr UINT NOTIFY_DB_LINK_CHANGED = 1005;
inline constexpr UINT NOTIFY_QUERY_CLOSE = 1007;
inline constexpr UINT NOTIFY_ORIGINAL_DEFAULTS = 1008;
inline constexpr UINT NOTIFY_POSITION_CHANGED = 1009;
inline constexpr UINT NOTIFY_CENTER_POSITION = 1010;
inline constexpr UINT NOTIFY_PRIMER_CHANGED = 1011;
inline constexpr UINT NOTIFY_SEQUENCE_REPLACED = 1012;
inline constexpr UINT NOTIFY_DNA_RNA = 1013;
inline constexpr UINT NOTIFY_NUMBERING_CHANGED = 1014;
inline constexpr UINT NOTIFY_TARNU_LENGTH = 1015;
inline constexpr UINT NOTIFY_SEARCH_PARAMS = 1016;
inline constexpr UINT NOTIFY_NONSEARCH_PARAMS = 1017;
inline constexpr UINT NOTIFY_SCORE_TABLES = 1018;
inline constexpr UINT NOTIFY_CURRENT_TABLE = 1019;
inline constexpr UINT NOTIFY_LIMITS = 1020;
inline constexpr UINT NOTIFY_THRESHOLDS = 1021;
inline constexpr UINT NOTIFY_FILE_LISTS = 1022;
inline constexpr UINT NOTIFY_ENZYME_DATABASE = 1023;
inline constexpr UINT NOTIFY_FREQUENCY_TABLE = 1024;
inline constexpr UINT NOTIFY_SEARCH_RANGES = 1025;
inline constexpr UINT NOTIFY_GRAPH_ZOOM = 1026;
inline constexpr UINT NOTIFY_GRAPH_STYLE = 1027;
inline constexpr UINT NOTIFY_GRAPH_KIND = 1028;
inline constexpr UINT NOTIFY_READING_FRAME = 1029;
inline constexpr UINT NOTIFY_SHOW_MEAN = 1030;
inline constexpr UINT NOTIFY_SHOW_THRESHOLDS = 1031;
inline constexpr UINT NOTIFY_SHOW_TRANSLATION = 1032;
inline constexpr UINT NOTIFY_SHOW_TABLE_MARKS = 1033;
inline constexpr UINT NOTIFY_TABLE_CHANGED = 1034;
inline constexpr UINT NOTIFY_SEARCH_CONDITIONS = 1035;
inline constexpr UINT NOTIFY_HYBR_PARAMS = 1036;
inline constexpr UINT NOTIFY_CONC_PARAMS = 1037;
inline constexpr UINT NOTIFY_PCR_PARAMS = 1038;
inline constexpr UINT NOTIFY_RT_SETTINGS = 1039;
inline constexpr UINT NOTIFY_RT_SHARED = 1040;
inline constexpr UINT NOTIFY_CODON_TABLE = 1041;
// The document's multiplexing pair array changed.
inline constexpr UINT NOTIFY_MPLX_PAIRS_CHANGED = 1042;
inline constexpr UINT NOTIFY_MPLX_RESET = 1043;
inline constexpr UINT NOTIFY_LCR_PARAMS = 1044;
inline constexpr UINT NOTIFY_LCR_COMPUTED = 1045;
inline constexpr UINT NOTIFY_LCR_SELECTED = 1046;
inline constexpr UINT NOTIFY_LCR_MUTATION = 1047;
inline constexpr UINT NOTIFY_MPLX_PICK = 1048;
inline constexpr UINT NOTIFY_RESULTS_CHANGED = 1049;
inline constexpr UINT NOTIFY_DB_RESULTS = 1050;
inline constexpr UINT NOTIFY_DB_RESORT = 1051;
inline constexpr UINT NOTIFY_MIN_SIZE = 1052;
inline constexpr UINT NOTIFY_EDIT_TAB = 1053;
inline constexpr UINT NOTIFY_EDIT_GROUPING = 1054;
inline constexpr UINT NOTIFY_EDIT_BUFFER = 1055;
inline constexpr UINT NOTIFY_READBACK_START = 1056;
inline constexpr UINT NOTIFY_READBACK_STOP = 1057;
inline constexpr UINT NOTIFY_SET_ICON = 1058;
inline constexpr UINT NOTIFY_LOAD_STATE = 1059;
inline constexpr UINT NOTIFY_SAVE_STATE = 1060;

// One-shot timers on the main window; the main frame broadcasts the id as a code.
inline constexpr UINT TIMER_PRIMER_SEARCH = 1;
inline constexpr UINT TIMER_RESTRICTION_SITES = 2;
inline constexpr UINT TIMER_RESTRICTION_SITES_PROTEIN = 3;
inline constexpr UINT TIMER_DATABASE_COMPUTATION = 10;
