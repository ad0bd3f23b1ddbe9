/*
 * Manages the menu's pictures and offers three independent helpers: loading a single picture,
 * closing two long-lived files and cutting text out from between two markers. loadMenuTex frees
 * the shared picture lists, gathers the picture URLs of the current menu level and starts one load
 * per entry. Each load's callback puts its picture into the slot with that entry's index, so slots
 * and entries stay in step.
 */
#include <filesystem>

#include "mainscreen/mh_main.h"
#include "startup/data/local_pictures.h"
#include "state/guide_store.h"
#include "state/ma_page_fields.h"
#include "state/ma_screen_fields.h"
#include "state/ma_service_fields.h"
#include "state/menu_tree.h"

namespace mh {

namespace {

// The slots are emptied but not removed, so the list keeps its length and no handle is left on a
// destroyed texture.
void destroyAll(std::vector<plat::Handle<plat::Texture2D>>& slots) {
  for (auto& t : slots) {
    if (t) plat::Object::destroyAsset(t.get());
    t.reset();
  }
}

// The picture URL of a menu entry; on a tablet its "_128.png" variant when that file
// exists.
std::string menuPicture(const std::string& url) {
  if (!maScreenMetrics::istablet) return url;
  const std::string ext = ".png";
  const size_t at = url.rfind(ext);
  if (at == std::string::npos || at + ext.size() != url.size()) return url;
  const std::string big = url.substr(0, at) + "_128.png";
  std::string path = big;
  if (path.rfind("file:///", 0) == 0) path = path.substr(8);
  // "file:///" + an absolute path names the same file.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || std::filesystem::exists("/" + path, ec)) return big;
  return url;
}

}  // namespace

void loadMenuTex(int l1, int l2) {
  destroyAll(introMenuTree::menuTex);
  destroyAll(introGuideStore::img);
  std::vector<std::string> urls;
  const auto& ls = introMenuTree::ls;
  switch (maWindowState::menuLevel) {
    case 0:
      for (const auto& g : ls) urls.push_back(g.levelTex);
      break;
    case 1:
      // An index out of range gathers no URLs, which leaves the menu without pictures.
      if (l1 >= 0 && static_cast<size_t>(l1) < ls.size())
        for (const auto& g : ls[static_cast<size_t>(l1)].lsB) urls.push_back(g.levelTex);
      break;
    case 2:
      if (l1 >= 0 && static_cast<size_t>(l1) < ls.size()) {
        const auto& b = ls[static_cast<size_t>(l1)].lsB;
        if (l2 >= 0 && static_cast<size_t>(l2) < b.size())
          for (const auto& g : b[static_cast<size_t>(l2)].lsC) urls.push_back(g.levelTex);
      }
      break;
    default:
      break;
  }
  auto& slots = introMenuTree::menuTex;
  // Sized before the loads start, because the callback discards a picture whose slot does not
  // exist. The list never shrinks here.
  if (slots.size() < urls.size()) slots.resize(urls.size());
  localpics::Batch batch;
  for (size_t k = 0; k < urls.size(); ++k) {
    // An entry without a picture keeps its empty slot, so later entries do not move.
    if (urls[k].empty()) continue;
    auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
    tex->wrapMode = plat::TextureWrap::Clamp;
    localpics::load(menuPicture(urls[k]), tex, picturelimits::Use::MenuPicture, [k, tex](bool ok) {
      if (ok && k < introMenuTree::menuTex.size()) introMenuTree::menuTex[k] = tex;
      else plat::Object::destroyAsset(tex.get());
    });
  }
}

void loadBim2(plat::Handle<plat::Texture2D>& bim, const std::string& url) {
  // The old texture is destroyed first; bim then holds a new one even if the load fails.
  if (bim) plat::Object::destroyAsset(bim.get());
  bim = plat::makeAsset<plat::Texture2D>(1, 1);
  (void)localpics::loadInto(url, *bim, picturelimits::Use::Background);
}

void closeStreams() {
  for (auto* r : {&maLongLivedFiles::msCbr, &maLongLivedFiles::msDbr}) {
    if (*r) (*r)->close();
    // Emptying the handles makes a second call harmless.
    r->reset();
  }
}

std::string getBetween(const std::string& strSource, const std::string& strStart, const std::string& strEnd) {
  const size_t s = strSource.find(strStart);
  // The end marker is searched only after the first start marker. A missing marker gives "", the
  // same as an empty value.
  if (s == std::string::npos) return "";
  const size_t from = s + strStart.size();
  const size_t e = strSource.find(strEnd, from);
  if (e == std::string::npos) return "";
  return strSource.substr(from, e - from);
}

}  // namespace mh
