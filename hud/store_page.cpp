/*
 * Builds the store page's address from two replaceable parts and opens it through the platform or
 * a custom opener. The parts live in one settings object that is created on first use.
 */
#include "hud/store_page.h"

#include <optional>

#include "engine/platform/platform.h"
#include "hud/page_links.h"

#ifndef GLOOM_PACKAGE_ID
#define GLOOM_PACKAGE_ID "com.gloomling.game"
#endif

namespace {
struct Settings {
  std::optional<std::string> prefix;  // the settings' prefix unless replaced
  std::string package = GLOOM_PACKAGE_ID;
  std::function<void(const std::string&)> opener;
};
Settings& settings() {
  static Settings s;
  return s;
}
}  // namespace

std::string StorePage::address() {
  Settings& s = settings();
  // The prefix is looked up once and then kept; a setPrefix() call made earlier means the lookup
  // never happens.
  if (!s.prefix) s.prefix = PageLinks::get("storePagePrefix");
  return *s.prefix + s.package;
}

void StorePage::open() {
  const std::string a = address();
  // An empty std::function tests false, so setting an empty opener brings the platform call back.
  if (settings().opener) settings().opener(a);
  else eng::platform::openUrl(a);
}

void StorePage::setPrefix(std::string prefix) { settings().prefix = std::move(prefix); }
void StorePage::setPackageIdentifier(std::string id) { settings().package = std::move(id); }
void StorePage::setOpener(std::function<void(const std::string&)> opener) { settings().opener = std::move(opener); }
