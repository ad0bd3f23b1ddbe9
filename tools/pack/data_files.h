// The data-file table of a guide package: the 123 numbered files, their names,
// and which of them the data server offers as 7z archives.
#pragma once

#include <string>

namespace tvpack {

constexpr int kDataFileCount = 123;
constexpr int kFirstPhotoPack = 18;  // pb1.bin is file 18, pb100.bin file 117
constexpr int kPhotoPacks = 100;

std::string dataFileName(int k);
// The data server offers the per-language names and descriptions (7 to 10 and
// 13 to 16) and the road graph (119 to 121) as 7z archives only. The point table
// and the records file (11 and 12) are offered both plain and as archives, since
// clients differ on which of the two they ask for; every other file is plain.
bool servedAsArchive(int k);
bool servedPlain(int k);

// Data files per language are numbered el, en, fr, de; the code "de" holds the
// Russian texts (language index 2).
int languageOfCode(const std::string& code);

}  // namespace tvpack
