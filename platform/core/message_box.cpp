/*
 * Turns a message box request into one call of an installed callback, or into a computed default
 * answer when none is set. The overloads taking a string id or a caption both end in the plain
 * text overload, which is where the sink is read. Sink and caption are process-wide state.
 */
#include "platform/core/message_box.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/core/string_table.h"

namespace {

MessageBoxSink& CurrentSink() {
    static MessageBoxSink sink;
    return sink;
}

std::string& CurrentCaption() {
    static std::string caption;
    return caption;
}

}  // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

int DefaultMessageBoxResult(UINT type) {
    struct Buttons {
        int ids[3];
        UINT count;
    };
    // Indexed by the MB_TYPEMASK bits, so the rows must stay in the order of the MB_ values 0 to
    // 5.
    static constexpr Buttons kButtons[] = {
        {{IDOK}, 1},                        // MB_OK
        {{IDOK, IDCANCEL}, 2},              // MB_OKCANCEL
        {{IDABORT, IDRETRY, IDIGNORE}, 3},  // MB_ABORTRETRYIGNORE
        {{IDYES, IDNO, IDCANCEL}, 3},       // MB_YESNOCANCEL
        {{IDYES, IDNO}, 2},                 // MB_YESNO
        {{IDRETRY, IDCANCEL}, 2},           // MB_RETRYCANCEL
    };
    const UINT kind = type & MB_TYPEMASK;
    const Buttons& buttons = kind < std::size(kButtons) ? kButtons[kind] : kButtons[0];
    // The shift gives a zero-based button index: MB_YESNO | MB_DEFBUTTON2 is 0x104, so kind is 4,
    // index is 1 and the answer IDNO. MB_DEFBUTTON3 there gives index 2, which is not below count
    // 2, so the answer is IDYES.
    const UINT index = (type & MB_DEFMASK) >> 8;
    return buttons.ids[index < buttons.count ? index : 0];
}

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
    // A copy, so that a sink may replace itself while its box is up.
    const MessageBoxSink sink = CurrentSink();
    if (!sink)
        return DefaultMessageBoxResult(type);
    return sink(text ? text : "", type, helpId);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId) {
    const char* text = LookupString(idPrompt);
    return AfxMessageBox(text ? text : "", type, helpId == UINT(-1) ? idPrompt : helpId);
}

int AfxMessageBox(const char* text, const char* caption, UINT type, UINT helpId) {
    // Boxes nest (a sink may pump), so the caller's caption comes back afterwards.
    std::string previous = std::exchange(CurrentCaption(), caption ? caption : "");
    const int result = AfxMessageBox(text, type, helpId);
    CurrentCaption() = std::move(previous);
    return result;
}

const char* MessageBoxCaption() {
    return CurrentCaption().c_str();
}
