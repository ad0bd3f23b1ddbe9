// File helpers of the tools: whole-file reads and writes, folder lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvtools {

bool writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& data, std::string* error);
bool writeFile(const std::filesystem::path& p, const std::string& data, std::string* error);
bool readFile(const std::filesystem::path& p, std::vector<uint8_t>& out);
// Every regular file under `root`, as paths relative to it, sorted.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& root);

}  // namespace tvtools
