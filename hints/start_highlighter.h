#pragma once
// Makes an object blink (on and off every 0.3 seconds) until told to stop.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

class StartHighlighter : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Highlighter;
  bool StopHighlighter = true;

  static void reflect(eng::TypeBuilder<StartHighlighter>& t);
  void onDeactivate() override;
  void StartHighlight();
  void StopHighlight();

 private:
  eng::Routine Blink();
  eng::RoutineHandle blink_;
};
