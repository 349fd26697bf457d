#pragma once
// The command, resource and string ids of the application shell. Other layers keep
// theirs in a header of the same kind; tests/app/command_ids_test.cpp reads every
// header and checks that no two command ids (ID_...) collide.
#include "platform/core/types.h"

// Resources: the main window, and the document templates (document string, menu,
// accelerators).
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_NUCLEIC_ACID = 129;
constexpr UINT IDR_PROTEIN = 130;
constexpr UINT IDR_MEMORY_TABLE = 131;
constexpr UINT IDR_DATABASE = 132;
constexpr UINT IDR_SAVED_WORK = 133;
constexpr UINT IDR_EDITOR = 134;
// The icon shown for a document without a file.
constexpr UINT IDI_DOCUMENT = 129;
// The placeholder window's form and its icon control.
constexpr UINT IDD_CLOSE_FORM = 286;
constexpr UINT IDC_CLOSE_ICON = 1329;
// First control id of a sort header's buttons; the column index is added.
constexpr UINT ID_SORT_HEADER_FIRST = 1000;

// Commands every document answers.
constexpr UINT ID_FILE_SAVE_DATA = 32798;
constexpr UINT ID_FILE_SAVE_DATA_AS = 32799;

// Strings.
// The main status bar's indicators: the message pane, then four times a blank.
constexpr UINT IDS_STATUS_POS = 134;
// "DG", then "Tm", "GC%", "D" and "Frq" for status modes 1 to 4.
constexpr UINT IDS_LABEL_FIRST = 135;
constexpr UINT IDS_STATUS_BLANK = 140;
// The profile names of the main window's placement and toolbar state.
constexpr UINT IDS_MAIN_WINDOW_PLACEMENT = 358;
constexpr UINT IDS_MAIN_WINDOW_STATE = 359;
// "Sort", the sort header's label.
constexpr UINT IDS_SORT = 4013;
