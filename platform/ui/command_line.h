#pragma once
// The program's command line in the framework's terms: what the shell asked for
// (nothing, new, open, print) and the files named. Both the Linux forms
// (--print FILE, --help, --version, "--" before names that start with '-') and the
// framework's own (/p FILE) are understood.
#include <vector>

#include "platform/core/cstring.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FileNothing };

    // FileNew until a file is named.
    ShellCommand m_nShellCommand = FileNew;
    // The first file named; every file in m_files, in order.
    CString m_strFileName;
    std::vector<CString> m_files;
    BOOL m_bShowHelp = FALSE;
    BOOL m_bShowVersion = FALSE;
    // --if-no-work FILE: a file to open only when the start brings back no saved work
    // (a first start); the program decides. Empty when not given.
    CString m_strIfNoWorkFile;
    // The first argument that is no option the program knows; empty when none.
    CString m_strBadOption;
};

// Reads the arguments after the program's name (argv[1] .. argv[argc - 1]).
void ParseCommandLine(int argc, char** argv, CCommandLineInfo& info);
