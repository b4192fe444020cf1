#pragma once
// Game time. Frame time and elapsed time are scaled by the global time scale; unscaled time runs
// on regardless. Inside a physics step the frame time reads as the step length.

#include <cstdint>

namespace eng {

class Time {
 public:
  // Scaled frame time in seconds (the step length inside a physics step).
  float deltaTime() const { return static_cast<float>(inFixed_ ? fixedDeltaTime_ : deltaTime_); }
  // Scaled game time since the world started.
  float time() const { return static_cast<float>(time_); }
  double timePrecise() const { return time_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimePrecise() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  bool inPhysicsStep() const { return inFixed_; }
  uint64_t frameCount() const { return frame_; }
  // Scaled time at the start of the current physics step.
  double fixedTime() const { return fixedTime_; }

  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

 private:
  friend class World;
  double deltaTime_ = 0;
  double time_ = 0;
  double unscaledDeltaTime_ = 0;
  double unscaledTime_ = 0;
  double fixedDeltaTime_ = 1.0 / 50.0;
  double fixedAccumulator_ = 0;
  double fixedTime_ = 0;
  float timeScale_ = 1.0f;
  bool inFixed_ = false;
  uint64_t frame_ = 0;
};

}  // namespace eng
