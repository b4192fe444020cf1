#pragma once
// The app's page in the store, which the rate buttons open: the store-page prefix (a build setting)
// followed by the package identifier the app runs under.
//
// Opening a page is the platform's job. Until a platform layer installs its opener, the address goes
// to the debug log as "Open URL: <address>", so a headless run shows what would have opened.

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
