/*
 * Turns template text into DialogTemplate records and those records into live child controls of a
 * window. ParseDialogTemplates reads the text line by line through LineReader, resolves kinds and
 * styles in two name tables and fills the records, which FindDialogTemplate later looks up by id.
 * CreateTemplateControls makes an object for each control and passes its widget to a
 * CDialogUnitLayout, which scales the dialog units again each time it lays the window out. The
 * scale comes from the parent's font at that moment, so the font should be set before the controls
 * are made.
 */
#include "platform/ui/dialog_template.h"

#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/progress_ctrl.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/wnd_widget.h"

extern const char* const kDialogTemplateText;

namespace {

// Pairs a style's spelling in the template text with its bits, for the lookup in ParseStyles.
struct StyleName {
    const char* name;
    DWORD value;
};

// The lookup is exact and case-sensitive, and a name not listed here makes the whole parse fail. A
// style must therefore be added here before the template text can use it.
constexpr StyleName kStyleNames[] = {
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_BORDER", WS_BORDER},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_POPUP", WS_POPUP},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_SYSMENU", WS_SYSMENU},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON},
    {"BS_3STATE", BS_3STATE},
    {"BS_AUTO3STATE", BS_AUTO3STATE},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"BS_LEFTTEXT", BS_LEFTTEXT},
    {"BS_BITMAP", BS_BITMAP},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_ICON", SS_ICON},
    {"SS_BLACKRECT", SS_BLACKRECT},
    {"SS_GRAYRECT", SS_GRAYRECT},
    {"SS_WHITERECT", SS_WHITERECT},
    {"SS_BLACKFRAME", SS_BLACKFRAME},
    {"SS_GRAYFRAME", SS_GRAYFRAME},
    {"SS_WHITEFRAME", SS_WHITEFRAME},
    {"SS_SIMPLE", SS_SIMPLE},
    {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
    {"SS_BITMAP", SS_BITMAP},
    {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
    {"SS_NOPREFIX", SS_NOPREFIX},
    {"SS_NOTIFY", SS_NOTIFY},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE},
    {"SS_SUNKEN", SS_SUNKEN},
    {"ES_LEFT", ES_LEFT},
    {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_UPPERCASE", ES_UPPERCASE},
    {"ES_PASSWORD", ES_PASSWORD},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"ES_NUMBER", ES_NUMBER},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_SORT", LBS_SORT},
    {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
    {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
    {"LBS_HASSTRINGS", LBS_HASSTRINGS},
    {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL},
    {"LBS_NOSEL", LBS_NOSEL},
    {"CBS_SIMPLE", CBS_SIMPLE},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
    {"CBS_SORT", CBS_SORT},
    {"PBS_SMOOTH", PBS_SMOOTH},
    {"PBS_VERTICAL", PBS_VERTICAL},
    {"TBS_AUTOTICKS", TBS_AUTOTICKS},
    {"TBS_HORZ", TBS_HORZ},
    {"TBS_VERT", TBS_VERT},
    {"TBS_BOTTOM", TBS_BOTTOM},
    {"TBS_TOP", TBS_TOP},
    {"TBS_BOTH", TBS_BOTH},
    {"TBS_NOTICKS", TBS_NOTICKS},
};

// One control keyword with the class of control it makes and the style bits it starts from.
struct KindName {
    const char* name;
    DialogControlKind kind;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
};

// Several keywords share a kind and differ only in their bits: CHECKBOX and PUSHBUTTON both make a
// Button. The bits are defaults that the line's style word can add to or take from, so
// "~WS_TABSTOP" on a PUSHBUTTON keeps it out of the Tab order.
constexpr KindName kKindNames[] = {
    {"PUSHBUTTON", DialogControlKind::Button, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", DialogControlKind::Button, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", DialogControlKind::Button, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", DialogControlKind::Button, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"RADIOBUTTON", DialogControlKind::Button, BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", DialogControlKind::Button, BS_AUTORADIOBUTTON},
    {"GROUPBOX", DialogControlKind::Button, BS_GROUPBOX},
    {"LTEXT", DialogControlKind::Static, SS_LEFT | WS_GROUP},
    {"CTEXT", DialogControlKind::Static, SS_CENTER | WS_GROUP},
    {"RTEXT", DialogControlKind::Static, SS_RIGHT | WS_GROUP},
    {"STATIC", DialogControlKind::Static, 0},
    {"EDITTEXT", DialogControlKind::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", DialogControlKind::ListBox, LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", DialogControlKind::ComboBox, WS_TABSTOP},
    {"PROGRESS", DialogControlKind::Progress, 0},
    {"TRACKBAR", DialogControlKind::Trackbar, WS_TABSTOP},
    {"WINDOW", DialogControlKind::Window, 0},
};

// The words of a line: plain words and one quoted text with C escapes.
struct LineReader {
    // The part of the line not yet read. Each reader consumes from its front, also when it then
    // fails, so a failed read cannot be retried and the parser gives up on the text.
    std::string_view rest;

    void SkipBlanks() {
        // Counting '\r' as a blank lets text with CRLF line ends parse, since the parser cuts
        // lines at '\n' only.
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r'))
            rest.remove_prefix(1);
    }
    bool AtEnd() {
        SkipBlanks();
        return rest.empty();
    }
    // Reads up to the next blank. It fails at the end of the line or at a quote, so a missing
    // field is not filled from the caption; a successful read gives at least one character.
    bool Word(std::string& word) {
        SkipBlanks();
        if (rest.empty() || rest.front() == '"')
            return false;
        std::size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t' && rest[n] != '\r')
            ++n;
        word.assign(rest.substr(0, n));
        rest.remove_prefix(n);
        return true;
    }
    bool Number(long& value) {
        std::string word;
        if (!Word(word))
            return false;
        char* end = nullptr;
        value = std::strtol(word.c_str(), &end, 10);
        // The whole word must be digits with an optional sign, so "12x" fails. The range admits
        // negative ids and positions, and keeps sums such as x + width (at most 131070) well
        // inside an int. A number too large for strtol comes back as the limit of long and fails
        // the range too.
        return end && *end == '\0' && value >= -65535 && value <= 65535;
    }
    // Reads a text between quotes and decodes its escapes: the characters "a\"b" in quotes give
    // a"b. An unknown escape, or a line that ends before the closing quote, is a failure rather
    // than a guess.
    bool Quoted(std::string& text) {
        SkipBlanks();
        if (rest.empty() || rest.front() != '"')
            return false;
        rest.remove_prefix(1);
        text.clear();
        while (!rest.empty() && rest.front() != '"') {
            char ch = rest.front();
            rest.remove_prefix(1);
            if (ch == '\\') {
                if (rest.empty())
                    return false;
                const char escaped = rest.front();
                rest.remove_prefix(1);
                switch (escaped) {
                    case 'n': ch = '\n'; break;
                    case 't': ch = '\t'; break;
                    case 'r': ch = '\r'; break;
                    case '\\': ch = '\\'; break;
                    case '"': ch = '"'; break;
                    default: return false;
                }
            }
            text += ch;
        }
        // The loop also stops when the line runs out, so an empty rest here means the closing
        // quote never came.
        if (rest.empty())
            return false;
        rest.remove_prefix(1);
        return true;
    }
};

// Style names joined by '|', added to (or with '~' taken from) the base; "-" for none.
bool ParseStyles(const std::string& word, DWORD& style) {
    // "-" leaves the base untouched, so a control keeps the defaults of its keyword.
    if (word == "-")
        return true;
    std::size_t start = 0;
    // The bound is inclusive so that an empty name after a trailing '|' is still looked up and
    // rejected. For "A|B" (size 3) start goes 0, 2, 4: two names, then the loop ends.
    while (start <= word.size()) {
        const std::size_t bar = std::min(word.find('|', start), word.size());
        std::string name = word.substr(start, bar - start);
        const bool remove = !name.empty() && name.front() == '~';
        if (remove)
            name.erase(0, 1);
        const auto* found = std::find_if(std::begin(kStyleNames), std::end(kStyleNames),
                                         [&](const StyleName& entry) { return name == entry.name; });
        // Names before the unknown one have already changed style, so the caller must discard it
        // on failure; both callers abandon the record they were filling.
        if (found == std::end(kStyleNames))
            return false;
        if (remove)
            style &= ~found->value;
        else
            style |= found->value;
        start = bar + 1;
    }
    return true;
}

// A function-local static is built on first use, so templates can be registered even while other
// static objects are being initialized.
std::map<UINT, DialogTemplate>& Templates() {
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}

// The program's own templates, read once; registered ones take precedence.
const std::map<UINT, DialogTemplate>& BuiltInTemplates() {
    static const std::map<UINT, DialogTemplate> builtIn = [] {
        std::map<UINT, DialogTemplate> result;
        std::vector<DialogTemplate> parsed;
        CString error;
        // Entries are moved into the map only when the whole text parses; one bad line leaves it
        // empty. When an id occurs twice, the later template wins.
        if (ParseDialogTemplates(kDialogTemplateText, parsed, &error))
            for (DialogTemplate& entry : parsed)
                result[entry.id] = std::move(entry);
        return result;
    }();
    return builtIn;
}

// Scales with rounding to nearest, halves away from zero, using a 64-bit product so it cannot
// overflow. With a denominator of 4, 7 * 6 = 42 gives (42 + 2) / 4 = 11, and -7 * 6 gives -11. The
// denominator must be positive.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

// Places the controls of a template at their rectangles in dialog units. A control
// found elsewhere than where the layout put it was moved by the program and stays.
class CDialogUnitLayout : public QLayout {
public:
    explicit CDialogUnitLayout(QWidget* parent, CSize size) : QLayout(parent), m_size(size) {
        setContentsMargins(0, 0, 0, 0);
        // The layout places children but puts no size limits on the window, which the program
        // stays free to size.
        setSizeConstraint(QLayout::SetNoConstraint);
    }
    ~CDialogUnitLayout() override {
        // The layout owns its items, not the widgets: deleting a QWidgetItem leaves its widget
        // alive.
        for (Entry& entry : m_entries)
            delete entry.item;
    }

    void AddControl(QWidget* widget, const CRect& units) {
        // Makes the widget a child of the layout's parent, as QLayout requires of a widget it
        // manages.
        addChildWidget(widget);
        m_entries.push_back({new QWidgetItem(widget), units, QRect(), false});
        // Marks the layout as out of date, so that the activate() at the end of
        // CreateTemplateControls has work to do.
        invalidate();
    }

    // An item added through Qt's generic interface has no rectangle in dialog units, so it starts
    // out pinned and setGeometry never places it.
    void addItem(QLayoutItem* item) override { m_entries.push_back({item, CRect(), QRect(), true}); }
    int count() const override { return static_cast<int>(m_entries.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? m_entries[static_cast<std::size_t>(index)].item : nullptr;
    }
    // Passes ownership of the item to the caller, as QLayout specifies; the destructor no longer
    // sees it.
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = m_entries[static_cast<std::size_t>(index)].item;
        m_entries.erase(m_entries.begin() + index);
        return item;
    }
    QSize sizeHint() const override { return Pixels(CRect(0, 0, m_size.cx, m_size.cy)).size(); }
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        for (Entry& entry : m_entries) {
            QWidget* widget = entry.item->widget();
            if (entry.pinned || !widget)
                continue;
            // A placed rectangle that no longer matches the widget means something else moved or
            // sized it; from then on the entry is left alone for good. The default QRect is
            // invalid, so the first pass places the widget wherever it was before.
            if (entry.placed.isValid() && widget->geometry() != entry.placed) {
                entry.pinned = true;
                continue;
            }
            QRect target = Pixels(entry.units).translated(rect.topLeft());
            // A combo box keeps its own height; the template's is its dropped list's.
            if (entry.keepHeight)
                target.setHeight(widget->height());
            widget->setGeometry(target);
            // Read back rather than copied from target, because the widget's own size limits may
            // have changed the result. Storing target would make the next pass take that
            // difference for a move by the program and pin the control.
            entry.placed = widget->geometry();
        }
    }

    // Must follow AddControl for the same widget, since it marks an existing entry; a widget not
    // found is ignored.
    void KeepHeight(QWidget* widget) {
        for (Entry& entry : m_entries)
            if (entry.item->widget() == widget)
                entry.keepHeight = true;
    }

private:
    // One managed control: its template rectangle, the pixels it was last given, and whether the
    // layout may still move it.
    struct Entry {
        QLayoutItem* item;
        CRect units;
        QRect placed;
        bool pinned;
        bool keepHeight = false;
    };

    // Converts edges, not sizes, so controls that touch in dialog units also touch in pixels. With
    // base units 6 by 13, (7, 7, 57, 21) becomes (11, 11, 86, 34), 75 by 23 pixels. Without a
    // parent widget there is no font, and the units are taken as pixels.
    QRect Pixels(const CRect& units) const {
        const QWidget* owner = parentWidget();
        CRect rect = units;
        if (owner) {
            const CSize base = BaseUnitsOf(owner->font());
            rect = CRect(MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
                         MulDiv(units.bottom, base.cy, 8));
        }
        return QRect(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    }

public:
    static CSize BaseUnitsOf(const QFont& font) {
        const QFontMetrics metrics(font);
        const int alphabet =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The average width of the letters, rounded as the system rounds it.
        return CSize((alphabet / 26 + 1) / 2, metrics.height());
    }

private:
    CSize m_size;
    std::vector<Entry> m_entries;
};

// The owner's object for the control when it supplied one of the kind, else a new one
// kept in own; nullptr for a supplied object of another kind.
template <class Kind>
Kind* Obtain(CWnd* supplied, std::unique_ptr<CWnd>& own) {
    // A class derived from Kind passes the cast. For an unrelated class the result is nullptr, no
    // Create is called and CreateTemplateControls fails. Own stays empty for a supplied object,
    // which marks it as not the framework's to delete.
    if (supplied)
        return dynamic_cast<Kind*>(supplied);
    auto fresh = std::make_unique<Kind>();
    Kind* result = fresh.get();
    own = std::move(fresh);
    return result;
}

}  // namespace

// Returns the first match in template order, so where controls share an id the later ones cannot
// be reached this way. The pointer refers into controls and lasts only while that vector is
// unchanged.
const DialogControl* DialogTemplate::FindControl(UINT nID) const {
    for (const DialogControl& control : controls)
        if (control.id == nID)
            return &control;
    return nullptr;
}

// A small state machine: open is null between templates and points to the current one from DIALOG
// to END. The first error ends the parse, and templates already appended stay in the vector, the
// unfinished one included, so a caller must check the result before using them.
BOOL ParseDialogTemplates(const char* text, std::vector<DialogTemplate>& templates, CString* error) {
    std::string_view rest(text ? text : "");
    int lineNumber = 0;
    DialogTemplate* open = nullptr;
    const auto fail = [&](const char* reason) {
        if (error)
            error->Format("line %d: %s", lineNumber, reason);
        return FALSE;
    };
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        LineReader line{rest.substr(0, end)};
        // Steps past the newline as well; the min covers a last line that has none.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        ++lineNumber;
        std::string word;
        // AtEnd skips the blanks first, so an indented '#' also starts a comment, and front() is
        // not called on an empty view. A '#' further along a line has no such meaning.
        if (line.AtEnd() || line.rest.front() == '#')
            continue;
        if (!line.Word(word))
            return fail("a line starts with a kind");
        if (word == "DIALOG") {
            if (open)
                return fail("DIALOG inside a template");
            long id = 0;
            long width = 0;
            long height = 0;
            std::string styles;
            DialogTemplate entry;
            if (!line.Number(id) || !line.Number(width) || !line.Number(height) || width < 0 || height < 0)
                return fail("DIALOG needs an id, a width and a height");
            if (!line.Word(styles) || !ParseStyles(styles, entry.style))
                return fail("unknown dialog style");
            std::string caption;
            if (!line.AtEnd() && !line.Quoted(caption))
                return fail("bad caption");
            if (!line.AtEnd())
                return fail("text after the caption");
            // Ids are kept to 16 bits, so -1 in the text becomes 65535; control ids below are cut
            // the same way.
            entry.id = static_cast<UINT>(id) & 0xFFFF;
            entry.caption = caption;
            entry.size = CSize(static_cast<int>(width), static_cast<int>(height));
            templates.push_back(std::move(entry));
            // A pointer into the vector stays good here because nothing is appended while a
            // template is open: a nested DIALOG is refused.
            open = &templates.back();
            continue;
        }
        if (word == "END") {
            if (!open)
                return fail("END without DIALOG");
            open = nullptr;
            continue;
        }
        if (!open)
            return fail("control outside a template");
        const auto* kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                        [&](const KindName& entry) { return word == entry.name; });
        if (kind == std::end(kKindNames))
            return fail("unknown control kind");
        long id = 0;
        long x = 0;
        long y = 0;
        long width = 0;
        long height = 0;
        if (!line.Number(id) || !line.Number(x) || !line.Number(y) || !line.Number(width) || !line.Number(height) ||
            width < 0 || height < 0)
            return fail("a control needs an id, x, y, width and height");
        DialogControl control;
        control.kind = kind->kind;
        control.id = static_cast<UINT>(id) & 0xFFFF;
        // The defaults go in before ParseStyles runs, so the style word can remove them:
        // "~WS_VISIBLE" makes a control that starts hidden.
        control.style = WS_CHILD | WS_VISIBLE | kind->style;
        std::string styles;
        if (!line.Word(styles) || !ParseStyles(styles, control.style))
            return fail("unknown control style");
        std::string caption;
        if (!line.AtEnd() && !line.Quoted(caption))
            return fail("bad text");
        if (!line.AtEnd())
            return fail("text after the control's text");
        control.text = caption;
        // The text gives a width and height while the rectangle holds edges: x 10 with width 50 is
        // stored as left 10, right 60.
        control.rect =
            CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + height));
        open->controls.push_back(std::move(control));
    }
    if (open)
        return fail("template without END");
    return TRUE;
}

void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
    // The id is copied out first because the template is moved from in the next statement.
    const UINT id = dialogTemplate.id;
    Templates()[id] = std::move(dialogTemplate);
}

// The pointer refers to an entry of a map, so adding other templates does not invalidate it.
// Registering the same id again overwrites the registered entry in place, and a holder of the
// pointer then sees the new content.
const DialogTemplate* FindDialogTemplate(UINT id) {
    const auto& registered = Templates();
    if (const auto it = registered.find(id); it != registered.end())
        return &it->second;
    const auto& builtIn = BuiltInTemplates();
    const auto it = builtIn.find(id);
    return it == builtIn.end() ? nullptr : &it->second;
}

// With no window, or one without a widget, the units come from the application's default font.
CSize DialogBaseUnits(const CWnd* pWnd) {
    const QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr;
    return CDialogUnitLayout::BaseUnitsOf(widget ? widget->font() : QFont());
}

void MapDialogRect(const CWnd* pWnd, LPRECT lpRect) {
    const CSize base = DialogBaseUnits(pWnd);
    *lpRect = CRect(MulDiv(lpRect->left, base.cx, 4), MulDiv(lpRect->top, base.cy, 8),
                    MulDiv(lpRect->right, base.cx, 4), MulDiv(lpRect->bottom, base.cy, 8));
}

QFont DialogFont() {
    // The templates' 8-point sans serif, at 96 dots per inch.
    QFont font(QStringLiteral("Liberation Sans"));
    // Lets Qt choose another sans serif when the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    // 8 * 96 / 72 = 10.67, rounded to 11. A size in pixels, unlike one in points, does not change
    // with the screen's resolution.
    font.setPixelSize(11);
    return font;
}

CSize DialogBaseUnitsOf(const QFont& font) {
    return CDialogUnitLayout::BaseUnitsOf(font);
}

// Does nothing for a null window or one without a widget.
void SetDialogFont(CWnd* pWnd) {
    if (QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr)
        widget->setFont(DialogFont());
}

// Stops at the first control that fails. The objects made before it remain in owned and their
// widgets stay in the parent, so the caller has a partly filled window to dispose of.
BOOL CreateTemplateControls(CWnd* pParent, const DialogTemplate& dialogTemplate,
                            std::vector<std::unique_ptr<CWnd>>& owned, const DialogControlSupplier& supply) {
    QWidget* parent = pParent ? pParent->GetWidget() : nullptr;
    if (!parent)
        return FALSE;
    // A dialog-unit layout already on the parent is reused with its original size. If the parent
    // has some other layout, the pointer is null and the controls keep the pixel rectangles they
    // were created with.
    auto* layout = dynamic_cast<CDialogUnitLayout*>(parent->layout());
    if (!parent->layout())
        layout = new CDialogUnitLayout(parent, dialogTemplate.size);
    for (const DialogControl& control : dialogTemplate.controls) {
        CWnd* made = supply ? supply(control) : nullptr;
        std::unique_ptr<CWnd> own;
        CRect place = control.rect;
        // Create needs pixels, while the layout gets the untouched rectangle in dialog units and
        // scales it itself.
        MapDialogRect(pParent, &place);
        BOOL created = FALSE;
        const char* text = control.text.c_str();
        switch (control.kind) {
            case DialogControlKind::Button:
                if (auto* button = Obtain<CButton>(made, own))
                    created = button->Create(text, control.style, place, pParent, control.id);
                break;
            case DialogControlKind::Static:
                if (auto* label = Obtain<CStatic>(made, own))
                    created = label->Create(text, control.style, place, pParent, control.id);
                break;
            case DialogControlKind::Edit:
                if (auto* edit = Obtain<CEdit>(made, own))
                    created = edit->Create(nullptr, text, control.style, place, pParent, control.id);
                break;
            case DialogControlKind::ListBox:
                if (auto* list = Obtain<CListBox>(made, own))
                    created = list->Create(control.style, place, pParent, control.id);
                break;
            case DialogControlKind::ComboBox:
                if (auto* combo = Obtain<CComboBox>(made, own))
                    created = combo->Create(control.style, place, pParent, control.id);
                break;
            case DialogControlKind::Progress:
                if (auto* bar = Obtain<CProgressCtrl>(made, own))
                    created = bar->Create(control.style, place, pParent, control.id);
                break;
            case DialogControlKind::Trackbar:
                if (auto* slider = Obtain<CSliderCtrl>(made, own))
                    created = slider->Create(control.style, place, pParent, control.id);
                break;
            case DialogControlKind::Window:
                if (auto* window = Obtain<CWnd>(made, own))
                    created = window->Create(nullptr, text, control.style, place, pParent, control.id);
                break;
        }
        // Exactly one source applies: own holds an object made here, otherwise made is the
        // supplied one. A Create that reports success without a widget still counts as a failure.
        CWnd* result = own ? own.get() : made;
        if (!created || !result || !result->GetWidget())
            return FALSE;
        if (layout) {
            layout->AddControl(result->GetWidget(), control.rect);
            if (control.kind == DialogControlKind::ComboBox)
                layout->KeepHeight(result->GetWidget());
        }
        // WS_GROUP and the rest are the template's, whatever the class keeps itself.
        if (auto* link = dynamic_cast<CWndLink*>(result->GetWidget()))
            link->m_dwStyle = control.style;
        // Done last, so that when any earlier step fails own deletes the new object on return.
        // Supplied objects stay with their owner.
        if (own)
            owned.push_back(std::move(own));
    }
    if (layout)
        layout->activate();
    return TRUE;
}
