// The platform's Java bridge in desktop form, answered from the settings: the app's
// own plug-in (device language, hand-off to the translator app), the package
// manager's launch-intent test, and view intents.
#pragma once

#include <string>
#include <vector>

#include "platform/native/url_opener.h"

namespace plat::native::bridge {

// The app's plug-in answered its "instance" and "setContext" calls. When false, every
// plug-in call below fails.
bool pluginAvailable();
// The device language reported by the plug-in ("en", "el", ...); empty when the
// plug-in is not available.
std::string deviceLanguage();

// The package manager has a launch intent for the package (it is installed).
bool isAppInstalled(const std::string& packageId);

// Hands a text to the translator app with the app's and the device's language codes.
// False when the plug-in or the translator app is missing. Every hand-off made is
// recorded.
struct TranslatorHandOff {
  std::string text;
  std::string appLanguage;
  std::string deviceLanguage;
};
bool handToTranslator(const std::string& text, const std::string& appLanguage,
                      const std::string& deviceLanguage);
std::vector<TranslatorHandOff> translatorHandOffs();
void clearTranslatorHandOffs();

// An ACTION_VIEW intent with a URI: a store link "market://details?id=APP" opens the
// store's web page of APP; http, https, mailto and tel URIs go to the URL opener;
// anything else is refused.
OpenResult viewIntent(const std::string& uri);
// The store page of an app.
OpenResult openStorePage(const std::string& appId);

}  // namespace plat::native::bridge
