/*
 * Shows rewarded videos and raises addReward when one of them finishes. Request() serves callers
 * without a handler at hand: it goes through the single handler if one exists, else straight to
 * the provider. In the handler, ShowRewardedVideo() starts a connectivity check,
 * CheckVideoAndPlay() opens the video, and the provider's events come back through the listener to
 * RewardVideoDelegate(). ownVideoOpen links the two ends, since the listener is not tied to one
 * video.
 */
#include "services/ar_rewarded_handler.h"

#include <exception>

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/internet_connectivity.h"

namespace {
AdEvent fromProvider(eng::ads::AdEvent e) {
  switch (e) {
    case eng::ads::AdEvent::Loaded: return AdEvent::AdEventLoaded;
    case eng::ads::AdEvent::Shown: return AdEvent::AdEventShowSuccess;
    case eng::ads::AdEvent::Close: return AdEvent::AdEventClose;
    case eng::ads::AdEvent::Finish: return AdEvent::AdEventFinish;
  }
  return AdEvent::AdEventLoadFail;
}
}  // namespace

void AR_RewardedHAndler::reflect(eng::TypeBuilder<AR_RewardedHAndler>& t) {
  t.method("ShowRewardedVideo", &AR_RewardedHAndler::ShowRewardedVideo).method("AddReward", &AR_RewardedHAndler::AddReward);
}

void AR_RewardedHAndler::onCreate() {
  // A second handler destroys its own object, so that one listener is registered and a finished
  // video pays once.
  if (instance && instance != this) {
    world().destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject().transform().parent()) world().keepAcrossLoads(gameObject());
}

void AR_RewardedHAndler::onFirstFrame() {
  // Keeps a duplicate that is already marked for destruction, or a handler that has its listener,
  // from registering again.
  if (instance != this || listener) return;
  const eng::Ref<AR_RewardedHAndler> self(*this);
  listener = eng::ads::addListener([self](eng::ads::AdEvent e) {
    if (AR_RewardedHAndler* h = self.get()) h->RewardVideoDelegate(fromProvider(e), "");
  });
}

void AR_RewardedHAndler::onDestroy() {
  if (listener) eng::ads::removeListener(listener);
  listener = 0;
  if (instance == this) instance = nullptr;
}

void AR_RewardedHAndler::ShowRewardedVideo() {
  if (!eng::net::deviceHasNetwork()) return;
  const eng::Ref<AR_RewardedHAndler> self(*this);
  auto callback = [self](bool isAvailable, const eng::net::TcpProbe& ping) {
    if (AR_RewardedHAndler* h = self.get()) h->CheckVideoAndPlay(isAvailable, ping);
  };
  if (InternetConnectivity* c = InternetConnectivity::_instance) c->CheckInternetConnection(std::move(callback));
  else callback(true, eng::net::TcpProbe{});  // no connectivity check in this run: nothing to wait for
}

void AR_RewardedHAndler::CheckVideoAndPlay(bool isAvailable, const eng::net::TcpProbe&) {
  if (!isAvailable) return;
  try {
    if (!eng::net::deviceHasNetwork() || !eng::ads::isRewardedLoaded()) return;
    // Set before the call, so that an event the provider sends during it already counts as this
    // handler's.
    ownVideoOpen = true;
    // No callback is passed: the listener does the paying, and a second path would pay twice.
    if (!eng::ads::showRewarded(world(), {})) {
      ownVideoOpen = false;
      // The handler reports a refused show itself, so that it takes the same route to the log as
      // the provider's events.
      RewardVideoDelegate(AdEvent::AdEventShowFail, "the provider could not show a video");
    }
  } catch (const std::exception& e) {
    ownVideoOpen = false;
    eng::log::info(std::string("Rewarded video could not be shown: ") + e.what());
  }
}

void AR_RewardedHAndler::AddReward() { addReward.raise(); }

void AR_RewardedHAndler::RewardVideoDelegate(AdEvent e, const std::string& error) {
  eng::log::info(std::string("RewardVideoDelegate:") + adEventName(e) + "\n" + error);
  switch (e) {
    case AdEvent::AdEventClose:
      ownVideoOpen = false;
      eng::log::info("Rewarded video ad has been closed.");
      break;
    case AdEvent::AdEventFinish:
      // The provider reports the end of each video once; only this handler's videos pay here.
      if (ownVideoOpen && !addReward.empty()) AddReward();
      // Cleared after paying, so a later video opened elsewhere does not pay through this handler.
      ownVideoOpen = false;
      break;
    case AdEvent::AdEventClick: eng::log::info("Rewarded video ad has been clicked."); break;
    case AdEvent::AdEventShowSuccess: eng::log::info("Rewarded video ad has shown successful."); break;
    case AdEvent::AdEventShowFail: eng::log::info("Rewarded video ad show failed, the error message:" + error); break;
    default: break;
  }
}

void AR_RewardedHAndler::Request(eng::World& world) {
  if (AR_RewardedHAndler* h = instance) {
    h->ShowRewardedVideo();
    return;
  }
  // With no handler listening, the callback passed here does the paying, for Finish alone.
  const bool shown = eng::ads::showRewarded(world, [](eng::ads::AdEvent e) {
    if (e == eng::ads::AdEvent::Finish) addReward.raise();
  });
  if (!shown) eng::log::info("No rewarded video is ready; try again in a moment");
}

GLOOM_COMPONENT(AR_RewardedHAndler, eng::Component);
