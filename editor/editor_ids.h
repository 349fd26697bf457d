#pragma once
// The command, resource and string ids of the editor. tests/app/command_ids_test.cpp
// reads this header with every other layer's: no two command ids may collide.
#include "platform/core/types.h"
#include "platform/ui/framework_ids.h"

// Strings.
// "Sounds": the folder of the read-back recordings under the program folder.
constexpr UINT IDS_SOUNDS_FOLDER = 142;
// "mismatch" and "mismatches" (shared with the string search dialog).
constexpr UINT IDS_MISMATCH = 443;
constexpr UINT IDS_MISMATCHES = 444;
// The Undo item's text of undo kind 0, then of kinds 1 to 6 and 7 to 18.
constexpr UINT IDS_UNDO_NONE = 2069;
constexpr UINT IDS_UNDO_KIND_1 = 2120;
constexpr UINT IDS_UNDO_KIND_7 = 2087;
constexpr UINT IDS_CLIPBOARD_LABEL = 4454;
constexpr UINT IDS_CLIPBOARD_EMPTY = 4455;
constexpr UINT IDS_PANEL_LENGTH = 4456;
constexpr UINT IDS_PANEL_FRAME = 4457;
constexpr UINT IDS_PANEL_DEGENERACY = 4458;
constexpr UINT IDS_PANEL_TM = 4459;
constexpr UINT IDS_PANEL_DG = 4460;
constexpr UINT IDS_PANEL_LOOP_TM = 4461;
constexpr UINT IDS_PANEL_LOOP_DG = 4462;
constexpr UINT IDS_PANEL_METHOD = 4463;
constexpr UINT IDS_PANEL_CODONS = 4464;
constexpr UINT IDS_UNIT_NT = 4465;
constexpr UINT IDS_UNIT_DEGREES = 4466;
constexpr UINT IDS_UNIT_KCAL = 4467;
constexpr UINT IDS_METHOD_LATHE = 4468;
constexpr UINT IDS_METHOD_INOSINE = 4469;
constexpr UINT IDS_METHOD_DEGENERATE = 4470;
constexpr UINT IDS_METHOD_CODON_TABLE = 4471;
constexpr UINT IDS_NOT_APPLICABLE = 4472;
constexpr UINT IDS_TO = 4473;
constexpr UINT IDS_LABEL_3_PRIME = 4474;
// The texts of the toggling menu items.
constexpr UINT IDS_MENU_OVERWRITE = 4530;
constexpr UINT IDS_MENU_INSERT = 4531;
constexpr UINT IDS_MENU_SOUND_ON = 4532;
constexpr UINT IDS_MENU_SOUND_OFF = 4533;
constexpr UINT IDS_MENU_ECHO_ON = 4534;
constexpr UINT IDS_MENU_ECHO_OFF = 4535;
constexpr UINT IDS_MENU_DNA_TO_RNA = 4536;
constexpr UINT IDS_MENU_RNA_TO_DNA = 4537;
constexpr UINT IDS_STATUS_OVR = 59140;
constexpr UINT IDS_STATUS_INS = 59141;
constexpr UINT IDS_STATUS_DNA = 59142;
constexpr UINT IDS_STATUS_RNA = 59143;
constexpr UINT IDS_STATUS_PROTEIN = 59144;

// Commands of the edit window (menu and accelerators 134).
constexpr UINT ID_EDITOR_ACCEPT = 32905;
constexpr UINT ID_EDITOR_ACCEPT_CLOSE = 32906;
constexpr UINT ID_EDITOR_DISCARD_CLOSE = 32907;
constexpr UINT ID_MERGE_CURRENT = 32908;
constexpr UINT ID_MERGE_UPPER = 32909;
constexpr UINT ID_MERGE_LOWER = 32910;
constexpr UINT ID_MERGE_FILE = 32911;
constexpr UINT ID_GROUP_OFF = 32912;
constexpr UINT ID_GROUP_3 = 32913;
constexpr UINT ID_GROUP_5 = 32914;
constexpr UINT ID_GROUP_10 = 32915;
constexpr UINT ID_READBACK = 32916;
constexpr UINT ID_TYPING_ECHO = 32917;
constexpr UINT ID_OVERWRITE = 32918;
constexpr UINT ID_FULL_SCREEN = 32919;
constexpr UINT ID_MUTAGENESIS = 32920;
constexpr UINT ID_NUCLEIC_MODE = 32921;
constexpr UINT ID_PROTEIN_MODE = 32922;
constexpr UINT ID_RETRANSLATE_ALL = 32923;
constexpr UINT ID_RETRANSLATE_BLOCK = 32924;
constexpr UINT ID_EDITOR_FIND = 32925;
constexpr UINT ID_EDITOR_FIND_NEXT = 32926;
constexpr UINT ID_GOTO_CURRENT = 32927;
constexpr UINT ID_GOTO_POSITION = 32928;
constexpr UINT ID_STRANDS = 32929;
constexpr UINT ID_EDITOR_DNA_RNA = 32930;
constexpr UINT ID_EDITOR_FRAME_1 = 32931;
constexpr UINT ID_EDITOR_FRAME_2 = 32932;
constexpr UINT ID_EDITOR_FRAME_3 = 32933;
constexpr UINT ID_EDITOR_REVERT = 32936;
constexpr UINT ID_MERGE_DATABASE_FIRST = 32966;
constexpr UINT ID_MERGE_DATABASE_LAST = 32981;
// The Edit menu sends the framework's edit commands (platform/ui/framework_ids.h), as
// the accelerators do: the ids 32991 to 32996 of the menu's own items lie in the
// window-list range.

// Child windows of the edit view.
constexpr UINT IDC_FULL_SCREEN_PANE = 101;
constexpr UINT IDC_NUCLEIC_STRIP = 102;
constexpr UINT IDC_PROTEIN_STRIP = 103;
constexpr UINT IDC_POSITION_RULER = 104;
constexpr UINT IDC_STRIP_SCROLL = 105;
