#pragma once
// The benchmarks' sequence files: the program's own sequence text of random letters
// (a fixed seed), a header, then lines of 60 letters.
#include <fstream>
#include <random>
#include <string>

namespace bench {

// Writes the file of the letter count at the path and returns the path.
inline std::string WriteSequenceFile(const std::string& path, long letters) {
    std::mt19937 random(20261219);
    std::string text = "> bench.seq pos. 1\n\n";
    text.reserve(static_cast<std::size_t>(letters + letters / 60 + 64));
    for (long i = 0; i < letters; ++i) {
        text += "ACGT"[random() % 4];
        if (i % 60 == 59)
            text += '\n';
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace bench
