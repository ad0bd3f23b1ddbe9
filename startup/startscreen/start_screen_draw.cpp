// Every GUI event of the start screen: the first language choice, the start screen
// with its time gates, the language picker, the download screen, the options window
// and the load bar. Pictures and labels are drawn in repaint events only; buttons
// react to every event.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "startup/startscreen/gui1.h"
#include "startup/intro.h"
#include "state/lang.h"

namespace {

using plat::GUIContent;
using plat::Rect;
namespace GUI = plat::GUI;

float now() { return plat::Time::realtimeSinceStartup(); }

}  // namespace

// ---- styles -------------------------------------------------------------------

void gui1::setupStyles() {
  styl = mySkin1->getStyle("label2");
  styl.alignment = plat::TextAnchor::MiddleLeft;
  xbu = mySkin1->getStyle("xButton");
}

// Applies intro::fsize to the skin's styles. `styl` is a copy taken in setupStyles, so changing
// "label2" does not reach it and it needs the size separately.
void gui1::calcFont() {
  if (!mySkin1) return;
  const int size = intro::fsize;
  mySkin1->label.fontSize = size;
  mySkin1->button.fontSize = size;
  mySkin1->getStyle("lblue").fontSize = size;
  mySkin1->getStyle("RadioButton").fontSize = size;
  mySkin1->getStyle("label2").fontSize = size;
  styl.fontSize = size;
}

// ---- one GUI event ----------------------------------------------------------------

plat::Rect gui1::flagSlot(int i) const {
  // Four slots of side S share the width, with gap c between them and half a gap at each edge. On
  // a 720 x 1280 screen bw is 78, S is 156 and c is 24, so the slots start at x = 12, 192, 372 and
  // 552, and the last ends at 708.
  const float S = 2 * bw, D = sh - 4.2f * bw;
  const float c = (sw - 4 * S) / 4;
  return {c / 2 + static_cast<float>(i) * (S + c), D, S, S};
}

plat::Rect gui1::startButtonRect() const { return {sw / 2 - 1.3f * bw, sh - 4.8f * bw, 2.7f * bw, 1.8f * bw}; }

// Picks the screen for one GUI event from the flags: first language choice, start screen with its
// overlays, or the stage after the start button. A helper that returns true has handled a press,
// and the event ends there because the press may have changed the flags that the rest would draw
// from.
void gui1::onGUI() {
  // Set before anything is drawn, since the code below uses it to keep pictures and labels to
  // repaint events.
  repaint = plat::Event::current().type == plat::EventType::Repaint;
  GUI::setSkin(mySkin1);
  if (noinstall) {
    drawFirstLanguageChoice();
    return;
  }
  if (!lf2) {
    if (repaint && intro::dataExists) drawBackgroundAndLogo();
    if (repaint && !showOptions && !firsti) drawHeading();
    // The options window covers the whole screen: nothing under it is drawn or hit.
    if ((!downloadingMap || internet == "no") && !showOptions) {
      if (showLanguage) {
        if (iconsGate() && drawLanguagePicker()) return;
      } else if (!showPopupWindow) {
        if (showDownloadButton) {
          if (drawDownloadButtons()) return;
        } else if (iconsGate()) {
          if (drawStartScreen()) return;
        }
      }
    }
    if (showOptions) drawOptionsWindow();
  } else if (lf4 && now() > ttim2) {
    // Reached once the clock has passed the moment of hiding. From here update() runs
    // countdownFrame each frame, and clearing lf4 keeps this branch from firing again.
    loadFired = true;
    lf4 = false;
    return;
  }
  if (downloadingMap && internet == "yes") bannerRetry();
  downloadEvent();
  drawLoadBar();
}

bool gui1::drawFirstLanguageChoice() {
  GUI::label(Rect(3, 3, sw - 6, 1.5f * bw), "Select language", mySkin1->button);
  // Greek, English and Russian; French is offered by the language picker.
  for (int i = 0; i < 3; ++i)
    if (GUI::button(flagSlot(i), GUIContent(langIcons[static_cast<size_t>(i)]))) {
      chooseFirstLanguage(i);
      return true;
    }
  return false;
}

void gui1::drawBackgroundAndLogo() {
  if (!intro::firstRun && bimLoaded && intro::bim) {
    // Adds one dot to the heading every 20 repaints, and only until the guide data has been read.
    if (++loadingCounter >= 20) {
      loadingCounter = 0;
      loading += ".";
    }
  }
  const bool landscape = sw > sh;
  if (intro::bim && bimLoaded && backgroundGate()) {
    if (!landscape) {
      GUI::drawTexture(Rect(0, 0, sw, sh), intro::bim, plat::ScaleMode::StretchToFill);
    } else {
      const int ratio = plat::Screen::height() > 0 ? plat::Screen::width() / plat::Screen::height() : 1;
      GUI::drawTexture(Rect(0, 0, sw, sh * static_cast<float>(ratio)), intro::bim, plat::ScaleMode::ScaleAndCrop);
    }
  }
  if (!showOptions && logoGate()) {
    const float x = sw / 2 - 2.5f * bw;
    // A square of 5 bw, centred across the width. In portrait its top margin equals its side
    // margin, 165 pixels at a width of 720; in landscape it sits just bt_spc below the top edge.
    GUI::drawTexture(Rect(x, landscape ? bt_spc : x, 5 * bw, 5 * bw), logo, plat::ScaleMode::ScaleToFit);
  }
}

void gui1::drawHeading() {
  status = headingText();
  GUI::label(Rect(3, 3, sw - 6, 1.5f * bw), status, mySkin1->button);
}

bool gui1::drawLanguagePicker() {
  for (int i = 0; i < 4; ++i) {
    // A language without texts leaves its slot empty, so the other flags keep their places.
    if (!la[static_cast<size_t>(i)]) continue;
    if (GUI::button(flagSlot(i), GUIContent(langIcons[static_cast<size_t>(i)]))) {
      chooseLanguage(i);
      return true;
    }
  }
  return false;
}

bool gui1::drawDownloadButtons() {
  if (drawQuitButton()) return true;
  if (GUI::button(Rect(bw, 4.8f * bw, 6 * bw, 40), "Internet Connection: " + internet)) {
    checkInternet(false);
    return true;
  }
  if (GUI::button(Rect(bw, 1.6f * bw, 3.5f * bw, 2 * bw), lang::DOWNLOAD_DATA)) {
    downloadButton();
    return true;
  }
  return false;
}

bool gui1::drawStartScreen() {
  // Second step of the start sequence: pressStart set lf3, and a following event turns it into
  // lf2, which hides this screen from the next event on, and lf4, which waits to fire. ttim2
  // records the moment of hiding.
  if (lf3 && !loadFired) {
    lf2 = true;
    lf3 = false;
    lf4 = true;
    ttim2 = now();
  }
  const float S = 2 * bw, D = sh - 4.2f * bw;
  // The current language is an index into langIcons; the choosing methods and start() accept only
  // 0 to 3, which keeps it in range.
  if (GUI::button(Rect(sw / 2 - 4 * bw, D, S, S), GUIContent(langIcons[static_cast<size_t>(currentLaguage)]))) {
    showLanguage = true;
    return true;
  }
  // Enlarges the shared button style for the start button alone. It must be set back afterwards,
  // or the buttons drawn later would get the bigger text too.
  if (repaint) mySkin1->button.fontSize = intro::fsize2 + 2;
  if (drawStartButton()) return true;
  mySkin1->button.fontSize = intro::fsize;
  if (drawQuitButton()) return true;
  const int options = updated ? kOptionsCurrentIcon : kOptionsStaleIcon;
  if (GUI::button(Rect(sw / 2 + 2 * bw, D, S, S), GUIContent(scenes[static_cast<size_t>(options)].icon))) {
    showOptions = true;
    return true;
  }
  // The little corner button keeps its text on one line.
  plat::GUIStyle info = mySkin1->button;
  info.wordWrap = false;
  info.padding = {2, 2, 2, 2};
  // The text scales with the button but stays at 8 or more: bw = 78 gives 20, while bw = 30 would
  // give 7 and is raised to 8.
  info.fontSize = std::max(8, static_cast<int>(0.26f * bw));
  if (GUI::button(Rect(sw - 0.8f * bw, sh - 0.8f * bw, 0.8f * bw, 0.8f * bw), "( i )", info)) {
    openCompanyInfo();
    return true;
  }
  if (GUI::button(Rect(0.5f * bw, sh - 0.8f * bw, sw / 2, 0.8f * bw), "Privacy policy")) {
    openPrivacyPolicy();
    return true;
  }
  return false;
}

bool gui1::drawQuitButton() {
  const float h = static_cast<float>(plat::Screen::height());
  if (GUI::button(Rect(sw / 2 - 0.8f * bw, h - 2.2f * bw, 1.6f * bw, 1.6f * bw),
                  GUIContent(scenes[kQuitIcon].icon), mySkin1->label)) {
    requestQuit();
    return true;
  }
  return false;
}

bool gui1::drawStartButton() {
  if (!startButtonGate()) return false;
  if (!GUI::button(startButtonRect(), "<b>" + lang::START + "</b>", mySkin1->button)) return false;
  // Restored here as well, because a press makes drawStartScreen return before its own restoring
  // line.
  mySkin1->button.fontSize = intro::fsize;
  // The result is not needed: a refused press leaves lf3 false and opens the missing-data dialog,
  // so the start sequence does not begin. The event ends either way.
  pressStart();
  return true;
}

void gui1::drawOptionsWindow() {
  windowRect = Rect(0, 0, sw, sh);
  GUI::box(windowRect, "", mySkin1->box);
  // Inside the group, positions count from the window's corner, so DoWindow needs only the
  // window's width.
  GUI::beginGroup(windowRect);
  DoWindow(0);
  GUI::endGroup();
}

void gui1::DoWindow(int) {
  const float ww = windowRect.width;
  const plat::GUIStyle& button = mySkin1->button;
  // Measured from the label, so the button fits the text in whichever language is current, with 10
  // pixels to spare.
  const float checkWidth = button.calcSize(GUIContent(lang::CHECK_UPDATES)).x + 10;
  if (GUI::button(Rect(bt_spc, 5 * bw, checkWidth, bw), lang::CHECK_UPDATES, button)) checkForUpdates();
  if (GUI::button(Rect(ww - 1.2f * bw - 5, 15, 1.2f * bw, 0.7f * bw), "", xbu)) {
    showOptions = false;
    hideProgress();
  }
  if (repaint) {
    const plat::GUIStyle& label = mySkin1->label;
    const float statusWidth = label.calcSize(GUIContent(lang::UPDATE_STATUS)).x;
    GUI::label(Rect(bt_spc, 1.3f * bw, 1.1f * statusWidth, bw), lang::UPDATE_STATUS, label);
    const plat::GUIStyle& blue = mySkin1->getStyle("lblue");
    const std::string& state = updated ? lang::UPTODATE : lang::NOTUPDATED;
    GUI::label(Rect(bt_spc, 2.3f * bw, blue.calcSize(GUIContent(state)).x, bw), state, blue);
  }
  // Runs in every event, not just repaints, because the toggle also takes the press; it returns
  // the state to keep.
  autoCheck = GUI::toggle(Rect(bt_spc, 3.5f * bw, ww - bt_spc, bw), autoCheck, lang::UDPATE_AUTO,
                          mySkin1->getStyle("RadioButton"));
}

void gui1::drawLoadBar() {
  // Negative means there is nothing to show. A running scene load supplies the value first, and a
  // finished one no longer counts even though asyncL is still held.
  float p = -1;
  if (asyncL && !asyncL->isDone())
    p = asyncL->progress();
  else if (lf4)
    p = (now() - ttim2) / 3;
  if (p < 0) return;
  // A button serves as the filled bar and its press is ignored. Progress 0.5 on a 720-pixel screen
  // draws 360 pixels; the clamp keeps the bar within the screen.
  GUI::button(Rect(0, sh - 10, sw * std::clamp(p, 0.0f, 1.0f), 10), "", mySkin1->button);
}
