/*
 * Builds the card in show() and then lets it run itself: onFrame counts down to a Finish, the
 * button leads to a Close, and both meet in end(), which restores the time scale, destroys the
 * card and reports. A card torn down before that reports a Close from onDestroy. The provider
 * allows one card at a time, held in open_.
 */
#include "engine/ads/rewarded_card.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace eng::ads {

GLOOM_COMPONENT(RewardedCard, Component);

void RewardedCard::reflect(TypeBuilder<RewardedCard>& t) {
  t.field("secondsLeft", &RewardedCard::secondsLeft).method("Close", &RewardedCard::Close);
}

void RewardedCard::onFrame() {
  if (ended_) return;
  secondsLeft -= time().unscaledDeltaTime();
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when time is up. The clamp keeps a
  // long last frame from showing a negative number.
  if (Text* c = countdown.get())
    c->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)))));
  if (secondsLeft <= 0) end(AdEvent::Finish);
}

void RewardedCard::Close() { end(AdEvent::Close); }

void RewardedCard::end(AdEvent e) {
  if (ended_) return;
  // Set, and done emptied, before the object is destroyed, so that onDestroy finds nothing left to
  // report as a Close.
  ended_ = true;
  AdCallback cb = std::move(done);
  done = nullptr;
  // Restored before the callback runs, so a time scale the callback sets is not overwritten.
  world().setTimeScale(timeScaleBefore);
  world().destroy(gameObject());
  if (cb) {
    cb(e);
    cb(AdEvent::Loaded);
  }
}

void RewardedCard::onDestroy() {
  // Torn down with its scene or the process before it ended: the viewer saw no end, so no reward.
  if (!ended_ && done) {
    ended_ = true;
    AdCallback cb = std::move(done);
    done = nullptr;
    cb(AdEvent::Close);
  }
}

// Nothing resets open_; the reference reads as empty once the card is destroyed, and that makes
// the next video available.
bool RewardedCardProvider::isLoaded() const { return !open_; }

namespace {

GameObject& uiChild(World& w, const char* name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                    Vec3 pos = {}) {
  GameObject& g = w.createObject(name, &parent.transform());
  auto& r = g.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.size = size;
  g.transform().setLocalPosition(pos);
  return g;
}

}  // namespace

bool RewardedCardProvider::show(World& world, AdCallback done) {
  if (open_) return false;
  World::Batch batch(world);
  GameObject& root = world.createObject("RewardedCard");
  world.keepAcrossLoads(root);
  root.addComponent<Canvas>().drawOrder = 1000;
  root.addComponent<CanvasFit>();
  auto& back = root.addComponent<Image>();
  back.setColor({0.02f, 0.02f, 0.05f, 0.96f});

  GameObject& title = uiChild(world, "Title", root, {0, 0.5f}, {1, 0.5f}, {0, 120}, {0, 120, 0});
  auto& t = title.addComponent<Text>();
  t.setText("Watch to the end to earn your hint");
  t.fontSize = 64;
  t.bold = true;

  GameObject& count = uiChild(world, "Countdown", root, {0, 0.5f}, {1, 0.5f}, {0, 90}, {0, -20, 0});
  auto& c = count.addComponent<Text>();
  c.fontSize = 48;
  // Same wording and rounding as onFrame, so the text does not jump on the first frame.
  c.setText("Reward in " + std::to_string(static_cast<int>(std::ceil(seconds_))));

  GameObject& close = uiChild(world, "CloseBtn", root, {1, 1}, {1, 1}, {120, 120}, {-90, -90, 0});
  close.addComponent<Image>().setColor({0.8f, 0.15f, 0.15f, 1});
  GameObject& x = uiChild(world, "Caption", close, {0, 0}, {1, 1}, {0, 0});
  auto& xt = x.addComponent<Text>();
  xt.setText("X");
  xt.fontSize = 64;
  xt.bold = true;
  auto& btn = close.addComponent<Button>();

  auto& card = root.addComponent<RewardedCard>();
  card.secondsLeft = seconds_;
  card.countdown = Ref<Text>(c);
  card.done = std::move(done);
  // Must be read before the scale is set to 0, or end() would restore 0 and leave the game
  // stopped.
  card.timeScaleBefore = world.time().timeScale();
  world.setTimeScale(0);
  btn.clicked.add([&card] { card.Close(); }, &card);
  open_ = Ref<RewardedCard>(card);
  // Reported last, when the card is complete and open_ is set, so a callback that asks isLoaded()
  // is told no.
  if (card.done) card.done(AdEvent::Shown);
  return true;
}

}  // namespace eng::ads
