// The command line in both forms: names open, the print verb prints, the answers
// without a window, and what is no option of the program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/command_line.h"

namespace {

// One command line, without the program name, and what parsing it must give. An empty bad or
// ifNoWork means that the parser reported none.
struct Case {
    const char* name;
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    std::vector<std::string> files;
    bool help;
    bool version;
    const char* bad;
    // The default lets rows that do not use this option leave the field out.
    const char* ifNoWork = "";
};

TEST(CommandLineTest, ReadsEveryForm) {
    using C = CCommandLineInfo;
    // "/p" is the print verb, while other words starting with a slash are paths. After "--" even
    // "--help" is a file name. An unknown option is reported, and the names after it still open.
    // "--if-no-work" takes the next argument for itself without changing the command, and is
    // reported as bad when none follows.
    const Case cases[] = {
        {"nothing", {}, C::FileNew, {}, false, false, ""},
        {"one file", {"a.seq"}, C::FileOpen, {"a.seq"}, false, false, ""},
        {"several files", {"a.seq", "/tmp/b.ami"}, C::FileOpen, {"a.seq", "/tmp/b.ami"}, false, false, ""},
        {"absolute path at the root", {"/a.seq"}, C::FileOpen, {"/a.seq"}, false, false, ""},
        {"print verb", {"--print", "a.seq"}, C::FilePrint, {"a.seq"}, false, false, ""},
        {"framework print", {"/p", "a.seq"}, C::FilePrint, {"a.seq"}, false, false, ""},
        {"print after the name", {"a.seq", "--print"}, C::FilePrint, {"a.seq"}, false, false, ""},
        {"print without a file", {"--print"}, C::FilePrint, {}, false, false, ""},
        {"help", {"--help"}, C::FileNew, {}, true, false, ""},
        {"version", {"--version"}, C::FileNew, {}, false, true, ""},
        {"names after --", {"--", "--help", "-x.seq"}, C::FileOpen, {"--help", "-x.seq"}, false, false, ""},
        {"unknown option", {"--frobnicate", "a.seq"}, C::FileOpen, {"a.seq"}, false, false, "--frobnicate"},
        {"empty argument", {""}, C::FileNew, {}, false, false, ""},
        {"file for a first start", {"--if-no-work", "s.seq"}, C::FileNew, {}, false, false, "", "s.seq"},
        {"with a name", {"a.seq", "--if-no-work", "s.seq"}, C::FileOpen, {"a.seq"}, false, false, "", "s.seq"},
        {"first-start option without its file", {"--if-no-work"}, C::FileNew, {}, false, false, "--if-no-work"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failure messages, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        // The first entry stands for the program name and must not turn up among the files.
        std::vector<std::string> args = {"tarnu"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings held by args, so args must not change until parsing
        // is done. No null entry closes the list; the count passed along marks its end.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        CCommandLineInfo info;
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        std::vector<std::string> files;
        for (const CString& file : info.m_files)
            files.emplace_back(file.c_str());
        EXPECT_EQ(files, c.files);
        // The single file name repeats the first of the list, or is empty when there are no files.
        EXPECT_EQ(std::string(info.m_strFileName.c_str()), c.files.empty() ? "" : c.files.front());
        EXPECT_EQ(info.m_bShowHelp != FALSE, c.help);
        EXPECT_EQ(info.m_bShowVersion != FALSE, c.version);
        EXPECT_EQ(std::string(info.m_strBadOption.c_str()), c.bad);
        EXPECT_EQ(std::string(info.m_strIfNoWorkFile.c_str()), c.ifNoWork);
    }
}

}  // namespace
