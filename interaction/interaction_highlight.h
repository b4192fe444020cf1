#pragma once
// The soft glow on whatever the interaction button is offered for. The object's renderers (its own and
// its children's) get a rim glow and a faint lift while the button is theirs, so the player can tell
// which of the things around the button acts on; both go when the button goes.
//
// Added to the object the first time it is offered, and enabled exactly while it glows. A renderer that shared a material gets a copy of
// its own while it glows and shares the original again afterwards, unless something else changed the
// copy meanwhile (then the copy stays, without the glow).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "engine/render/material.h"

namespace eng {
class MeshRenderer;
}

struct InteractionHighlightRun {
  struct Saved {
    eng::Ref<eng::MeshRenderer> renderer;
    std::shared_ptr<eng::Material> shared;  // what it shared before, or null when it owned its material
    std::shared_ptr<eng::Material> glowing;
    bool hadOutline = false;
    float outline = 0;
    eng::Color emission;
  };
  std::vector<Saved> saved;
  bool lit = false;
};

class InteractionHighlight : public eng::Component, private eng::FreshOnCopy<InteractionHighlightRun> {
 public:
  // The rim width (the renderer's "_Outline") and the flat lift added to the emission, in the
  // surface's own colour.
  float outline = 0.06f;
  float lift = 0.18f;

  static void reflect(eng::TypeBuilder<InteractionHighlight>& t);
  void onDestroy() override { show(false); }

  // Lights or dims `object` (adding the component on first use); null does nothing.
  static void set(eng::GameObject* object, bool on);

  void show(bool on);
  bool lit() const { return InteractionHighlightRun::lit; }
};
