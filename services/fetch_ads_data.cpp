/*
 * Works as a chain of download handlers: each one stores what its document brought and issues the
 * next request itself, so the order of the lists rests on these calls alone. Links, counts and
 * switches go to the preferences, kept games to the managers' static lists. The interstitial
 * document alone outlives its handler: it moves into the component, where ReadAds and GetImage
 * take turns over it until finishInterstitials. Each handler first checks its eng::Ref, since the
 * component may be gone when the answer arrives.
 */
#include "services/fetch_ads_data.h"

#include <charconv>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/download.h"
#include "engine/render/image_decode.h"
#include "engine/ui/ui_system.h"
#include "game/preference_manager.h"
#include "services/app_controller_ads.h"
#include "services/cp_ads_manager.h"
#include "services/service_settings.h"
#include "services/services_system.h"
#include "services/splash_ads_manager.h"

// The enumerator's value is the index into the registered names, so the enum and its GLOOM_ENUM
// list must keep the same order, from 0 and without gaps: puzzle is 2 and gives the third name. A
// value outside the list gives an empty view; a negative one turns into a huge index and ends
// there too.
std::string_view gameCategoryName(gameCategories c) {
  const auto& names = eng::EnumTraits<gameCategories>::names();
  const auto i = static_cast<size_t>(c);
  return i < names.size() ? std::string_view(names[i]) : std::string_view();
}

namespace {

// A whole decimal number, nothing else.
std::optional<int> decimal(const std::string& s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  // from_chars skips no blanks and takes no plus sign, and the end test refuses leftovers: "12"
  // gives 12, while " 12", "12 " and "1.5" give nothing, as does a number too big for int. "-3"
  // does pass, so callers test the sign themselves.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Null means the key is absent, which callers tell apart from an empty value. The pointer leads
// into the map and lasts only as long as that entry.
const std::string* get(const std::map<std::string, std::string>& m, const std::string& key) {
  const auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

// Never set back, so each decoded picture of the process gets a texture name of its own: promo1,
// promo2 and so on.
int nextTexture = 0;

}  // namespace

void FetchAdsData::reflect(eng::TypeBuilder<FetchAdsData>& t) {
  t.field("mainPlistUrl", &FetchAdsData::mainPlistUrl)
      .field("GameCategoriesList", &FetchAdsData::GameCategoriesList)
      .field("CPF", &FetchAdsData::CPF)
      .field("NOIG", &FetchAdsData::NOIG)
      .field("NOBG", &FetchAdsData::NOBG)
      .field("NOSG", &FetchAdsData::NOSG)
      .field("Repeat", &FetchAdsData::Repeat)
      .field("Category", &FetchAdsData::Category)
      .field("BgColor", &FetchAdsData::BgColor)
      .field("IntCrossPromoFirst", &FetchAdsData::IntCrossPromoFirst)
      .field("NumberOfGames", &FetchAdsData::NumberOfGames)
      .field("PortIntImage", &FetchAdsData::PortIntImage)
      .field("landIntImage", &FetchAdsData::landIntImage)
      .field("BannerRefreshTime", &FetchAdsData::BannerRefreshTime)
      .field("PortBannerImage", &FetchAdsData::PortBannerImage)
      .field("landBannerImage", &FetchAdsData::landBannerImage)
      .field("BannerLinks", &FetchAdsData::BannerLinks)
      .field("InterstitialLinks", &FetchAdsData::InterstitialLinks)
      .field("SplashRefreshTime", &FetchAdsData::SplashRefreshTime)
      .field("PortSplashImage", &FetchAdsData::PortSplashImage)
      .field("landSplashImage", &FetchAdsData::landSplashImage)
      .field("SplashLinks", &FetchAdsData::SplashLinks)
      .method("ReadAds", &FetchAdsData::ReadAds);
}

FeedDocument FetchAdsData::manipulateXMLString(std::string_view text) { return parseFeedDocument(text); }

void FetchAdsData::onCreate() {
  // Tested before the managers are reset, so a duplicate removes itself without disturbing the
  // lists the first one has filled or is still filling.
  if (instance && instance != this) {
    world().destroy(gameObject());
    return;
  }
  instance = this;
  // readList and ReadAds only append to the managers' lists, so both managers are reset before the
  // first request goes out.
  CP_AdsManager::Reset();
  SplashAdsManager::Reset();
  if (!gameObject().transform().parent()) world().keepAcrossLoads(gameObject());
  PreferenceManager::SetShowRateUs(PreferenceManager::HasShowRateUs() ? 1 : 0);
  ServicesSystem::ensure(world());
  const std::string url = mainPlistUrl.empty() ? ServiceSettings::get("crossPromotionFeed") : mainPlistUrl;
  if (url.empty()) return;  // no feed configured: nothing is fetched
  portLandCheck(url);
}

void FetchAdsData::onDestroy() {
  // A duplicate destroyed by onCreate passes through here as well and must not clear the pointer
  // to the first.
  if (instance == this) instance = nullptr;
}

bool FetchAdsData::portrait() const {
  const auto* ui = world().system<eng::UiSystem>();
  // Without a UI system the screen counts as 1920 by 1080, hence landscape, and so does a square
  // one. The size is read at each call: once per banner or splash list, but anew for each
  // interstitial picture.
  const eng::Vec2 s = ui ? ui->screenSize() : eng::Vec2{1920, 1080};
  return s.y > s.x;
}

void FetchAdsData::portLandCheck(const std::string& url) {
  const eng::Ref<FetchAdsData> self(*this);
  eng::net::downloads().get(url, eng::net::kDocumentLimit, [self, url](const eng::net::Response& r) {
    FetchAdsData* f = self.get();
    if (!f) return;
    if (!r.success()) {
      eng::log::info("Interstial" + (r.ok ? " HTTP " + std::to_string(r.status) + " from " + url : r.error));
      return;
    }
    const FeedDocument doc = manipulateXMLString(r.body);
    if (!doc.ok) {
      eng::log::info("Cross-promotion: the main document " + url + " is refused: " + doc.error);
      return;
    }
    // Each pair is the key to look up in the document and the preference that keeps its link; the
    // two names differ for some, as with "BannerLinks" and "BannerLink". A missing or unfetchable
    // link is logged and leaves the stored one as it was.
    for (const auto& [key, pref] : {std::pair{f->InterstitialLinks, std::string("InterstitialLink")},
                                    {f->SplashLinks, std::string("SplashLinks")},
                                    {f->BannerLinks, std::string("BannerLink")}}) {
      const std::string* v = get(doc.values, key);
      std::string why;
      if (!v) eng::log::info("Cross-promotion: the main document " + url + " has no \"" + key + "\"");
      else if (!eng::net::isFetchableUrl(*v, &why))
        eng::log::info("Cross-promotion: the main document " + url + ": \"" + key + "\" is not kept: " + why);
      else PreferenceManager::SetCrossPromotionValue(pref, *v);
    }
    // The link is read back from the preferences, not from the document, so one kept by an earlier
    // run still serves when this document has no usable one.
    f->GetBannerUrl(PreferenceManager::GetCrossPromotionValue("BannerLink"));
  });
}

// A number in the document is checked, stored under prefKey and read back, so both cases end in
// the same test. With "5" in the document the result is 5; with no number there and "7" stored, it
// is 7. A malformed or negative number in the document gives nullopt at once, without falling back
// on the stored one.
std::optional<int> FetchAdsData::count(const FeedDocument& doc, const std::string& prefKey, const std::string& url) {
  if (const std::string* n = get(doc.values, NumberOfGames)) {
    const auto v = decimal(*n);
    if (!v || *v < 0) {
      eng::log::info("Cross-promotion: " + url + ": \"" + NumberOfGames + "\" is \"" + *n + "\", not a count");
      return std::nullopt;
    }
    PreferenceManager::SetCrossPromotionValue(prefKey, *n);
  }
  const auto stored = decimal(PreferenceManager::GetCrossPromotionValue(prefKey));
  if (!stored || *stored < 0) {
    eng::log::info("Cross-promotion: " + url + " has no \"" + NumberOfGames + "\" and none was stored before");
    return std::nullopt;
  }
  return stored;
}

// On entry the manager's total is the promised count, on return the number of games in its list. A
// missing entry is skipped, not taken as the end: of 4 promised games with Game1 absent and Game2
// of another category, games 0 and 3 are kept and the total becomes 2. Packages and links are read
// by the same index, so a game without artwork still adds an empty link.
void FetchAdsData::readList(const FeedDocument& doc, const std::string& port, const std::string& land, bool splash) {
  auto& packages = splash ? SplashAdsManager::splashPackages : CP_AdsManager::bannerPackages;
  auto& links = splash ? SplashAdsManager::splashLinks : CP_AdsManager::bannerLinks;
  int& total = splash ? SplashAdsManager::totalSplashLinks : CP_AdsManager::totalBannerLinks;
  const bool tall = portrait();
  const int n = total;
  for (int i = 0; i < n; ++i) {
    const std::string* game = get(doc.values, "Game" + std::to_string(i));
    const std::string* category = get(doc.values, Category + std::to_string(i));
    if (!game || !category) continue;
    if (CP_AdsManager::IsAppInstalled(*game) || *category != gameCategoryName(GameCategoriesList)) continue;
    const std::string* image = get(doc.values, (tall ? port : land) + std::to_string(i));
    packages.push_back(*game);
    links.push_back(image ? *image : std::string());
  }
  total = static_cast<int>(packages.size());
}

void FetchAdsData::GetBannerUrl(const std::string& url) { fetchRotatingList(url, false); }

void FetchAdsData::GetSplashUrl(const std::string& url) { fetchRotatingList(url, true); }

// The banner and the splash documents are read alike (their count, their refresh time, their list of
// games); a refused document ends the chain, a failed download goes on with the next document.
void FetchAdsData::fetchRotatingList(const std::string& url, bool splash) {
  const eng::Ref<FetchAdsData> self(*this);
  eng::net::downloads().get(url, eng::net::kDocumentLimit, [self, url, splash](const eng::net::Response& r) {
    FetchAdsData* f = self.get();
    if (!f) return;
    if (r.success()) {
      const FeedDocument doc = manipulateXMLString(r.body);
      if (!doc.ok) {
        eng::log::info(std::string("Cross-promotion: the ") + (splash ? "splash" : "banner") + " document " + url +
                       " is refused: " + doc.error);
        return;
      }
      // The count comes first because readList takes its loop bound from the manager's total, set
      // from it below. Without a count the later documents are not requested either.
      const auto n = f->count(doc, splash ? f->NOSG : f->NOBG, url);
      if (!n) return;
      if (const std::string* t = get(doc.values, splash ? f->SplashRefreshTime : f->BannerRefreshTime))
        PreferenceManager::SetCrossPromotionValue(splash ? "SplashRefreshTime" : "BannerRefreshTime", *t);
      (splash ? SplashAdsManager::totalSplashLinks : CP_AdsManager::totalBannerLinks) = *n;
      f->readList(doc, splash ? f->PortSplashImage : f->PortBannerImage, splash ? f->landSplashImage : f->landBannerImage,
                  splash);
    } else {
      eng::log::info(std::string(splash ? "Splash" : "Banner") + " ERROR:" +
                     (r.ok ? "HTTP " + std::to_string(r.status) : r.error) + "   " + url);
    }
    if (splash) {
      f->GetInterstitialUrl(PreferenceManager::GetCrossPromotionValue("InterstitialLink"));
    } else {
      // Reached after a document that was read and after a failed download alike, so the splash
      // request and the banner request both follow in either case.
      f->GetSplashUrl(PreferenceManager::GetCrossPromotionValue("SplashLinks"));
      if (CP_AdsManager* cp = CP_AdsManager::cp) cp->RequestBanner();
    }
  });
}

void FetchAdsData::GetInterstitialUrl(const std::string& url) {
  const eng::Ref<FetchAdsData> self(*this);
  eng::net::downloads().get(url, eng::net::kDocumentLimit, [self, url](const eng::net::Response& r) {
    FetchAdsData* f = self.get();
    if (!f) return;
    if (!r.success()) {
      eng::log::info("Interstitial ERROR:" + (r.ok ? "HTTP " + std::to_string(r.status) : r.error) + "   " + url);
      return;
    }
    FeedDocument doc = manipulateXMLString(r.body);
    if (!doc.ok) {
      eng::log::info("Cross-promotion: the interstitial document " + url + " is refused: " + doc.error);
      return;
    }
    // These two switches are stored before the count is checked, so they take effect even when no
    // list can be built. HouseAdsProvider offers an interstitial only while the preference "CPF"
    // is exactly "true".
    if (const std::string* v = get(doc.values, f->IntCrossPromoFirst)) PreferenceManager::SetCrossPromotionValue(f->CPF, *v);
    else eng::log::info("Interstitial No Key");
    if (const std::string* v = get(doc.values, f->Repeat)) PreferenceManager::SetCrossPromotionValue(f->Repeat, *v);
    const std::string* n = get(doc.values, f->NumberOfGames);
    const auto count = n ? decimal(*n) : std::nullopt;
    // Unlike the banner and splash lists, this one does not fall back on a stored count.
    if (!count || *count < 0) {
      eng::log::info("Cross-promotion: " + url + ": \"" + f->NumberOfGames + "\" is " +
                     (n ? "\"" + *n + "\", not a count" : "missing") + "; no interstitial list is built");
      return;
    }
    PreferenceManager::SetCrossPromotionValue(f->NOIG, *n);
    f->cursor = 0;
    f->imagesLoaded = 0;
    CP_AdsManager::totalInterstitialLinks = *count;
    f->interstitial = std::move(doc.values);
    f->ReadAds();
  });
}

// Handles at most one fitting game per call: it passes over the others, starts that game's picture
// and returns, and GetImage's handler calls it again. With a count of 3, Game0 installed, Game1
// fitting and Game2 absent, the first call skips 0 and requests the picture of 1; the second
// starts at 2, finds no entry and finishes with a total of 1.
void FetchAdsData::ReadAds() {
  while (cursor < CP_AdsManager::totalInterstitialLinks) {
    const std::string k = std::to_string(cursor);
    const std::string* game = get(interstitial, "Game" + k);
    const std::string* category = get(interstitial, Category + k);
    if (!game || !category) break;  // the list ends early: a count that promised more
    if (!CP_AdsManager::IsAppInstalled(*game) && *category == gameCategoryName(GameCategoriesList)) {
      // Package and colour are added now and the picture only on arrival, so during a download
      // these lists are one entry longer than the picture list.
      CP_AdsManager::interstitialPackages.push_back(*game);
      const std::string* colour = get(interstitial, BgColor + k);
      CP_AdsManager::bgColorsList.push_back(colour ? *colour : std::string());
      const std::string* image = get(interstitial, (portrait() ? PortIntImage : landIntImage) + k);
      GetImage(image ? *image : std::string());
      return;  // the picture's arrival goes on with the next game
    }
    // Steps over a skipped game only; for a fitting game GetImage's handler moves the cursor.
    ++cursor;
  }
  finishInterstitials();
}

void FetchAdsData::finishInterstitials() {
  // The count the document promised gives way to what was actually loaded, so the interstitial's
  // cursor never runs past its lists.
  CP_AdsManager::totalInterstitialLinks = imagesLoaded;
  interstitial.clear();
}

void FetchAdsData::GetImage(const std::string& url) {
  const eng::Ref<FetchAdsData> self(*this);
  eng::net::downloads().get(url, eng::net::kImageLimit, [self, url](const eng::net::Response& r) {
    FetchAdsData* f = self.get();
    if (!f) return;
    // The placeholder stands unless a picture is both fetched and decoded. Whatever happens, one
    // sprite is added per package, which keeps the lists aligned by index.
    std::string sprite = eng::PixelTextures::kPlaceholder;
    if (r.success()) {
      eng::DecodedImage img = eng::decodeImage(r.body);
      if (img.ok) sprite = eng::PixelTextures::instance().add("promo" + std::to_string(++nextTexture), std::move(img));
      else eng::log::info("Cross-promotion: the picture " + url + " is refused: " + img.error + "; a placeholder instead");
    } else {
      eng::log::info("Cross-promotion: the picture " + url + " could not be had (" +
                     (r.ok ? "HTTP " + std::to_string(r.status) : r.error) + "); a placeholder instead");
    }
    CP_AdsManager::interstitalLinks.push_back(sprite);
    ++f->imagesLoaded;
    // The first picture, placeholder or not, is enough to ask for the interstitial; the remaining
    // ones go on loading behind it.
    if (f->imagesLoaded == 1)
      if (CP_AdsManager* cp = CP_AdsManager::cp) cp->RequestInterstitial();
    ++f->cursor;
    f->ReadAds();
  });
}

GLOOM_COMPONENT(FetchAdsData, eng::Component);
