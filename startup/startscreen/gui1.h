// `gui1`, the start screen: a component of the start scene "intro", created after the
// start-scene controller `intro`, whose data-file table and data folder it reads at
// creation. It draws every screen of the start scene (first language choice, start
// screen, language picker, options window, the download screen), polls the native
// dialogs every frame, hides a forgotten progress dialog after 15 s, and, when the
// user presses the start button, counts a few frames down, reads the guide data and
// loads the main scene `Tarvolen` asynchronously.
//
// Its fields come in groups:
//   gui1Download   (download_driver.h)  the download and update driver with its
//                                       dialogs, the probe, the download screen
//   gui1Shared     (language_state.h)   current language, languages with texts
//   gui1Progress   (progress.h)         the progress dialog
//   gui1Adverts    (start_adverts.h)    banner and interstitial
//   gui1Skin       (start_screen_skin.h) skin, styles and pictures supplied with the scene
//   this header                         the start screen's own state
//
// Where the operations live:
//   gui1.cpp               creation, first frame, every frame, countdown and loading,
//                          the quit question, the start screen's actions
//   start_screen_draw.cpp  every GUI event: the screens and the options window
//   start_adverts.cpp      banner and interstitial
//   start_screen_skin.cpp  the skin, the logo, the flags and the icons
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/gui/style.h"
#include "startup/download/download_driver.h"
#include "startup/language_state.h"
#include "startup/download/progress.h"
#include "startup/startscreen/start_adverts.h"
#include "startup/startscreen/start_screen_skin.h"

class gui1 : public gui1Download,
             public gui1Shared,
             public gui1Progress,
             public gui1Adverts,
             public gui1Skin {
 public:
  // The app's version, shown in the company information box.
  static constexpr const char* kAppVersion = "1.0";
  // Frames counted down after the start button before the guide data is read.
  static constexpr int kCountdownFrames = 8;

  // ---- class-wide fields -------------------------------------------------------
  static inline float bt_spc = 10;          // spacing in pixels
  static inline bool showPopupQuit = false;  // the quit question is open
  static inline std::string status;         // heading text of the start screen
  // What the installation gives the start screen (handed over by the program at
  // start-up from its settings): the privacy page opened by "Privacy policy", the
  // lines under the version in the company box, and the advert units of the banner
  // and the interstitial. Empty until then.
  static inline std::string privacyPolicyUrl;
  static inline std::vector<std::string> companyInfo;
  static inline std::string bannerUnit, interstitialUnit;

  // ---- instance fields ------------------------------------------------------------
  float sw = 0, sh = 0;         // screen size in pixels, every frame
  plat::GUIStyle styl;          // the skin's "label2", aligned middle-left
  plat::GUIStyle xbu;           // the skin's "xButton"
  bool noinstall = false;       // no language chosen yet: the first language choice
  bool showLanguage = false;    // the language picker is open
  bool showOptions = false;     // the options window is open
  plat::Rect windowRect;        // the options window
  std::string loading = "Loading ";  // heading while the start screen is young
  int loadingCounter = 0;       // repaints since the last "." of `loading`
  float initialTimer = 0;       // real time at which the start screen started
  bool onstop = false;          // the home key was pressed
  // The start sequence: start pressed; start screen hidden; waiting to fire; real
  // time of hiding; countdown running.
  bool lf3 = false, lf2 = false, lf4 = false;
  float ttim2 = 0;
  bool loadFired = false;
  int bco = kCountdownFrames;   // frames before the guide data is read
  std::shared_ptr<plat::SceneLoad> asyncL;  // the asynchronous load of the main scene
  bool hasInternet = false;     // the probe has said "yes" at least once

  // ---- engine steps -------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void onGUI() override;
  void onQuit() override;
  void onDestroy() override;

  // ---- questions and flags ------------------------------------------------------------
  void requestQuit();
  void checkQuit();
  // Clears the pressed-button text of the dialog answer mailbox.
  static void resetListener();
  void resetPopupFlags();
  // Opens the missing-data dialog (first language chosen, data missing at start,
  // start button with invalid data).
  void reopenMissingData();
  // Screen size and button unit: bw = 0.1 x the smaller side + 6, at most 96.
  void checkScreen();
  static float buttonUnit(float width, float height);
  // The skin's font sizes from intro::fsize.
  void calcFont();
  // The styles `styl` and `xbu` taken from the skin (creation step).
  void setupStyles();
  // The options window's content.
  void DoWindow(int windowID);
  plat::Task LoadAsync();

  // ---- time gates (seconds of real time since the start screen started; open at
  // once when the guide data was read before in this process or the interstitial has
  // answered) ---------------------------------------------------------------------------
  float sinceStart() const;
  bool gate(float seconds) const;
  bool backgroundGate() const { return gate(1); }
  bool logoGate() const { return gate(2); }
  // The language picker, the start screen's icons and buttons.
  bool iconsGate() const { return gate(3); }
  bool startButtonGate() const;
  // The heading: `loading` while the screen is young and no data was read, else WELCOME.
  std::string headingText() const;

  // ---- the start screen's actions ---------------------------------------------------
  // A flag of the first language choice (Greek, English, Russian).
  void chooseFirstLanguage(int index);
  // A flag of the language picker.
  void chooseLanguage(int index);
  // The start button. False when the press was refused (invalid data: the
  // missing-data dialog opens again).
  bool pressStart();
  void openCompanyInfo();
  void openPrivacyPolicy();
  // The back key or the download screen's cancel button, once per frame.
  void backKey();
  // One frame of the countdown after the start button (while loadFired).
  void countdownFrame();

  // ---- adverts (start_adverts.cpp) --------------------------------------------------
  void RequestBanner();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  plat::Task renewBanner();
  void clearBanner();
  void RequestInterstitial();
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void clearInterstitial();
  plat::Task requestI();
  // Every GUI event while downloading with the network: a failed banner is renewed.
  void bannerRetry();
  // Every frame with the network: a failed interstitial is asked for again.
  void interstitialRetry();
  // The first countdown frame on phones: a loaded interstitial shows.
  void showInterstitialOnStart();

  // ---- the download driver's services -------------------------------------------------
  bool quitDialogOpen() const override { return showPopupQuit; }
  void closeOptions() override { showOptions = false; }
  void requestBanner() override;
  void removeBanner() override { clearBanner(); }
  float bannerHeight() const override { return bannerOffset; }

 private:
  // The screens of one GUI event (start_screen_draw.cpp).
  // Each returns true when a press ended the GUI event.
  bool drawFirstLanguageChoice();
  void drawBackgroundAndLogo();
  void drawHeading();
  bool drawLanguagePicker();
  bool drawDownloadButtons();
  bool drawStartScreen();
  bool drawQuitButton();
  bool drawStartButton();
  void drawOptionsWindow();
  void drawLoadBar();
  // The rectangle of flag slot i (0 ... 3) in the row of the big icons.
  plat::Rect flagSlot(int i) const;
  // The rectangle of the start button.
  plat::Rect startButtonRect() const;

  int quitBox_ = 0;  // the quit question's box
  plat::TaskHandle interstitialTask_;
  plat::TaskHandle bannerTask_;
  plat::TaskHandle loadTask_;
};
