#pragma once
// Ids of the strand database: its window's commands, dialog, controls and texts.
#include "platform/core/types.h"
#include "platform/ui/framework_ids.h"

// Commands of the database window.
constexpr UINT ID_DB_CHECK_SELECTED = 32880;
constexpr UINT ID_DB_CHECK_ALL = 32881;
constexpr UINT ID_DB_MULTIPLEX = 32882;
constexpr UINT ID_DB_DESELECT_MULTIPLEX = 32883;
constexpr UINT ID_DB_COPY_UPPER = 32884;
constexpr UINT ID_DB_COPY_LOWER = 32885;
constexpr UINT ID_DB_COPY_LCR = 32886;
constexpr UINT ID_DB_COPY_MULTIPLEXED = 32887;
constexpr UINT ID_DB_SELECT_UPPER = 32888;
constexpr UINT ID_DB_SELECT_LOWER = 32889;
constexpr UINT ID_DB_SELECT_MARK = 32890;
constexpr UINT ID_DB_ORDER_FORM = 32891;
constexpr UINT ID_DB_MEMORY_TABLE = 32892;
constexpr UINT ID_DB_UNDO = 32893;
constexpr UINT ID_DB_CUT = 32894;
constexpr UINT ID_DB_COPY = 32895;
constexpr UINT ID_DB_PASTE = 32896;
constexpr UINT ID_DB_DELETE = 32897;
constexpr UINT ID_DB_SELECT_ALL = 32898;
constexpr UINT ID_DB_ADD = 32899;
constexpr UINT ID_DB_MODIFY = 32900;
constexpr UINT ID_DB_RENUMBER = 32901;

// Panes of the database window.
constexpr UINT IDC_DB_HEADER = 100;
constexpr UINT IDC_DB_LIST = 101;

// Pictures of column 0: a record made here, a record with the selected mark.
constexpr UINT IDB_DB_NEW = 291;
constexpr UINT IDB_DB_SELECTED = 292;

// The record dialog.
constexpr UINT IDD_DB_RECORD = 298;
constexpr UINT IDC_DB_YEAR = 1105;
constexpr UINT IDC_DB_ID = 1106;
constexpr UINT IDC_DB_DAY = 1360;
constexpr UINT IDC_DB_MONTH = 1361;
constexpr UINT IDC_DB_SEQUENCE = 1362;
constexpr UINT IDC_DB_REFERENCE = 1363;
constexpr UINT IDC_DB_COMMENTS = 1364;
constexpr UINT IDC_DB_LENGTH = 1367;

// Texts.
constexpr UINT IDS_DB_CAPTION = 461;
constexpr UINT IDS_DB_DUPLICATE = 475;
constexpr UINT IDS_DB_ORDER_FORM_TAG = 503;
constexpr UINT IDS_DB_WHERE_IS_ORDER_FORM = 505;
constexpr UINT IDS_DB_ORDER_FORM_FAILED = 506;
constexpr UINT IDS_DB_PROGRAMS = 507;
constexpr UINT IDS_DB_SELECT = 2066;
constexpr UINT IDS_DB_DESELECT = 2067;
constexpr UINT IDS_DB_SELECT_DESELECT = 2068;
// Undo texts by undo kind 0 .. 12.
constexpr UINT IDS_DB_UNDO_FIRST = 2069;
constexpr UINT IDS_DB_UNDO_LAST = 2081;
// Column titles of columns 1 .. 8.
constexpr UINT IDS_DB_COLUMN_FIRST = 4402;
constexpr UINT IDS_DB_COLUMN_LAST = 4409;
// "January" .. "December".
constexpr UINT IDS_DB_MONTH_FIRST = 4410;
constexpr UINT IDS_DB_MONTH_LAST = 4421;

// Message code of the duplicate question.
constexpr LONG kDuplicateSequenceCode = 28;
