#include "platform/gui/install.h"

#include "platform/engine/frame_hooks.h"
#include "platform/gui/font.h"
#include "platform/gui/gui_frame.h"
#include "platform/gui/native_overlay.h"
#include "platform/render/frame.h"

namespace plat {

bool installRenderAndGui(std::string* error, const std::string& fontDir) {
  if (!gui::Fonts::init(error, fontDir)) return false;
  gui::installNativeOverlay();
  FrameHooks& h = frameHooks();
  // The frame's drawing is kept from the cameras to the GUI's last draw: a frame that
  // draws what the last one drew is not rasterised again.
  h.render = [] {
    render::beginFrameDrawing();
    render::renderFrame();
  };
  h.gui = [] {
    gui::runFrame();
    render::endFrameDrawing();
  };
  h.image = [] {
    const render::Surface& s = render::frameSurface();
    FrameImage img;
    img.width = s.width();
    img.height = s.height();
    img.pitch = s.width() * 4;
    img.rgba = s.bytes();
    img.serial = s.changes();
    return img;
  };
  return true;
}

}  // namespace plat
