// The immediate-mode GUI: controls drawn and handled in one call, in rectangles given
// in GUI pixels (origin at the top-left of the screen), inside the GUI callbacks of
// components (Component::useGUI, onGUI).
//
// Every callback is called once per event of the frame: the input events first, then
// one Repaint. Controls draw only in the Repaint and react to the input events: a
// button fires when the pointer is released over it after it was pressed over it; a
// control that takes a press or release uses the event (see event.h).
//
// State: the skin, colours (color tints everything, backgroundColor the backgrounds,
// contentColor texts and pictures; alpha fades), enabled (a disabled control is drawn
// faded and takes no input), the depth of the calling component (lower depth is drawn
// on top and gets the input first), the matrix (save it, change it, put it back; a
// rotation about a point turns what is drawn, clockwise in degrees), and the keyboard
// focus, with names for controls. All of it except the focus goes back to its start
// value at the beginning of each callback.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/gui/event.h"
#include "platform/gui/skin.h"
#include "platform/gui/style.h"

namespace plat::GUI {

inline Color color = Color::white();
inline Color backgroundColor = Color::white();
inline Color contentColor = Color::white();
inline bool enabled = true;
inline int depth = 0;
inline Matrix4x4 matrix = Matrix4x4::identity();

GUISkin& skin();
// nullptr: the default skin.
void setSkin(GUISkin* s);
void setSkin(const Handle<GUISkin>& s);
GUISkin& defaultSkin();

void label(const Rect& r, const GUIContent& c);
void label(const Rect& r, const GUIContent& c, const GUIStyle& style);
void box(const Rect& r, const GUIContent& c);
void box(const Rect& r, const GUIContent& c, const GUIStyle& style);
bool button(const Rect& r, const GUIContent& c);
bool button(const Rect& r, const GUIContent& c, const GUIStyle& style);
// True in every event while it is held down with the pointer over it.
bool repeatButton(const Rect& r, const GUIContent& c);
bool repeatButton(const Rect& r, const GUIContent& c, const GUIStyle& style);
bool toggle(const Rect& r, bool value, const GUIContent& c);
bool toggle(const Rect& r, bool value, const GUIContent& c, const GUIStyle& style);
// A press on the track moves the thumb there and drags it from then on.
float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue);
float horizontalSlider(const Rect& r, float value, float leftValue, float rightValue, const GUIStyle& slider,
                       const GUIStyle& thumb);
float verticalSlider(const Rect& r, float value, float topValue, float bottomValue);
float verticalSlider(const Rect& r, float value, float topValue, float bottomValue, const GUIStyle& slider,
                     const GUIStyle& thumb);
// A one-line text field; a press focuses it, typed characters go in while it has the
// focus. maxLength counts characters (code points); -1 has no limit.
std::string textField(const Rect& r, const std::string& text, int maxLength = -1);
std::string textField(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style);
// The same over several lines (Return starts a new one).
std::string textArea(const Rect& r, const std::string& text, int maxLength = -1);
std::string textArea(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style);

void drawTexture(const Rect& r, const Texture2D* tex, ScaleMode mode = ScaleMode::StretchToFill,
                 bool alphaBlend = true, float imageAspect = 0);
inline void drawTexture(const Rect& r, const Handle<Texture2D>& tex, ScaleMode mode = ScaleMode::StretchToFill,
                        bool alphaBlend = true, float imageAspect = 0) {
  drawTexture(r, tex.get(), mode, alphaBlend, imageAspect);
}
// Part of a texture: texCoords in texture coordinates (0..1, origin bottom-left).
void drawTextureWithTexCoords(const Rect& r, const Texture2D* tex, const Rect& texCoords, bool alphaBlend = true);

// Groups clip to their rectangle and make it the origin of the coordinates inside.
void beginGroup(const Rect& r);
void beginGroup(const Rect& r, const GUIContent& c, const GUIStyle& style);
void endGroup();

// A scroll view shows the part of the content rectangle `viewRect` that the scroll
// position selects inside `position`: a content point p appears at
// position.origin + (p - viewRect.origin - scroll). Drawing and pointer hits are
// clipped to `position`. Returns the scroll position kept within the content
// (0 .. max(0, content - visible) on each axis). Scroll bars show only when asked for.
Vector2 beginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                        bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
void endScrollView();

// Names the next control (for the focus calls below).
void setNextControlName(const std::string& name);
std::string getNameOfFocusedControl();
// Gives the keyboard focus to the named control (as soon as it is drawn).
void focusControl(const std::string& name);
// No control has the focus.
void unfocus();

void rotateAroundPivot(float angleDegrees, Vector2 pivot);
void scaleAroundPivot(Vector2 scale, Vector2 pivot);

// The control the pointer is holding, and the one with the keyboard focus (0: none).
uint64_t hotControl();
void setHotControl(uint64_t id);
uint64_t keyboardControl();
void setKeyboardControl(uint64_t id);

}  // namespace plat::GUI
