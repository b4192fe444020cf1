#include "hud/store_page.h"

#include "engine/core/log.h"

#ifndef GLOOM_STORE_PAGE_PREFIX
#define GLOOM_STORE_PAGE_PREFIX "market://details?id="
#endif
#ifndef GLOOM_PACKAGE_ID
#define GLOOM_PACKAGE_ID "com.gloomling.game"
#endif

namespace {
struct Settings {
  std::string prefix = GLOOM_STORE_PAGE_PREFIX;
  std::string package = GLOOM_PACKAGE_ID;
  std::function<void(const std::string&)> opener;
};
Settings& settings() {
  static Settings s;
  return s;
}
}  // namespace

std::string StorePage::address() { return settings().prefix + settings().package; }

void StorePage::open() {
  const std::string a = address();
  if (settings().opener) settings().opener(a);
  else eng::log::info("Open URL: " + a);
}

void StorePage::setPrefix(std::string prefix) { settings().prefix = std::move(prefix); }
void StorePage::setPackageIdentifier(std::string id) { settings().package = std::move(id); }
void StorePage::setOpener(std::function<void(const std::string&)> opener) { settings().opener = std::move(opener); }
