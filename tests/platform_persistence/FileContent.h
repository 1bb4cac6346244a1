#pragma once
// Whole-file helpers for setting up and checking the files under test.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace persistence_test {

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace persistence_test
