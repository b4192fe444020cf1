#pragma once
// The desktop's stand-in for a rewarded video: a full-screen card with a countdown of a few seconds
// and a close button, drawn with the engine's UI over everything. Closing it early is a Close (no
// reward); the countdown running out is a Finish. As a video on a phone takes the game to the
// background, the card stops game time while it is up and gives the time scale back at its end; the
// countdown runs on unscaled time.

#include <string>

#include "engine/ads/ads.h"
#include "engine/core/component.h"

namespace eng {
class Text;

namespace ads {

class RewardedCard : public Component {
 public:
  float secondsLeft = 5;
  Ref<Text> countdown;

  static void reflect(TypeBuilder<RewardedCard>& t);
  void onFrame() override;
  void onDestroy() override;

  // Ends the video early (the close button).
  void Close();

  AdCallback done;
  float timeScaleBefore = 1;

 private:
  void end(AdEvent e);
  bool ended_ = false;
};

class RewardedCardProvider : public RewardedProvider {
 public:
  explicit RewardedCardProvider(float seconds = 5) : seconds_(seconds) {}
  std::string name() const override { return "card"; }
  bool isLoaded() const override;
  bool show(World& world, AdCallback done) override;

 private:
  float seconds_;
  Ref<RewardedCard> open_;
};

}  // namespace ads
}  // namespace eng
