/*
 * Checks that a path is an executable file and starts it as a detached process.
 */
#include "platform/ui/process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

BOOL IsExecutableFile(const char* path) {
    if (!path || !*path)
        return FALSE;
    const QFileInfo info(QString::fromUtf8(path));
    return info.isFile() && info.isExecutable();
}

BOOL StartProgram(const char* program, const std::vector<CString>& arguments) {
    if (!IsExecutableFile(program))
        return FALSE;
    QStringList list;
    // Each argument stays a separate list entry, so one containing spaces arrives whole, without
    // quoting.
    for (const CString& argument : arguments)
        list << QString::fromUtf8(static_cast<const char*>(argument));
    return QProcess::startDetached(QString::fromUtf8(program), list) ? TRUE : FALSE;
}
