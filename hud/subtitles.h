#pragma once
// Subtitles for the sounds a player must hear to stay hidden: a line at the bottom of the screen
// that names the sound and the side it comes from ("Gloomling screams (left)"), shown for a few
// seconds when the player has switched subtitles on in the settings.
//
// Every sound that starts reaches `Raise` through the audio system's play observer; only the cues
// in the table below get a line. Gloomling's footsteps, which come step after step, do not replace
// another warning while its line is up. Sounds the game plays without a place of their own (the effects
// manager's flat sounds) are left to the caller that knows where they come from, e.g. a door.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/run_state.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

struct SubtitlesRun {
  bool shownBackground = false;  // the line shows a background cue (footsteps)
};

class Subtitles : public eng::Component, private eng::FreshOnCopy<SubtitlesRun> {
 public:
  eng::Ref<eng::Text> line;  // the bottom line (the first text among the children when unset)
  float showSeconds = 3;
  std::string shown;  // what the line says now ("" when hidden)

  static void reflect(eng::TypeBuilder<Subtitles>& t);
  void onCreate() override;
  void onDestroy() override;

  // Shows the line for a cue heard from `from`, when subtitles are on and the cue has a caption.
  // Returns whether a line was shown.
  bool Raise(std::string_view cue, eng::Vec3 from);
  void Hide();

  // Through the scene's subtitles, if it has them.
  static bool raiseIn(eng::World& world, std::string_view cue, eng::Vec3 from);
  // The caption of a cue (a clip name), or "" for sounds that get no line.
  static std::string_view captionOf(std::string_view cue);
  // "left", "right", "ahead" or "behind" of the listener.
  static const char* sideOf(const eng::Transform& listener, eng::Vec3 from);
};
