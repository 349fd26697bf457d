/*
 * Runs a modal open or save dialog on Qt's widget-based file dialog and hands its events to
 * overridable hooks. DoModal copies m_ofn into a CFileDialogWidget on its stack, adds the extra
 * controls, connects the signals and then enters Qt's event loop. While it runs, m_pWidget points
 * to that widget and getters and control functions read it live; afterwards the pointer is null
 * and they fall back on stored values or do nothing. Every accepted close passes through done(),
 * which checks the file before letting the dialog end. Filter text built by the Append functions
 * is a NUL-separated list that ParseFilterList splits again.
 */
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/wnd.h"

namespace {

// Program text is taken as UTF-8, and a null pointer becomes an empty string, so callers can pass
// optional text straight through.
QString ToQt(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

CString FromQt(const QString& text) {
    return CString(text.toUtf8().toStdString());
}

// Qt reads a filter's patterns from the last parenthesised group of its text, and
// with its details hidden it shows the text before that group: so the program's
// filter name shows exactly as written while Qt filters by our patterns. "*.*"
// means every file, also those without a dot.
QString QtFilterText(const CString& name, const CString& pattern) {
    // With the name "Data" and the pattern "*.seq; *.txt" this gives "Data (*.seq *.txt)": Qt
    // wants spaces between patterns where the program's list has ';', and empty parts are dropped.
    // A name that has its own parentheses keeps them, since the group added here is the last one.
    QStringList patterns = ToQt(pattern).split(';', Qt::SkipEmptyParts);
    for (QString& one : patterns) {
        one = one.trimmed();
        if (one == "*.*")
            one = "*";
    }
    return ToQt(name) + " (" + patterns.join(' ') + ")";
}

}  // namespace

// The Qt side of a running CFileDialog. As a friend it reads the owner's controls and m_ofn
// directly, and it writes the chosen path, filter index and folder back when the dialog closes.
class CFileDialogWidget : public QFileDialog {
public:
    CFileDialogWidget(CFileDialog& owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {
        // BuildControls and Control reach into the grid layout and child widgets of Qt's own
        // dialog, which a native desktop dialog would not offer.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails);
        // Our own prompt (below), answered through the program's message box.
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // Lays out the owner's controls in a new bottom row of Qt's grid. Controls before the first
    // list box share one row; each list box starts a further row and the controls after it stack
    // in a column beside it. For button, list, button, button, the first button stands on top and
    // the other two to the right of the list.
    void BuildControls() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid || m_owner.m_controls.empty())
            return;
        // Parented to the dialog, and the controls to this area, so Qt deletes them all together
        // with the dialog.
        auto* area = new QWidget(this);
        auto* rows = new QVBoxLayout(area);
        rows->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        rows->addLayout(row);
        QVBoxLayout* column = nullptr;
        QLabel* label = nullptr;
        for (const FileDialogControl& control : m_owner.m_controls) {
            QWidget* widget = MakeControl(control, area);
            // A label names the control after it: its '&' marks the key that goes
            // there, as a dialog's label does, rather than showing.
            if (label && control.kind != FileDialogControl::label)
                label->setBuddy(widget);
            // Remembered for one step only, so a label is tied to the control directly after it,
            // and of two labels in a row the first gets no buddy.
            label = control.kind == FileDialogControl::label ? qobject_cast<QLabel*>(widget) : nullptr;
            widget->setProperty("tarnuControlId", control.id);
            widget->setProperty("tarnuHelpId", static_cast<uint>(control.helpId));
            // The map is keyed by id, so with a duplicate id both widgets are shown but only the
            // later one can be reached through Control.
            m_controls[control.id] = widget;
            if (control.kind == FileDialogControl::listBox) {
                auto* listRow = new QHBoxLayout;
                rows->addLayout(listRow);
                // The stretch of 1 gives the list the spare width and leaves the column as narrow
                // as its controls.
                listRow->addWidget(widget, 1);
                column = new QVBoxLayout;
                listRow->addLayout(column);
            } else if (column) {
                column->addWidget(widget);
            } else {
                row->addWidget(widget);
            }
        }
        // The trailing stretch packs the controls to the top of the last column, or to the left of
        // the row when there was no list box.
        if (column)
            column->addStretch(1);
        else
            row->addStretch(1);
        // rowCount() is the first row below those Qt filled, and the area spans every column.
        grid->addWidget(area, grid->rowCount(), 0, 1, grid->columnCount());
    }

    // Finds a widget by program id. The dialog's own controls are looked up by the object names Qt
    // gives them, so the result is null if Qt has no child of that name. Their ids are matched
    // first, which means an added control must not reuse them.
    QWidget* Control(UINT id) const {
        switch (id) {
            case IDC_FILEDIALOG_NAME: return findChild<QLineEdit*>("fileNameEdit");
            case IDC_FILEDIALOG_OK:
            case IDC_FILEDIALOG_CANCEL:
                if (auto* box = findChild<QDialogButtonBox*>("buttonBox")) {
                    if (id == IDC_FILEDIALOG_CANCEL)
                        return box->button(QDialogButtonBox::Cancel);
                    // Which of the two buttons exists depends on the accept mode: Open in an open
                    // dialog, Save in a save dialog.
                    QPushButton* ok = box->button(QDialogButtonBox::Open);
                    return ok ? ok : box->button(QDialogButtonBox::Save);
                }
                return nullptr;
            default: {
                auto it = m_controls.find(id);
                return it == m_controls.end() ? nullptr : it->second;
            }
        }
    }

    // The 0-based filter in force; -1 without filters. (The selected filter's text
    // cannot tell: with the details hidden Qt gives the text shown.)
    int CurrentFilter() const {
        const auto* types = findChild<QComboBox*>("fileTypeCombo");
        const int index = types ? types->currentIndex() : -1;
        // Without program filters the size is 0, so an entry that Qt itself may put in the combo
        // also gives -1 rather than a false index.
        return index < static_cast<int>(m_filters.size()) ? index : -1;
    }

    // The filter texts as given to Qt, in the order of the filter list.
    QStringList m_filters;

    // The file the name field names (a file selected in the list fills it in), with
    // the default extension added as Qt adds it; else the selected one.
    QString ChosenPath() const {
        const QLineEdit* edit = findChild<QLineEdit*>("fileNameEdit");
        const QString text = edit ? edit->text().trimmed() : QString();
        // A leading quote is how Qt writes several selected names into the field, which is not one
        // path, so Qt's own list is asked and its first entry taken.
        if (text.isEmpty() || text.startsWith('"'))
            return selectedFiles().value(0);
        QString path = QDir::isAbsolutePath(text) ? text : directory().absoluteFilePath(text);
        const QFileInfo info(path);
        // With the suffix "txt" and the folder /home/u, "notes" becomes /home/u/notes.txt while
        // "notes.md" stays as typed. An existing folder gets no suffix, so callers can still
        // recognise it as one.
        if (!defaultSuffix().isEmpty() && info.suffix().isEmpty() && !info.isDir())
            path += '.' + defaultSuffix();
        return QDir::cleanPath(path);
    }

    // Every way of closing ends here. Returning without calling QFileDialog::done keeps the dialog
    // open, which is how a failed check, a declined overwrite or the OnFileNameOK hook refuses an
    // OK. The order matters: the hook runs last, so it only sees a file that passed the checks. A
    // cancel skips them all.
    void done(int result) override {
        if (result == QDialog::Accepted) {
            m_owner.m_strPathName = FromQt(ChosenPath());
            const int filter = CurrentFilter();
            // Qt counts filters from 0 and nFilterIndex from 1; without filters the index is left
            // alone.
            if (filter >= 0)
                m_owner.m_ofn.nFilterIndex = static_cast<DWORD>(filter + 1);
            const QFileInfo chosen(ToQt(m_owner.m_strPathName));
            const DWORD flags = m_owner.m_ofn.Flags;
            // isFile() is false for a folder too, so OFN_FILEMUSTEXIST refuses an existing folder.
            // OFN_PATHMUSTEXIST looks only at the containing folder and accepts a new file name in
            // it.
            if (((flags & OFN_FILEMUSTEXIST) && !chosen.isFile()) ||
                ((flags & OFN_PATHMUSTEXIST) && !chosen.absoluteDir().exists())) {
                // Tested again apart from the flags, so that with OFN_FILEMUSTEXIST alone a
                // missing folder is still reported as a bad path and not as a missing file.
                const bool folderMissing = !chosen.absoluteDir().exists();
                const CFileException error(folderMissing ? CFileException::badPath : CFileException::fileNotFound, -1,
                                           m_owner.m_strPathName);
                char text[512];
                error.GetErrorMessage(text, sizeof text);
                AfxMessageBox(text, MB_ICONEXCLAMATION);
                return;
            }
            if (!m_owner.m_bOpenFileDialog && (flags & OFN_OVERWRITEPROMPT) &&
                QFileInfo::exists(ToQt(m_owner.m_strPathName))) {
                const char* format = LookupString(IDP_REPLACE_FILE);
                // Without the string resource the prompt is just the path.
                CString prompt = format ? format : "%s";
                prompt.Replace("%s", m_owner.m_strPathName);
                // No is the default button, and any answer but Yes returns to the dialog with the
                // name still in the field.
                if (AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, IDP_REPLACE_FILE) != IDYES)
                    return;
            }
            if (m_owner.OnFileNameOK())
                return;
        }
        // Stored on OK and on cancel alike, because GetFolderPath needs it once the widget is
        // gone.
        m_owner.m_strFolder = FromQt(directory().absolutePath());
        QFileDialog::done(result);
    }

private:
    // Creates the widget for one description and routes its signal to the owner's
    // OnControlCommand. The id is captured by value, so the connection does not depend on the
    // description. Labels send nothing.
    QWidget* MakeControl(const FileDialogControl& control, QWidget* parent) {
        const UINT id = control.id;
        switch (control.kind) {
            case FileDialogControl::button: {
                auto* button = new QPushButton(ToQt(control.text), parent);
                // Push buttons in a Qt dialog are auto-default, so without this Enter could press
                // an added button instead of OK.
                button->setAutoDefault(false);
                QObject::connect(button, &QPushButton::clicked, this,
                                 [this, id] { m_owner.OnControlCommand(id, FDN_CLICKED); });
                return button;
            }
            case FileDialogControl::dropList: {
                auto* combo = new QComboBox(parent);
                // activated comes only from the user's choice, so ComboSetCurSel does not call the
                // hook back.
                QObject::connect(combo, &QComboBox::activated, this,
                                 [this, id] { m_owner.OnControlCommand(id, FDN_SELCHANGE); });
                return combo;
            }
            case FileDialogControl::listBox: {
                auto* list = new QListWidget(parent);
                list->setSelectionMode(control.extendedSel ? QAbstractItemView::ExtendedSelection
                                                           : QAbstractItemView::SingleSelection);
                // Qt's own sorting stays off; ListAddString reads this property and picks the
                // position itself.
                list->setProperty("tarnuSorted", control.sorted ? true : false);
                // Unlike the combo's signal, this one also fires when the program changes the
                // selection, so a hook that calls ListSetSel can be entered again.
                QObject::connect(list, &QListWidget::itemSelectionChanged, this,
                                 [this, id] { m_owner.OnControlCommand(id, FDN_SELCHANGE); });
                return list;
            }
            case FileDialogControl::label:
            default: {
                auto* label = new QLabel(ToQt(control.text), parent);
                return label;
            }
        }
    }

    CFileDialog& m_owner;
    // Does not own the widgets; they belong to their Qt parent.
    std::map<UINT, QWidget*> m_controls;
};

// Keeps its own copies of the extension and filter, since m_ofn holds bare pointers that are read
// only in DoModal. Null or empty arguments leave those pointers null, and a derived dialog can
// still set them before the dialog runs.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd*)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFileName(lpszFileName) {
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt && *lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter && *lpszFilter) {
        m_strFilter = lpszFilter;
        // "Text (*.txt)|*.txt||" turns into name, NUL, pattern, NUL, NUL, the form ParseFilterList
        // walks.
        m_strFilter.Replace('|', '\0');
        m_ofn.lpstrFilter = m_strFilter.str().data();
    }
}

CFileDialog::~CFileDialog() = default;

// Walks the list name by name until an empty name, the closing NUL. A null list gives no pairs.
std::vector<std::pair<CString, CString>> ParseFilterList(const char* filter) {
    std::vector<std::pair<CString, CString>> filters;
    if (!filter)
        return filters;
    const char* p = filter;
    while (*p) {
        const CString name(p);
        // CString(p) stops at the first NUL, so length + 1 steps over the text and its terminator.
        // For "A", NUL, "*.a", NUL, NUL the steps are 2 and 4, and p then rests on the closing
        // NUL.
        p += name.GetLength() + 1;
        const CString pattern(p);
        filters.emplace_back(name, pattern);
        // An empty pattern means p already stands on the closing NUL; stepping over it would read
        // past the end of the list. The pair is still kept, with its empty pattern.
        if (!*p)
            break;
        p += pattern.GetLength() + 1;
    }
    return filters;
}

// Sets up the widget, runs it and returns IDOK or IDCANCEL. Hook signals are connected only after
// the filters, folder and name are set, so that setup does not reach the hooks; OnInitDone comes
// last and finds everything in place.
int CFileDialog::DoModal() {
    CFileDialogWidget widget(*this, QApplication::activeWindow());
    m_pWidget = &widget;
    widget.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Existence is checked on OK with the program's own message (Qt's would not go
    // through the program's message box).
    widget.setFileMode(QFileDialog::AnyFile);
    if (m_ofn.lpstrTitle && *m_ofn.lpstrTitle)
        widget.setWindowTitle(ToQt(m_ofn.lpstrTitle));
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt)
        widget.setDefaultSuffix(ToQt(m_ofn.lpstrDefExt));

    const auto filters = ParseFilterList(m_ofn.lpstrFilter);
    for (const auto& [name, pattern] : filters)
        widget.m_filters << QtFilterText(name, pattern);
    if (!widget.m_filters.isEmpty()) {
        widget.setNameFilters(widget.m_filters);
        DWORD index = m_ofn.nFilterIndex;
        // An index of 0 (the default) or one past the end selects the first filter: with three
        // filters, 5 becomes 1. The corrected value is written back so the hooks see the filter
        // really in force.
        if (index < 1 || index > static_cast<DWORD>(widget.m_filters.size()))
            index = 1;
        m_ofn.nFilterIndex = index;
        widget.selectNameFilter(widget.m_filters.at(static_cast<int>(index) - 1));
    }

    // The starting folder: the file name's when it has one, else the one given, else
    // the working one.
    const QString fileName = ToQt(m_strFileName);
    QString folder = ToQt(m_ofn.lpstrInitialDir);
    QString name = fileName;
    // "/data/a.txt" starts in /data with a.txt filled in and overrides lpstrInitialDir; "/data/"
    // gives the folder alone and selects nothing.
    if (fileName.contains('/')) {
        const QFileInfo info(fileName);
        folder = info.absolutePath();
        name = info.fileName();
    }
    if (!folder.isEmpty())
        widget.setDirectory(folder);
    if (!name.isEmpty())
        widget.selectFile(name);
    m_strFolder = FromQt(widget.directory().absolutePath());

    widget.BuildControls();
    // The widget is the context object of these connections, so they end with it and the captured
    // references cannot outlive it.
    QObject::connect(&widget, &QFileDialog::filterSelected, &widget, [this, &widget] {
        const int index = widget.CurrentFilter();
        if (index >= 0) {
            m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
            OnTypeChange();
        }
    });
    // Every change of the folder shown (the user's, and the dialog's own when a
    // typed folder is entered) changes the root of the dialog's file model.
    if (auto* model = widget.findChild<QFileSystemModel*>()) {
        QObject::connect(model, &QFileSystemModel::rootPathChanged, &widget, [this](const QString& path) {
            // Updated before the hook runs, so the stored folder is already the new one there.
            m_strFolder = FromQt(QDir(path).absolutePath());
            OnFolderChange();
        });
    }
    QObject::connect(&widget, &QFileDialog::currentChanged, &widget, [this] { OnFileNameChange(); });
    OnInitDone();

    const int result = widget.exec();
    // Must be cleared before the local widget is destroyed on return, since the getters take a
    // non-null pointer to mean a live dialog.
    m_pWidget = nullptr;
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The other name getters build on this one, so they too follow the live dialog while it runs and
// the stored path afterwards.
CString CFileDialog::GetPathName() const {
    if (!m_pWidget)
        return m_strPathName;
    // While the dialog runs: the selected or typed file, never a folder.
    const QString path = m_pWidget->ChosenPath();
    return path.isEmpty() || QFileInfo(path).isDir() ? CString() : FromQt(path);
}

CString CFileDialog::GetFileName() const {
    const CString path = GetPathName();
    // ReverseFind gives -1 without a '/', so Mid(0) returns the whole text.
    return path.Mid(path.ReverseFind('/') + 1);
}

// Only the last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar". A name
// without a dot has an empty extension and is its own title.
CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    return m_pWidget ? FromQt(m_pWidget->directory().absolutePath()) : m_strFolder;
}

QWidget* CFileDialog::GetControlWidget(UINT id) const {
    return m_pWidget ? m_pWidget->Control(id) : nullptr;
}

// Reads the descriptions rather than the widgets, so it also works when the dialog is not running.
// An unknown id gives 0, the same as a control without a topic.
DWORD CFileDialog::GetControlHelpId(UINT id) const {
    for (const FileDialogControl& control : m_controls)
        if (control.id == id)
            return control.helpId;
    return 0;
}

// Replaces the whole list. BuildControls reads it once per DoModal, so a call made while the
// dialog runs does not change what is shown.
void CFileDialog::SetChildControls(std::vector<FileDialogControl> controls) {
    m_controls = std::move(controls);
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnTypeChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnFileNameChange() {}
// FALSE lets the dialog close.
BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}
void CFileDialog::OnControlCommand(UINT, UINT) {}

// Works on the file name edit, buttons and labels; combos, lists and unknown ids are ignored, as
// is any call while no dialog runs.
void CFileDialog::SetControlText(UINT id, const char* text) {
    if (!m_pWidget)
        return;
    // Qt rewrites its accept button's text as the selection changes, so the label is set through
    // the dialog, which remembers it, and not on the button.
    if (id == IDC_FILEDIALOG_OK) {
        m_pWidget->setLabelText(QFileDialog::Accept, ToQt(text));
        return;
    }
    QWidget* widget = m_pWidget->Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(ToQt(text));
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(ToQt(text));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(ToQt(text));
}

// Also reads a combo's current text, which SetControlText does not set. Any other control, or no
// running dialog, gives an empty string.
CString CFileDialog::GetControlText(UINT id) const {
    QWidget* widget = m_pWidget ? m_pWidget->Control(id) : nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return FromQt(edit->text());
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return FromQt(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return FromQt(label->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return FromQt(combo->currentText());
    return CString();
}

void CFileDialog::EnableControl(UINT id, BOOL bEnable) {
    if (QWidget* widget = m_pWidget ? m_pWidget->Control(id) : nullptr)
        widget->setEnabled(bEnable ? true : false);
}

BOOL CFileDialog::IsControlEnabled(UINT id) const {
    QWidget* widget = m_pWidget ? m_pWidget->Control(id) : nullptr;
    return widget && widget->isEnabled();
}

// New entries go to the end, so the last index is the entry's own. An id that is not a combo, or
// no running dialog, gives -1.
int CFileDialog::ComboAddString(UINT id, const char* text) {
    auto* combo = qobject_cast<QComboBox*>(GetControlWidget(id));
    if (!combo)
        return -1;
    combo->addItem(ToQt(text));
    return combo->count() - 1;
}

void CFileDialog::ComboSetCurSel(UINT id, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(GetControlWidget(id)))
        combo->setCurrentIndex(index);
}

int CFileDialog::ComboGetCurSel(UINT id) const {
    auto* combo = qobject_cast<QComboBox*>(GetControlWidget(id));
    return combo ? combo->currentIndex() : -1;
}

// Returns the index the entry got, or -1 when the id is not a list box of the running dialog. An
// unsorted list appends.
int CFileDialog::ListAddString(UINT id, const char* text) {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    if (!list)
        return -1;
    const QString entry = ToQt(text);
    int index = list->count();
    if (list->property("tarnuSorted").toBool()) {
        // After the entries that sort before it or equal it, ignoring case.
        index = 0;
        // The scan relies on the list being in order already. Adding "banana" to apple, Banana,
        // cherry passes the first two and stops at cherry, so it goes in at 2, after its equal.
        while (index < list->count() && QString::compare(list->item(index)->text(), entry, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    list->insertItem(index, entry);
    return index;
}

void CFileDialog::ListDeleteString(UINT id, int index) {
    // takeItem hands the item over to the caller, so it has to be deleted here; an index out of
    // range yields null, which delete accepts.
    if (auto* list = qobject_cast<QListWidget*>(GetControlWidget(id)))
        delete list->takeItem(index);
}

void CFileDialog::ListResetContent(UINT id) {
    if (auto* list = qobject_cast<QListWidget*>(GetControlWidget(id)))
        list->clear();
}

int CFileDialog::ListGetCount(UINT id) const {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    return list ? list->count() : 0;
}

CString CFileDialog::ListGetText(UINT id, int index) const {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    // item() returns null for an index out of range, so a bad index reads as empty text here and
    // as not selected in ListGetSel.
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? FromQt(item->text()) : CString();
}

BOOL CFileDialog::ListGetSel(UINT id, int index) const {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item && item->isSelected();
}

void CFileDialog::ListSetSel(UINT id, int index, BOOL bSelect) {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    if (QListWidgetItem* item = list ? list->item(index) : nullptr)
        item->setSelected(bSelect ? true : false);
}

// Returns the first match from the top, so of several equal entries the later ones are not found.
int CFileDialog::ListFindStringExact(UINT id, const char* text) const {
    auto* list = qobject_cast<QListWidget*>(GetControlWidget(id));
    if (!list)
        return -1;
    const QString entry = ToQt(text);
    for (int i = 0; i < list->count(); ++i)
        if (QString::compare(list->item(i)->text(), entry, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Goes through the same done() as the user's OK, so IDOK still runs the checks and prompts and may
// leave the dialog open. Any other result cancels.
void CFileDialog::EndDialog(int nResult) {
    if (m_pWidget)
        m_pWidget->done(nResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

// For the name "Sequence" and the extension ".seq" this appends "Sequence", NUL, "*.seq", NUL. The
// NUL that closes the whole list is not written here, so further filters can follow.
void AppendTemplateFilter(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pDefaultExt) {
    CString ext;
    CString name;
    if (!pTemplate || !pTemplate->GetDocString(ext, CDocTemplate::filterExt) ||
        !pTemplate->GetDocString(name, CDocTemplate::filterName) || ext.IsEmpty() || name.IsEmpty())
        return;
    // The index is taken before the count goes up: with two filters already appended, this one is
    // number 3. If several templates are appended with pDefaultExt, the last one wins.
    if (pDefaultExt) {
        *pDefaultExt = ext.GetAt(0) == '.' ? ext.Mid(1) : ext;
        ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
    }
    filter += name;
    // Appended as a single character, because a NUL inside a C string would end it.
    filter += '\0';
    filter += '*';
    filter += ext;
    filter += '\0';
    ++ofn.nMaxCustFilter;
}

void AppendAllFilesFilter(CString& filter, OPENFILENAME& ofn) {
    const char* name = LookupString(IDS_ALLFILTER);
    filter += name ? name : "";
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    ++ofn.nMaxCustFilter;
}
