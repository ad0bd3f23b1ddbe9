/*
 * Carries dialog answers from the thread they arrive on to the main thread. onAnswer and other
 * callers post closures into a locked queue, and a frame hook after input runs them, so the static
 * answer fields change at one point of the frame. Screens then poll those fields. One listener at
 * a time is the platform's answer sink; ensure() creates it on demand.
 */
#include "screens/mailbox.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/native/native.h"

namespace {

using plat::native::DialogAnswer;
using plat::native::DialogButton;
using plat::native::DialogKind;
using plat::native::ReviewChoice;

// Answers waiting for the main thread, each one closure applied whole.
struct Pending {
  std::mutex lock;
  std::vector<std::function<void()>> writes;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once.
Pending& pending() {
  static Pending p;
  return p;
}

plat::Handle<NativeDialogListener>& live() {
  static plat::Handle<NativeDialogListener> h;
  return h;
}

// The listener that is the platform's answer sink now, if any.
NativeDialogListener* subscribed = nullptr;

}  // namespace

// Writes the answer fields directly, without a lock, so it has to run through post and deliver.
void NativeDialogListener::apply(const DialogAnswer& a) {
  switch (a.kind) {
    case DialogKind::MessageBox:
      messageBoxReturned = a.buttonLabel;
      break;
    case DialogKind::TextPrompt:
      if (a.button == DialogButton::Positive)
        promptReturn = a.text1;
      else
        promptCancel = true;
      break;
    case DialogKind::TwoTextPrompt:
      // The two flags are set as opposites, so a reader never finds both OK and cancel from the
      // same answer.
      if (a.button == DialogButton::Positive) {
        prompt1 = a.text1;
        prompt2 = a.text2;
        promptOK = true;
        promptCancel = false;
      } else {
        promptCancel = true;
        promptOK = false;
      }
      break;
    case DialogKind::ReviewPrompt:
      if (a.review == ReviewChoice::DontAsk) ask_dont = true;
      if (a.review == ReviewChoice::Later) ask_later = true;
      if (a.review == ReviewChoice::Rate) ask = true;
      break;
  }
}

void NativeDialogListener::onAnswer(const DialogAnswer& answer) {
  // Captures the answer by value because the closure runs after this call has returned.
  post([answer] { apply(answer); });
}

void NativeDialogListener::post(std::function<void()> writes) {
  Pending& p = pending();
  std::lock_guard<std::mutex> g(p.lock);
  p.writes.push_back(std::move(writes));
}

void NativeDialogListener::deliver() {
  std::vector<std::function<void()>> due;
  {
    Pending& p = pending();
    std::lock_guard<std::mutex> g(p.lock);
    // Takes the whole queue under the lock and runs it after release, so a closure may itself post
    // without deadlock. If A and B are waiting and A posts C, A and B run now, in that order, and
    // C at the next delivery.
    due.swap(p.writes);
  }
  for (auto& w : due) w();
}

void NativeDialogListener::installFrameHook() {
  static bool installed = false;
  // Each listener that awakes comes through here; the flag keeps the hook from being added twice.
  if (installed) return;
  installed = true;
  plat::native::installNativeFrameHook();
  plat::FrameLoop::addHook(plat::FrameLoop::Hook::AfterInput, [] { deliver(); });
}

void NativeDialogListener::reset() {
  {
    // Drops the waiting answers before clearing the fields, otherwise the next delivery would fill
    // them again.
    Pending& p = pending();
    std::lock_guard<std::mutex> g(p.lock);
    p.writes.clear();
  }
  messageBoxReturned.clear();
  canceled = false;
  promptReturn.clear();
  prompt1.clear();
  prompt2.clear();
  promptOK = promptCancel = false;
  ask_dont = ask_later = ask = false;
}

void NativeDialogListener::awake() { installFrameHook(); }

// The listener enabled last takes over as sink. If A and then B are enabled, disabling A leaves B
// subscribed.
void NativeDialogListener::onEnable() {
  plat::native::Dialogs::instance().setSink(this);
  subscribed = this;
}

void NativeDialogListener::onDisable() {
  // Another listener may have subscribed since; only our own subscription goes.
  // (setSink first waits for the answers already on their way, which still reach us.)
  if (subscribed != this) return;
  plat::native::Dialogs::instance().setSink(nullptr);
  subscribed = nullptr;
}

NativeDialogListener* NativeDialogListener::ensure() {
  // Reuses the listener while its handle still resolves, and builds a new one otherwise.
  if (NativeDialogListener* l = live().get()) return l;
  plat::SceneObject* o = plat::SceneObject::create("NativeDialogListener");
  // Answers can arrive after a scene change, so the object must survive it.
  o->keepAcrossScenes();
  auto c = std::make_shared<NativeDialogListener>();
  NativeDialogListener* raw = c.get();
  o->attachComponent(c);
  live() = plat::handleOf(raw);
  return raw;
}
