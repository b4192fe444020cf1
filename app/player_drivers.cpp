// Scripted play of the player: tapping the shared interaction button, and walking the player to an
// object along the navigation mesh, when the build has the modules for them.
#include <memory>
#include <string>

#include "app/replay.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"

#ifdef GLOOM_HAVE_NAV
#include "engine/navigation/navigation_system.h"
#include "engine/physics/character_mover.h"
#endif

namespace gloom::app {
namespace {

// The HUD's shared interaction button goes by this name in every gameplay scene.
constexpr const char* kInteractionButton = "InterectiveBtn";

#ifdef GLOOM_HAVE_NAV
// A walk follows the corners of one path at walking pace. The player's character mover does the
// moving, so walls, doors and trigger volumes meet the player as they would under the stick.
struct Walk {
  eng::Ref<eng::GameObject> player;
  std::vector<eng::Vec3> corners;
  size_t next = 1;
  float speed = 3.0f;
  float stuckFor = 0;
  float bestDistance = 1e9f;

  eng::automation::Progress step(std::string& error) {
    eng::GameObject* p = player.get();
    if (!p) {
      error = "the player is gone";
      return eng::automation::Progress::Failed;
    }
    eng::World& w = p->world();
    float dt = w.time().deltaTime();
    eng::Transform& t = p->transform();
    while (next < corners.size()) {
      eng::Vec3 to = corners[next] - t.position();
      to.y = 0;
      if (to.length() > 0.15f) break;
      ++next;
    }
    if (next >= corners.size()) return eng::automation::Progress::Done;
    eng::Vec3 to = corners[next] - t.position();
    to.y = 0;
    float remaining = to.length();
    for (size_t i = next + 1; i < corners.size(); ++i) remaining += eng::Vec3::distance(corners[i - 1], corners[i]);
    // No progress for two seconds of game time (a closed door, another body): the walk has failed.
    if (remaining < bestDistance - 0.01f) {
      bestDistance = remaining;
      stuckFor = 0;
    } else if (dt > 0) {
      stuckFor += dt;
      if (stuckFor > 2.0f) {
        error = "the player is stuck " + eng::toText(remaining) + " m short of the goal at " +
                eng::toText(t.position());
        return eng::automation::Progress::Failed;
      }
    }
    eng::Vec3 d = to.normalized() * std::min(speed * dt, to.length());
    // Through the replay's door, so that a recording keeps the walk as the moves it made.
    if (p->getComponent<eng::CharacterMover>()) replay::movePlayer(*p, d + eng::Vec3(0, -9.8f * dt, 0));
    else replay::movePlayer(*p, d);
    return eng::automation::Progress::Running;
  }
};
#endif

const bool installed = [] {
  auto& d = eng::automation::drivers();
  if (!d.interact)
    d.interact = [](eng::World& w, std::string& error) {
      eng::GameObject* b = w.find(kInteractionButton);
      if (!b) {
        error = std::string("no active interaction button (\"") + kInteractionButton + "\") in the scene";
        return false;
      }
      auto& drivers = eng::automation::drivers();
      if (!drivers.tapButton) {
        error = "buttons cannot be tapped in this build";
        return false;
      }
      return drivers.tapButton(w, *b, error);
    };
#ifdef GLOOM_HAVE_NAV
  if (!d.walkTo)
    d.walkTo = [](eng::World& w, eng::GameObject& target,
                  std::string& error) -> std::function<eng::automation::Progress(std::string&)> {
      eng::GameObject* player = w.findWithTag("Player");
      if (!player) {
        error = "no active object tagged \"Player\"";
        return {};
      }
      auto& nav = eng::NavigationSystem::of(w);
      eng::Vec3 goal;
      if (!nav.samplePosition(target.transform().position(), 2.0f, &goal)) {
        error = "\"" + target.name() + "\" is not within 2 m of the navigation mesh";
        return {};
      }
      // The player opens doors by hand, so a closed one is shut for the walk (Gloomling's agent paths
      // through, its doors open in front of it).
      eng::NavPath path = nav.findPath(player->transform().position(), goal, eng::NavPassage::OpenGatesOnly);
      if (path.status != eng::NavPath::Status::Complete || path.corners.size() < 2) {
        error = "no path from the player to \"" + target.name() + "\"";
        return {};
      }
      auto walk = std::make_shared<Walk>();
      walk->player = player;
      walk->corners = std::move(path.corners);
      return [walk](std::string& err) { return walk->step(err); };
    };
#endif
  return true;
}();

}  // namespace
}  // namespace gloom::app
