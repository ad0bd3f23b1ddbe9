// The dialog answer mailbox: the class-wide fields of NativeDialogListener in which
// the answers of the native dialogs (message box, text prompts, store-review prompt)
// wait until the screen that asked polls them.
//
// Answers come from the platform's UI thread. They are not written there: the
// listener (and any answer callback, through post()) queues each answer as one piece
// of work, and deliver() applies the queued answers on the main thread at the start
// of every frame, in the order they came. A reader therefore always sees whole
// answers (never a confirmed prompt whose text has not arrived yet) and the fields
// are plain main-thread values.
//
// Polling protocol of every reader: clear the fields it will read and set its own
// pending flag, show the dialog; each frame while pending, compare
// messageBoxReturned with the current text of the label it expects (YES, OK, ...)
// or look at the prompt fields; on an answer act, then clear the fields and the
// pending flag.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/native/dialogs.h"

class NativeDialogListener : public plat::Component, public plat::native::DialogAnswerSink {
 public:
  // ---- the mailbox ------------------------------------------------------------
  // Label of the button pressed in the last message box; empty while none waits.
  static inline std::string messageBoxReturned;
  // An alert was dismissed without a button.
  static inline bool canceled = false;
  // Text confirmed in the one-text prompt (the search).
  static inline std::string promptReturn;
  // First and second text of a two-text prompt (an own pin's name and description).
  static inline std::string prompt1;
  static inline std::string prompt2;
  // A prompt was confirmed / cancelled.
  static inline bool promptOK = false;
  static inline bool promptCancel = false;
  // The store-review prompt was answered: never ask again / later / open the store.
  static inline bool ask_dont = false;
  static inline bool ask_later = false;
  static inline bool ask = false;

  // The pressed button of the open question has the label `label` (an empty label
  // never matches: a box without that button cannot have been answered with it).
  static bool answeredWith(const std::string& label) {
    return !label.empty() && messageBoxReturned == label;
  }

  // ---- the listener -------------------------------------------------------------
  // Subscribes to the platform's dialogs while enabled.
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  // UI thread: one dialog answer, queued as a whole.
  void onAnswer(const plat::native::DialogAnswer& answer) override;

  // The live listener object, created (and kept across scenes) when there is none.
  static NativeDialogListener* ensure();

  // Any thread: queues the writes of one answer for the main thread.
  static void post(std::function<void()> writes);
  // Main thread: applies the queued answers in order. The frame hook runs it at the
  // start of every frame, after the platform has delivered the answers posted so far.
  static void deliver();
  // Adds deliver() to the frame loop (once per process; after the native services'
  // own frame hook).
  static void installFrameHook();
  // Empties every field and drops queued answers (a new start in tests).
  static void reset();

  // The mailbox writes of one answer, as the listener makes them.
  static void apply(const plat::native::DialogAnswer& answer);
};
