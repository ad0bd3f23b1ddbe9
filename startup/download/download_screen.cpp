// The download screen: two progress bars (the current file, the whole run), the file
// label with the transfer rate, the picture show of a first installation, and the
// cancel button.

#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "state/data_files.h"
#include "state/picture_limits.h"
#include "startup/download/download_driver.h"
#include "startup/download/downloader.h"
#include "startup/language_state.h"

float gui1Download::fileProgress() const {
  return cc > 0 ? static_cast<float>(downloader::n) / static_cast<float>(cc) : 0.0f;
}

float gui1Download::runProgress() const {
  return static_cast<float>(tot) / static_cast<float>(introDataFiles::kFileCount);
}

std::string gui1Download::rateLabel() const {
  const std::string name = currentD >= 0 && currentD < introDataFiles::kFileCount
                               ? introDataFiles::binN[static_cast<size_t>(currentD)]
                               : std::string();
  return name + "  " + std::to_string(kbsec) + " kb/sec";
}

void gui1Download::pictureShow() {
  if (plat::Time::time() <= ttim) return;
  ttim = plat::Time::time() + 12.0f;
  ttn = ttn >= 12 ? 1 : ttn + 1;
  const std::string l = gui1Shared::currentLaguage == 0 ? "0" : "1";
  wt = plat::net::HttpRequest::getImage(sap + l + "/" + std::to_string(ttn) + ".png", picturelimits::kBackground);
  // Waited for here; a picture that does not come leaves the old one.
  if (!wt.wait(10.0) || wt.hasError()) return;
  plat::Handle<plat::Texture2D> tex = wt.texture();
  if (!tex) return;
  if (bim2) plat::Object::destroyAsset(bim2.get());
  bim2 = tex;
}

namespace {

// A bar: a button as wide as its share, labelled with the whole per cent.
void bar(float x, float y, float share, float sw, float bw) {
  const int percent = static_cast<int>(share * 100.0f);
  plat::GUI::button(plat::Rect(x, y, bw + share * (sw - 3 * bw), 0.7f * bw),
                    plat::GUIContent(std::to_string(percent) + "%"));
}

}  // namespace

void gui1Download::drawDownloadScreen(bool repaint) {
  const float sw = static_cast<float>(plat::Screen::width());
  const float sh = static_cast<float>(plat::Screen::height());
  if (repaint) {
    bar(bw, sh - 1.6f * bw, fileProgress(), sw, bw);
    bar(bw, sh - 2.4f * bw, runProgress(), sw, bw);
    plat::GUIStyle label = plat::GUI::skin().getStyle("label2");
    label.alignment = plat::TextAnchor::MiddleLeft;
    plat::GUI::label(plat::Rect(bw - 2, sh - bw, sw - 2 * bw + 4, bw), plat::GUIContent(rateLabel()),
                     label);
    if (firsti) {
      pictureShow();
      if (ttn > 0 && bim2) {
        const float top = bannerHeight();
        plat::GUI::drawTexture(plat::Rect(0, top, sw, sh - 2.8f * bw - top), bim2,
                               plat::ScaleMode::ScaleToFit);
      }
    }
  }
  if (plat::GUI::button(plat::Rect(sw - 1.2f * bw - 5, sh - 0.7f * bw - 5, 1.2f * bw, 0.7f * bw),
                        plat::GUIContent(), plat::GUI::skin().getStyle("xButton")))
    cancelByButton = true;
}
