/*
 * Sorts a URL by its text alone; nothing here opens a file or checks that it exists. classifyUrl()
 * is the entry point: urlScheme() picks the branch, localFile() or the asset branch builds the
 * path, and refused() carries the reason for everything else. A scheme without a branch of its own
 * falls through to a refusal.
 */
#include "platform/net/urls.h"

#include <filesystem>

namespace plat::net {

// The first character must be a letter, so "1a:x" gives an empty result. A drive path such as
// "C:/x" gives "c", which classifyUrl() then refuses as an unsupported scheme.
std::string urlScheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return {};
    scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return scheme;
}

// Only `s` is folded to lower case, so a capital letter in `prefix` can never match.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

namespace {

UrlTarget refused(std::string why) {
  UrlTarget t;
  t.error = std::move(why);
  return t;
}

UrlTarget localFile(std::string_view rest) {
  // rest is what follows "file://": "/abs", "//abs" (an absolute path appended to
  // "file:///"), or "localhost/abs".
  if (startsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return refused("unsupported file URL");
  while (rest.size() > 1 && rest[1] == '/') rest.remove_prefix(1);
  UrlTarget t;
  t.kind = UrlKind::LocalFile;
  t.path = std::string(rest);
  return t;
}

}  // namespace

UrlTarget classifyUrl(std::string_view url, const std::string& assetDir) {
  std::string scheme = urlScheme(url);
  if (scheme == "http" || scheme == "https") {
    UrlTarget t;
    t.kind = UrlKind::Network;
    return t;
  }
  if (scheme == "file") {
    if (!startsWithNoCase(url, "file://")) return refused("unsupported file URL");
    return localFile(url.substr(7));
  }
  if (scheme == "jar") {
    if (!startsWithNoCase(url, "jar:file://")) return refused("unsupported jar URL");
    size_t bang = url.find("!/assets/");
    if (bang == std::string_view::npos) return refused("not an asset URL");
    // "!/assets/" is 9 characters long, so rel starts right after it. Joining an absolute path
    // with operator/ would discard assetDir, so "!/assets//x" is refused.
    std::filesystem::path rel(std::string(url.substr(bang + 9)));
    if (rel.empty() || rel.is_absolute()) return refused("not an asset URL");
    // Whole path components are compared: "a..b" is a valid name, while "a/../b" is refused even
    // though it would stay inside the folder.
    for (const auto& part : rel)
      if (part == "..") return refused("asset path outside the assets folder");
    UrlTarget t;
    t.kind = UrlKind::LocalFile;
    t.path = (std::filesystem::path(assetDir) / rel).string();
    return t;
  }
  if (scheme.empty()) return refused("not a URL: " + std::string(url.substr(0, 64)));
  return refused("unsupported URL scheme: " + scheme);
}

}  // namespace plat::net
