#pragma once
// The picture-in-picture view (object tagged "SecondaryCamera"): a second camera shown in the
// top-left corner that grows to a quarter of the screen and back with a smooth animation, and the
// level's time limit counted down on a label, failing the level when it runs out.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Camera;
class Image;
class Text;
}  // namespace eng
class NeighbourController;

class SecondaryCam : public eng::Component {
 public:
  bool isExpanded = false;
  eng::Ref<eng::Camera> Cam;
  eng::Ref<eng::Text> timer;
  int levelTime = 0;  // seconds left; 0 or less: no limit
  std::string max, min;  // the resize button's pictures for the large and the small view
  eng::Ref<eng::Image> expand;
  eng::Ref<NeighbourController> neighborController;
  float StartX = 0, StartY = 0.7f, Width = 0.3f, Height = 0.3f;
  float t = 0;
  bool continueLoop = false;

  // The two rest states (left, bottom, width, height).
  static constexpr float kSmallY = 0.7f, kSmallSize = 0.3f, kLargeY = 0.5f, kLargeSize = 0.5f;

  static void reflect(eng::TypeBuilder<SecondaryCam>& t);
  void onActivate() override;

  void resize();
  void setLevelTimer(int plevelTime);

 private:
  eng::Routine Size(float y, float w, float h, bool growing);
  eng::Routine LevelTimer();
  void fail();
  eng::RoutineHandle grow_, shrink_;
};
