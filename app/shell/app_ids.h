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

// Commands of a sequence document (menus 129 and 130).
constexpr UINT ID_CHANGE_TARNU_LENGTH = 32775;
constexpr UINT ID_NON_SEARCH_PARAMETERS = 32777;
constexpr UINT ID_RT_LATHE = 32779;
constexpr UINT ID_RT_INOSINE = 32780;
constexpr UINT ID_RT_DEGENERATE = 32781;
constexpr UINT ID_RT_CODON_TABLE = 32782;
constexpr UINT ID_CODON_TABLE = 32783;
constexpr UINT ID_SEARCH_RANGES = 32786;
constexpr UINT ID_SEARCH_PARAMETERS = 32787;
constexpr UINT ID_SELECT_UPPER = 32788;
constexpr UINT ID_SELECT_LOWER = 32790;
constexpr UINT ID_NEW_POSITION = 32791;
constexpr UINT ID_TARNU_FROM_TABLES = 32792;
constexpr UINT ID_TABLE_R1 = 32794;
constexpr UINT ID_TABLE_R2 = 32795;
constexpr UINT ID_TABLE_R3 = 32796;
constexpr UINT ID_READ_MEMORY_TABLE = 32797;
constexpr UINT ID_SAVE_UPPER_PRIMER = 32800;
constexpr UINT ID_SAVE_LOWER_PRIMER = 32801;
constexpr UINT ID_SAVE_MEMORY_TABLE = 32802;
constexpr UINT ID_REVERT = 32804;
constexpr UINT ID_RESET_DATA = 32805;
constexpr UINT ID_ORIGINAL_DEFAULTS = 32774;
constexpr UINT ID_EDIT_UPPER = 32807;
constexpr UINT ID_EDIT_LOWER = 32808;
constexpr UINT ID_EDIT_SEQUENCE = 32809;
constexpr UINT ID_RESTORE_UPPER = 32810;
constexpr UINT ID_RESTORE_LOWER = 32811;
constexpr UINT ID_INFO_SELECTED = 32813;
constexpr UINT ID_DUPLEX_UPPER = 32814;
constexpr UINT ID_DUPLEX_LOWER = 32815;
constexpr UINT ID_DUPLEX_CURRENT = 32816;
constexpr UINT ID_DUPLEX_UPPER_LOWER = 32817;
constexpr UINT ID_HAIRPIN_UPPER = 32818;
constexpr UINT ID_HAIRPIN_LOWER = 32819;
constexpr UINT ID_HAIRPIN_CURRENT = 32820;
constexpr UINT ID_COMP_UPPER = 32821;
constexpr UINT ID_COMP_LOWER = 32822;
constexpr UINT ID_COMP_CURRENT = 32823;
constexpr UINT ID_COMP_SEQUENCE = 32824;
constexpr UINT ID_COMP_PRODUCT = 32825;
constexpr UINT ID_FPS_UPPER = 32826;
constexpr UINT ID_FPS_LOWER = 32827;
constexpr UINT ID_SELECTED_TARNUS = 32828;
constexpr UINT ID_PRIMER_PAIRS = 32829;
constexpr UINT ID_MULTIPLEXING = 32830;
constexpr UINT ID_LCR = 32832;
constexpr UINT ID_MAIN_GRAPH = 32833;
constexpr UINT ID_STABILITY_UPPER = 32834;
constexpr UINT ID_STABILITY_LOWER = 32835;
constexpr UINT ID_STABILITY_CURRENT = 32836;
constexpr UINT ID_SEQUENCE_FREQUENCY = 32837;
constexpr UINT ID_HYBR_TIME = 32838;
constexpr UINT ID_CONCENTRATIONS = 32839;
constexpr UINT ID_ALL_CHECKED = 32840;
constexpr UINT ID_SEARCH_PRIMERS = 32841;
constexpr UINT ID_SEARCH_HAIRPINS = 32842;
constexpr UINT ID_STRING_PLUS = 32843;
constexpr UINT ID_STRING_MINUS = 32844;
constexpr UINT ID_SEARCH_PALINDROMES = 32845;
constexpr UINT ID_RESTRICTION_SITES = 32846;
constexpr UINT ID_RESTRICTION_SITES_PROTEIN = 32847;
constexpr UINT ID_MEMORY_TABLES = 32848;
constexpr UINT ID_COPY_MEMORY_TABLE = 32849;
constexpr UINT ID_DELETE_MEMORY_TABLE = 32850;
constexpr UINT ID_COMBINE_MEMORY_TABLES = 32851;
constexpr UINT ID_INVERT_MEMORY_TABLE = 32852;
constexpr UINT ID_SEARCH_DATA = 32853;
constexpr UINT ID_PCR = 32937;
constexpr UINT ID_INFO_CURRENT = 32938;
constexpr UINT ID_DNA_RNA = 32959;

// Commands of the application in the sequence documents' menus.
constexpr UINT ID_FILE_NEW_SEQUENCE = 32934;
constexpr UINT ID_FILE_NEW_DATABASE = 32935;
constexpr UINT ID_FILE_SAVE_WORK = 32803;
constexpr UINT ID_PRINT_SAVE_OPTIONS = 32773;
constexpr UINT ID_PREFERENCES = 32784;

// "Tm &Graph", "GC% &Graph", "Tarnu Stability &Graph", "Degeneracy &Graph": the label of
// the main graph's command by the kind of its table.
constexpr UINT IDS_GRAPH_TM = 2052;
constexpr UINT IDS_GRAPH_GC = 2053;
constexpr UINT IDS_GRAPH_STABILITY = 2054;
constexpr UINT IDS_GRAPH_DEGENERACY = 2055;

// The application object: the main window's title, the profile's company name, the
// strand database's clipboard format, the About box's version line, the saved-work
// extension, the placeholder items of the document menus, the captions of the
// settings sheets.
constexpr UINT IDS_APP_TITLE = 128;
constexpr UINT IDS_DATABASE_CLIPBOARD_FORMAT = 141;
constexpr UINT IDS_COMPANY = 160;
constexpr UINT IDS_ABOUT_VERSION = 163;
constexpr UINT IDS_PRINT_SAVE_OPTIONS = 450;
constexpr UINT IDS_PREFERENCES = 481;
constexpr UINT IDS_WORK_EXTENSION = 516;
constexpr UINT IDS_LINK_PLACEHOLDER = 2084;
constexpr UINT IDS_MERGE_PLACEHOLDER = 2103;
