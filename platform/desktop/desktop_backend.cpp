#include "platform/desktop/desktop_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/shown_frame.h"
#include "platform/device/location.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/gui/recorder.h"
#include "platform/input/input.h"
#include "platform/input/mouse_touch.h"

// Last: Xlib's macros (None, Status, Bool) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#undef None

namespace plat {

namespace {

// Keyboard nudges of the location (Alt + arrows: 10 m, with Shift 100 m) and of the
// heading (Alt + "[" / "]": 10 degrees).
constexpr double kNudgeMeters = 10, kNudgeMetersFast = 100;
constexpr float kNudgeDegrees = 10;
// A stalled frame (a breakpoint, a slow load) counts as at most this long.
constexpr double kMaxDelta = 1.0 / 3.0;
// An unchanged frame is still drawn into the window this often.
constexpr std::chrono::milliseconds kRefresh{500};

// Set once the X server connection broke (the server ended or was killed under the
// window). Xlib's own reaction to that is exit(1) from inside whatever X call noticed
// it: static objects are then destroyed while the run's worker threads still use
// them, and the app's quit step never runs. Instead the call returns, the X calls
// that follow fail quietly, and the next pump ends the run the way the app quits.
std::atomic<bool> displayLost{false};

int onDisplayError(Display*) {
  if (!displayLost.exchange(true)) std::fputs("tarvolen: the display went away; quitting\n", stderr);
  return 0;
}

// True while SDL draws into the window. The GL driver does not survive a broken
// connection (it goes on to use the gone drawable and crashes), so a loss noticed
// there ends the process at once, before anything else is torn down.
std::atomic<bool> drawing{false};

void onDisplayExit(Display*, void*) {
  displayLost = true;
  if (drawing) std::_Exit(1);
}

// Hooks the handlers above to the window's X connection (nothing to do on Wayland
// or another video driver).
void watchDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  XSetIOErrorHandler(onDisplayError);
  XSetIOErrorExitHandler(info.info.x11.display, onDisplayExit, nullptr);
}

// True when the X display offers direct rendering (DRI2 or DRI3). Without it no
// OpenGL context of this process can be a hardware one: SDL's OpenGL renderer would
// rasterise in software (under Xvfb: llvmpipe, a thread per core and some 75 MB), so
// it is not asked for. Other video drivers: true (the renderer is asked, then checked).
bool mayRenderInHardware(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return true;
  int op = 0, ev = 0, err = 0;
  return XQueryExtension(info.info.x11.display, "DRI3", &op, &ev, &err) ||
         XQueryExtension(info.info.x11.display, "DRI2", &op, &ev, &err);
}

// True when the renderer draws in software: SDL's own software renderer, or an
// OpenGL one whose driver is a software rasteriser (Mesa's llvmpipe, softpipe,
// swrast). Presenting through the window's surface is then cheaper.
bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The renderer's context is current after its creation.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string lower(reinterpret_cast<const char*>(name));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

// The rectangle a w x h frame fills in an area of aw x ah, aspect kept, centred.
SDL_Rect fitted(int aw, int ah, int w, int h) {
  if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0) return {0, 0, aw, ah};
  SDL_Rect r;
  if (static_cast<int64_t>(aw) * h <= static_cast<int64_t>(ah) * w) {
    r.w = aw;
    r.h = std::max(1, static_cast<int>(static_cast<int64_t>(aw) * h / w));
  } else {
    r.h = ah;
    r.w = std::max(1, static_cast<int>(static_cast<int64_t>(ah) * w / h));
  }
  r.x = (aw - r.w) / 2;
  r.y = (ah - r.h) / 2;
  return r;
}

KeyCode mapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_F1: return KeyCode::Menu;
    case SDLK_F2: return KeyCode::Home;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: break;
  }
  if (k >= SDLK_F3 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F3) + (k - SDLK_F3));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  return KeyCode::None;
}

class DesktopBackend final : public Backend {
 public:
  ~DesktopBackend() override {
    // A lost display is not talked to again: SDL's clean-up would send requests on
    // the broken connection. The process ends soon after, which frees it all.
    if (displayLost) {
      Time::useSystemRealtime(false);
      GUIRecorder::setWarnOnStderr(false);
      return;
    }
    if (frame_) SDL_FreeSurface(frame_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Time::useSystemRealtime(false);
    GUIRecorder::setWarnOnStderr(false);
  }

  bool open(const std::string& title, std::string& error) {
    // Stop signals are the run's (runner.h), not turned into window closes by SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own surface, when it is used, is the video driver's (X11: shared
    // memory), not a texture of another renderer of SDL's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // Before anything else talks to the X server through the window.
    watchDisplay(window_);
    // A hardware renderer scales and shows the frame; where SDL's renderer would draw
    // in software, the frame goes to the window's own surface instead (one scaling
    // copy, no renderer's threads or memory).
    if (mayRenderInHardware(window_)) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && isSoftwareRenderer(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    fitWindow();
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    Time::useSystemRealtime(true);
    GUIRecorder::setWarnOnStderr(true);
    last_ = Clock::now();
    pacer_.restart();
    return true;
  }

  bool pump() override {
    if (displayLost) return false;
    if (Screen::version() != screenVersion_) fitWindow();
    mouse_.frame();
    SDL_Event e;
    // While minimised the app is in the background: no frames run, as on a phone.
    while (paused_) {
      if (stopSignalled()) return false;
      if (SDL_WaitEventTimeout(&e, 200) && !handle(e)) return false;
      if (displayLost) return false;
      if (!paused_) {
        last_ = Clock::now();
        pacer_.restart();
      }
    }
    while (SDL_PollEvent(&e))
      if (!handle(e)) return false;
    return !displayLost;
  }

  // False when the window was closed.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        windowEvent(e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                        : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                               : MouseButton::Left;
        Vector2 p = toScreen(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          mouse_.buttonDown(b, p, (SDL_GetModState() & KMOD_CTRL) != 0);
        else
          mouse_.buttonUp(b, p);
        break;
      }
      case SDL_MOUSEMOTION:
        mouse_.motion(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        // About the last pointer position (motion events come in screen pixels).
        float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        mouse_.wheel(notches, mouse_.position());
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        keyEvent(e.key);
        break;
      case SDL_TEXTINPUT:
        if (!(SDL_GetModState() & KMOD_ALT)) Input::injectText(e.text.text);
        break;
      default:
        break;
    }
    return true;
  }

  double frameDelta() override {
    Clock::time_point now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 1e-4, kMaxDelta);
  }

  void present(const FrameImage& img) override {
    // An idle screen draws the same picture frame after frame: then the window keeps
    // what it shows, and the upload and the window's own drawing are saved. It is
    // drawn anew now and then all the same, since a window can lose its contents
    // without an event saying so (a frame drawn before it was mapped).
    const Clock::time_point now = Clock::now();
    if (displayLost) return;
    if (now - lastShown_ > kRefresh) shown_.invalidate();
    if (shown_.update(img)) {
      drawing = true;
      lastShown_ = now;
      if (renderer_)
        presentWithRenderer(img);
      else
        presentOnSurface(img);
      drawing = false;
    }
    pacer_.wait();
  }

 private:
  using Clock = std::chrono::steady_clock;

  void presentWithRenderer(const FrameImage& img) {
    if (img.valid()) {
      if (!texture_ || img.width != texW_ || img.height != texH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, img.width, img.height);
        texW_ = img.width;
        texH_ = img.height;
      }
      if (texture_) SDL_UpdateTexture(texture_, nullptr, img.rgba, img.pitch);
    }
    SDL_SetRenderDrawColor(renderer_, 26, 26, 26, 255);
    SDL_RenderClear(renderer_);
    if (img.valid() && texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // The frame copied into the window's surface, scaled to fit with its aspect kept
  // (nearest pixel, as the renderer scales), the rest of the window dark grey.
  void presentOnSurface(const FrameImage& img) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    const Uint32 grey = SDL_MapRGB(window->format, 26, 26, 26);
    if (!img.valid()) {
      SDL_FillRect(window, nullptr, grey);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    if (!frame_ || frame_->pixels != img.rgba || frame_->w != img.width || frame_->h != img.height ||
        frame_->pitch != img.pitch) {
      if (frame_) SDL_FreeSurface(frame_);
      frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba), img.width, img.height, 32,
                                                  img.pitch, SDL_PIXELFORMAT_RGBA32);
      if (!frame_) return;
      SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    SDL_Rect to = fitted(window->w, window->h, img.width, img.height);
    if (to.w != window->w || to.h != window->h) SDL_FillRect(window, nullptr, grey);
    const SDL_PixelFormat* f = window->format;
    if (f->BytesPerPixel == 4 && f->Rmask == 0xff0000u && f->Gmask == 0xff00u && f->Bmask == 0xffu &&
        SDL_LockSurface(window) == 0) {
      copyScaled(img, window, to);
      SDL_UnlockSurface(window);
    } else if (to.w == img.width && to.h == img.height) {
      SDL_BlitSurface(frame_, nullptr, window, &to);
    } else {
      SDL_BlitScaled(frame_, nullptr, window, &to);
    }
    SDL_UpdateWindowSurface(window_);
  }

  // The frame into `to` of a surface of 0x00RRGGBB pixels (X11's usual visual), each
  // pixel the frame's nearest one: what SDL's general scaling blit does, in one pass.
  void copyScaled(const FrameImage& img, SDL_Surface* window, const SDL_Rect& to) {
    if (static_cast<int>(columns_.size()) != to.w || columnsFor_ != img.width) {
      columns_.resize(static_cast<size_t>(to.w));
      for (int x = 0; x < to.w; ++x)
        columns_[static_cast<size_t>(x)] = static_cast<int>((2 * static_cast<int64_t>(x) + 1) * img.width / (2 * to.w));
      columnsFor_ = img.width;
    }
    for (int y = 0; y < to.h; ++y) {
      const int sy = static_cast<int>((2 * static_cast<int64_t>(y) + 1) * img.height / (2 * to.h));
      const uint8_t* src = img.rgba + static_cast<size_t>(sy) * img.pitch;
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) +
                                              static_cast<size_t>(to.y + y) * window->pitch) +
                  to.x;
      for (int x = 0; x < to.w; ++x) {
        const uint8_t* p = src + static_cast<size_t>(columns_[static_cast<size_t>(x)]) * 4;
        dst[x] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
      }
    }
  }

  // Window size: the screen's size, scaled down to fit the display.
  void fitWindow() {
    screenVersion_ = Screen::version();
    shown_.invalidate();
    int w = Screen::width(), h = Screen::height();
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0 && usable.w > 0 && usable.h > 0)
      scale = std::min({1.0f, (usable.w - 40) / static_cast<float>(w), (usable.h - 60) / static_cast<float>(h)});
    scale = std::max(scale, 0.1f);
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale)));
    // Centred at its new size (it was created centred at 1 x 1 pixels).
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(window_)),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(SDL_GetWindowDisplayIndex(window_)));
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, w, h);
  }

  // Event positions to screen pixels from the bottom-left. With a renderer they come
  // in the frame's pixels from the top-left (its logical size); on the window's
  // surface, in the window's coordinates, where the frame fills fitted().
  Vector2 toScreen(int x, int y) const {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!renderer_) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      const SDL_Rect r = fitted(ww, wh, Screen::width(), Screen::height());
      fx = (fx - static_cast<float>(r.x)) * static_cast<float>(Screen::width()) / static_cast<float>(r.w);
      fy = (fy - static_cast<float>(r.y)) * static_cast<float>(Screen::height()) / static_cast<float>(r.h);
    }
    return {fx, static_cast<float>(Screen::height()) - fy};
  }

  void windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!paused_) {
          paused_ = true;
          mouse_.cancel();
          Input::injectReleaseAll();
          FrameLoop::pause(true);
        }
        break;
      case SDL_WINDOWEVENT_RESTORED:
        shown_.invalidate();
        if (paused_) {
          paused_ = false;
          FrameLoop::pause(false);
        }
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        shown_.invalidate();  // drawn anew at the next frame
        break;
      case SDL_WINDOWEVENT_LEAVE:
        mouse_.leave();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        mouse_.cancel();
        break;
      default:
        break;
    }
  }

  void keyEvent(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    if (down && (k.keysym.mod & KMOD_ALT)) {
      double m = (k.keysym.mod & KMOD_SHIFT) ? kNudgeMetersFast : kNudgeMeters;
      switch (k.keysym.sym) {
        case SDLK_UP: Location::nudge(m, 0); return;
        case SDLK_DOWN: Location::nudge(-m, 0); return;
        case SDLK_LEFT: Location::nudge(0, -m); return;
        case SDLK_RIGHT: Location::nudge(0, m); return;
        case SDLK_LEFTBRACKET: Compass::nudge(-kNudgeDegrees); return;
        case SDLK_RIGHTBRACKET: Compass::nudge(kNudgeDegrees); return;
        default: break;
      }
    }
    KeyCode code = mapKey(k.keysym.sym);
    if (code == KeyCode::None) return;
    if (down)
      Input::injectKeyDown(code);
    else
      Input::injectKeyUp(code);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  SDL_Surface* frame_ = nullptr;  // the frame's pixels as SDL sees them (no renderer)
  std::vector<int> columns_;      // copyScaled: the frame's column for each window column
  int columnsFor_ = 0;            // the frame width columns_ was made for
  ShownFrame shown_;
  uint64_t screenVersion_ = 0;
  bool paused_ = false;
  MouseTouch mouse_;
  Clock::time_point last_, lastShown_;
  FramePacer pacer_;
};

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (w && *w) || (drv && *drv);
}

}  // namespace

std::unique_ptr<Backend> createDesktopBackend(const std::string& title, std::string& error) {
  static const char* kHow =
      "To run without a window:   tarvolen --headless [--frames N]\n"
      "To run under a virtual X display:   xvfb-run -a tarvolen";
  if (!haveDisplay()) {
    error = std::string("no display to open a window on (DISPLAY is not set).\n") + kHow;
    return nullptr;
  }
  auto b = std::make_unique<DesktopBackend>();
  if (!b->open(title, error)) {
    error += "\n";
    error += kHow;
    return nullptr;
  }
  return b;
}

}  // namespace plat
