#pragma once
// The text of a PDF file as pdftotext (poppler-utils) reads it back.
#include <array>
#include <cstdio>
#include <string>

// The text of the pages first to last (0: from the start, to the end), laid out as
// on the page with -layout, or the words with their boxes in points with -bbox.
inline std::string PdfText(const std::string& pdf, int first = 0, int last = 0, bool boxes = false) {
    std::string command = "pdftotext";
    command += boxes ? " -bbox" : " -layout";
    if (first > 0)
        command += " -f " + std::to_string(first);
    if (last > 0)
        command += " -l " + std::to_string(last);
    // The path is the test's own temporary file; quoted against blanks.
    command += " '" + pdf + "' - 2>/dev/null";
    std::string text;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            text.append(buffer.data(), got);
        ::pclose(pipe);
    }
    return text;
}
