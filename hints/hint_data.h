#pragma once
// One hint of a level: its text, and optionally a place of the house to guide the player to.

#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"

class HintData : public eng::Component {
 public:
  std::string Hint;
  bool IsRedirectionRequired = false;
  eng::Ref<eng::Transform> RedirectPosition;

  static void reflect(eng::TypeBuilder<HintData>& t);
  // Starts the player's guidance arrow towards RedirectPosition.
  void StartRedirection();
};
