#pragma once
// Rewarded videos and their reward. Whoever grants something for a watched video subscribes to
// `addReward` (the hint manager does while it is active); ShowRewardedVideo runs the connectivity
// check and then shows a video when the device has a network and the provider has one loaded. The
// reward is raised once per video of this handler watched to the end, to every current subscriber;
// a video left early grants nothing, and a second request while a check runs is dropped.
//
// The handler lives for the whole run; a copy in a later scene removes itself. Videos other
// components show for rewards of their own (the free-hint offer) are logged here but pay nothing
// through `addReward`.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/run_state.h"
#include "engine/platform/reachability.h"
#include "services/ad_event.h"

struct RewardedHandlerRun {
  int listener = 0;
  bool ownVideoOpen = false;  // the video on screen was asked for through this handler
};

class AR_RewardedHAndler : public eng::Component, public eng::FreshOnCopy<RewardedHandlerRun> {
 public:
  static inline AR_RewardedHAndler* instance = nullptr;
  static inline eng::Event addReward;

  static void reflect(eng::TypeBuilder<AR_RewardedHAndler>& t);
  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

  void ShowRewardedVideo();
  void AddReward();
  void CheckVideoAndPlay(bool isAvailable, const eng::net::TcpProbe& ping);
  // The provider's report about a video.
  void RewardVideoDelegate(AdEvent e, const std::string& error);

  // The hint button's request: through the handler when the run has one; a scene started on its
  // own (a level opened directly, tests) shows the video at once and pays the same reward.
  static void Request(eng::World& world);
};
