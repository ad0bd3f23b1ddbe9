// The start screen's download and update driver: the connectivity probe, the
// missing-data, cancel and update dialogs, and the download run that fetches the
// data files one GUI event at a time, unpacks the archived ones, records each file's
// installed length and version in the preferences, and at the end replaces the local
// version list and re-reads what depends on the new files.
//
// The start screen `gui1` derives from gui1Download (a component), so its fields and
// steps read as gui1::downloadingMap, gui1::downloadMandatory, ... The start screen
// calls, in its own order:
//   every frame      downloadFrame()  (the dialogs' answers, lost network, results)
//   every GUI event  downloadEvent()  (one download step while a run is active)
// and the buttons of its screens call downloadButton() and checkForUpdates().
//
// A download step works through the run's files in file-number order for as long as
// the frame's step budget lasts (stepBudgetSeconds of wall-clock time, shared by the
// steps of one frame): it skips the files already valid, starts a file's request,
// reads its body while data is waiting, and once the body is whole installs the file
// (unpacked when archived, recorded in the preferences) and starts the next file's
// request in the same step. Body bytes on their way are waited for while the budget
// lasts. It stops when the budget is spent, and always makes at least one read of an
// open body; a run of small files thus costs a few frames, not one or two a file. Starting a
// request (connect and header) and unpacking an archive are not cut short: a step
// may end past its budget by as much as one of them takes. A step that had a
// request open draws the download screen once, as it ends; one that finishes the
// run or fails draws nothing (the box or the next screen follows).
//
// The transfer rate (kbsec) is sampled over the whole run: at most once a second of
// frame time, when a step read something or completed a file, it is the KiB of the
// run that arrived since the last sample. Files that each take less than a second therefore still
// show the run's rate; it starts at 0 with every run.
//
// States, as flags:
//   missing-data dialog     showPopupWindow, icount counting down
//   fetching version list   showPopupWindow, scrc, task mh::getCrc running
//   download screen         showDownloadButton
//   downloading             downloadingMap (updateON for an update run)
//   cancel question         downloadingMap, cancelAsked, its box open
//   complete                fforce; box DOWNLOADS_COMPLETE
//   checking for updates    task mh::checkUpdate running
//   offer of an update      acceptUpdate
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "platform/net/http.h"
#include "platform/render/texture.h"

class gui1Download : public plat::Component {
 public:
  // ---- class-wide fields of the start screen read here ----------------------
  // The download screen is shown instead of the start screen.
  static inline bool showDownloadButton = false;
  // First installation: no language chosen or the offline tile package never
  // installed (set by the start screen at creation); the picture show runs then.
  static inline bool firsti = false;
  // Automatic update check at start.
  static inline bool autoCheck = true;
  // Button unit in pixels (the start screen recomputes it every frame).
  static inline float bw = 0;
  // The current GUI event is a repaint (set by the start screen for every event).
  bool repaint = false;

  // ---- connectivity probe ---------------------------------------------------
  // The running update check was started automatically.
  bool autoFired = false;
  // Result of the last probe: "" (none yet), "yes" or "no".
  std::string internet;
  // The probe's request.
  plat::net::HttpRequest www;

  // Starts a probe (the task CheckConnection), replacing a running one.
  void checkInternet(bool once);
  plat::Task CheckConnection(bool once);

  // ---- download state -------------------------------------------------------
  // Wall-clock seconds per frame that the download steps may spend (see above):
  // enough to keep up with a fast network and to fetch several small files a frame,
  // while the frame, with its drawing, stays within its 1/30 s, so the download
  // screen keeps its 30 frames a second. Tests change it.
  static inline double stepBudgetSeconds = 0.02;

  bool downloadingMap = false;  // a run is active
  int32_t currentD = 0;         // file number being fetched; 123 = run complete
  uint32_t cc = 0;              // announced length + 1, then installed length + 1; 0 = none
  int32_t tot = 0;              // files counted as done (overall progress bar)
  int32_t kbsec = 0;            // KiB in the last rate sample
  int64_t kb = 0;               // bytes of the run received at the last sample
  float ktim = 0;               // frame time of the last sample (or of the run's start)
  int32_t ttn = 0;              // picture show: picture 1 ... 12
  float ttim = 0;               // frame time of the next picture
  plat::Handle<plat::Texture2D> bim2;  // the current picture
  plat::net::HttpRequest wt;           // its request
  std::string sap;              // the packaged assets folder ("jar:file://...!/assets/")
  bool updateON = false;        // the active run is an update
  bool acceptUpdate = false;    // the update offer is open
  bool updated = false;         // the data is known to be current
  bool scrc = false;            // a version-list request for a first download started
  bool fforce = false;          // a run completed: the next load reads with force
  bool cancelByButton = false;  // the cancel button was pressed
  bool showPopupWindow = false; // the missing-data dialog is open
  int32_t icount = 0;           // frames left before its answer is read
  bool cancelAsked = false;     // the cancel question is open (cleared when a run ends)

  // The missing-data dialog's texts per language index, supplied with the scene
  // ("/n" in FirstMessage stands for a line break). Empty elements keep the text
  // table's own texts.
  std::array<std::string, 4> frun, FirstMessage, yes, no;

  // ---- steps ------------------------------------------------------------------
  // Creation: the data server's address from the settings (intro::host, intro::uri,
  // downloader::port) and the packaged assets folder. A start screen that has its
  // own creation step calls this one first.
  void awake() override;

  // Every frame: the missing-data countdown, then the dialogs' answers, the lost
  // network test, the update offer and the result of an update check.
  void downloadFrame();
  // Every GUI event (after the start screen's own drawing): one download step while
  // a run is active and the last probe said "yes"; without the network the run stops
  // and the download screen comes back.
  void downloadEvent();

  void showMissingMapWarning();
  void checkMissingMapResponse();
  void checkCancelDownload();
  void checkUpdateAcceptance();
  void checkUpdateResult();
  void checkLostNetwork();
  // The download screen's button: the same as answering yes to the missing-data
  // dialog, once the probe says "yes".
  void downloadButton();
  // The options window's button: a manual update check.
  void checkForUpdates();
  // The back key or the cancel button while downloading: asks whether to cancel.
  // A second press while the box is still open asks nothing more; once the box is
  // gone (answered, or replaced by another box) the next press asks again.
  void askCancelDownload();

  // One download step (see above).
  void downloadMandatory();
  void cancelDownload();
  void getfil();
  void getfil2();
  static void resetSif();
  static void resetSif2();

  // ---- start-screen services used here (the start screen overrides them) ----
  // True while the quit question is open (the download screen is not drawn).
  virtual bool quitDialogOpen() const { return false; }
  // Closes the options window.
  virtual void closeOptions() {}
  // The banner shown while downloading: request it, remove it.
  virtual void requestBanner() {}
  virtual void removeBanner() {}
  // The height of the banner above the download screen (0: none).
  virtual float bannerHeight() const { return 0; }
  // Draws the download screen (repaint events) and its cancel button (every event).
  virtual void drawDownloadScreen(bool repaint);

  // The download screen's figures: the current file's share, the run's share, the
  // file label.
  float fileProgress() const;
  float runProgress() const;
  std::string rateLabel() const;

 private:
  void finishRun();
  void fileDone();
  // Seconds left of the frame's step budget (<= 0: spent).
  double budgetRemaining() const;
  bool withinBudget() const;
  // One read of the body, then more as it arrives while the frame's step budget
  // lasts (waiting for it within the budget). True when anything was read.
  bool readBody();
  // A rate sample when a second has passed since the last (after a read).
  void sampleRate();
  // The rate of a new run: 0, sampled from now on.
  void startRate();
  void failCurrent();
  // The next picture of the picture show, when its time has come.
  void pictureShow();
  // A matched answer in the mailbox (an empty label never matches).
  static bool answered(const std::string& label);
  static void clearAnswer();

  // The run has ended (finished, failed, cancelled, no network): no question of it
  // stays open.
  void endRunQuestions();

  // The preferences saved after each file of the run reach the disk (one flush for
  // the whole run instead of one a file); nothing when none is pending.
  void makeSavesDurable();
  // Before the run fetches its first file: every file of it that is not in the
  // folder yet is recorded with a length no file has, and that is flushed once. A
  // file renamed into place later is then refused by the validity rule until its
  // own record is saved, even when a power cut loses that quick save together
  // with the tail of the file.
  void markRunFiles();

  int cancelBox_ = 0;  // the cancel question's box
  bool savesPending_ = false;  // files recorded in the preferences without a flush
  bool runMarked_ = false;     // the run's missing files carry the placeholder record
  int64_t budgetFrame_ = -2;     // the frame whose step budget is being spent
  double budgetLeft_ = 0;        // seconds of it left
  std::chrono::steady_clock::time_point stepStart_;  // when the current step began
  int64_t runBytes_ = 0;         // body bytes of the run's files completed so far
  plat::TaskHandle probeTask_;
  plat::TaskHandle listTask_;
};
