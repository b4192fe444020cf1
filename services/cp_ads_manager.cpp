/*
 * Runs three rotations over process-wide lists, each with a request step that readies the next
 * entry and a show step that uses it up. A request that meets an installed game removes it from
 * the parallel lists and asks again. Banner and splash drive themselves: the first download
 * triggers the show step, which sets a timer for its next run and requests the following picture.
 * The interstitial waits for ShowInterstitial; a tap or a cancel then moves the cursor on, and
 * afterInterstitial restores sounds, banner and draw order before requesting the next one.
 */
#include "services/cp_ads_manager.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/download.h"
#include "engine/platform/platform.h"
#include "engine/render/image_decode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/preference_manager.h"
#include "hud/page_links.h"
#include "services/app_controller_ads.h"
#include "services/service_settings.h"

namespace {

void info(const std::string& line) { eng::log::info(line); }

// The whole text must be a number of at least 1: "45" gives 45, while "45s", " 45" and "0" give
// 30.
int wholeSeconds(const std::string& text, const char* what) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && end == text.data() + text.size() && v >= 1) return v;
  // A refresh of zero (or none) would fetch a picture every frame.
  eng::log::info(std::string("Cross-promotion: the stored ") + what + " \"" + text + "\" is not a number of seconds; 30 instead");
  return 30;
}

// Downloads a picture and hands on the texture to draw: the decoded picture, or the placeholder when
// it could not be had (said on the log).
void fetchPicture(const std::string& url, std::function<void(std::string)> done) {
  eng::net::downloads().get(url, eng::net::kImageLimit, [url, done = std::move(done)](const eng::net::Response& r) {
    // Numbers the textures (promoRotation1, promoRotation2), so a picture that arrives early does
    // not take the name of the one still on screen.
    static int next = 0;
    std::string sprite = eng::PixelTextures::kPlaceholder;
    if (r.success()) {
      eng::DecodedImage img = eng::decodeImage(r.body);
      if (img.ok) sprite = eng::PixelTextures::instance().add("promoRotation" + std::to_string(++next), std::move(img));
      else info("Cross-promotion: the picture " + url + " is refused: " + img.error + "; a placeholder instead");
    } else {
      info("Cross-promotion: the picture " + url + " could not be had (" +
           (r.ok ? "HTTP " + std::to_string(r.status) : r.error) + "); a placeholder instead");
    }
    // Runs after a failure too, with the placeholder's name. A failed download therefore counts as
    // loaded, and the rotation goes on to the next entry.
    done(std::move(sprite));
  });
}

void setActive(eng::GameObject* g, bool on) {
  if (g) g->setActive(on);
}

template <class T>
void eraseAt(std::vector<T>& v, int i) {
  // The parallel lists may differ in length, so an index outside one of them leaves that list as
  // it is.
  if (i >= 0 && i < static_cast<int>(v.size())) v.erase(v.begin() + i);
}

}  // namespace

// The timer code below names CancelInterstitial, ShowBanner and ShowSplash as strings in
// cancelCalls and isCallPending; renaming one of these methods means changing those strings too.
void CP_AdsManager::reflect(eng::TypeBuilder<CP_AdsManager>& t) {
  t.field("rateUsDB", &CP_AdsManager::rateUsDB)
      .field("bannerDrawOrder", &CP_AdsManager::bannerDrawOrder)
      .field("interstitialDrawOrder", &CP_AdsManager::interstitialDrawOrder)
      .method("RequestInterstitial", &CP_AdsManager::RequestInterstitial)
      .method("ShowInterstitial", &CP_AdsManager::ShowInterstitial)
      .method("ClickInterstitial", &CP_AdsManager::ClickInterstitial)
      .method("CancelInterstitial", &CP_AdsManager::CancelInterstitial)
      .method("HideInterstitial", &CP_AdsManager::HideInterstitial)
      .method("RequestBanner", &CP_AdsManager::RequestBanner)
      .method("ShowBanner", &CP_AdsManager::ShowBanner)
      .method("ClickBanner", &CP_AdsManager::ClickBanner)
      .method("HideBanner", &CP_AdsManager::HideBanner)
      .method("RequestSplash", &CP_AdsManager::RequestSplash)
      .method("ShowSplash", &CP_AdsManager::ShowSplash)
      .method("ClickSplash", &CP_AdsManager::ClickSplash)
      .method("HideSplash", &CP_AdsManager::HideSplash)
      .method("ShowRateUsDB", &CP_AdsManager::ShowRateUsDB)
      .method("CloseRateUsDB", &CP_AdsManager::CloseRateUsDB);
}

void CP_AdsManager::Reset() {
  BannerShowed = InterstitialShowed = SplashShowed = false;
  // These two start at -1 because their requests step before reading, so the first lands on entry
  // 0. linkNumber starts at 0 because it is read as it stands and moves on only when an
  // interstitial closes.
  bannerlinkNumber = SplashlinkNumber = -1;
  bannerShownID = SplashShownID = 0;
  BannerFirstTime = SplashFirstTime = true;
  linkNumber = 0;
  LoadedInst.clear();
  LoadedBanner.clear();
  LoadedSplash.clear();
  totalInterstitialLinks = totalBannerLinks = totalSplashLinks = 0;
  for (auto* v : {&interstitialPackages, &interstitalLinks, &bgColorsList, &bannerPackages, &bannerLinks,
                  &splashPackages, &splashLinks})
    v->clear();
}

void CP_AdsManager::onCreate() {
  if (cp && cp != this) {
    world().destroy(gameObject());  // the first manager stays for the run
    return;
  }
  cp = this;
  if (!gameObject().transform().parent()) world().keepAcrossLoads(gameObject());
  AppControllerAds::useScreenOf(world());
  setDrawOrder(bannerDrawOrder);
}

void CP_AdsManager::setDrawOrder(int order) {
  if (auto* c = getComponent<eng::Canvas>()) c->drawOrder = order;
}

void CP_AdsManager::onDestroy() {
  // A duplicate that onCreate removed also comes through here and must not clear the pointer to
  // the first manager.
  if (cp == this) cp = nullptr;
}

void CP_AdsManager::onFrame() {
  // While a cancel is waiting, further presses are ignored; a second queued cancel would move
  // linkNumber on twice and skip an entry.
  if (!InterstitialShowed || isCallPending("CancelInterstitial")) return;
  if (eng::inputOf(world()).state().backWentDown()) callLater(&CP_AdsManager::CancelInterstitial, 0.5f);
}

eng::GameObject* CP_AdsManager::child(int i) const {
  const auto& kids = gameObject().transform().children();
  return i < static_cast<int>(kids.size()) ? &kids[static_cast<size_t>(i)]->gameObject() : nullptr;
}

// ---- interstitial ----

void CP_AdsManager::RequestInterstitial() {
  info("Problem is here " + std::to_string(totalInterstitialLinks) + " " + std::to_string(linkNumber));
  if (interstitalLinks.empty()) return;
  // The cursor has passed the last entry: with three links, 3 goes back to 0 when "Repeat" is
  // "true". Otherwise the total becomes 0, and later requests stop here too for as long as it
  // stays 0 and the repeat is off.
  if (linkNumber >= totalInterstitialLinks) {
    if (PreferenceManager::GetCrossPromotionValue("Repeat") == "true") {
      info("Repeat is On");
      linkNumber = 0;
    } else {
      info("Repeat is offf");
      totalInterstitialLinks = 0;
      return;
    }
  }
  // The pictures still arriving: this one is asked for again when its turn comes.
  if (linkNumber >= static_cast<int>(interstitalLinks.size())) return;
  // UpdateIntList removes the entry and calls this method again. The cursor stays, since the
  // following entry has moved into its place, and the recursion ends because each round shortens
  // the list.
  if (IsAppInstalled(interstitialPackages[static_cast<size_t>(linkNumber)])) {
    info("if : " + std::to_string(linkNumber));
    UpdateIntList(linkNumber);
    return;
  }
  info("Interstitial : " + std::to_string(linkNumber));
  LoadingInterstitial();
}

void CP_AdsManager::LoadingInterstitial() {
  if (linkNumber < 0 || linkNumber >= static_cast<int>(interstitalLinks.size())) return;
  // Nothing is downloaded here: the list entry itself becomes the sprite name that
  // ShowCustomInterstitial draws, so it must already name a texture.
  LoadedInst = interstitalLinks[static_cast<size_t>(linkNumber)];
  info("Interstitial Loaded " + std::to_string(linkNumber) + "   " + std::to_string(interstitalLinks.size()));
}

bool CP_AdsManager::InterstitialIsLoaded() { return !LoadedInst.empty(); }

void CP_AdsManager::ShowInterstitial() {
  if (PreferenceManager::GetCrossPromotionValue("CPF") != "true") return;
  // Without a loaded picture this call only readies one; it takes a further call to show it.
  if (InterstitialIsLoaded()) ShowCustomInterstitial();
  else RequestInterstitial();
}

// Does nothing while volumes are held. A second pass would record the zeros set by the first, and
// restoreSounds would then bring back silence.
void CP_AdsManager::muteSounds() {
  // Each source's own volume is kept, so that the music and effects come back as they were rather
  // than all at full volume.
  if (!mutedVolumes.empty()) return;
  world().forEachOfType<eng::SoundSource>([this](eng::SoundSource& s) {
    mutedVolumes.emplace_back(eng::Ref<eng::SoundSource>(s), s.volume);
    s.setVolume(0);
  });
}

void CP_AdsManager::restoreSounds() {
  // A source destroyed while the interstitial was up yields null here and is skipped. Clearing the
  // list afterwards lets the next muteSounds record afresh.
  for (auto& [source, volume] : mutedVolumes)
    if (eng::SoundSource* s = source.get()) s->setVolume(volume);
  mutedVolumes.clear();
}

void CP_AdsManager::ShowCustomInterstitial() {
  try {
    muteSounds();
    InterstitialShowed = true;
    // Also stops the banner's timer, which would otherwise switch the banner on again during the
    // interstitial. A loaded banner picture is kept for afterInterstitial.
    HideBanner();
    eng::GameObject* panel = child(2);
    if (!panel) throw std::runtime_error("no interstitial panel (child 2) under " + gameObject().name());
    setDrawOrder(interstitialDrawOrder);
    panel->setActive(true);
    // The cursor still points at the entry being shown, so it also selects the colour. An entry
    // beyond the end of the colour list gets black.
    const size_t at = static_cast<size_t>(linkNumber);
    if (auto* bg = panel->getComponent<eng::Image>())
      bg->setColor(hexToColor(at < bgColorsList.size() ? bgColorsList[at] : std::string()));
    const auto& kids = panel->transform().children();
    if (!kids.empty())
      if (auto* pic = kids[0]->gameObject().getComponent<eng::Image>()) {
        pic->setSprite(LoadedInst);
        pic->preserveAspect = true;
      }
    // Marks the picture as used, so that InterstitialIsLoaded is false until the next request.
    LoadedInst.clear();
  } catch (const std::exception& e) {
    info(std::string("Error ") + e.what());
  }
}

// Drops the prefixes, then reads pairs of digits as red, green, blue and an optional alpha.
// "#FF8000" becomes 255, 128, 0 with alpha 255, that is about (1, 0.5, 0, 1).
eng::Color CP_AdsManager::hexToColor(std::string text) {
  for (const char* prefix : {"0x", "#"})
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, std::strlen(prefix));
  auto pair = [&](size_t at, int& out) {
    if (at + 2 > text.size()) return false;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, out, 16);
    return ec == std::errc() && end == text.data() + at + 2;
  };
  int r = 0, g = 0, b = 0, a = 255;
  const bool ok = (text.size() == 6 || text.size() == 8) && pair(0, r) && pair(2, g) && pair(4, b) &&
                  (text.size() != 8 || pair(6, a));
  if (!ok) {
    info("Cross-promotion: the background colour \"" + text + "\" is not six or eight hexadecimal digits; black instead");
    return {0, 0, 0, 1};
  }
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool CP_AdsManager::InterstitialShowing() { return InterstitialShowed; }

void CP_AdsManager::ClickInterstitial() {
  // The order matters: the store page needs the cursor of the entry shown, so the cursor moves
  // only afterwards. LoadedInst is emptied before afterInterstitial, whose request fills it with
  // the next entry. The listener comes last and finds the interstitial already closed.
  LoadedInst.clear();
  if (linkNumber >= 0 && linkNumber < static_cast<int>(interstitialPackages.size()))
    OpenStorePage(interstitialPackages[static_cast<size_t>(linkNumber)]);
  ++linkNumber;
  afterInterstitial();
  tellClosed(true);
}

void CP_AdsManager::CancelInterstitial() {
  ++linkNumber;
  LoadedInst.clear();
  afterInterstitial();
  tellClosed(false);
}

void CP_AdsManager::tellClosed(bool clicked) {
  // Taken out first: the listener is told once, and may set the next one.
  auto listener = std::move(onInterstitialClosed);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  onInterstitialClosed = nullptr;
  if (listener) listener(clicked);
}

void CP_AdsManager::afterInterstitial() {
  // A tap can come in the half second after the back key; the cancel still waiting would then
  // close a second time and skip an entry.
  cancelCalls("CancelInterstitial");
  restoreSounds();
  InterstitialShowed = false;
  // HideBanner stopped the timer but kept any picture that was ready; ShowBanner draws it and
  // starts the timer again.
  if (BannerIsLoaded() && !AppControllerAds::isAdMobBannerShowing) ShowBanner();
  setActive(child(2), false);
  setDrawOrder(bannerDrawOrder);
  RequestInterstitial();
}

// Only switches the panel off. The sounds, the cursor and the listener are dealt with by
// ClickInterstitial and CancelInterstitial.
void CP_AdsManager::HideInterstitial() { setActive(child(2), false); }

// ---- banner ----

void CP_AdsManager::RequestBanner() {
  if (bannerLinks.empty() || totalBannerLinks <= 0 || AppControllerAds::isAdMobBannerShowing) return;
  // Steps first and wraps at the total: with three entries the cursor goes -1, 0, 1, 2, 0.
  bannerlinkNumber = bannerlinkNumber + 1 >= totalBannerLinks ? 0 : bannerlinkNumber + 1;
  const size_t at = static_cast<size_t>(bannerlinkNumber);
  if (at >= bannerPackages.size()) return;
  if (IsAppInstalled(bannerPackages[at])) {
    UpdateBannerList(bannerlinkNumber);
    return;
  }
  // The download may finish after this object is gone. The picture goes into static state
  // regardless, but showing it needs a living manager, which the reference checks.
  const eng::Ref<CP_AdsManager> self(*this);
  fetchPicture(bannerLinks[at], [self](std::string sprite) {
    LoadedBanner = std::move(sprite);
    if (BannerFirstTime) {
      BannerFirstTime = false;
      if (CP_AdsManager* m = self.get()) m->ShowBanner();
    }
  });
}

bool CP_AdsManager::BannerIsLoaded() { return !LoadedBanner.empty(); }

void CP_AdsManager::ShowBanner() {
  eng::GameObject* banner = child(1);
  setActive(banner, false);
  if (bannerPackages.empty() || totalBannerLinks <= 0) return;
  // A direct call, as from afterInterstitial, may come while a timer is waiting; without this, two
  // timers would run side by side.
  cancelCalls("ShowBanner");
  if (BannerIsLoaded()) {
    BannerShowed = true;
    // Remembered for ClickBanner, because the RequestBanner below already moves bannerlinkNumber
    // to the entry after the one on screen.
    bannerShownID = bannerlinkNumber;
    if (banner)
      if (auto* img = banner->getComponent<eng::Image>()) img->setSprite(LoadedBanner);
    LoadedBanner.clear();
    if (!AppControllerAds::isAdMobBannerShowing) setActive(banner, true);
    callLater(&CP_AdsManager::ShowBanner,
              static_cast<float>(wholeSeconds(PreferenceManager::GetCrossPromotionValue("BannerRefreshTime"), "BannerRefreshTime")));
  } else {
    BannerShowed = false;
  }
  RequestBanner();
}

void CP_AdsManager::ShowBannerVisual() { setActive(child(1), !AppControllerAds::isAdMobBannerShowing); }

bool CP_AdsManager::BannerShowing() { return BannerShowed; }

void CP_AdsManager::ClickBanner() {
  // The lists may have shrunk since the banner was shown, hence the range check.
  if (bannerShownID >= 0 && bannerShownID < static_cast<int>(bannerPackages.size()))
    OpenStorePage(bannerPackages[static_cast<size_t>(bannerShownID)]);
}

void CP_AdsManager::HideBanner() {
  BannerShowed = false;
  cancelCalls("ShowBanner");
  setActive(child(1), false);
}

// ---- splash ----

void CP_AdsManager::RequestSplash() {
  if (splashLinks.empty() || totalSplashLinks <= 0 || AppControllerAds::isAdMobBannerShowing) return;
  // Steps and wraps like the banner's cursor, with its own total.
  SplashlinkNumber = SplashlinkNumber + 1 >= totalSplashLinks ? 0 : SplashlinkNumber + 1;
  const size_t at = static_cast<size_t>(SplashlinkNumber);
  if (at >= splashPackages.size()) return;
  if (IsAppInstalled(splashPackages[at])) {
    UpdateSplashList(SplashlinkNumber);
    return;
  }
  const eng::Ref<CP_AdsManager> self(*this);
  fetchPicture(splashLinks[at], [self](std::string sprite) {
    LoadedSplash = std::move(sprite);
    if (SplashFirstTime) {
      SplashFirstTime = false;
      if (CP_AdsManager* m = self.get()) m->ShowSplash();
    }
  });
}

bool CP_AdsManager::SplashIsLoaded() { return !LoadedSplash.empty(); }

void CP_AdsManager::ShowSplash() {
  if (splashPackages.empty() || totalSplashLinks <= 0) return;
  cancelCalls("ShowSplash");
  if (SplashIsLoaded()) {
    SplashShowed = true;
    SplashShownID = SplashlinkNumber;
    // The picture is used up without being drawn: ShowSplashVisual only writes a log line.
    // Emptying the name makes room for the one RequestSplash fetches.
    LoadedSplash.clear();
    if (!AppControllerAds::isAdMobSplashShowing) ShowSplashVisual();
    callLater(&CP_AdsManager::ShowSplash,
              static_cast<float>(wholeSeconds(PreferenceManager::GetCrossPromotionValue("SplashRefreshTime"), "SplashRefreshTime")));
  } else {
    SplashShowed = false;
  }
  RequestSplash();
}

void CP_AdsManager::ShowSplashVisual() { info("ShowSplashVisual"); }

bool CP_AdsManager::SplashShowing() { return SplashShowed; }

void CP_AdsManager::ClickSplash() {
  if (SplashShownID >= 0 && SplashShownID < static_cast<int>(splashPackages.size()))
    OpenStorePage(splashPackages[static_cast<size_t>(SplashShownID)]);
}

void CP_AdsManager::HideSplash() {
  SplashShowed = false;
  cancelCalls("ShowSplash");
}

// ---- lists ----

void CP_AdsManager::UpdateBannerList(int i) {
  eraseAt(bannerPackages, i);
  eraseAt(bannerLinks, i);
  // Must be set before the next request, which wraps by it. Removing entry 3 of four at cursor 3
  // leaves total 3 and cursor 2; the request then steps to 3 and wraps to 0.
  totalBannerLinks = static_cast<int>(bannerPackages.size());
  // The entry after it moved into its place: the next request lands on it.
  if (bannerlinkNumber >= i) --bannerlinkNumber;
  if (bannerPackages.empty()) HideBanner();
  else RequestBanner();
}

void CP_AdsManager::UpdateSplashList(int i) {
  eraseAt(splashPackages, i);
  eraseAt(splashLinks, i);
  totalSplashLinks = static_cast<int>(splashPackages.size());
  if (SplashlinkNumber >= i) --SplashlinkNumber;
  if (splashPackages.empty()) HideSplash();
  else RequestSplash();
}

// Keeps the three lists in step. Unlike the banner's cursor, linkNumber is not stepped back,
// because the request reads it without advancing first.
void CP_AdsManager::UpdateIntList(int i) {
  eraseAt(interstitialPackages, i);
  eraseAt(interstitalLinks, i);
  eraseAt(bgColorsList, i);
  totalInterstitialLinks = static_cast<int>(interstitalLinks.size());
  RequestInterstitial();
}

// ---- rate us, installed apps, store pages ----

void CP_AdsManager::ShowRateUsDB() {
  if (PreferenceManager::GetShowRateUs() == 1 && PreferenceManager::GetRated() == 0) setActive(rateUsDB.get(), true);
}

void CP_AdsManager::CloseRateUsDB() { setActive(rateUsDB.get(), false); }

bool CP_AdsManager::IsAppInstalled(const std::string& packageId) {
  if (!AppControllerAds::PutOffLogs) info(" ********LaunchOtherApp ");
  // Read anew on each call, so a change of the setting counts from the next request on.
  const std::vector<std::string> installed = ServiceSettings::getList("installedPackages");
  info("App Is Installed");
  return std::find(installed.begin(), installed.end(), packageId) != installed.end();
}

bool CP_AdsManager::OpenStorePage(const std::string& packageId) {
  // The id is appended to the address as it is. The permitted characters leave out "/", "?", "&"
  // and "%", so an id cannot add a path, a query or an escape.
  const bool valid = !packageId.empty() && packageId.size() <= 255 &&
                     std::all_of(packageId.begin(), packageId.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
                     });
  if (!valid) {
    info("Cross-promotion: \"" + packageId + "\" is not a package id; no store page is opened");
    return false;
  }
  return eng::platform::openUrl(PageLinks::get("storePagePrefix") + packageId);
}

GLOOM_COMPONENT(CP_AdsManager, eng::Component);
