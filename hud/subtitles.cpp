/*
 * Turns sounds that start playing into caption lines with a direction. The observer set in
 * onCreate() passes clip name and position to Raise(), which looks the clip up in a fixed table,
 * adds the side as seen from the main camera and schedules Hide(). Callers that know a sound's
 * place better can go through raiseIn() instead.
 */
#include "hud/subtitles.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/comfort_settings.h"
#include "game/sound_manager.h"

GLOOM_COMPONENT(Subtitles, eng::Component);

void Subtitles::reflect(eng::TypeBuilder<Subtitles>& t) {
  t.field("line", &Subtitles::line)
      .field("showSeconds", &Subtitles::showSeconds)
      .field("shown", &Subtitles::shown).method("Hide", &Subtitles::Hide);
}

namespace {
struct Cue {
  std::string_view clip, caption;
  // Footsteps come every fraction of a second: they never push a rarer warning off the line.
  bool background = false;
};
// The sounds that warn the player: Gloomling close by, its scream, doors, the heartbeat of a near miss.
constexpr Cue kCues[] = {
    {"scream", "Gloomling screams"},
    {"gloomling_voice", "Gloomling's voice"},
    {"gloomling_footsteps", "Gloomling's footsteps", true},
    {"near_neighbour", "Heartbeat: Gloomling is near"},
    {"open_door", "A door opens"},
    {"door_open", "A door opens"},
    {"close_door", "A door closes"},
    {"main_gate", "The gate opens"},
};
}  // namespace

namespace {
// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// clip has no caption.
const Cue* cueOf(std::string_view clip) {
  for (const Cue& c : kCues)
    if (c.clip == clip) return &c;
  return nullptr;
}
}  // namespace

std::string_view Subtitles::captionOf(std::string_view cue) {
  for (const Cue& c : kCues)
    if (c.clip == cue) return c.caption;
  return {};
}

const char* Subtitles::sideOf(const eng::Transform& listener, eng::Vec3 from) {
  eng::Vec3 d = from - listener.position();
  // Height is dropped, so a sound straight above or below the listener counts as "close by".
  d.y = 0;
  if (d.length() < 0.5f) return "close by";
  const eng::Vec3 right = listener.rotation() * eng::Vec3::right();
  const eng::Vec3 forward = listener.rotation() * eng::Vec3::forward();
  const float x = eng::Vec3::dot(d, right), z = eng::Vec3::dot(d, forward);
  // The larger component wins and a tie goes to the sides: x = 3 with z = -2 gives "right", x = 1
  // with z = -2 gives "behind".
  if (std::fabs(x) >= std::fabs(z)) return x > 0 ? "right" : "left";
  return z > 0 ? "ahead" : "behind";
}

void Subtitles::onCreate() {
  if (!line) line = eng::Ref<eng::Text>(gameObject().getComponentInChildren<eng::Text>(true));
  Hide();
  // The observer holds a reference that it checks on each call, not a bare pointer, since a sound
  // may start when this component is gone.
  eng::Ref<Subtitles> self(this);
  eng::audioOf(world()).setPlayObserver([self](const std::string& clip, const eng::GameObject* source, eng::Vec3 at) {
    Subtitles* s = self.get();
    if (!s) return;
    // The effects manager plays flat sounds from wherever it stands; whoever plays them there and
    // knows the place (a door) raises the line itself.
    if (source && source->getComponent<SoundManager>()) return;
    s->Raise(clip, at);
  });
}

void Subtitles::onDestroy() { eng::audioOf(world()).setPlayObserver({}); }

bool Subtitles::Raise(std::string_view cue, eng::Vec3 from) {
  if (!ComfortSettings::current().subtitles) return false;
  const Cue* c = cueOf(cue);
  if (!c) return false;
  // Footsteps may replace footsteps, but not a rarer caption that is still up; the empty check
  // matters because Hide() leaves shownBackground as it was.
  if (c->background && !shown.empty() && !shownBackground) return false;
  const std::string_view caption = c->caption;
  shownBackground = c->background;
  const eng::Camera* cam = eng::Camera::findMain(world());
  shown = std::string(caption);
  // Without a main camera there is no listener to measure from, so the caption appears without a
  // side.
  if (cam) shown += std::string(" (") + sideOf(cam->transform(), from) + ")";
  if (eng::Text* t = line.get()) {
    t->setText(shown);
    t->gameObject().setActive(true);
  }
  // The pending hide belongs to the previous line and would cut the new one short of its
  // showSeconds.
  cancelCalls("Hide");
  callLater(&Subtitles::Hide, showSeconds);
  return true;
}

void Subtitles::Hide() {
  shown.clear();
  if (eng::Text* t = line.get()) {
    t->setText("");
  }
}

bool Subtitles::raiseIn(eng::World& world, std::string_view cue, eng::Vec3 from) {
  Subtitles* s = world.findObjectOfType<Subtitles>();
  return s && s->Raise(cue, from);
}
