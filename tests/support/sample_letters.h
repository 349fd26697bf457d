#pragma once
// The letters of the sample sequence (data/SAMPLES/sample.seq), upper case.
#include <cctype>
#include <fstream>
#include <string>

namespace test_support {

// The sample is a GenBank record: its letters follow ORIGIN, in groups after their numbers.
inline std::string SampleLetters() {
    std::ifstream in(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq");
    std::string line;
    std::string letters;
    bool origin = false;
    while (std::getline(in, line)) {
        if (line.rfind("ORIGIN", 0) == 0) {
            origin = true;
            continue;
        }
        if (!origin || line.rfind("//", 0) == 0)
            continue;
        for (const char c : line)
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return letters;
}

}  // namespace test_support
