/*
 * Wraps a few desktop services of Qt: the documents folder, the state of the Shift key and files
 * dropped on a window. For drops, DragAcceptFiles puts an event filter on the window's widget,
 * which accepts drags that carry local files and passes their paths to the handler. A widget has
 * at most one such filter, found again by its object name.
 */
#include "platform/ui/shell.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "platform/ui/wnd.h"

CString GetDocumentsFolder(BOOL create) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // A missing folder gives an empty string unless create is set and the folder can be made.
    if (!dir.exists() && (!create || !dir.mkpath(".")))
        return {};
    QString path = dir.absolutePath();
    // Trailing slashes go, but a lone "/" stays, as it is the root itself.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return CString(path.toUtf8().constData());
}

BOOL IsShiftKeyDown() {
    // Asks for the keys held at this moment, not those of the last event Qt delivered.
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ? TRUE : FALSE;
}

namespace {

std::vector<CString> LocalFiles(const QMimeData* data) {
    std::vector<CString> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.emplace_back(url.toLocalFile().toUtf8().constData());
    return paths;
}

// Lives as a child of the widget, so it goes with it.
class CDropFilter : public QObject {
public:
    CDropFilter(QWidget* widget, DropFilesHandler handler) : QObject(widget), m_handler(std::move(handler)) {
        setObjectName("tarnu-drop-filter");
        widget->installEventFilter(this);
    }
    void SetHandler(DropFilesHandler handler) { m_handler = std::move(handler); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (LocalFiles(drag->mimeData()).empty())
                    drag->ignore();
                else
                    drag->acceptProposedAction();
                // Returning true ends the event here, and the widget's own drag handling does not
                // see it.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                std::vector<CString> paths = LocalFiles(drop->mimeData());
                if (paths.empty()) {
                    drop->ignore();
                    return true;
                }
                drop->acceptProposedAction();
                // The handler may open windows or close this one: it runs on a copy.
                DropFilesHandler handler = m_handler;
                if (handler)
                    handler(paths);
                return true;
            }
            default: return false;
        }
    }

private:
    DropFilesHandler m_handler;
};

}  // namespace

void DragAcceptFiles(CWnd& wnd, DropFilesHandler handler) {
    QWidget* widget = wnd.GetWidget();
    if (!widget)
        return;
    // CDropFilter has no Q_OBJECT, so the name is what picks it out. The search stays with direct
    // children, or the filter of a nested widget could be taken for this one.
    auto* filter = widget->findChild<CDropFilter*>("tarnu-drop-filter", Qt::FindDirectChildrenOnly);
    if (!handler) {
        widget->setAcceptDrops(false);
        // Deleting the filter also removes it from the widget; a null pointer, when none was set,
        // does no harm.
        delete filter;
        return;
    }
    if (filter)
        filter->SetHandler(std::move(handler));
    else
        new CDropFilter(widget, std::move(handler));
    widget->setAcceptDrops(true);
}
