#pragma once
// Visibility hooks of the level script kit: each time their object comes into a camera's view they
// play an animation or a sound. They share the one-operation protocol of objects that act when seen
// (PerformAction), so they move onto the game's common base for such objects unchanged.

#include "engine/core/component.h"

namespace eng {
class Animator;
class SoundSource;
}  // namespace eng

class VisibilityHook : public eng::Component {
 public:
  void onBecameVisible() override { PerformAction(); }
  virtual void PerformAction() = 0;
};

class PlayAnimOnVisible : public VisibilityHook {
 public:
  eng::Ref<eng::Animator> myAnim;
  eng::Ref<eng::SoundSource> mySound;
  static void reflect(eng::TypeBuilder<PlayAnimOnVisible>& t);
  void PerformAction() override;
};

class OnVisibleApple : public VisibilityHook {
 public:
  eng::Ref<eng::SoundSource> audio;
  static void reflect(eng::TypeBuilder<OnVisibleApple>& t);
  void PerformAction() override;
};

// Level 1's welcome: the figure moves and speaks, and the son answers three seconds later.
class Level1PlayAnimOnvisible : public VisibilityHook {
 public:
  eng::Ref<eng::Animator> myAnim;
  eng::Ref<eng::SoundSource> mySound, sonReply;
  static void reflect(eng::TypeBuilder<Level1PlayAnimOnvisible>& t);
  void PerformAction() override;
  void SonReply();
};
