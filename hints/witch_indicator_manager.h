#pragma once
// The ghost indicator on the HUD: once a second it measures how far the player would have to WALK to
// reach Gloomling (along the navigation mesh, so a wall between them counts, not the straight line)
// and turns the needle; closer than half its range it raises the alert icon.
//
// The warning is raised only after a reading in the outer half of the range has cleared it (`once`
// starts set), so Gloomling appearing right beside the player at the start raises nothing, and
// leaving the range does not clear a raised warning.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {
class Text;
}

class WitchIndicatorManager : public eng::Component {
 public:
  eng::NavPath path;  // the last path measured
  eng::Ref<eng::GameObject> Rotater;  // the needle
  eng::Ref<eng::GameObject> Enemy, player;  // the two ends of the walk
  eng::Ref<eng::GameObject> Alert, AlertIcon;
  float rem_distance = 0;
  float curr_distance = 0;
  float min_distance = 20;
  bool once = true;
  bool SetIcon = true;  // not read
  // The UI does not draw rotation: the needle is also placed on a circle of this radius around the
  // dial's centre, in the direction its angle gives (0: it stays where it is).
  float needleRadius = 0;
  // A word under the dial for the reading (FAR, NEAR, CLOSE), so that the warning does not rest on
  // the needle's colour alone.
  eng::Ref<eng::Text> readingText;
  std::string reading;

  static void reflect(eng::TypeBuilder<WitchIndicatorManager>& t);
  void onActivate() override;
  void onDeactivate() override;

  void StartIndicator();
  // One reading: what the routine does each second.
  void UpdateIndicator();
  // The walking distance from the player to Gloomling; 0 when there is no way.
  float walkingDistance();
  // Hides the warning (the HUD, when the hit overlay goes).
  void HideAlert();
  float needleAngle() const { return needle_; }

 private:
  eng::Routine Indicate();
  void setNeedle(float z);
  void setReading(const char* word);
  eng::RoutineHandle routine_;
  float needle_ = 100;
};
