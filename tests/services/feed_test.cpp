// The cross-promotion feed against a real HTTP server on 127.0.0.1: the documents, the pictures, the
// stored values and lists, and what each kind of bad input leaves behind.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <map>
#include <mutex>
#include <set>

#include "engine/audio/sound_source.h"
#include "engine/platform/platform.h"
#include "engine/render/image_decode.h"
#include "engine/prefs/preference_store.h"
#include "hud/page_links.h"
#include "engine/ui/image.h"
#include "game/preference_manager.h"
#include "services/app_controller_ads.h"
#include "services/cp_ads_manager.h"
#include "services/fetch_ads_data.h"
#include "services/splash_ads_manager.h"
#include "services_fixture.h"

namespace {

// Writes the pairs in the order given and without escaping, so a caller can repeat a key on
// purpose but must keep "<" and "&" out of the texts. Every value goes out as a string element,
// numbers included.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [k, v] : entries) s += "\t<key>" + k + "</key>\n\t<string>" + v + "</string>\n";
  return s + "</dict>\n</plist>\n";
}

// Encodes a plain grey picture in memory. The encoder hands its output to sink in pieces, so sink
// appends to out through the context pointer; being free of captures, it can be passed as a C
// callback. The last argument differs in meaning: quality for JPEG, bytes per row (three per
// pixel) for PNG.
std::string picture(int w, int h, bool jpeg) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3, 200);
  std::string out;
  auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); };
  if (jpeg) stbi_write_jpg_to_func(sink, &out, w, h, 3, px.data(), 80);
  else stbi_write_png_to_func(sink, &out, w, h, 3, px.data(), w * 3);
  return out;
}

// Values are trimmed at both ends, line breaks included, and an integer element counts the same as
// a string element.
TEST(FeedParser, ReadsKeysAndValuesByTheSimpleRule) {
  const FeedDocument d = FetchAdsData::manipulateXMLString(
      "<plist><dict><key> NumberOfGames </key><integer>2</integer>\n<key>Game0</key><string>  com.maker.kart\n"
      "</string><key>Last</key><string> tail value </string>\n</dict>\n</plist>");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.values.at("NumberOfGames"), "2");
  EXPECT_EQ(d.values.at("Game0"), "com.maker.kart");
  EXPECT_EQ(d.values.at("Last"), "tail value");  // the piece with "</dict>": the text before its first "</"

  struct Bad {
    const char* text;
    const char* error;
  };
  // Keys and values are counted apart and must match. In the last case true is written as a
  // self-closing tag, which gives no value, hence "1 keys but only 0 values".
  for (const Bad& b : {Bad{"<key>A</key><string>1</string><key>B</key>", "2 keys but only 1 values"},
                       Bad{"<key>A</key><string>1</string><key>A</key><string>2</string>", "the key \"A\" appears twice"},
                       Bad{"<key>A</key><true/>", "1 keys but only 0 values"}}) {
    const FeedDocument bad = FetchAdsData::manipulateXMLString(b.text);
    EXPECT_FALSE(bad.ok) << b.text;
    EXPECT_EQ(bad.error, b.error) << b.text;
    // A rejected document hands back nothing, not even the pair A = 1 that was complete, so
    // callers cannot act on half a document.
    EXPECT_TRUE(bad.values.empty());
  }
  // Nothing recognised at all is an empty document, not an error.
  EXPECT_TRUE(FetchAdsData::manipulateXMLString("<html>hello</html>").ok);
}

// Eight digits are read as red, green, blue, alpha: 0x00FF0080 gives green 1 and alpha 0x80 =
// 128/255. Six digits get alpha 1. A wrong length, a digit outside hex or an empty text gives
// opaque black instead of an error.
TEST(FeedColours, SixOrEightDigitsWithOrWithoutAPrefix) {
  struct Case {
    const char* text;
    eng::Color want;
  };
  for (const Case& c : {Case{"#FF8000", {1, 128 / 255.0f, 0, 1}}, Case{"0x00FF0080", {0, 1, 0, 128 / 255.0f}},
                        Case{"102030", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}},
                        Case{"#12345", {0, 0, 0, 1}}, Case{"GG0000", {0, 0, 0, 1}}, Case{"", {0, 0, 0, 1}}}) {
    const eng::Color got = CP_AdsManager::hexToColor(c.text);
    EXPECT_NEAR(got.r, c.want.r, 1e-4) << c.text;
    EXPECT_NEAR(got.g, c.want.g, 1e-4) << c.text;
    EXPECT_NEAR(got.b, c.want.b, 1e-4) << c.text;
    EXPECT_NEAR(got.a, c.want.a, 1e-4) << c.text;
  }
}

TEST(FeedPictures, OnlyWholePngAndJpegPicturesUpToTheSizeLimit) {
  EXPECT_TRUE(eng::decodeImage(picture(8, 4, false)).ok);
  // The JPEG is written with three channels but decoded to four, so 16 x 16 pixels must give 1024
  // bytes.
  const eng::DecodedImage jpg = eng::decodeImage(picture(16, 16, true));
  ASSERT_TRUE(jpg.ok);
  EXPECT_EQ(jpg.rgba.size(), 16u * 16u * 4u);
  const std::string png = picture(32, 32, false);
  // The PNG cut in half and the one with a right signature but rubbish behind it show that
  // recognising the format is not enough; the pixels have to decode too.
  for (const std::string& bad : {std::string(), std::string("GIF89a....."), png.substr(0, png.size() / 2),
                                 std::string("\x89PNG\r\n\x1a\n garbage", 17), picture(4097, 1, false)})
    EXPECT_FALSE(eng::decodeImage(bad).ok) << bad.size();
  // The limit holds for each side and not for the area: 4097 x 1 has few pixels, but its width is
  // one over.
  EXPECT_EQ(eng::decodeImage(picture(4097, 1, false)).error, "a picture of 4097 x 1 pixels (at most 4096 a side)");
}

// Runs the real download chain against routes that a test fills in. A test calls settings, then
// serve, then startFeed and settle, and only then looks at the results; cp and the object pointers
// are null before startFeed.
class FeedTest : public services_test::ServicesTest {
 protected:
  // Guards routes and hits, which the server reads and writes on its own threads while the test
  // body changes or inspects them.
  std::mutex m;
  std::map<std::string, std::pair<int, std::string>> routes;  // path -> status, body
  // Counted before the route is looked up, so a request for a path nobody serves shows here as
  // well.
  std::map<std::string, int> hits;
  // Held by pointer so that a test can swap in a fresh world between cases. The raw pointers below
  // point into it and go stale with it until startFeed sets them again.
  std::unique_ptr<eng::World> world_ = std::make_unique<eng::World>();
  eng::World& W() { return *world_; }
  CP_AdsManager* cp = nullptr;
  eng::GameObject *banner = nullptr, *panel = nullptr, *pictureObj = nullptr;
  std::vector<std::string> opened;

  void SetUp() override {
    ServicesTest::SetUp();
    // One handler answers every path from the routes table. It is registered before the server
    // starts, so no request can come in ahead of it.
    server.svr.Get(".*", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard lk(m);
      ++hits[q.path];
      const auto it = routes.find(q.path);
      if (it == routes.end()) {
        r.status = 404;
        return;
      }
      r.status = it->second.first;
      // Documents and pictures go out under the same content type, so the code under test can tell
      // them apart only by their bytes.
      r.set_content(it->second.second, "application/octet-stream");
    });
    server.start();
    // Records the address in place of opening it, and returns true as a successful open would. The
    // lambda holds this, so TearDown has to replace it before the fixture is gone.
    eng::platform::setUrlOpener([this](const std::string& a) {
      opened.push_back(a);
      return true;
    });
    AppControllerAds::PutOffLogs = true;
  }
  void TearDown() override {
    eng::platform::useLoggingUrlOpener();
    // The lists of both managers are static and would otherwise carry over into the next test.
    CP_AdsManager::Reset();
    SplashAdsManager::Reset();
    ServicesTest::TearDown();
  }
  // A later call for the same path replaces the earlier answer. Tests use this to lay down a good
  // feed first and then break or change one part of it.
  void serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lk(m);
    routes[path] = {status, std::move(body)};
  }
  int hitCount(const std::string& path) {
    std::lock_guard lk(m);
    // Asks count first because operator[] would add an entry for a path that was never requested.
    return hits.count(path) ? hits[path] : 0;
  }
  // The argument is the text of a JSON array, pasted in as it stands, such as
  // ["com.maker.installed"]. Calling this again in the middle of a test changes which games count
  // as installed.
  void settings(const std::string& installed = "[]") {
    write("settings.json", R"({"pages": {"storePagePrefix": "https://store.example.org/app/"}, "services": {"installedPackages": )" +
                               installed + "}}");
    ServiceSettings::setSettingsFile(path("settings.json"));
    PageLinks::setSettingsFile(path("settings.json"));
  }
  // A promotion manager with its banner and interstitial objects, and the feed started.
  void startFeed(gameCategories category = gameCategories::kids) {
    eng::GameObject& root = W().createObject("CrossPromotion");
    W().createObject("Splash", &root.transform());
    banner = &W().createObject("Banner", &root.transform());
    banner->addComponent<eng::Image>();
    // Banner and panel start switched off, so finding one active later proves that the manager
    // showed it.
    banner->setActive(false);
    panel = &W().createObject("Interstitial", &root.transform());
    panel->addComponent<eng::Image>();
    pictureObj = &W().createObject("Picture", &panel->transform());
    pictureObj->addComponent<eng::Image>();
    panel->setActive(false);
    // Added once its child objects exist, so they are there whenever it looks for them.
    cp = &root.addComponent<CP_AdsManager>();
    auto& feed = W().createObject("Feed").addComponent<FetchAdsData>();
    // The category must be in place before portLandCheck sets the chain going, because the games
    // are filtered by it.
    feed.GameCategoriesList = category;
    feed.mainPlistUrl = server.url("/main.plist");
    feed.portLandCheck(feed.mainPlistUrl);
  }
  // Runs frames until nothing is being downloaded (or 5 s pass).
  void settle() {
    // Each poll first runs a frame and then asks for pending downloads. A document handled in that
    // frame may start the next download, which is then already counted, so the wait does not end
    // between two links of the chain. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(waitFor([&] {
      W().runFrames(1, 1.0f / 60);
      return eng::net::downloads().pending() == 0;
    }));
    // Gives the components two more frames to act on the last answer.
    W().runFrames(2, 1.0f / 60);
  }
  void serveMain() {
    serve("/main.plist", plist({{"InterstitialLinks", server.url("/int.plist")},
                                {"SplashLinks", server.url("/splash.plist")},
                                {"BannerLinks", server.url("/banner.plist")}}));
  }
  // Each list holds a game for each rule: com.maker.kart passes, com.maker.installed is dropped
  // when the settings list it, and com.maker.chess has "Kids" where the filter wants "kids". Game0
  // offers a portrait and a landscape banner so that the choice between them shows.
  void serveGoodFeed() {
    serveMain();
    serve("/banner.plist", plist({{"NumberOfGames", "3"}, {"BannerRefreshTime", "7"},
                                  {"Game0", "com.maker.kart"}, {"Category0", "kids"},
                                  {"PortBannerImage0", server.url("/b0p.png")}, {"landBannerImage0", server.url("/b0.png")},
                                  {"Game1", "com.maker.installed"}, {"Category1", "kids"},
                                  {"landBannerImage1", server.url("/b1.png")},
                                  {"Game2", "com.maker.chess"}, {"Category2", "Kids"},
                                  {"landBannerImage2", server.url("/b2.png")}}));
    serve("/splash.plist", plist({{"NumberOfGames", "1"}, {"SplashRefreshTime", "9"}, {"Game0", "com.maker.kart"},
                                  {"Category0", "kids"}, {"landSplashImage0", server.url("/s0.png")}}));
    serve("/int.plist", plist({{"IntCrossPromoFirst", "true"}, {"Repeat", "false"}, {"NumberOfGames", "4"},
                               {"Game0", "com.maker.kart"}, {"Category0", "kids"}, {"BgColor0", "#FF0000"},
                               {"landIntImage0", server.url("/i0.png")},
                               {"Game1", "com.maker.installed"}, {"Category1", "kids"}, {"landIntImage1", server.url("/i1.png")},
                               {"Game2", "com.maker.paint"}, {"Category2", "kids"}, {"BgColor2", "0x0000FF80"},
                               {"landIntImage2", server.url("/i2.jpg")},
                               {"Game3", "com.maker.zoo"}, {"Category3", "kids"}, {"BgColor3", "00FF00"},
                               {"landIntImage3", server.url("/broken.png")}}));
    serve("/b0.png", picture(64, 10, false));
    serve("/i0.png", picture(36, 64, false));
    serve("/i2.jpg", picture(36, 64, true));
    // Forty bytes cover the 8-byte signature and the 25-byte header chunk, then stop 7 bytes into
    // the next chunk: the size can be read, the pixels cannot.
    serve("/broken.png", picture(36, 64, false).substr(0, 40));
  }
};

TEST_F(FeedTest, TheWholeChainStoresItsValuesAndKeepsOnlyThisGamesUninstalledGames) {
  settings(R"(["com.maker.installed"])");
  serveGoodFeed();
  startFeed();
  settle();

  // The stored names differ from the feed's: BannerLinks is kept as BannerLink and
  // InterstitialLinks as InterstitialLink, while SplashLinks keeps its name.
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("BannerLink"), server.url("/banner.plist"));
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("SplashLinks"), server.url("/splash.plist"));
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("InterstitialLink"), server.url("/int.plist"));
  // This is the count the document states, not the number of games kept; only one of the three
  // banner games gets through the filter below.
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("NumberOfBannerGamesVar"), "3");
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("BannerRefreshTime"), "7");
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("NumberOfSplashGamesVar"), "1");
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("SplashRefreshTime"), "9");
  // CPF holds the feed's IntCrossPromoFirst.
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("CPF"), "true");
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("Repeat"), "false");
  EXPECT_EQ(PreferenceManager::GetCrossPromotionValue("NumberOfInterstitialGamesVar"), "4");

  // Installed and wrong-case games are left out; a landscape screen takes the landscape pictures.
  using V = std::vector<std::string>;
  EXPECT_EQ(CP_AdsManager::bannerPackages, V{"com.maker.kart"});
  EXPECT_EQ(CP_AdsManager::bannerLinks, V{server.url("/b0.png")});
  EXPECT_EQ(CP_AdsManager::totalBannerLinks, 1);
  EXPECT_EQ(SplashAdsManager::splashPackages, V{"com.maker.kart"});
  EXPECT_EQ(SplashAdsManager::splashLinks, V{server.url("/s0.png")});
  // Packages, colours and pictures are parallel lists, so an entry dropped from one must be
  // dropped from all. Four games less the installed one leaves three, with paint now at index 1.
  EXPECT_EQ(CP_AdsManager::interstitialPackages, (V{"com.maker.kart", "com.maker.paint", "com.maker.zoo"}));
  EXPECT_EQ(CP_AdsManager::bgColorsList, (V{"#FF0000", "0x0000FF80", "00FF00"}));
  // ASSERT and not EXPECT, because the next lines index into the list.
  ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), 3u);
  EXPECT_EQ(CP_AdsManager::interstitalLinks[2], eng::PixelTextures::kPlaceholder);  // the broken picture
  EXPECT_NE(CP_AdsManager::interstitalLinks[0], eng::PixelTextures::kPlaceholder);
  // Index 1 is the paint game, whose picture is the JPEG.
  EXPECT_TRUE(eng::PixelTextures::instance().find(CP_AdsManager::interstitalLinks[1])->ok);
  EXPECT_EQ(CP_AdsManager::totalInterstitialLinks, 3);
  EXPECT_EQ(hitCount("/i1.png"), 0);  // an installed game's picture is never fetched

  // The first banner went up as soon as its picture arrived.
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_TRUE(CP_AdsManager::BannerShowing());
  // The change to the next banner is already scheduled.
  EXPECT_TRUE(cp->isCallPending("ShowBanner"));
  cp->ClickBanner();
  EXPECT_EQ(opened, V{"https://store.example.org/app/com.maker.kart"});

  // Interstitials in turn: shown on its colour, a tap opens the store, the close button goes on.
  ASSERT_TRUE(CP_AdsManager::InterstitialIsLoaded());
  auto& music = W().createObject("Music").addComponent<eng::SoundSource>();
  // A volume other than 0 or 1, so that restoring the old value cannot be mistaken for setting a
  // default.
  music.setVolume(0.4f);
  cp->ShowInterstitial();
  EXPECT_EQ(music.volume, 0.0f);  // the game is silent under the interstitial
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(banner->activeSelf());
  // The game's colour is #FF0000, so green has to be 0.
  EXPECT_EQ(panel->getComponent<eng::Image>()->color.g, 0.0f);
  EXPECT_EQ(pictureObj->getComponent<eng::Image>()->sprite, CP_AdsManager::interstitalLinks[0]);
  // A tap does three things: it opens the store page, closes the panel and moves on to the next
  // game.
  cp->ClickInterstitial();
  EXPECT_FLOAT_EQ(music.volume, 0.4f);  // and sounds as it did after it
  EXPECT_EQ(opened.back(), "https://store.example.org/app/com.maker.kart");
  EXPECT_FALSE(panel->activeSelf());
  cp->ShowInterstitial();
  // The second game's colour is 0x0000FF80, whose last two digits give the alpha 128/255.
  EXPECT_NEAR(panel->getComponent<eng::Image>()->color.a, 128 / 255.0f, 1e-4);
  cp->CancelInterstitial();
  // The two are the banner tap and the interstitial tap; closing an interstitial opens nothing.
  EXPECT_EQ(opened.size(), 2u);
  // The third and last game, shown with the placeholder. Closing it uses up the list.
  cp->ShowInterstitial();
  cp->CancelInterstitial();
  // "Repeat" is not "true": the list is used once, then off until the next start.
  EXPECT_EQ(CP_AdsManager::totalInterstitialLinks, 0);
  EXPECT_FALSE(CP_AdsManager::InterstitialIsLoaded());
  EXPECT_TRUE(log_.contains("Repeat is offf"));

  // The rate-us dialog: never at the first start; from the second on, until the player rated.
  eng::GameObject& rate = W().createObject("RateUs");
  rate.setActive(false);
  cp->rateUsDB = &rate;
  cp->ShowRateUsDB();
  EXPECT_FALSE(rate.activeSelf());
  W().destroy(W().find("Feed"));  // the next start
  W().runFrames(1, 1.0f / 60);
  // Adding a new feed component is what counts as another start, and it is this that turns the
  // stored flag to 1.
  W().createObject("FeedAgain").addComponent<FetchAdsData>();
  EXPECT_EQ(PreferenceManager::GetShowRateUs(), 1);
  cp->ShowRateUsDB();
  EXPECT_TRUE(rate.activeSelf());
  cp->CloseRateUsDB();
  PreferenceManager::SetRated(1);
  cp->ShowRateUsDB();
  EXPECT_FALSE(rate.activeSelf());
}

TEST_F(FeedTest, AGameInstalledWhileTheGameRunsDropsOutAtItsTurnAndRepeatStartsOver) {
  settings();
  serveGoodFeed();
  // Replaces only the interstitial document of the good feed, now with two games and Repeat set to
  // true.
  serve("/int.plist", plist({{"IntCrossPromoFirst", "true"}, {"Repeat", "true"}, {"NumberOfGames", "2"},
                             {"Game0", "com.maker.kart"}, {"Category0", "kids"}, {"BgColor0", "#FF0000"},
                             {"landIntImage0", server.url("/i0.png")}, {"Game1", "com.maker.paint"},
                             {"Category1", "kids"}, {"BgColor1", "#00FF00"}, {"landIntImage1", server.url("/i2.jpg")}}));
  startFeed();
  settle();
  ASSERT_EQ(CP_AdsManager::interstitialPackages.size(), 2u);
  cp->ShowInterstitial();
  settings(R"(["com.maker.paint"])");  // installed meanwhile
  // Closing the first game moves on to paint, which is checked against the installed list again at
  // its turn and removed. That was the last entry, so the list wraps.
  cp->CancelInterstitial();
  EXPECT_EQ(CP_AdsManager::interstitialPackages, std::vector<std::string>{"com.maker.kart"});
  // With "Repeat" on, the list starts over at its first game.
  EXPECT_TRUE(CP_AdsManager::InterstitialIsLoaded());
  // Index 0, the kart game, which is the only one left.
  EXPECT_EQ(CP_AdsManager::linkNumber, 0);
  EXPECT_TRUE(log_.contains("Repeat is On"));
}

// One broken thing per case; what was fetched and stored shows where the chain stopped.
struct BadFeed {
  std::string name;
  std::string doc;   // which document (or picture) is replaced
  std::string body;  // its replacement
  int status = 200;
  std::set<std::string> notFetched;  // later documents the chain must not reach
  bool bannerStored = true;          // the banner document's count reached the store
  int interstitials = 0;             // pictures in the interstitial list
  bool placeholders = false;         // every one of them the placeholder
};

// Builds 50 cases: ten faults for each of the four documents, then ten inside the interstitial
// list or its picture.
std::vector<BadFeed> badFeeds() {
  std::vector<BadFeed> out;
  // Listed in the order the chain fetches them, each with the documents that come after it.
  const std::vector<std::pair<std::string, std::set<std::string>>> docs = {
      {"/main.plist", {"/banner.plist", "/splash.plist", "/int.plist"}},
      {"/banner.plist", {"/splash.plist", "/int.plist"}},
      {"/splash.plist", {"/int.plist"}},
      {"/int.plist", {}}};
  for (const auto& [doc, after] : docs) {
    const bool listDoc = doc == "/banner.plist" || doc == "/splash.plist";
    // A failed download of the banner or splash document skips that list; any other failure, and
    // any bad document, ends the chain there.
    auto add = [&, doc = doc, after = after](std::string name, std::string body, int status, bool downloadFails) {
      BadFeed b{std::move(name), doc, std::move(body), status};
      // For example, a 404 for the banner document still lets splash and interstitial load, giving
      // two pictures. A repeated key in it stops the chain, so neither is fetched and there are
      // none.
      const bool skips = downloadFails && listDoc;
      b.notFetched = skips ? std::set<std::string>{} : after;
      b.interstitials = skips ? 2 : 0;
      // The banner document is read before these two, so a fault in either comes too late to keep
      // its count from being stored.
      b.bannerStored = doc == "/splash.plist" || doc == "/int.plist";
      out.push_back(std::move(b));
    };
    add("fewer values than keys", "<dict><key>NumberOfGames</key><string>1</string><key>Game0</key></dict>", 200, false);
    add("a repeated key",
        "<dict><key>NumberOfGames</key><string>1</string><key>NumberOfGames</key><string>2</string></dict>", 200, false);
    // The value 1 is readable here, yet the unfinished closing tag has to spoil the whole
    // document.
    add("cut off in a tag", "<dict><key>NumberOfGames</key><string>1</str", 200, false);
    add("a 404", "", 404, true);
    add("a 500", "", 500, true);
    // 71680 bytes against a limit of 65536. The server answers 200, but going over the limit
    // counts as a failed download, so a list document is skipped and the chain goes on.
    add("over 64 KiB", std::string(70 * 1024, 'x'), 200, true);
    if (doc != "/main.plist") {
      // These documents parse well and fail only on the count, so they end the chain like any bad
      // document. 1e3 must be read neither as 1 nor as 1000.
      add("a count that is not a number", "<dict><key>NumberOfGames</key><string>two</string></dict>", 200, false);
      add("a negative count", "<dict><key>NumberOfGames</key><string>-3</string></dict>", 200, false);
      add("a count of 1e3", "<dict><key>NumberOfGames</key><integer>1e3</integer></dict>", 200, false);
      // "None stored" holds because the test wipes the preferences before each case.
      add("no count, none stored", "<dict><key>Game0</key><string>com.maker.kart</string></dict>", 200, false);
    } else {
      // The parser accepts this as an empty document; the chain ends because there is no address
      // to follow.
      add("an HTML page", "<html><body>Not found</body></html>", 200, false);
      add("an empty body", "", 200, false);
      add("no document addresses", "<dict><key>Other</key><string>x</string></dict>", 200, false);
      add("an ftp address for every document",
          plist({{"BannerLinks", "ftp://127.0.0.1/b"}, {"SplashLinks", "ftp://127.0.0.1/s"},
                 {"InterstitialLinks", "file:///etc/passwd"}}),
          200, false);
    }
  }
  // Faults inside the interstitial list: the chain ends as usual, with what could be kept.
  auto intDoc = [](std::vector<std::pair<std::string, std::string>> extra) {
    std::vector<std::pair<std::string, std::string>> e = {{"IntCrossPromoFirst", "true"}, {"Repeat", "false"}};
    e.insert(e.end(), extra.begin(), extra.end());
    return plist(e);
  };
  // The chain itself stays whole in these cases, so notFetched stays empty and bannerStored stays
  // true.
  auto inList = [&](std::string name, std::string doc, std::string body, int pictures, bool placeholders) {
    BadFeed b{std::move(name), std::move(doc), std::move(body)};
    b.interstitials = pictures;
    b.placeholders = placeholders;
    out.push_back(std::move(b));
  };
  // Games 2 to 4 are promised but not there; the two that are listed are kept.
  inList("a count that lies (5 promised, 2 listed)", "/int.plist",
         intDoc({{"NumberOfGames", "5"}, {"Game0", "a.b"}, {"Category0", "kids"}, {"landIntImage0", "/i0.png"},
                 {"Game1", "a.c"}, {"Category1", "kids"}, {"landIntImage1", "/i0.png"}}),
         2, false);
  // Zero and not one: the gap at Game0 also keeps out Game1, which is complete.
  inList("a game without its category", "/int.plist",
         intDoc({{"NumberOfGames", "2"}, {"Game0", "a.b"}, {"landIntImage0", "/i0.png"}, {"Game1", "a.c"},
                 {"Category1", "kids"}, {"landIntImage1", "/i0.png"}}),
         0, false);
  inList("categories in the wrong case", "/int.plist",
         intDoc({{"NumberOfGames", "2"}, {"Game0", "a.b"}, {"Category0", "KIDS"}, {"Game1", "a.c"}, {"Category1", "Kids"}}),
         0, false);
  // An unreadable colour does not cost the game its place.
  inList("a bad colour", "/int.plist",
         intDoc({{"NumberOfGames", "1"}, {"Game0", "a.b"}, {"Category0", "kids"}, {"BgColor0", "#XYZXYZ"},
                 {"landIntImage0", "/i0.png"}}),
         1, false);
  // The game stays in the list and shows the placeholder.
  inList("no picture address", "/int.plist", intDoc({{"NumberOfGames", "1"}, {"Game0", "a.b"}, {"Category0", "kids"}}),
         1, true);
  // From here on the picture is replaced and the document stays good. Both of its games use
  // /i0.png, so one bad picture gives two placeholders.
  inList("a truncated picture", "/i0.png", picture(32, 32, false).substr(0, 60), 2, true);
  inList("a text where a picture should be", "/i0.png", "<html>oops</html>", 2, true);
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  inList("a GIF", "/i0.png", std::string("GIF89a\x01\x00\x01\x00", 10), 2, true);
  inList("a picture 5000 pixels wide", "/i0.png", picture(5000, 1, false), 2, true);
  inList("an empty picture", "/i0.png", "", 2, true);
  return out;
}

TEST_F(FeedTest, BadDocumentsAndPicturesStoreNothingInvalidAndStopWhereTheyShould) {
  const std::vector<BadFeed> cases = badFeeds();
  for (const BadFeed& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.doc);
    {
      std::lock_guard lk(m);
      routes.clear();
      hits.clear();
    }
    // The old world goes first, so no object of the previous case is left when the preferences and
    // static lists are cleared.
    world_ = std::make_unique<eng::World>();
    eng::prefs().deleteAll(true);
    CP_AdsManager::Reset();
    SplashAdsManager::Reset();
    settings();
    serveMain();
    serve("/banner.plist", plist({{"NumberOfGames", "1"}, {"Game0", "com.maker.kart"}, {"Category0", "kids"},
                                  {"landBannerImage0", server.url("/b0.png")}}));
    // A count of zero is valid: the splash list is empty and the chain goes on to the
    // interstitials.
    serve("/splash.plist", plist({{"NumberOfGames", "0"}}));
    serve("/int.plist", plist({{"IntCrossPromoFirst", "true"}, {"Repeat", "false"}, {"NumberOfGames", "2"},
                               {"Game0", "com.maker.kart"}, {"Category0", "kids"}, {"landIntImage0", server.url("/i0.png")},
                               {"Game1", "com.maker.paint"}, {"Category1", "kids"}, {"landIntImage1", server.url("/i0.png")}}));
    serve("/b0.png", picture(64, 10, false));
    serve("/i0.png", picture(36, 64, false));
    // The case is const, so the addresses are filled in on a copy. The search includes the ">"
    // before the path, which a full address no longer has there, so the loop ends; at + 1 steps
    // over that sign and 7 is the length of "/i0.png".
    std::string body = c.body;
    // Picture addresses in the case's own documents point at the server.
    for (size_t at = body.find(">/i0.png<"); at != std::string::npos; at = body.find(">/i0.png<"))
      body.replace(at + 1, 7, server.url("/i0.png"));
    // Served last, so it takes the place of the good answer for that path.
    serve(c.doc, body, c.status);
    startFeed();
    settle();
    for (const std::string& p : c.notFetched) EXPECT_EQ(hitCount(p), 0) << p;
    EXPECT_EQ(PreferenceManager::HasCrossPromotionValue("NumberOfBannerGamesVar"), c.bannerStored);
    // An address that is not http(s) is never stored.
    for (const char* key : {"BannerLink", "SplashLinks", "InterstitialLink"}) {
      const std::string v = PreferenceManager::GetCrossPromotionValue(key);
      // rfind from position 0 can match only at the start, which makes this a test for the prefix.
      EXPECT_TRUE(v.empty() || v.rfind("http://127.0.0.1:", 0) == 0) << key << " = " << v;
    }
    ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), static_cast<size_t>(c.interstitials));
    for (const std::string& sprite : CP_AdsManager::interstitalLinks)
      EXPECT_EQ(sprite == eng::PixelTextures::kPlaceholder, c.placeholders);
    // A placeholder or a bad colour still fills its slot, so the three lists must be equally long
    // in every case.
    EXPECT_EQ(CP_AdsManager::interstitialPackages.size(), CP_AdsManager::interstitalLinks.size());
    EXPECT_EQ(CP_AdsManager::bgColorsList.size(), CP_AdsManager::interstitalLinks.size());
    EXPECT_LE(CP_AdsManager::totalInterstitialLinks, static_cast<int>(CP_AdsManager::interstitalLinks.size()));
    // Whatever happened, showing and dismissing what there is never reaches past the lists.
    for (int i = 0; i < 3; ++i) {
      // Three rounds against at most two entries, so the last one runs with the list used up.
      // Rounds 0 and 2 close the interstitial and round 1 taps it.
      cp->ShowInterstitial();
      if (i % 2) cp->ClickInterstitial();
      else cp->CancelInterstitial();
    }
  }
}

}  // namespace
