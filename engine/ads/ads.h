#pragma once
// Rewarded videos. The game asks for a video with showRewarded() and hears what happens to it through
// the callback it passes: Loaded when a video is ready to be offered, Shown when it starts playing,
// Close when the viewer leaves before the end (no reward), Finish when it played to the end (the
// reward). Every event of every video also goes to the listeners, for whoever keeps statistics.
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
};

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

class ScriptedProvider : public RewardedProvider {
 public:
  std::string name() const override { return "scripted"; }
  bool isLoaded() const override { return !open_; }
  bool show(World& world, AdCallback done) override;
  bool isOpen() const { return open_; }
  // End the open video; false when none is open.
  bool finish();
  bool close();

 private:
  bool end(bool finished);
  bool open_ = false;
  AdCallback done_;
};

// The process's scripted provider, installed as the provider in use.
ScriptedProvider& useScriptedProvider();

}  // namespace eng::ads
