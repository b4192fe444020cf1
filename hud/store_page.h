#pragma once
// The app's page in the store, which the rate buttons open: the store-page prefix (the setting
// "storePagePrefix" of content/settings.json) followed by the package identifier the app runs under.
//
// The page is opened by the engine's platform layer (a headless run logs "Open URL: <address>");
// an opener set here replaces it (tests).

#include <functional>
#include <string>

class StorePage {
 public:
  StorePage() = delete;

  static std::string address();
  static void open();

  // The build's values, replaceable where the platform knows better (the running package's id).
  static void setPrefix(std::string prefix);
  static void setPackageIdentifier(std::string id);
  static void setOpener(std::function<void(const std::string& address)> opener);
};
