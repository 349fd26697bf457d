// Starting a program: arguments reach it as they are, with no shell, and only an
// executable file is started.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ui/process.h"
#include "tests/support/temp_folder.h"

namespace {

// Opens the file afresh up to 500 times, 10 ms apart, so it waits about five seconds for the line
// "end". After that it returns an empty string, which fails the caller's comparison.
std::string ReadWhenThere(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("end\n") != std::string::npos)
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(ProcessTest, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    TempFolder folder;
    const std::string out = folder.File("args.txt");
    const std::string script = folder.File("stub.sh");
    {
        // The inner block closes the script before it is started, as Linux refuses to run a file
        // that is still open for writing.
        std::ofstream s(script);
        // The script writes to a ".part" file and renames it when done, so the reader never sees a
        // half-written result.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << out << ".part'\n"
          << "echo end >> '" << out << ".part'\nmv '" << out << ".part' '" << out << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    ASSERT_TRUE(IsExecutableFile(script.c_str()));
    const std::string marker = folder.File("not-made");
    // A shell would split, expand and run the second argument.
    ASSERT_TRUE(StartProgram(script.c_str(), {CString("a b"), CString(("$(touch " + marker + ")").c_str())}));
    EXPECT_EQ(ReadWhenThere(out), "[a b]\n[$(touch " + marker + ")]\nend\n");
    // The marker would exist only if something had run the touch command in the argument.
    EXPECT_FALSE(std::ifstream(marker).good());
}

TEST(ProcessTest, OnlyAnExecutableFileIsStarted) {
    TempFolder folder;
    const std::string plain = folder.File("plain.txt");
    // The content looks like a script, but the file has no execute permission, and that is what
    // decides.
    std::ofstream(plain) << "#!/bin/sh\n";
    EXPECT_FALSE(IsExecutableFile(plain.c_str()));
    EXPECT_FALSE(StartProgram(plain.c_str(), {}));
    // A folder usually carries execute bits too, so looking at the permissions alone would not be
    // enough.
    EXPECT_FALSE(IsExecutableFile(folder.Path().c_str()));
    EXPECT_FALSE(StartProgram("", {}));
    EXPECT_FALSE(StartProgram(folder.File("missing").c_str(), {}));
}

}  // namespace
