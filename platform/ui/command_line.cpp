/*
 * Sorts the arguments in one pass into file names, known options and the first bad option. Nothing
 * is reported here; the caller has to look at m_strBadOption and the help and version flags.
 */
#include "platform/ui/command_line.h"

#include <cstring>

namespace {

void AddFile(CCommandLineInfo& info, const char* path) {
    if (info.m_files.empty())
        info.m_strFileName = path;
    info.m_files.emplace_back(path);
    // Printing wins in either order: "a.txt --print" goes from FileOpen to FilePrint, and "--print
    // a.txt" stays at FilePrint.
    if (info.m_nShellCommand != CCommandLineInfo::FilePrint)
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
}

bool IsPrintOption(const char* arg) {
    return std::strcmp(arg, "--print") == 0 || std::strcmp(arg, "/p") == 0 || std::strcmp(arg, "/P") == 0 ||
           std::strcmp(arg, "-p") == 0;
}

}  // namespace

void ParseCommandLine(int argc, char** argv, CCommandLineInfo& info) {
    bool namesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg || !*arg)
            continue;
        // A '/' that is no framework switch starts an absolute path.
        if (namesOnly || (arg[0] != '-' && !(arg[0] == '/' && IsPrintOption(arg)))) {
            AddFile(info, arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            namesOnly = true;
        } else if (IsPrintOption(arg)) {
            info.m_nShellCommand = CCommandLineInfo::FilePrint;
        } else if (std::strcmp(arg, "--if-no-work") == 0) {
            // The next argument is consumed as the file, even if it starts with '-'. As the last
            // argument, the option itself becomes the bad option.
            if (i + 1 < argc && argv[i + 1])
                info.m_strIfNoWorkFile = argv[++i];
            else if (info.m_strBadOption.IsEmpty())
                info.m_strBadOption = arg;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            info.m_bShowHelp = TRUE;
        } else if (std::strcmp(arg, "--version") == 0) {
            info.m_bShowVersion = TRUE;
        } else if (info.m_strBadOption.IsEmpty()) {
            info.m_strBadOption = arg;
        }
    }
}
