#pragma once
// A door key lying in the level (not an interactable: its subclasses decide when it is taken).
// Collecting it adds its key id to the manager's door keys.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class GameManagerScript;

class Collectable : public eng::Component {
 public:
  int ObjectID = 0;
  bool isFinaleObject = false;  // kept for level data; nothing reads it
  eng::Ref<GameManagerScript> gameManager;  // found by the tag "Manager" when created

  static void reflect(eng::TypeBuilder<Collectable>& t);
  void onCreate() override;
  virtual void onCollection();
};
