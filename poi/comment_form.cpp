#include "poi/comment_form.h"

#include <algorithm>

#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "platform/native/url_opener.h"
#include "poi/db_comments.h"
#include "poi/page_gui.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "tilemap/marker.h"

namespace {

using pagegui::controller;

using pagegui::repainting;

// The uid of the open point, or nothing for an own pin or a point the table lacks.
bool openUid(int& uid) {
  const Tilvar::Marker* m = ma::mak.get();
  if (!m || m->custom || m->id < 0 || static_cast<size_t>(m->id) >= intro::markers.size()) return false;
  uid = intro::markers[static_cast<size_t>(m->id)].uid;
  return true;
}

bool hasAuth() {
  ma* c = controller();
  return c && c->hasauth;
}

// No connection: the probe again, and the message box that says so.
void noConnection() {
  if (ma* c = controller()) c->checkInternet();
  mh::mBox("", lang::INET, lang::OK, "");
}

// The rating picture of `stars` as a label, in the repaint pass.
void ratingPicture(float z, float h, int stars) {
  if (!repainting()) return;
  plat::GUI::label({ma::bt_spc, z, std::max(ma::cm1, ma::cm2), h}, pagegui::icon(43 + stars), pagegui::skin1().label);
}

// The grey of the form's hints (the author placeholder, the invitation to comment):
// dark enough to read on the white fields (5.7 : 1).
constexpr plat::Color kHintGrey{0.4f, 0.4f, 0.4f, 1};

// The author field of a name not taken from the preferences. While ma::author is
// the placeholder USER the field is empty and USER shows in it as a grey hint, so
// the first letter typed starts the name instead of going after the placeholder.
void authorField(const plat::Rect& r, const plat::GUIStyle& style) {
  const bool hint = ma::author == lang::USER;
  const std::string typed = plat::GUI::textField(r, hint ? "" : ma::author, 35, style);
  if (!hint || !typed.empty()) ma::author = typed;
  if (!typed.empty() || !repainting()) return;
  plat::GUIStyle grey = style;
  grey.normal.background = {};
  grey.normal.textColor = kHintGrey;
  plat::GUI::label(r, lang::USER, grey);
}

}  // namespace

namespace commentform {

std::string authorSent() {
  if (!hasAuth() && ma::author == lang::USER) return "";
  return ma::author;
}

void arm(bool fieldsShown) {
  ma::comment.clear();
  ma::myscore = -1;
  ma::submitted = false;
  ma::getCommentFired = fieldsShown;
  if (ma* c = controller()) c->checkAuthor();
}

std::string ratingKey(int uid) { return "sta" + std::to_string(uid); }

bool readComments(int uid) {
  if (ma::internet) {
    gui1Progress::showProgress(lang::GETCOM, "");
    if (!DBComments::GetComments(uid, 200, 0)) {
      DBComments::comments.clear();  // a failed read leaves the packaged ones behind
      gui1Progress::hideProgress();
      mh::mBox("(!)", lang::SFAILED2, lang::OK, "");
      return false;
    }
  } else {
    DBComments::copyComments();
  }
  if (!DBComments::comments.empty())
    if (ma* c = controller()) c->commH = mh::calcComments();
  return true;
}

}  // namespace commentform

void ma::cancelEvents() {
  plat::Event& e = plat::Event::current();
  ma* c = controller();
  if (e.type == plat::EventType::MouseDown)
    e.type = plat::EventType::Ignore;
  else if (e.type == plat::EventType::MouseUp && c && c->al)
    e.type = plat::EventType::MouseDown;
}

void ma::restoreEvents() {
  if (ma* c = controller()) plat::Event::current().type = c->typeBackup;
}

void ma::drawGetComments(float z) {
  plat::GUISkin& skin = pagegui::skin1();
  const float h = 5 * bw > sw ? 0.9f * bw7 : bw7;
  cm2 = pagegui::widthIn(lang::COMMENTS, skin.button) + btspc2;
  cm1 = pagegui::widthIn(lang::SCORE, skin.button) + btspc2;

  if (hasVoted != -1) {
    ratingPicture(z, h, hasVoted);
  } else if (myscore == -1) {
    for (int i = 0; i < 5; ++i)
      if (plat::GUI::button({bt_spc + i * h, z, h, h}, pagegui::icon(23), skin.label)) myscore = i + 1;
  } else {
    ratingPicture(z, h, myscore);
  }

  ma* c = controller();
  if (getCommentFired) {
    plat::GUI::setNextControlName("user");
    cancelEvents();
    const plat::Rect authorRow{bt_spc, z + bt_spc + bw + 2, sw - btspc2 - 10, bw};
    // The kept name in blue on the white field: a dark blue, since light blue on white
    // (1.4 : 1) cannot be read.
    if (hasAuth())
      plat::GUI::label(authorRow, "<color=#1f5a99>" + author + "</color>", skin.textField);
    else
      authorField(authorRow, skin.textField);
    plat::GUI::setNextControlName("txt");
    comment = plat::GUI::textArea({bt_spc, z + bt_spc + bw2 + 7, sw - btspc2 - 10, 3 * bw}, comment, -1,
                                  skin.textArea);
    if (!focused && plat::GUI::getNameOfFocusedControl() == "txt") {
      focused = true;
      predef = false;
    }
    if (predef && repainting() && lblue) {
      plat::GUIStyle grey = *lblue;
      grey.normal.textColor = kHintGrey;
      grey.fontSize = lblue->effectiveFontSize() + 3;
      plat::GUI::label({bt_spc + 5, z + bt_spc + bw2 + 7, sw - btspc2 - 20, 2 * bw}, lang::PREDEF, grey);
    }
    restoreEvents();
    if (!hasAuth() && author.empty() && plat::GUI::getNameOfFocusedControl() != "user") author = lang::USER;
  } else if (comment.empty()) {
    getCommentFired = true;
    if (c) c->checkAuthor();
    restoreEvents();
    return;
  }

  if ((myscore != -1 || !comment.empty()) && !submitted) {
    const float w = pagegui::widthIn(lang::SUBMIT, skin.button);
    if (plat::GUI::button({sw - btspc2 - (w + btspc2), z, w + btspc2, bw}, lang::SUBMIT, skin.button)) {
      // The placeholder counts as a name here (the post then goes without one);
      // only a field the user emptied asks for a name.
      if (!comment.empty() && author.empty()) {
        mh::mBox("(!)", lang::ADDUSERNAME, "OK", "");
        return;
      }
      submitComment();
    }
  }
  restoreEvents();
}

void ma::submitComment() {
  if (!internet) {
    noConnection();
    return;
  }
  int uid = 0;
  if (!openUid(uid)) return;
  const bool stars = myscore != -1, text = !comment.empty();
  if (!stars && !text) return;
  gui1Progress::showProgress("", "");
  const std::string name = commentform::authorSent();
  if (!name.empty()) {
    ::plat::Prefs::setString("author", name);
    ::plat::Prefs::save();
  }
  if (text) comment = DBComments::escapeOutgoing(comment);
  const std::string key = commentform::ratingKey(uid);
  bool ok = false;
  if (stars && text) {
    ok = DBComments::AddComment(uid, mh::utify(comment), myscore, mh::utify(name), 0);
  } else if (text) {
    const int stored = ::plat::Prefs::hasKey(key) ? ::plat::Prefs::getInt(key) : 0;
    ok = stored != 0 ? DBComments::AddComment(uid, mh::utify(comment), stored, mh::utify(name), 0)
                     : DBComments::AddComment(uid, mh::utify(comment), 0, mh::utify(name), 1);
  } else {
    ok = DBComments::AddComment(uid, "", myscore, "", 2);
  }
  if (!ok) {
    if (ma* c = controller()) c->checkInternet();
    gui1Progress::hideProgress();
    mh::mBox(lang::SFAILED1, lang::SFAILED2, lang::OK, "");
  } else {
    if (stars) {
      ::plat::Prefs::setInt(key, myscore);
      ::plat::Prefs::save();
    }
    gui1Progress::hideProgress();
    mh::showToast(lang::starsUp, mh::ToastDuration::Short);
    if (stars) hasVoted = myscore;
    getCommentFired = false;
    submitted = true;
    if (text) {
      DBComments::comments.clear();
      if (!commentform::readComments(uid)) return;  // the form keeps what it holds
      comment.clear();
    }
  }
  myscore = -1;
  comment.clear();
}

void ma::drawSocialLinks(float cm5, float cfx) {
  if (!hasSocialLinks) return;
  float y = cm5 + cfx + 0.5f * bw5;
  if (commentsCount == 0) y += 5.1f * bw;
  if (repainting()) {
    plat::GUISkin& skin = pagegui::skin1();
    if (cm5 > 0 && commentsCount == 0)
      plat::GUI::label({0, y - 10, sw, 3}, "", pagegui::styleOr(ruler, skin.label));
    plat::GUI::label({bt_spc, y, sw, bw}, lang::MORECOMMENTS, skin.label);
    plat::GUI::label({0, y + 1.5f * bw, sw, 3}, "", pagegui::styleOr(ruler, skin.label));
  }
  ma* c = controller();
  const size_t n = std::min(mh::sLink.size(), mh::sLinkTex.size());
  for (size_t i = 0; i < n; ++i) {
    const float x = bt_spc + static_cast<float>(i) * bw;
    if (repainting()) plat::GUI::drawTexture({x, y + bw5, bw7, bw7}, mh::sLinkTex[i]);
    if (plat::GUI::button({x, y + bw5 - 2, bw7, bw7 + 4}, "", pagegui::styleOr(bButton, plat::GUIStyle::none())) &&
        c && c->al)
      mh::openOutsidePage(mh::sLink[i]);
  }
}
