// A 7z archive holding one file at its root, written deterministically (no times,
// fixed permissions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tvpack {

bool make7z(const std::string& entryName, const std::vector<uint8_t>& data, std::vector<uint8_t>& out,
            std::string* error);

}  // namespace tvpack
