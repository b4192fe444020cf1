#pragma once
// Fetches the maker's cross-promotion feed once per run, at start-up: the main document names the
// banner, splash and interstitial documents; each lists games (package id, category, artwork
// addresses). Games of this game's category that are not installed are kept, in the managers'
// lists, and the interstitials' pictures are downloaded one after another. Strictly in order: main,
// banner, splash, interstitial, then the interstitial pictures.
//
// The documents are property lists read by a deliberately simple rule (manipulateXMLString): the
// text is cut at every "<key>", "<string>" and "<integer>"; a piece holding "</key>" is a key, one
// holding "</string>" or "</integer>" a value (the last one, holding "</dict>" as well, is the text
// before its first "</"); the n-th key pairs with the n-th value. Fewer values than keys, or a key
// twice, and the document is refused. Downloaded text is only ever data: stored, compared, or put in
// a store address after its check.
//
// Where it stops: a failed main download ends the chain; a failed banner or splash download skips
// that list; a document that does not parse, or a count that is missing (with none stored) or not a
// whole number, ends the chain at that document, keeping what was stored before.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "services/feed_document.h"
#include "services/game_categories.h"

struct FetchAdsRun {
  int cursor = 0;        // the interstitial game being read
  int imagesLoaded = 0;  // interstitial pictures added so far
  std::map<std::string, std::string> interstitial;  // the interstitial document being read
};

class FetchAdsData : public eng::Component, public eng::FreshOnCopy<FetchAdsRun> {
 public:
  // The run's feed: a copy in a later scene (the menu loaded again) removes itself, so the feed is
  // fetched once per run.
  static inline FetchAdsData* instance = nullptr;
  // The main document's address; empty: the setting "crossPromotionFeed" (empty by default: nothing
  // is fetched).
  std::string mainPlistUrl;
  gameCategories GameCategoriesList = gameCategories::kids;

  // The documents' key names (and the preference names of the three counts).
  std::string CPF = "CPF";
  std::string NOIG = "NumberOfInterstitialGamesVar";
  std::string NOBG = "NumberOfBannerGamesVar";
  std::string NOSG = "NumberOfSplashGamesVar";
  std::string Repeat = "Repeat";
  std::string Category = "Category";
  std::string BgColor = "BgColor";
  std::string IntCrossPromoFirst = "IntCrossPromoFirst";
  std::string NumberOfGames = "NumberOfGames";
  std::string PortIntImage = "PortIntImage";
  std::string landIntImage = "landIntImage";
  std::string BannerRefreshTime = "BannerRefreshTime";
  std::string PortBannerImage = "PortBannerImage";
  std::string landBannerImage = "landBannerImage";
  std::string BannerLinks = "BannerLinks";
  std::string InterstitialLinks = "InterstitialLinks";
  std::string SplashRefreshTime = "SplashRefreshTime";
  std::string PortSplashImage = "PortSplashImage";
  std::string landSplashImage = "landSplashImage";
  std::string SplashLinks = "SplashLinks";

  static void reflect(eng::TypeBuilder<FetchAdsData>& t);
  void onCreate() override;
  void onDestroy() override;

  static FeedDocument manipulateXMLString(std::string_view text);

  void portLandCheck(const std::string& url);
  void GetBannerUrl(const std::string& url);
  void GetSplashUrl(const std::string& url);
  void GetInterstitialUrl(const std::string& url);
  void ReadAds();
  void GetImage(const std::string& url);

  // Whether the screen is taller than wide (portrait artwork then).
  bool portrait() const;

 private:
  // Reads a list document's count: the document's own, else the one stored earlier; nullopt ends the
  // chain (logged).
  std::optional<int> count(const FeedDocument& doc, const std::string& prefKey, const std::string& url);
  void readList(const FeedDocument& doc, const std::string& port, const std::string& land, bool splash);
  void fetchRotatingList(const std::string& url, bool splash);
  void finishInterstitials();
};
