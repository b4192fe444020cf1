#pragma once
// The legacy clip player: a list of clips by name with their lengths, one of them playing at a time.
//
// play(name) starts a clip from its beginning (the default clip with no name); a clip without loop
// plays once and stops at its end. With autoPlay the default clip starts when the player
// becomes active. Time is scaled game time. An unknown clip is a warning naming it and the object.

#include <string>
#include <string_view>
#include <vector>

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/run_state.h"

namespace eng {

struct ClipInfo {
  std::string name;
  float length = 1;
  bool loop = false;
  static void reflect(StructBuilder<ClipInfo>& s) {
    s.field("name", &ClipInfo::name).field("length", &ClipInfo::length).field("loop", &ClipInfo::loop);
  }
};

struct ClipPlayerRun {
  int playing_ = -1;
  float time_ = 0;
  bool registered_ = false;
};

class ClipPlayer : public Component, private FreshOnCopy<ClipPlayerRun> {
 public:
  ClipPlayer() = default;

  std::vector<ClipInfo> clips;
  std::string defaultClip;
  bool autoPlay = true;
  float speed = 1;

  bool play();
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;
  const ClipInfo* clip(std::string_view name) const;
  // "" when nothing plays.
  std::string_view current() const;
  float time() const { return time_; }

  void advance(float dt);
  void onActivate() override;
  void onDeactivate() override { stop(); }

  static void reflect(TypeBuilder<ClipPlayer>& t) {
    t.field("clips", &ClipPlayer::clips)
        .field("defaultClip", &ClipPlayer::defaultClip)
        .field("autoPlay", &ClipPlayer::autoPlay)
        .field("speed", &ClipPlayer::speed)
        .method("Play", &ClipPlayer::playByName)
        .method("Stop", &ClipPlayer::stop);
  }

 private:
  void playByName(std::string name) { name.empty() ? play() : play(name); }
};

}  // namespace eng
