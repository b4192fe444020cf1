/*
 * Lights an object's renderers and later puts their materials back. set finds or adds the
 * component, and show records each renderer's outline, emission and shared material before
 * changing them. Dimming replays those records, skipping renderers whose material was replaced in
 * between.
 */
#include "interaction/interaction_highlight.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace {
constexpr std::string_view kOutline = "_Outline";

bool sameLook(const eng::Material& a, const eng::Material& b) {
  if (a.color != b.color || a.texture != b.texture || a.emission != b.emission || a.tiling != b.tiling) return false;
  if (a.floats.size() != b.floats.size()) return false;
  // With equal counts checked above, matching each float by name in one direction is enough.
  for (const auto& f : a.floats)
    if (!b.hasFloat(f.name) || b.getFloat(f.name) != f.value) return false;
  return true;
}
}  // namespace

void InteractionHighlight::reflect(eng::TypeBuilder<InteractionHighlight>& t) {
  t.field("outline", &InteractionHighlight::outline).field("lift", &InteractionHighlight::lift);
}

void InteractionHighlight::set(eng::GameObject* object, bool on) {
  if (!object || object->destroyPending()) return;
  auto* h = object->getComponent<InteractionHighlight>();
  if (!h) {
    if (!on) return;
    h = &object->addComponent<InteractionHighlight>();
  }
  h->show(on);
}

void InteractionHighlight::show(bool on) {
  auto& run = static_cast<InteractionHighlightRun&>(*this);
  // A second switch-on must stop here, or the lit values would be saved as the originals.
  if (on == run.lit) return;
  run.lit = on;
  // Enabled while it glows, so a scene check can tell a lit object from one that was lit before.
  setEnabled(on);
  if (on) {
    run.saved.clear();
    for (eng::MeshRenderer* r : gameObject().getComponentsInChildren<eng::MeshRenderer>(true)) {
      InteractionHighlightRun::Saved s;
      s.renderer = eng::Ref<eng::MeshRenderer>(r);
      // Taken before ownMaterial, after which the renderer no longer uses the shared one.
      if (!r->ownsMaterial()) s.shared = r->materialInUsePtr();
      eng::Material& m = r->ownMaterial();
      s.glowing = r->materialInUsePtr();
      s.hadOutline = m.hasFloat(kOutline);
      s.outline = m.getFloat(kOutline, 0);
      s.emission = m.emission;
      // A part that already glows stronger (a pulsing outline) keeps its own.
      m.setFloat(kOutline, std::max(s.outline, outline));
      // Scaled by the surface colour: a red of 0.5 with lift 0.18 adds 0.09 to the red emission.
      m.emission = eng::Color{m.emission.r + m.color.r * lift, m.emission.g + m.color.g * lift,
                              m.emission.b + m.color.b * lift, m.emission.a};
      run.saved.push_back(std::move(s));
    }
    return;
  }
  for (auto& s : run.saved) {
    eng::MeshRenderer* r = s.renderer.get();
    if (!r || r->materialInUsePtr() != s.glowing) continue;  // gone, or given another material since
    eng::Material& m = *s.glowing;
    if (s.hadOutline)
      m.setFloat(kOutline, s.outline);
    else
      std::erase_if(m.floats, [](const eng::MaterialFloat& f) { return f.name == kOutline; });
    m.emission = s.emission;
    // Compared after the glow is undone, so a remaining difference means something else changed
    // the copy.
    if (s.shared && sameLook(m, *s.shared)) r->shareMaterial(s.shared);
  }
  run.saved.clear();
}

GLOOM_COMPONENT(InteractionHighlight, eng::Component);
