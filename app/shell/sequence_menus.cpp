/*
 * Builds one menu bar and one shortcut table and registers them under two resource ids, so
 * nucleic-acid and protein documents offer the same commands. The tables hold only texts and
 * command ids; what a command does is decided by whichever object answers its id. Every command of
 * MainFrameMenu appears here again with the same id, so CTarnuApp can answer it whichever bar is
 * shown, and the commands that need a document are added around them. An item shared by both bars
 * has to be changed in both files.
 */
#include "app/shell/sequence_menus.h"

#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_doc_manager.h"
#include "platform/ui/framework_ids.h"

namespace {

using menu::Item;
using menu::Popup;
using menu::Separator;

// The Upper Primer, Lower Primer and Current Tarnu items of an analysis.
MenuItem PrimerPopup(const char* text, UINT upper, UINT lower, const char* currentText, UINT current) {
    // Serves the analyses that offer exactly these three choices, Hairpin Formation and Internal
    // Stability. Duplex Formation and Composition and Tm add further items, and False Priming
    // Sites has no Current Tarnu, so those popups are written out in the menu itself. The text of
    // the last item is a parameter, so a caller can put a shortcut after a tab in it.
    return Popup(text, {Item("&Upper Primer", upper), Item("&Lower Primer", lower), Item(currentText, current)});
}

}  // namespace

// The same wording often returns with a different id: Upper Primer is ID_EDIT_UPPER under Edit,
// ID_DUPLEX_UPPER under Duplex Formation and ID_SELECT_UPPER under Select. The id alone therefore
// carries both the action and its target, and a copied item needs its id changed as well as its
// place. Codon Table also stands twice under Change: in CTarnuApp, ID_RT_CODON_TABLE only switches
// the reverse translation method, while ID_CODON_TABLE opens the dialog that picks a table.
MenuResource SequenceDocumentMenu() {
    // In the Save popup the general ids ID_FILE_SAVE and ID_FILE_SAVE_AS belong to the sequence,
    // and the data has ids of its own. Ctrl+S and F2 therefore send different commands.
    return {
        Popup("&File",
              {Item("&New Sequence\tCtrl+N", ID_FILE_NEW_SEQUENCE), Item("New &Database\tAlt+N", ID_FILE_NEW_DATABASE),
               Item("&Open...\tCtrl+O", ID_FILE_OPEN), Item("Read &Memory Table...", ID_READ_MEMORY_TABLE),
               Item("&Close\tCtrl+W", ID_FILE_CLOSE), Separator(),
               Popup("Save",
                     {Item("&Data\tF2", ID_FILE_SAVE_DATA), Item("Da&ta As...", ID_FILE_SAVE_DATA_AS), Separator(),
                      Item("&Sequence\tCtrl+S", ID_FILE_SAVE), Item("Sequence &As...", ID_FILE_SAVE_AS), Separator(),
                      Item("&Upper Primer...", ID_SAVE_UPPER_PRIMER), Item("&Lower Primer...", ID_SAVE_LOWER_PRIMER),
                      Item("&Memory Table...", ID_SAVE_MEMORY_TABLE), Separator(),
                      Item("Your &Work...", ID_FILE_SAVE_WORK)}),
               Item("&Revert", ID_REVERT), Separator(), Item("&Print...\tCtrl+P", ID_FILE_PRINT),
               Item("Print Pre&view", ID_FILE_PRINT_PREVIEW), Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
               Item("Prin&t/Save Options...", ID_PRINT_SAVE_OPTIONS), Separator(),
               Popup("Reset", {Item("&Data", ID_RESET_DATA), Item("Original De&faults", ID_ORIGINAL_DEFAULTS)}),
               Separator(), Item("Recent File", ID_FILE_MRU_FIRST), Separator(), Item("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Item("&Upper Primer\tAlt+U", ID_EDIT_UPPER), Item("&Lower Primer\tAlt+L", ID_EDIT_LOWER),
                        Item("Entire &Sequence\tAlt+S", ID_EDIT_SEQUENCE), Separator(),
                        Popup("Restore", {Item("Previous &Upper Primer", ID_RESTORE_UPPER),
                                          Item("Previous &Lower Primer", ID_RESTORE_LOWER)})}),
        Popup(
            "&Analyze",
            {Popup("Key Info", {Item("&Current Tarnu\tF4", ID_INFO_CURRENT),
                                Item("&Selected Primers\tShift+F4", ID_INFO_SELECTED)}),
             Popup("Duplex Formation",
                   {Item("&Upper Primer", ID_DUPLEX_UPPER), Item("&Lower Primer", ID_DUPLEX_LOWER),
                    Item("&Current Tarnu\tCtrl+D", ID_DUPLEX_CURRENT), Item("Upper&/Lower", ID_DUPLEX_UPPER_LOWER)}),
             PrimerPopup("Hairpin Formation", ID_HAIRPIN_UPPER, ID_HAIRPIN_LOWER, "&Current Tarnu", ID_HAIRPIN_CURRENT),
             Popup("Composition and Tm",
                   {Item("&Upper Primer", ID_COMP_UPPER), Item("&Lower Primer", ID_COMP_LOWER),
                    Item("&Current Tarnu\tAlt+G", ID_COMP_CURRENT), Item("Entire &Sequence", ID_COMP_SEQUENCE),
                    Item("PCR &Product", ID_COMP_PRODUCT)}),
             Popup("False Priming Sites", {Item("&Upper Primer", ID_FPS_UPPER), Item("&Lower Primer", ID_FPS_LOWER)}),
             PrimerPopup("Internal Stability", ID_STABILITY_UPPER, ID_STABILITY_LOWER, "&Current Tarnu",
                         ID_STABILITY_CURRENT),
             Separator(), Item("Selected &Tarnus", ID_SELECTED_TARNUS), Item("Primer &Pairs", ID_PRIMER_PAIRS),
             Item("&Multiplexing", ID_MULTIPLEXING), Item("PC&R\tAlt+P", ID_PCR), Item("&LCR", ID_LCR), Separator(),
             Item("Tm &Graph", ID_MAIN_GRAPH), Item("Sequence &Frequency", ID_SEQUENCE_FREQUENCY),
             Item("Hybridization &Time", ID_HYBR_TIME), Item("Co&ncentrations", ID_CONCENTRATIONS), Separator(),
             Item("&All Checked", ID_ALL_CHECKED)}),
        Popup("&Search",
              {Item("for &Primers and Probes\tF3", ID_SEARCH_PRIMERS),
               Item("for &Hairpin Loop Stems", ID_SEARCH_HAIRPINS),
               Popup("for a Sequence &String",
                     {Item("[&+] Strand", ID_STRING_PLUS), Item("[&-] Strand", ID_STRING_MINUS)}),
               Item("for P&alindromes", ID_SEARCH_PALINDROMES), Item("for R&estriction Sites...", ID_RESTRICTION_SITES),
               Item("for Restriction Sites &in Protein...", ID_RESTRICTION_SITES_PROTEIN), Separator(),
               Item("&Memory Tables", ID_MEMORY_TABLES), Item("&Copy Memory Table...", ID_COPY_MEMORY_TABLE),
               Item("&Delete Memory Table", ID_DELETE_MEMORY_TABLE),
               Item("Combine Memory &Tables....", ID_COMBINE_MEMORY_TABLES),
               Item("In&vert Memory Table", ID_INVERT_MEMORY_TABLE), Separator(),
               Item("Primers and Probes Search &Data", ID_SEARCH_DATA)}),
        Popup("Se&lect",
              {Item("&Upper Primer\tCtrl+U", ID_SELECT_UPPER), Item("&Lower Primer\tCtrl+L", ID_SELECT_LOWER),
               Item("&New Current Tarnu Position...\tF10", ID_NEW_POSITION),
               Item("&Current Tarnu from Memory Tables...", ID_TARNU_FROM_TABLES), Separator(),
               Popup("Memory Table", {Item("Table R&1", ID_TABLE_R1), Item("Table R&2", ID_TABLE_R2),
                                      Item("Table R&3", ID_TABLE_R3)})}),
        Popup(
            "&Change",
            {Item("Current Tarnu &Length...\tF9", ID_CHANGE_TARNU_LENGTH), Item("&DNA to RNA", ID_DNA_RNA), Separator(),
             Item("Search &Ranges...", ID_SEARCH_RANGES), Item("&Search Parameters...", ID_SEARCH_PARAMETERS),
             Item("&Non-Search Parameters...", ID_NON_SEARCH_PARAMETERS), Separator(),
             Popup("Rev. Translate Method",
                   {Item("&Lathe", ID_RT_LATHE), Item("&Inosine", ID_RT_INOSINE), Item("&Degenerate", ID_RT_DEGENERATE),
                    Item("&Codon Table", ID_RT_CODON_TABLE)}),
             Item("&Codon Table...", ID_CODON_TABLE), Separator(), Item("&Preferences...", ID_PREFERENCES)}),
        Popup("&View", {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR)}),
        Popup("&Window", {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
                          Item("&Arrange Icons", ID_WINDOW_ARRANGE)}),
        Popup("&Help", {Item("&Help Topics", ID_HELP_FINDER), Item("&About TARNU...", ID_APP_ABOUT)}),
    };
}

// The menu shows twenty keys after its tabs, and the same twenty are listed here with the ids of
// their items. The modifier is part of the key: Alt+U sends ID_EDIT_UPPER while Ctrl+U sends
// ID_SELECT_UPPER, and F4 and Shift+F4 differ in the same way. The four keys of
// MainFrameAccelerators keep their ids here, so they send the same commands with or without a
// document.
AcceleratorResource SequenceDocumentAccelerators() {
    return {
        {"Ctrl+N", ID_FILE_NEW_SEQUENCE}, {"Alt+N", ID_FILE_NEW_DATABASE}, {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+W", ID_FILE_CLOSE},        {"F2", ID_FILE_SAVE_DATA},       {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},        {"Alt+U", ID_EDIT_UPPER},        {"Alt+L", ID_EDIT_LOWER},
        {"Alt+S", ID_EDIT_SEQUENCE},      {"F4", ID_INFO_CURRENT},         {"Shift+F4", ID_INFO_SELECTED},
        {"Ctrl+D", ID_DUPLEX_CURRENT},    {"Alt+G", ID_COMP_CURRENT},      {"Alt+P", ID_PCR},
        {"F3", ID_SEARCH_PRIMERS},        {"Ctrl+U", ID_SELECT_UPPER},     {"Ctrl+L", ID_SELECT_LOWER},
        {"F10", ID_NEW_POSITION},         {"F9", ID_CHANGE_TARNU_LENGTH},
    };
}

void RegisterSequenceDocumentMenus() {
    // A further document kind that shares this menu needs only its id added to this list. The
    // builders are called again on each turn, so each id is registered with a table built for it.
    for (const UINT id : {IDR_NUCLEIC_ACID, IDR_PROTEIN}) {
        RegisterMenuResource(id, SequenceDocumentMenu());
        RegisterAcceleratorResource(id, SequenceDocumentAccelerators());
    }
}
