#pragma once
// Rewarded videos. The game asks for a video with showRewarded() and hears what happens to it through
// the callback it passes: Loaded when a video is ready to be offered, Shown when it starts playing,
// Close when the viewer leaves before the end (no reward), Finish when it played to the end (the
// reward). Every event of every video also goes to the listeners, for whoever keeps statistics.
//
// Banners and interstitials go through the same provider: a banner is shown with alignment flags
// (left 1, horizontal centre 2, right 4, top 8, vertical centre 16, bottom 32) and stays until
// dismissed; an interstitial reports Shown and later Close. The provider in use also hears the
// player's privacy answers (setConsent) before it shows anything personalised.
//
// One provider serves the whole process. The local ones: HeadlessProvider plays every video to the
// end at once; ScriptedProvider keeps the video open until finish() or close() (the scenario steps
// "ad finish" and "ad close"); RewardedCardProvider shows a full-screen card with a countdown and a
// close button drawn with the engine's UI.

#include <functional>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace eng::ads {

enum class AdEvent { Loaded, Shown, Close, Finish };
const char* adEventName(AdEvent e);  // "AdEventLoaded", "AdEventShown", "AdEventClose", "AdEventFinish"

using AdCallback = std::function<void(AdEvent)>;

class RewardedProvider {
 public:
  virtual ~RewardedProvider() = default;
  // A short name for logs ("headless", "scripted", "card", ...).
  virtual std::string name() const = 0;
  virtual bool isLoaded() const = 0;
  // Starts a video; the provider calls `done` with Shown and later Close or Finish. False when no
  // video can be shown (nothing is called then).
  virtual bool show(World& world, AdCallback done) = 0;

  // Banners and interstitials; a provider without them reports none loaded.
  virtual bool isBannerLoaded() const { return false; }
  virtual bool showBanner(World& world, int alignment, int width, int height) {
    (void)world, (void)alignment, (void)width, (void)height;
    return false;
  }
  virtual void hideBanner(World& world) { (void)world; }
  virtual bool isBannerShowing() const { return false; }
  virtual bool isInterstitialLoaded() const { return false; }
  virtual bool showInterstitial(World& world, AdCallback done) {
    (void)world, (void)done;
    return false;
  }
};

// The player's privacy answers as the provider needs them. Until the player answered, nothing is
// personalised and the audience is treated as possibly under age.
struct Consent {
  bool personalised = false;  // ads may be chosen from what is known about the player
  bool underAge = true;       // the player may be a child: only content fit for children
  bool saleAllowed = false;   // data about the player may be passed on to partners
};
void setConsent(const Consent& c);
const Consent& consent();

// What the provider reports back about the set-up and its banners and interstitials; each receives
// what happened ("initialised", "shown", "closed", "failed", ...) and an error text (often empty).
using Delegate = std::function<void(const std::string& what, const std::string& error)>;
struct Delegates {
  Delegate initialisation, banner, interstitial, rewarded;
};
void setDelegates(Delegates d);
// Build configuration passed before initialising.
struct Config {
  bool privacyDialog = false;
  bool adaptiveBanners = false;
};
void configure(const Config& c);
const Config& configuration();
// Starts the provider; the initialisation delegate hears the outcome.
void initialise();
bool initialised();

// Banners, interstitials, through the provider in use. The interstitial's `done` hears Shown and
// then at most one Close.
bool isBannerLoaded();
bool showBanner(World& world, int alignment, int width = 0, int height = 0);
void hideBanner(World& world);
bool isBannerShowing();
bool isInterstitialLoaded();
bool showInterstitial(World& world, AdCallback done = {});

// The provider in use (a HeadlessProvider until another is set).
RewardedProvider& provider();
void setProvider(std::unique_ptr<RewardedProvider> p);

bool isRewardedLoaded();
// Shows a rewarded video. Whatever the provider does, `done` hears at most one Close or Finish for
// this video, and nothing after it: a provider that reports the end twice grants nothing twice.
// False when no video could be shown.
bool showRewarded(World& world, AdCallback done);

// Every event of every video, after the video's own callback.
int addListener(std::function<void(AdEvent)> listener);
void removeListener(int id);

class HeadlessProvider : public RewardedProvider {
 public:
  std::string name() const override { return "headless"; }
  bool isLoaded() const override { return true; }
  bool show(World& world, AdCallback done) override;
};

// Videos stay open until finish() or close(); a banner is always ready; an interstitial stays open
// until close() (which ends the interstitial first when both are open).
class ScriptedProvider : public RewardedProvider {
 public:
  std::string name() const override { return "scripted"; }
  bool isLoaded() const override { return !open_; }
  bool show(World& world, AdCallback done) override;
  bool isOpen() const { return open_; }
  // End the open video; false when none is open.
  bool finish();
  bool close();

  bool isBannerLoaded() const override { return true; }
  bool showBanner(World& world, int alignment, int width, int height) override;
  void hideBanner(World& world) override;
  bool isBannerShowing() const override { return bannerShowing_; }
  bool isInterstitialLoaded() const override { return !interstitialOpen_; }
  bool showInterstitial(World& world, AdCallback done) override;
  bool isInterstitialOpen() const { return interstitialOpen_; }
  int interstitialsShown() const { return interstitialsShown_; }
  int bannerAlignment() const { return bannerAlignment_; }

 private:
  bool end(bool finished);
  bool open_ = false;
  AdCallback done_;
  bool bannerShowing_ = false;
  int bannerAlignment_ = 0;
  bool interstitialOpen_ = false;
  int interstitialsShown_ = 0;
  AdCallback interstitialDone_;
};

// The process's scripted provider, installed as the provider in use.
ScriptedProvider& useScriptedProvider();

}  // namespace eng::ads
