/*
 * Turns the provider's Finish event into the shared addReward event; other events raise nothing,
 * and a refused request is logged.
 */
#include "hints/rewarded_video.h"

#include "engine/ads/ads.h"
#include "engine/core/log.h"

bool RewardedVideo::Show(eng::World& world) {
  const bool shown = eng::ads::showRewarded(world, [](eng::ads::AdEvent e) {
    if (e == eng::ads::AdEvent::Finish) addReward.raise();
  });
  if (!shown) eng::log::info("No rewarded video is ready; try again in a moment");
  return shown;
}
