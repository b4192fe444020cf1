#pragma once
// Volumes that advance the instruction bar when someone arrives: the player (HintUpdater,
// InstructionUpdateTrigger), Gloomling (HintUpdaterByEnemy), or the player's camera (Update_Hint).
// Each fires once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HintUpdater : public eng::Component {
 public:
  bool shouldUpdateHint = true;
  eng::Ref<eng::GameObject> nextObj, currentObj;

  static void reflect(eng::TypeBuilder<HintUpdater>& t);
  void onTriggerEnter(eng::Component& other) override;

 protected:
  virtual const char* arrivingTag() const { return "Player"; }
  bool fired_ = false;
};

class HintUpdaterByEnemy : public HintUpdater {
 public:
  static void reflect(eng::TypeBuilder<HintUpdaterByEnemy>&) {}

 protected:
  const char* arrivingTag() const override { return "Enemy"; }
};

class Update_Hint : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Update_Hint>&) {}
  void onTriggerEnter(eng::Component& other) override;

 private:
  bool fired_ = false;
};

class InstructionUpdateTrigger : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<InstructionUpdateTrigger>&) {}
  void onTriggerEnter(eng::Component& other) override;

 private:
  bool fired_ = false;
};
