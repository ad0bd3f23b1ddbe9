// Small helpers the data-file readers share: opening a data file, flagging a
// malformed one, and the text helpers of the readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BinaryReader;

namespace datafile {

// True when `path` names an existing regular file.
bool exists(const std::string& path);

// Opens `path` for reading. False (and nothing reported) when it is missing or
// cannot be opened.
bool open(BinaryReader& reader, const std::string& path);

// A data file that does not hold what its counts say: it is marked invalid
// (its per-file flag and `dataExists` cleared, when it has a file number) and a
// warning names it. `fileNumber` < 0 for files without a number.
void reportMalformed(const std::string& path, int fileNumber);
// How many malformed files were reported in this process.
int malformedReports();

// ASCII lower case (element names, link filters).
std::string lowerAscii(std::string_view s);
// White space trimmed at both ends (as the readers of texts trim).
std::string trim(std::string_view s);
// Every occurrence of `from` replaced by `to`, left to right, non-overlapping.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// Parses a whole decimal integer (white space around it allowed).
bool parseInt(std::string_view s, int& out);
// Parses a decimal number with the locale-free parser (white space around it allowed).
bool parseFloat(std::string_view s, float& out);

}  // namespace datafile
