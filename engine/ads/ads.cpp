/*
 * Passes requests for rewarded videos, banners and interstitials to the one provider in use, and
 * passes what happens back to the caller, the delegates and, for rewarded videos, the listeners.
 * All state is process-wide and sits in function-local statics. The show functions for videos and
 * interstitials wrap the caller's callback, so that a provider reporting an end twice is heard
 * once. The headless and scripted providers below produce the same events without playing
 * anything.
 */
#include "engine/ads/ads.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/data/automation.h"

namespace eng::ads {

namespace {

// Built on first use, so a provider exists however early it is asked for. Returned by reference so
// that setProvider can replace it.
std::unique_ptr<RewardedProvider>& current() {
  static std::unique_ptr<RewardedProvider> p = std::make_unique<HeadlessProvider>();
  return p;
}

std::map<int, std::function<void(AdEvent)>>& listeners() {
  static std::map<int, std::function<void(AdEvent)>> l;
  return l;
}

void tellListeners(AdEvent e) {
  // A copy: a listener may remove itself.
  auto copy = listeners();
  // Because of the copy, a listener removed by another one during this round still hears this
  // event, and one added now first hears the next.
  for (auto& [id, fn] : copy) fn(e);
}

// The "ad finish" / "ad close" scenario steps end the scripted provider's open video.
const bool kDriver = [] {
  // Installed while the program's statics are initialised, so no set-up call is needed.
  automation::drivers().ad = [](World&, const std::string& outcome, std::string& error) {
    auto* scripted = dynamic_cast<ScriptedProvider*>(&provider());
    if (!scripted) {
      error = "the rewarded videos come from the " + provider().name() + " provider, not a scripted one";
      return false;
    }
    // Only "close" can end an interstitial. With just an interstitial open, "finish" falls through
    // to the error below.
    if (outcome == "close" && scripted->isInterstitialOpen()) return scripted->close();
    if (!scripted->isOpen()) {
      error = "no rewarded video is open";
      return false;
    }
    return outcome == "finish" ? scripted->finish() : scripted->close();
  };
  return true;
}();

struct SdkState {
  Consent consent;
  Delegates delegates;
  Config config;
  bool initialised = false;
};
SdkState& sdk() {
  static SdkState s;
  return s;
}

void tell(const Delegate& d, const std::string& what, const std::string& error = {}) {
  if (d) d(what, error);
}

}  // namespace

void setConsent(const Consent& c) {
  // The stored copy is what gets corrected, so consent() returns the answers in effect, not those
  // given: personalised and under age together read back as not personalised.
  sdk().consent = c;
  // Whatever the answers, a player who may be a child gets nothing personalised.
  if (c.underAge) {
    sdk().consent.personalised = false;
    sdk().consent.saleAllowed = false;
  }
  log::info(std::string("Ads consent: personalised ") + (sdk().consent.personalised ? "yes" : "no") + ", under age " +
            (sdk().consent.underAge ? "yes" : "no") + ", sale " + (sdk().consent.saleAllowed ? "yes" : "no"));
}
const Consent& consent() { return sdk().consent; }

void setDelegates(Delegates d) { sdk().delegates = std::move(d); }
void configure(const Config& c) { sdk().config = c; }
const Config& configuration() { return sdk().config; }

void initialise() {
  // Set before the delegate is told, so a delegate that asks initialised() gets true.
  sdk().initialised = true;
  tell(sdk().delegates.initialisation, "initialised");
}
bool initialised() { return sdk().initialised; }

bool isBannerLoaded() { return provider().isBannerLoaded(); }

bool showBanner(World& world, int alignment, int width, int height) {
  const bool shown = provider().showBanner(world, alignment, width, height);
  tell(sdk().delegates.banner, shown ? "shown" : "failed", shown ? "" : "no banner to show");
  return shown;
}

void hideBanner(World& world) {
  // Read before hiding, since afterwards it can no longer be told whether there was a banner to
  // report as closed.
  const bool was = provider().isBannerShowing();
  provider().hideBanner(world);
  if (was) tell(sdk().delegates.banner, "closed");
}

bool isBannerShowing() { return provider().isBannerShowing(); }

bool isInterstitialLoaded() { return provider().isInterstitialLoaded(); }

bool showInterstitial(World& world, AdCallback done) {
  auto ended = std::make_shared<bool>(false);
  auto once = [ended, done = std::move(done)](AdEvent e) {
    // Unlike in showRewarded, a Loaded that follows the end is dropped as well, and the listeners
    // hear nothing of interstitials.
    if (*ended) return;
    if (e == AdEvent::Close || e == AdEvent::Finish) *ended = true;
    if (e == AdEvent::Shown) tell(sdk().delegates.interstitial, "shown");
    if (*ended) tell(sdk().delegates.interstitial, "closed");
    if (done) done(e);
  };
  if (!provider().showInterstitial(world, std::move(once))) {
    tell(sdk().delegates.interstitial, "failed", "no interstitial to show (" + provider().name() + ")");
    return false;
  }
  return true;
}

const char* adEventName(AdEvent e) {
  switch (e) {
    case AdEvent::Loaded: return "AdEventLoaded";
    case AdEvent::Shown: return "AdEventShown";
    case AdEvent::Close: return "AdEventClose";
    case AdEvent::Finish: return "AdEventFinish";
  }
  return "AdEvent?";
}

RewardedProvider& provider() { return *current(); }

// Null installs the headless provider, so provider() can dereference without a check. The previous
// provider is destroyed here, and references to it must not be used afterwards.
void setProvider(std::unique_ptr<RewardedProvider> p) {
  current() = p ? std::move(p) : std::make_unique<HeadlessProvider>();
}

bool isRewardedLoaded() { return provider().isLoaded(); }

bool showRewarded(World& world, AdCallback done) {
  if (!provider().isLoaded()) {
    log::info("Rewarded video not loaded (" + provider().name() + ")");
    return false;
  }
  // Shared by every copy of the wrapper the provider may keep: the first end wins.
  auto ended = std::make_shared<bool>(false);
  auto once = [ended, done = std::move(done)](AdEvent e) {
    if (*ended) {
      // The next video becoming ready still matters to the listeners, but this caller is done.
      // With the headless provider the caller hears Shown and Finish, the listeners Shown, Finish
      // and Loaded; a second Close or Finish reaches nobody.
      if (e == AdEvent::Loaded) tellListeners(e);
      return;
    }
    // Recorded before anyone is called, so an end reported again from inside a callback is already
    // ignored.
    if (e == AdEvent::Close || e == AdEvent::Finish) *ended = true;
    if (e == AdEvent::Shown) tell(sdk().delegates.rewarded, "shown");
    if (e == AdEvent::Close) tell(sdk().delegates.rewarded, "closed");
    if (e == AdEvent::Finish) tell(sdk().delegates.rewarded, "reward earned");
    if (done) done(e);
    tellListeners(e);
  };
  return provider().show(world, std::move(once));
}

// Ids start at 1 and are not reused, so removing an old id twice cannot drop a newer listener.
int addListener(std::function<void(AdEvent)> listener) {
  static int next = 0;
  listeners()[++next] = std::move(listener);
  return next;
}

void removeListener(int id) { listeners().erase(id); }

// All three events arrive before show returns, so the caller must be ready for the reward before
// asking. The callback is called unchecked; showRewarded's wrapper is never empty, even when the
// caller's own callback is.
bool HeadlessProvider::show(World&, AdCallback done) {
  done(AdEvent::Shown);
  done(AdEvent::Finish);
  done(AdEvent::Loaded);
  return true;
}

bool ScriptedProvider::show(World&, AdCallback done) {
  if (open_) return false;
  open_ = true;
  done_ = std::move(done);
  done_(AdEvent::Shown);
  return true;
}

bool ScriptedProvider::finish() { return end(true); }

bool ScriptedProvider::close() {
  if (interstitialOpen_) {
    // State is cleared before the callback runs, for the same reason as in end().
    interstitialOpen_ = false;
    AdCallback cb = std::move(interstitialDone_);
    interstitialDone_ = nullptr;
    if (cb) cb(AdEvent::Close);
    return true;
  }
  return end(false);
}

bool ScriptedProvider::showBanner(World&, int alignment, int, int) {
  bannerShowing_ = true;
  bannerAlignment_ = alignment;
  return true;
}

void ScriptedProvider::hideBanner(World&) { bannerShowing_ = false; }

bool ScriptedProvider::showInterstitial(World&, AdCallback done) {
  if (interstitialOpen_) return false;
  interstitialOpen_ = true;
  ++interstitialsShown_;
  interstitialDone_ = std::move(done);
  if (interstitialDone_) interstitialDone_(AdEvent::Shown);
  return true;
}

bool ScriptedProvider::end(bool finished) {
  if (!open_) return false;
  // Closed and emptied before the calls, so a callback can start another video: show() refuses
  // while open_ is set, and clearing done_ afterwards would wipe the new video's callback.
  open_ = false;
  AdCallback cb = std::move(done_);
  done_ = nullptr;
  cb(finished ? AdEvent::Finish : AdEvent::Close);
  cb(AdEvent::Loaded);  // the next video is ready at once
  return true;
}

// Each call installs a fresh provider with nothing open and its counter at 0. The reference holds
// only until the next setProvider, which destroys the object.
ScriptedProvider& useScriptedProvider() {
  auto p = std::make_unique<ScriptedProvider>();
  ScriptedProvider& ref = *p;
  setProvider(std::move(p));
  return ref;
}

}  // namespace eng::ads
