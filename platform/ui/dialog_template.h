#pragma once
// Dialog templates: the controls of a dialog, a form view or a dialog bar as resource
// data (resources/dialogs.txt, embedded in the program; tests may register more).
// Each control has its kind, id, text, style bits and rectangle in dialog units;
// a layout places the controls at those rectangles scaled by the window's font, so
// the arrangement and proportions are the template's.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class CWnd;
class QFont;

enum class DialogControlKind {
    Button,  // push button, check box, radio button or group box, by its BS_ style
    Static,  // text, icon, picture or frame, by its SS_ style
    Edit,
    ListBox,
    ComboBox,
    Progress,
    Trackbar,
    Window,  // a plain window of the owner's own class (a view pane, a scale)
};

struct DialogControl {
    DialogControlKind kind = DialogControlKind::Static;
    UINT id = 0;
    CString text;
    DWORD style = 0;  // WS_CHILD and WS_VISIBLE (unless the template hides it) included
    CRect rect;       // dialog units
};

// Dialog style: the template is a child window (a form view's or dialog bar's client).
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD WS_POPUP = 0x80000000;

struct DialogTemplate {
    UINT id = 0;
    CString caption;
    DWORD style = 0;
    CSize size;  // dialog units
    std::vector<DialogControl> controls;

    const DialogControl* FindControl(UINT nID) const;
};

// Reads templates in the resource text form (see resources/dialogs.txt). FALSE with
// the line number and reason in error for the first line that does not parse.
BOOL ParseDialogTemplates(const char* text, std::vector<DialogTemplate>& templates, CString* error);

// Replaces any template already registered under the id.
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// The registered template or the program's own one of the id; nullptr for none.
const DialogTemplate* FindDialogTemplate(UINT id);

// Dialog units to pixels for the window's font: x by a quarter of the average
// character width, y by an eighth of the character height.
void MapDialogRect(const CWnd* pWnd, LPRECT lpRect);
CSize DialogBaseUnits(const CWnd* pWnd);

// Supplies the object for a control the owner keeps as its own member (a list box
// of its own class, say); nullptr lets the framework make one of the kind.
using DialogControlSupplier = std::function<CWnd*(const DialogControl&)>;

// Makes the template's controls as children of the window, in template order (which
// is the Tab order), placed by the window's dialog-unit layout; the objects made
// here go to owned. A control the program moves itself (MoveWindow) stays where it
// was put. FALSE when a control could not be made (or a supplied object is not of
// the control's kind).
BOOL CreateTemplateControls(CWnd* pParent, const DialogTemplate& dialogTemplate,
                            std::vector<std::unique_ptr<CWnd>>& owned, const DialogControlSupplier& supply = {});
// Gives the window the dialog font of the templates.
void SetDialogFont(CWnd* pWnd);
// That font, and the base units it gives (for what the layer measures before a
// dialog exists).
QFont DialogFont();
CSize DialogBaseUnitsOf(const QFont& font);
