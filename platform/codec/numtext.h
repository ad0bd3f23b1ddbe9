// Locale-free number texts: the one formatter every float or double written to a URL,
// a file, a preference or a label goes through, and the matching parser.
//
// Formatting gives the shortest text that reads back to the same value, in plain
// decimal notation (never an exponent) with "." as the decimal point: 0.1f -> "0.1",
// 12345.97f -> "12345.97", 1e-5 -> "0.00001", 3.0 -> "3". Not-a-number and the
// infinities are written "NaN", "Infinity" and "-Infinity". Nothing depends on the
// process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::codec {

std::string formatFloat(float v);
std::string formatDouble(double v);

// Fixed-point text with exactly `decimals` digits after the point (rounded to nearest,
// ties as the binary value lies), "." as the decimal point; decimals is clamped to 0..17.
std::string formatFixed(double v, int decimals);

// Parses a decimal number ("12.5", "-3", "1e-3", ".5", "+2", "NaN", "Infinity"),
// ignoring white space around it. The whole text must be the number; anything else,
// an empty text or a value out of range gives no value.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// Rounds through the fixed-point text: the value that formatFixed(v, decimals) reads
// back as (the "two decimals" normalisation of distances and labels).
float roundDecimals(float v, int decimals);

}  // namespace plat::codec
