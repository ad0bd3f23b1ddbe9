// Sorting out what a URL names: the network, a local file, an app asset, or nothing
// we serve. Shared by the HTTP client and the URL opener.
#pragma once

#include <string>
#include <string_view>

namespace plat::net {

// The prefix of asset URLs: "jar:file://" + the app package path + "!/assets/".
inline constexpr std::string_view kAssetUrlPrefix = "jar:file:///tarvolen.apk!/assets/";

// The scheme of a URL in lower case ("http", "mailto", "jar"), or empty when the text
// does not start with one (letters, digits, "+", "-", "." before a ":").
std::string urlScheme(std::string_view url);
// True when `s` starts with `prefix` (given in lower case), ASCII letters in any case.
bool startsWithNoCase(std::string_view s, std::string_view prefix);

enum class UrlKind { Network, LocalFile, Refused };

struct UrlTarget {
  UrlKind kind = UrlKind::Refused;
  std::string path;   // LocalFile: the file to read
  std::string error;  // Refused: why
};

// http and https go to the network; file URLs ("file:///abs", "file:////abs",
// "file://localhost/abs") name a local file; "jar:file://...!/assets/REL" names REL
// inside `assetDir` (no ".." and no absolute REL). Everything else is refused.
UrlTarget classifyUrl(std::string_view url, const std::string& assetDir);

}  // namespace plat::net
