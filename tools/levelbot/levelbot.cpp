// levelbot: plays levels headless from what the HUD tells a player, to see how hard each one is.
//
// The bot knows nothing of a level's chain, and nothing of the game's state beyond what is on the
// screen or in plain view. Each frame it looks at:
// - the story pop-up, lesson overlays and cut-scenes (tapped away, or watched while the HUD or the
//   player's own view is gone);
// - the instruction bar: "Don't move" stops it; "Wait ..." holds it where it is (using what shows up
//   close by); "wait outside" takes it out of the room first; "wait until he leaves" holds it until
//   the needle shows him going; "Hide ..." sends it to a hiding spot until the bar moves on; "strike
//   him" keeps it from shying away; what the bar names is looked for first;
// - the ghost indicator's needle (read off the dial): Gloomling coming closer, or the needle near its
//   end, sends it to the nearest hiding spot (one away from him if he has been seen, else one close
//   by), or back to where it last stood calm, or out of his sight through a doorway close by, or,
//   with none, keeps it still where it is; out again once the needle has been calm a while;
// - Gloomling himself only while he is in plain view (near, no wall between): a walk heading at him
//   while he is on the move waits for him to go by;
// - a code shown on the screen (remembered, and typed into the password pad);
// - the interaction button, a lit tray slot (not in front of his eyes), the door, key and shut-door
//   buttons; a gate that opens before it is walked through;
// - the hint: followed once the player has it (the guidance arrow, its marker in view, or the hint
//   button, tapped when the hint lesson points at it or when the bot has got nowhere for a while);
//   otherwise the nearest thing it has a way to, and the first shut door on the way there when
//   there is none (a secret door is wall to it).
// A play ends with the level-complete or level-fail design event, or at the time limit.
//
// Every play runs in its own process, so that nothing one play leaves in the game's statics reaches
// the next. Over several seeds it prints, per level, the win rate and the median time to a win.

#include <CLI/CLI.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/text.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#include "engine/render/render_system.h"
#include "enemy/alert_component.h"
#include "game/preference_manager.h"
#include "hints/hint_data.h"
#include "hints/hint_manager.h"
#include "hints/witch_indicator_manager.h"
#include "interaction/door_manual.h"
#include "interaction/interactable.h"
#include "interaction/open_door.h"
#include "interaction/open_door_by_key.h"
#include "interaction/tools_ids.h"
#include "interaction/update_number.h"
#include "player/player_check.h"

namespace {

namespace fs = std::filesystem;
using eng::automation::Progress;

struct Outcome {
  bool won = false;
  double seconds = 0;   // game time from the level's start to the end of the play
  std::string how;      // the event that ended it, or "time limit"
};

// The tools a player brings into `level`: those its list keeps that it does not hand out itself.
std::string carriedTools(const std::string& content, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "/levels/level%02d.json", level);
  std::ifstream in(content + name, std::ios::binary);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return {};
  std::vector<std::string> kept;
  std::set<std::string> handedOut;
  std::function<void(const nlohmann::json&)> scan = [&](const nlohmann::json& o) {
    if (!o.is_object()) return;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      if (!c.is_object()) continue;
      const std::string type = c.value("type", "");
      if (type == "LevelData" && c.contains("toolsForLevel") && c["toolsForLevel"].is_array())
        for (const auto& t : c["toolsForLevel"])
          if (t.is_string()) kept.push_back(t.get<std::string>());
      // Whatever in the level gives a tool (a pick-up, a lesson that hands one over) gives it there.
      if (c.contains("toolId") && c["toolId"].is_string())
        handedOut.insert(c["toolId"].get<std::string>());
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) scan(child);
  };
  for (const auto& o : doc.value("objects", nlohmann::json::array())) scan(o);
  const auto& names = eng::EnumTraits<ToolsIds>::names();
  std::string list;
  for (const std::string& tool : kept) {
    if (handedOut.count(tool)) continue;
    auto it = std::find(names.begin(), names.end(), tool);
    if (it == names.end()) continue;
    if (!list.empty()) list += ",";
    list += std::to_string(it - names.begin());
  }
  return list;
}

bool gTrace = false;

class Bot {
 public:
  explicit Bot(eng::World& w) : world_(w) {}

  // One look at the screen after a frame; the bot does at most one thing per look.
  void look() {
    const double now = world_.time().unscaledTimePrecise();
    auto& drv = eng::automation::drivers();
    std::string err;
    if (nudgeRelease_ > 0 && now >= nudgeRelease_) {
      drv.stick(world_, {0, 0}, err);
      nudgeRelease_ = 0;
    }
    if (now < busyUntil_) return;

    // The story pop-up holds the player until it is read and tapped away.
    if (active("HUD/LevelObjectiveScreen")) {
      if (eng::GameObject* popup = active("HUD/LevelObjectiveScreen/TapAnywhere"); popup && now > 4.5) {
        drv.tapButton(world_, *popup, err);
        say("closes the story");
      }
      return wait(0.5);
    }

    // A cut-scene takes the HUD away, or the player's own view: the player watches it.
    if (!active("HUD")) return wait(0.25);
    if (byPath("Player/PlayerCam/MainCamera") && !active("Player/PlayerCam/MainCamera")) {
      walk_ = {};
      return wait(0.25);
    }

    // A lesson laid over the game waits for its button.
    if (eng::GameObject* done = active("HUD/GhostIndicatorTutorial/DoneBtn")) {
      drv.tapButton(world_, *done, err);
      say("reads the lesson and taps it away");
      return wait(0.3);
    }

    // A code shown on the screen (a note picked up) is what a player remembers for a keypad.
    if (now >= nextCodeLook_) {
      nextCodeLook_ = now + 0.25;
      readCode(now);
    }
    if (active("HUD/PasswordPanel")) return typeCode(now);
    // A gate that swings open before the player's eyes is a way on: the bot walks through it once.
    for (OpenDoor* gate : world_.findObjectsOfType<OpenDoor>()) {
      const bool open = gate->opened();
      auto [was, fresh] = gates_.try_emplace(gate, open);
      if (!fresh && open && !was->second) {
        gateSeen_ = &gate->gameObject();
        gateUntil_ = now + 6.0;
      }
      was->second = open;
    }
    // A door at hand that has just come open (the bot's own doing, most likely): the way on.
    if (eng::GameObject* me = player())
      for (DoorManual* d : world_.findObjectsOfType<DoorManual>()) {
        auto [was, fresh] = doorsOpen_.try_emplace(d, d->isOpen);
        if (!fresh && d->isOpen && !was->second &&
            eng::Vec3::distance(d->gameObject().transform().position(), me->transform().position()) < 4.0f)
          doorOpenedNearAt_ = now;
        was->second = d->isOpen;
      }
    // The leaves take a moment to swing out of the way.
    if (gateSeen_ && now < gateUntil_ && !walkingThrough_ && goThrough(*gateSeen_)) {
      walkingThrough_ = true;
      gateSeen_ = nullptr;
      return;
    }

    // The instruction bar: what it asks decides whether the bot may go about the level.
    const std::string bar = instruction();
    if (bar != bar_) {
      bar_ = bar;
      barSince_ = now;
      lastProgress_ = now;
      say("reads \"" + bar + "\"");
      // Told to wait outside: back out through the door the bot came in by.
      if (bar.find("outside") != std::string::npos) {
        // The door it came in by, or else the doorway nearest to it.
        if (!openedDoor_) openedDoor_ = nearest<DoorManual>([this](DoorManual& d) { return looksLikeADoor(d); }, 6.0f);
        goOutside_ = openedDoor_ != nullptr;
      }
    }
    const Ask ask = askOf(bar);
    const double asked = now - barSince_;
    watchGloomling();

    const bool hidden = AlertComponent::hidePlayer;
    // Told to wait for him and strike: his coming is what the bot waits for, no warning.
    // Told to act while he is in the room: only his coming this way is a warning.
    const bool warned = danger(ask == Ask::Near) && ask != Ask::Face;
    if (gTrace) {
      auto* indicator = world_.findObjectOfType<WitchIndicatorManager>(false);
      const std::string reading = indicator ? indicator->reading + (warned ? " (alert)" : "") : "no indicator";
      if (reading != lastReading_) say("the indicator reads " + reading);
      lastReading_ = reading;
    }
    if (eng::GameObject* p = player(); p && !hidden) {
      const eng::Vec3 here = p->transform().position();
      if (warned || stillSince_ < 0 || eng::Vec3::distance(here, stillAt_) > 0.3f) {
        stillAt_ = here;
        stillSince_ = now;
      } else if (now - stillSince_ > 2.0) {
        safePlace_ = here;
      }
    }
    if (hidden) {
      hiddenFor_ += now - lastLook_;
      lastLook_ = now;
      calmFor_ = warned ? 0 : calmFor_ + kLookEvery;
      // Out once it has been calm a while, or when waiting any longer would waste the level's time.
      const bool stay = (ask == Ask::Hide || ask == Ask::Wait) && asked < kAskedAtMost;
      // Never out while the dial reads CLOSE, unless the wait has gone on far too long.
      auto* dial = world_.findObjectOfType<WitchIndicatorManager>(false);
      const bool close = dial && shownDistance_ > 0 && shownDistance_ < kVeryClose * dial->min_distance;
      // Told to shut him in: now is the moment, close as he is.
      const bool shutHimIn = bar.find("shut the") != std::string::npos || bar.find("lock him in") != std::string::npos;
      if (!stay && (shutHimIn || calmFor_ > 3.0 || (hiddenFor_ > 12.0 && !close) || hiddenFor_ > 40.0)) {
        if (eng::GameObject* b = active("HideModule/HideControl/HideBtn")) drv.tapButton(world_, *b, err);
        say("comes out");
        hiddenFor_ = 0;
        walk_ = {};
        cooldownUntil_ = now + 3.0;  // do not dive straight back in
        return wait(0.5);
      }
      return;
    }
    lastLook_ = now;
    hiddenFor_ = 0;

    // Told to stand still or to wait: the bot stays where it is, hiding if he comes this way.
    bool holding = (ask == Ask::Freeze || ask == Ask::Wait) && asked < kAskedAtMost;
    if (ask == Ask::WaitAway && asked < kAskedAtMost) {
      // He is going once the needle has shown no approach for a few readings (or, without the
      // indicator, once he has been out of sight a while).
      if (warned || approaching_) awayCalm_ = now;
      const bool seenClose = gloomlingSeen() && now - seenWhen_ < 3.0;
      if (seenClose) awayCalm_ = now;
      holding = now - std::max(barSince_, awayCalm_) < 4.0;
    }
    if (goOutside_ && !walk_ && !hidden) {
      goOutside_ = false;
      if (eng::GameObject* p = player();
          p && eng::Vec3::distance(p->transform().position(), openedDoor_->transform().position()) < 8.0f &&
          passDoorway(*openedDoor_)) {
        leaving_ = true;
        // Outside means outside: no hiding place back in the room it is leaving.
        if (auto way = doorwayOf(*openedDoor_)) {
          const eng::Vec3 me = player()->transform().position();
          leftRoom_ = Side{way->first, way->second,
                           (me.x - way->first.x) * way->second.x + (me.z - way->first.z) * way->second.z >= 0 ? 1.0f : -1.0f};
        }
        return;
      }
    }
    // On the way out of the room as told: the doorway is passed first, warned or not (a room with
    // one way out is no place to sit out his coming).
    if (leaving_ && !walk_ && stages_.empty()) leaving_ = false;
    if (holdUntilCalm_) {
      calmFor_ = warned ? 0 : calmFor_ + kLookEvery;
      if (calmFor_ < 3.0) {
        walk_ = {};
        return;
      }
      holdUntilCalm_ = false;
      hiding_ = false;
      say("the needle is calm again");
    }
    // The thing to take is in reach: one tap, warned or not, before anything else.
    if (warned && !hiding_ && active("InterectiveBtn")) {
      drv.interact(world_, err);
      say("interacts, though warned");
      lastProgress_ = now;
      walk_ = {};
      return wait(1.0);
    }
    if (!leaving_ && (warned || goingToHide_ || (ask == Ask::Hide && asked < kAskedAtMost)) && now > cooldownUntil_) {
      if (eng::GameObject* b = active("HideModule/HideControl/HideBtn")) {
        if (hidingSpot_) badSpots_.erase(hidingSpot_);
        drv.tapButton(world_, *b, err);
        say("hides");
        goingToHide_ = false;
        calmFor_ = 0;
        return wait(0.3);
      }
      // At a spot that offers no hide button: it was not one; another only if still warned.
      if (spotReached_) {
        spotReached_ = false;
        goingToHide_ = false;
      }
      if (!hiding_ && (warned || goingToHide_ || ask == Ask::Hide)) {
        if (warned && ask != Ask::Hide && !goingToHide_ && !gloomlingSeen() && now - doorOpenedNearAt_ < 6.0 &&
            bar.find("outside") == std::string::npos) {
          // A door it has just opened, him unseen: through it is farther from the hall he walks
          // than anywhere back the way it came.
          if (!carryingOn_) say("goes on through the door it opened, watching for him");
          carryingOn_ = true;
        } else if (eng::GameObject* spot = nearestHidingSpot()) {
          stages_.clear();
          hidingSpot_ = spot;
          hiding_ = true;
          goingToHide_ = true;
        } else if (eng::GameObject* back = retreat()) {
          // No hiding spot this side of him: back the way the level began, out of his path.
          startWalk(*back);
          hidingSpot_ = nullptr;
          hiding_ = true;
          retreating_ = true;
        } else if (warned && !gloomlingSeen() && (walk_ || now - lastProgress_ < 5.0)) {
          // No hiding place and nothing seen of him: standing about in a passage he walks is no
          // refuge either. A player who has just got somewhere goes on with it, on into the room
          // they opened, watching for him.
          if (!carryingOn_) say("goes on, watching for him");
          carryingOn_ = true;
        } else if (warned && sidestep()) {
          // Out of his sight through a doorway close by, to the side away from him.
          hidingSpot_ = nullptr;
          hiding_ = true;
          retreating_ = true;
        } else if (warned) {
          // Nowhere to go: still, until the needle calms.
          walk_ = {};
          holdUntilCalm_ = true;
          calmFor_ = 0;
          say("keeps still");
          return;
        }
      }
    } else {
      carryingOn_ = false;
      hiding_ = false;
    }

    if (!hiding_) {
      if (active("InterectiveBtn") && !(now < padShutUntil_ && nearPadShut())) {
        drv.interact(world_, err);
        say("interacts");
        lastProgress_ = now;
        walk_ = {};
        return wait(2.5);  // and watches what it did
      }
      for (int k = 0; k < 8; ++k) {
        const std::string slot = "HUD/Tray/Slot" + std::to_string(k);
        if (active(slot + "/Highlight")) {
          // Not in front of his eyes: a prank set while he looks on is seen.
          if (litSince_ < 0) litSince_ = now;
          if (facingMe() && now - litSince_ < 20.0) return wait(0.25);
          litSince_ = -1;
          if (eng::GameObject* s = active(slot)) drv.tapButton(world_, *s, err);
          say("uses " + slot);
          lastProgress_ = now;
          walk_ = {};
          return wait(2.5);
        }
      }
      // A locked door's key button: the key in hand opens it.
      if (eng::GameObject* unlock = active("KeyUnlockBtn"); unlock && now >= unlockSkipUntil_) {
        // Without the key it stays locked: that door is left for a while, as the pad without a code.
        unlockSkipUntil_ = now + 10.0;
        if (eng::GameObject* lock = nearest<OpenDoorByKey>([](OpenDoorByKey&) { return true; }, 3.0f)) tried_[lock] = now;
        drv.tapButton(world_, *unlock, err);
        say("unlocks a door with its key");
        lastProgress_ = now;
        walk_ = {};
        return wait(1.5);
      }
      // Told to shut a door: the close button of the door at hand.
      if (eng::GameObject* shut = active("DoorCloseBtn"); shut && (bar.find("shut") != std::string::npos || bar.find("lock him in") != std::string::npos)) {
        drv.tapButton(world_, *shut, err);
        say("shuts the door as the bar says");
        walk_ = {};
        return wait(1.5);
      }
      if (eng::GameObject* door = active("DoorOpenBtn"); door && doorWanted_) {
        drv.tapButton(world_, *door, err);
        say("opens a door");
        openedDoor_ = nearest<DoorManual>([this](DoorManual& d) { return looksLikeADoor(d); }, 3.0f);
        tried_.clear();
        doorWanted_ = false;
        walk_ = {};
        return wait(2.1);
      }
      // Told to stand still or to wait: nothing is walked to, but what shows up close is used.
      if (holding && !leaving_) {
        walk_ = {};
        return wait(0.25);
      }
    }

    // Gloomling in view, on his way about, and the walk heading at him: the bot stops and lets him go
    // by, as a player does who sees him down the hall. Told to act close to him, it goes on.
    const bool mayCloseIn = ask == Ask::Face || ask == Ask::Near || bar.find("lock") != std::string::npos ||
                            bar.find("shut") != std::string::npos;
    if (!hiding_ && !retreating_ && !mayCloseIn && !leaving_ && walkingAtHim(walk_ ? walkGoal_ : std::optional<eng::Vec3>{})) {
      if (walk_) say("sees Gloomling ahead and waits for him to go by");
      walk_ = {};
      stages_.clear();
      pauseUntil_ = now + 1.5;
    }
    if (walk_) {
      std::string why;
      const Progress p = walk_(why);
      if (p == Progress::Running) return;
      walk_ = {};
      walkingThrough_ = false;
      if (p == Progress::Failed) retreating_ = goingToHide_ = false;
      if (p == Progress::Failed) {
        say("walk failed: " + why);
        if (gTrace)
          if (eng::GameObject* d = nearest<DoorManual>([this](DoorManual& d) { return looksLikeADoor(d); }, 3.0f))
            say("  beside " + d->name() + (d->getComponent<DoorManual>()->isOpen ? " (open)" : " (shut)") +
                (active("DoorCloseBtn") ? ", close button shown" : "") + (active("DoorOpenBtn") ? ", open button shown" : ""));
        // Stopped by a shut door: its button shows beside it.
        if (eng::GameObject* door = active("DoorOpenBtn")) {
          std::string err;
          eng::automation::drivers().tapButton(world_, *door, err);
          say("opens a door");
          openedDoor_ = nearest<DoorManual>([this](DoorManual& d) { return looksLikeADoor(d); }, 3.0f);
          tried_.clear();
          return wait(2.1);
        }
        // Caught on a door frame or a leaf: square up in front of the doorway, then straight through.
        if (eng::GameObject* doorway = nearest<DoorManual>([this](DoorManual& d) { return looksLikeADoor(d); }, 3.0f);
            doorway && doorway != lastDoorway_) {
          lastDoorway_ = doorway;
          if (passDoorway(*doorway)) return;
        }
        lastDoorway_ = nullptr;
        return wait(1.0);
      }
      if (!stages_.empty()) {
        const eng::Vec3 next = stages_.front();
        stages_.erase(stages_.begin());
        if (walkToPoint(next, "the far side of the doorway")) return;
        stages_.clear();
      }
      say("arrives, carrying \"" + PreferenceManager::GetInventoryKeys() + "\"");
      if (retreating_) {
        // Backed off out of his way: the bot stays there until the needle has been calm a while.
        retreating_ = false;
        holdUntilCalm_ = true;
        calmFor_ = 0;
        return;
      }
      // Nothing offered where the walk ended: a step on into it, as a player tries a door or a thing.
      auto* volume = walkTarget_ ? walkTarget_->getComponent<eng::BoxCollider>() : nullptr;
      if (!hiding_ && volume && volume->isTrigger && walkTarget_ != nudged_ && drv.stick) {
        nudged_ = walkTarget_;
        // The stick pushed towards the thing, as the view stands.
        eng::Vec2 push{0, 1};
        if (eng::GameObject* me = player()) {
          eng::Vec3 aim = walkTarget_->transform().position();
          if (auto doorway = doorwayOf(*walkTarget_)) aim = doorway->first;
          const eng::Vec3 d = aim - me->transform().position();
          // The stick moves the player as the camera looks.
          eng::GameObject* cam = world_.findWithTag("MainCamera");
          const eng::Transform& view = cam ? cam->transform() : me->transform();
          const eng::Vec3 f = view.forward(), r = view.right();
          const float x = d.x * r.x + d.z * r.z, y = d.x * f.x + d.z * f.z;
          const float n = std::sqrt(x * x + y * y);
          if (n > 0.05f) push = {x / n, y / n};
        }
        drv.stick(world_, push, err);
        nudgeRelease_ = now + 0.4;
        walk_ = {};
        return wait(0.6);
      }
      if (hiding_) {
        // At the spot: the hide button shows on the next look, or this spot cannot be reached.
        if (hidingSpot_) badSpots_.insert(hidingSpot_);
        hiding_ = false;
        spotReached_ = true;
        return;
      }
      // At the hint's place with nothing lit: what a player sees there is the thing to use.
      if (atHint_) {
        atHint_ = false;
        hintGiven_ = nullptr;
        // The nearest untried thing close by, else anywhere, that there is a way to.
        if (walkToThing(8.0f)) return;
        // Something close by behind a shut door: that door first.
        if (eng::GameObject* close = nearbyThing()) return walkToClosedDoor(close);
        if (walkToThing(std::numeric_limits<float>::max())) return;
        if (eng::GameObject* thing = nearbyThing(std::numeric_limits<float>::max())) return walkToClosedDoor(thing);
      }
      return wait(0.5);
    }
    if (hiding_) return;
    if (now < pauseUntil_) return wait(0.25);
    // The dial reading CLOSE: he is just round a corner. A player sets off once it reads less.
    if (false && !mayCloseIn && dialSaysClose()) {
      if (!waitedForDial_) say("waits for the needle to drop from CLOSE");
      waitedForDial_ = true;
      return wait(0.25);
    }
    waitedForDial_ = false;
    if (askForHint(now, false)) return;
    eng::GameObject* goal = now < lookAroundUntil_ && code_.empty() ? nullptr : hintPlace();
    if (!goal) {
      if (now - lastProgress_ > 8.0 && askForHint(now, true)) return;
      // No hint on offer: a player looks around for the next thing to use.
      if (walkToThing(std::numeric_limits<float>::max())) return;
      // No way to any of them with the doors as they are.
      if (eng::GameObject* thing = nearbyThing(std::numeric_limits<float>::max())) {
        tried_[thing] = now;
        return walkToClosedDoor(thing);
      }
      return wait(1.0);
    }
    {
      atHint_ = true;
      if (!startWalk(*goal)) {
        atHint_ = false;
        walkToClosedDoor(goal);
      }
    }
  }

  // Through a doorway: to a point a few steps past it, on the far side from the player.
  bool goThrough(eng::GameObject& doorway) {
    eng::GameObject* p = player();
    if (!p) return false;
    const eng::Vec3 me = p->transform().position(), at = doorway.transform().position();
    eng::Vec3 on{at.x - me.x, 0, at.z - me.z};
    if (std::sqrt(on.x * on.x + on.z * on.z) > 15.0f) return false;
    // Straight through, across the wall the two leaves hang in, rather than on at a slant.
    if (auto* gate = doorway.getComponent<OpenDoor>(); gate && gate->leftDoor && gate->RightDoor) {
      const eng::Vec3 l = gate->leftDoor->transform().position(), r = gate->RightDoor->transform().position();
      eng::Vec3 across{-(r.z - l.z), 0, r.x - l.x};
      if (across.x * on.x + across.z * on.z < 0) across = {-across.x, 0, -across.z};
      if (across.x * across.x + across.z * across.z > 0.01f) on = across;
    }
    const float length = std::sqrt(on.x * on.x + on.z * on.z);
    if (length < 0.1f) return false;
    if (!beyond_) beyond_ = &world_.createObject("LevelBotGoal");
    for (float past : {3.0f, 2.0f, 1.2f}) {
      beyond_->transform().setPosition({at.x + on.x / length * past, me.y, at.z + on.z / length * past});
      std::string err;
      auto walk = eng::automation::drivers().walkTo(world_, *beyond_, err);
      if (!walk) continue;
      say("sees " + doorway.name() + " open and goes through");
      walk_ = std::move(walk);
      walkTarget_ = nullptr;
      ++actions_;
      return true;
    }
    return false;
  }

  // The middle of a doorway and the way across it: its door's volume spans the opening, and the
  // door's own forward axis crosses the wall.
  std::optional<std::pair<eng::Vec3, eng::Vec3>> doorwayOf(eng::GameObject& door) {
    auto* volume = door.getComponent<eng::BoxCollider>();
    if (!volume || !volume->isTrigger) return std::nullopt;
    const eng::Transform& t = door.transform();
    eng::Vec3 centre = t.transformPoint({volume->center.x, 0, volume->center.z});
    eng::Vec3 across = t.forward();
    across.y = 0;
    const float n = std::sqrt(across.x * across.x + across.z * across.z);
    if (n < 0.1f) return std::nullopt;
    return std::make_pair(centre, eng::Vec3{across.x / n, 0, across.z / n});
  }

  bool walkToPoint(eng::Vec3 at, const std::string& what) {
    if (!beyond_) beyond_ = &world_.createObject("LevelBotGoal");
    beyond_->transform().setPosition(at);
    std::string err;
    auto walk = eng::automation::drivers().walkTo(world_, *beyond_, err);
    if (!walk) return false;
    walkGoal_ = at;
    say("walks to " + what);
    walk_ = std::move(walk);
    walkTarget_ = nullptr;
    ++actions_;
    return true;
  }

  // A doorway's way through is the axis along which there is floor on both sides of it.
  bool passDoorway(eng::GameObject& doorway) {
    eng::GameObject* p = player();
    if (!p) return false;
    const eng::Vec3 me = p->transform().position();
    eng::Vec3 c = doorway.transform().position();
    c.y = me.y;
    auto& nav = eng::NavigationSystem::of(world_);
    static const eng::LayerMask walls = eng::PhysicsSettings::instance().mask({"house"});
    if (auto way = doorwayOf(doorway)) {
      const auto [mid, across] = *way;
      const float side = (me.x - mid.x) * across.x + (me.z - mid.z) * across.z >= 0 ? 1.0f : -1.0f;
      const eng::Vec3 near{mid.x + across.x * side * 1.3f, me.y, mid.z + across.z * side * 1.3f};
      const eng::Vec3 far{mid.x - across.x * side * 1.4f, me.y, mid.z - across.z * side * 1.4f};
      eng::Vec3 a, b;
      if (nav.samplePosition(near, 0.35f, &a) && nav.samplePosition(far, 0.35f, &b) &&
          walkToPoint(near, "the front of " + doorway.name())) {
        stages_ = {far};
        return true;
      }
    }
    // Otherwise the opening is found by trying along the wall from the door object.
    for (const float along : {0.0f, 0.8f, -0.8f, 0.4f, -0.4f})
      for (const eng::Vec3 axis : {eng::Vec3{1, 0, 0}, eng::Vec3{0, 0, 1}}) {
        const eng::Vec3 o{c.x + axis.z * along, me.y, c.z + axis.x * along};
        const float side = (me.x - o.x) * axis.x + (me.z - o.z) * axis.z >= 0 ? 1.0f : -1.0f;
        const eng::Vec3 near{o.x + axis.x * side * 1.3f, me.y, o.z + axis.z * side * 1.3f};
        const eng::Vec3 far{o.x - axis.x * side * 1.4f, me.y, o.z - axis.z * side * 1.4f};
        eng::Vec3 a, b;
        if (!nav.samplePosition(near, 0.35f, &a) || !nav.samplePosition(far, 0.35f, &b)) continue;
        eng::RaycastHit hit;
        const eng::Vec3 up{0, 1.0f, 0};
        if (eng::PhysicsSystem::of(world_).raycast(near + up, far - near, eng::Vec3::distance(near, far), &hit, walls))
          continue;
        if (!walkToPoint(near, "the front of " + doorway.name())) continue;
        stages_ = {far};
        return true;
      }
    return false;
  }

  // Gloomling in plain view, near enough to see the player, and facing this way.
  bool facingMe() {
    if (!gloomlingSeen() || world_.time().unscaledTimePrecise() - seenWhen_ > 0.5) return false;
    eng::GameObject* p = player();
    eng::GameObject* enemy = world_.findWithTag("Enemy");
    if (!p || !enemy) return false;
    eng::Vec3 to = p->transform().position() - enemy->transform().position();
    to.y = 0;
    const float d = std::sqrt(to.x * to.x + to.z * to.z);
    if (d > 10.0f || d < 0.01f) return d <= 10.0f;
    const eng::Vec3 f = enemy->transform().forward();
    return (f.x * to.x + f.z * to.z) / d > 0.2f;
  }

  enum class Ask { Go, Freeze, Wait, WaitAway, Hide, Face, Near };

  std::string instruction() {
    eng::GameObject* g = active("HUD/HintMod/Hintbar/Text");
    eng::Text* t = g ? g->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "";
  }

  // What a player makes of the bar: told not to move, to wait for something to happen, or to hide.
  static Ask askOf(const std::string& bar) {
    auto has = [&](const char* words) { return bar.find(words) != std::string::npos; };
    if (has("Don't move")) return Ask::Freeze;
    if (has("strike him") || has("Wait for Gloomling") || has("runs at you")) return Ask::Face;
    if (has("while Gloomling is inside") || has("while he stands") || has("while he sits")) return Ask::Near;
    if (bar.rfind("Hide", 0) == 0 || has(" Hide ") || has("Stay hidden")) return Ask::Hide;
    // Waiting for him to go: over once the indicator shows him going away.
    if (has("until he leaves") || has("Once he leaves") || has("leaves the") || has("while he is away") ||
        has("while he is in"))
      return Ask::WaitAway;
    if (bar.rfind("Wait", 0) == 0 || has(". Wait") || has("Hold on")) return Ask::Wait;
    return Ask::Go;
  }
  // A player who has been told to wait gives up on it after a while.
  static constexpr double kAskedAtMost = 45.0;

  // Any digits alone on a label on the screen, outside the pad itself: the code of a note.
  void readCode(double now) {
    for (eng::Text* t : world_.findObjectsOfType<eng::Text>()) {
      if (!t->gameObject().activeInHierarchy()) continue;
      const std::string& text = t->text;
      if (text.size() < 3 || text.size() > 5) continue;
      if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
      bool onPad = false;
      for (const eng::Transform* up = &t->gameObject().transform(); up; up = up->parent())
        if (up->gameObject().name() == "PasswordPanel" || up->gameObject().name() == "HUD") onPad = true;
      if (onPad || ticking_.count(t)) continue;
      // A clock counts down in digits too: a label whose digits change is no code.
      auto [seen, fresh] = labels_.try_emplace(t, text, now);
      if (!fresh && seen->second.first != text) {
        ticking_.insert(t);
        continue;
      }
      if (now - seen->second.second < 1.5 || text == code_) continue;
      code_ = text;
      say("reads the code " + code_ + " on the screen");
      // With the code, the pad it closed for want of one is worth another go.
      tried_.clear();
      lookAroundUntil_ = 0;
      padShutUntil_ = 0;
    }
  }

  // The pad is open: the remembered code, key by key, then OK; with no code seen, the pad is closed
  // again and the note is still to be found.
  void typeCode(double now) {
    auto& drv = eng::automation::drivers();
    std::string err;
    if (active("HUD/PasswordPanel/WrongMsg")) return wait(0.5);
    eng::GameObject* shown = active("HUD/PasswordPanel/Display/Digits");
    eng::Text* entry = shown ? shown->getComponent<eng::Text>() : nullptr;
    if (code_.empty() || (padOpened_ >= 0 && now - padOpened_ > 30.0)) {
      for (const char* close : {"HUD/PasswordPanel/CloseBtn", "HUD/PasswordPanel/Close"})
        if (eng::GameObject* b = active(close)) {
          drv.tapButton(world_, *b, err);
          say("has no code and closes the pad");
          padShutUntil_ = now + 30.0;
          if (eng::GameObject* me = player()) padShutAt_ = me->transform().position();
          // The code is to be found first: the bot looks round the things it can use.
          lookAroundUntil_ = now + 60.0;
          if (eng::GameObject* p = player())
            if (eng::GameObject* machine = nearest<Interactable>([](Interactable&) { return true; }, 4.0f)) {
              tried_[machine] = now + 50.0;
              (void)p;
            }
          break;
        }
      return wait(1.0);
    }
    if (padOpened_ < 0) padOpened_ = now;
    const std::string typed = entry ? entry->text : "";
    if (typed == code_) {
      if (eng::GameObject* ok = active("HUD/PasswordPanel/OKBtn")) drv.tapButton(world_, *ok, err);
      say("types " + code_ + " and presses OK");
      padOpened_ = -1;
      return wait(1.0);
    }
    if (active("HUD/PasswordPanel/Keypad")) {
      if (code_.rfind(typed, 0) != 0 || typed.size() >= code_.size()) {
        // A wrong start: OK clears it with the message, then the code again.
        if (eng::GameObject* ok = active("HUD/PasswordPanel/OKBtn")) drv.tapButton(world_, *ok, err);
        return wait(0.5);
      }
      const std::string key = std::string("HUD/PasswordPanel/Keypad/Key") + code_[typed.size()];
      if (eng::GameObject* k = active(key)) drv.tapButton(world_, *k, err);
      return wait(0.2);
    }
    // Digit wheels: each wheel rolled on until it shows its digit of the code.
    if (eng::GameObject* wheels = active("HUD/PasswordPanel/Wheels")) {
      size_t i = 0;
      for (eng::Transform* w : wheels->transform().children()) {
        auto* number = w->gameObject().getComponent<UpdateNumber>();
        if (!number || !w->gameObject().activeInHierarchy()) continue;
        if (i >= code_.size()) break;
        eng::Text* label = number->NumberText.get();
        if (label && label->text != std::string(1, code_[i])) {
          drv.tapButton(world_, w->gameObject(), err);
          return wait(0.2);
        }
        ++i;
      }
      if (eng::GameObject* ok = active("HUD/PasswordPanel/OKBtn")) drv.tapButton(world_, *ok, err);
      say("rolls the wheels to " + code_ + " and presses OK");
      return wait(1.0);
    }
    wait(0.5);
  }

  int actions() const { return actions_; }

  static constexpr double kLookEvery = 1.0 / 60.0;
  // The share of the dial's range inside which the bot is wary however Gloomling walks.
  static constexpr float kVeryClose = 0.35f;

 private:
  eng::GameObject* active(const std::string& which) {
    eng::GameObject* g = which.find('/') == std::string::npos ? world_.find(which) : byPath(which);
    return g && g->activeInHierarchy() ? g : nullptr;
  }

  eng::GameObject* byPath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (eng::GameObject* g : world_.allObjects()) {
      if (g->destroyPending() || g->transform().parent() || g->name() != root) continue;
      eng::Transform* t = &g->transform();
      size_t from = slash + 1;
      while (t && from <= path.size()) {
        const size_t next = path.find('/', from);
        t = t->find(path.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos) break;
        from = next + 1;
      }
      if (t) return &t->gameObject();
    }
    return nullptr;
  }

  // The distance the needle shows: it turns from 100 degrees (out of range) down by 125 degrees over
  // the indicator's range. Only the dial is read, as a player reads it.
  float needleDistance(WitchIndicatorManager& indicator) {
    if (!active("HUD/WitchIndicator")) return 0;
    eng::GameObject* needle = indicator.Rotater.get();
    if (!needle) return 0;
    float angle = needle->transform().localEulerAngles().z;
    if (angle > 180.0f) angle -= 360.0f;
    if (angle >= 99.9f) return indicator.min_distance;  // FAR
    return indicator.min_distance * (1.0f - (100.0f - angle) / 125.0f);
  }

  bool danger(bool onlyComing = false) {
    auto* indicator = world_.findObjectOfType<WitchIndicatorManager>(false);
    if (!indicator) return false;
    const float shown = needleDistance(*indicator);
    // The needle moves once a second. A reading nearer than the last by more than the player walked
    // in between means that he is coming this way.
    if (shown > 0 && std::fabs(shown - lastDistance_) > 0.01f) {
      eng::GameObject* p = player();
      const eng::Vec3 here = p ? p->transform().position() : eng::Vec3{};
      const float walked = eng::Vec3::distance(here, lastHere_);
      // The dial measures the way round walls, which a walk can shorten faster than it moves.
      approaching_ = lastDistance_ > 0 && shown < lastDistance_ - walked * 1.5f - 0.3f;
      lastDistance_ = shown;
      lastHere_ = here;
    }
    shownDistance_ = shown;
    // He is a danger while he comes closer; standing still or walking away, he can be worked around.
    // The needle near its end is a warning whichever way he walks.
    if (!onlyComing && shown > 0 && shown < kVeryClose * indicator->min_distance) return true;
    return approaching_ && shown > 0 && shown < 0.7f * indicator->min_distance;
  }

  // Where Gloomling was last seen: only while he is in plain view (near enough, no wall between).
  void watchGloomling() {
    eng::GameObject* p = player();
    eng::GameObject* enemy = world_.findWithTag("Enemy");
    if (!p || !enemy || !enemy->activeInHierarchy()) return;
    const eng::Vec3 eye = p->transform().position() + eng::Vec3{0, 1.5f, 0};
    const eng::Vec3 him = enemy->transform().position() + eng::Vec3{0, 1.0f, 0};
    const float d = eng::Vec3::distance(eye, him);
    if (d > 25.0f) return;
    static const eng::LayerMask walls = eng::PhysicsSettings::instance().mask({"house"});
    eng::RaycastHit hit;
    if (d > 0.1f && eng::PhysicsSystem::of(world_).raycast(eye, him - eye, d, &hit, walls) && hit.distance < d - 0.5f)
      return;
    seenAt_ = enemy->transform().position();
    seenWhen_ = world_.time().unscaledTimePrecise();
    sightings_.push_back({seenWhen_, seenAt_});
    while (!sightings_.empty() && seenWhen_ - sightings_.front().first > 2.0) sightings_.erase(sightings_.begin());
  }
  // Which way he has gone over the last second or two of sightings (zero when standing, or unseen).
  eng::Vec3 heading() const {
    if (sightings_.size() < 2 || sightings_.back().first - sightings_.front().first < 0.4) return {};
    eng::Vec3 d = sightings_.back().second - sightings_.front().second;
    d.y = 0;
    return d;
  }
  bool onTheMove() const {
    const eng::Vec3 h = heading();
    const double span = sightings_.size() < 2 ? 1.0 : sightings_.back().first - sightings_.front().first;
    return std::sqrt(h.x * h.x + h.z * h.z) > 0.4 * span;
  }
  // Still beside the pad it closed for want of a code: its button is that pad's, not the next thing's.
  bool nearPadShut() {
    eng::GameObject* me = player();
    return me && eng::Vec3::distance(me->transform().position(), padShutAt_) < 2.5f;
  }

  bool dialSaysClose() {
    auto* dial = world_.findObjectOfType<WitchIndicatorManager>(false);
    return dial && shownDistance_ > 0 && shownDistance_ < 0.5f * dial->min_distance;
  }

  // Gloomling in view within 14 m, walking about (not standing at something), and `goal` (or, with
  // none, simply him) ahead of the player on the far side of him.
  bool walkingAtHim(std::optional<eng::Vec3> goal) {
    const double now = world_.time().unscaledTimePrecise();
    if (seenWhen_ < 0 || now - seenWhen_ > 0.5) return false;
    eng::GameObject* p = player();
    if (!p) return false;
    if (!onTheMove()) return false;
    const eng::Vec3 me = p->transform().position();
    eng::Vec3 h = seenAt_ - me;
    h.y = 0;
    const float dh = std::sqrt(h.x * h.x + h.z * h.z);
    if (dh > 14.0f) return false;
    if (!goal) return pauseUntil_ > now;  // already waiting: until he is out of view or gone by
    eng::Vec3 g = *goal - me;
    g.y = 0;
    const float dg = std::sqrt(g.x * g.x + g.z * g.z);
    if (dg < 0.5f || dh < 0.1f) return false;
    return (g.x * h.x + g.z * h.z) / (dg * dh) > 0.5f && dh < dg + 3.0f;
  }

  // What the player knows of where he is: a sighting of the last ten seconds.
  std::optional<eng::Vec3> gloomlingSeen() const {
    if (seenWhen_ < 0 || world_.time().unscaledTimePrecise() - seenWhen_ > 10.0) return std::nullopt;
    return seenAt_;
  }

  eng::GameObject* player() { return world_.findWithTag("Player"); }

  // The place a hint shows: only once the player has it, by the guidance arrow or its marker in view.
  eng::GameObject* hintPlace() {
    eng::GameObject* place = hintTarget();
    if (place && (active("Player/GuidanceArrow") || place->activeInHierarchy())) return place;
    // A hint asked for tells the way there until the bot has been.
    return hintGiven_;
  }

  // The hint button, when a player has no lead to follow: the hint tutorial points at it, or the bot
  // has looked round for a while with nothing to use.
  bool askForHint(double now, bool stuck) {
    eng::GameObject* button = active("HUD/HintMod/HintBtn");
    if (!button || active("HUD/HintMod/HintBtn/HintBtnDisabled")) return false;
    if (!active("HUD/HintMod/HintTutorial") && !stuck) return false;
    if (now < nextHintAsk_) return false;
    nextHintAsk_ = now + 20.0;
    std::string err;
    hintGiven_ = hintTarget();
    eng::automation::drivers().tapButton(world_, *button, err);
    say("asks for a hint" + (hintGiven_ ? ", which leads to " + hintGiven_->name() : std::string()));
    wait(1.0);
    return true;
  }

  int currentHint() {
    auto* hints = world_.findObjectOfType<HintManager>();
    return hints ? hints->hintIndex : -1;
  }

  eng::GameObject* hintTarget() {
    auto* hints = world_.findObjectOfType<HintManager>();
    if (!hints || hints->hintIndex < 0 || hints->hintIndex >= static_cast<int>(hints->hints_data.size())) return nullptr;
    HintData* hint = hints->hints_data[static_cast<size_t>(hints->hintIndex)].get();
    if (!hint) return nullptr;
    if (eng::Transform* t = hint->RedirectPosition.get()) return &t->gameObject();
    return &hint->gameObject();
  }

  template <typename T, typename Pick>
  eng::GameObject* nearest(Pick pick, float within = std::numeric_limits<float>::max()) {
    eng::GameObject* p = player();
    if (!p) return nullptr;
    eng::GameObject* best = nullptr;
    float bestDistance = within;
    for (T* c : world_.findObjectsOfType<T>()) {
      if (!c->gameObject().activeInHierarchy() || !pick(*c)) continue;
      const float d = eng::Vec3::distance(c->gameObject().transform().position(), p->transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = &c->gameObject();
      }
    }
    return best;
  }

  // Walks to the nearest untried thing within `within` that there is a way to.
  bool walkToThing(float within) {
    const double now = world_.time().unscaledTimePrecise();
    eng::GameObject* p = player();
    if (!p) return false;
    std::vector<std::pair<float, eng::GameObject*>> things;
    for (Interactable* i : world_.findObjectsOfType<Interactable>()) {
      if (!i->enabled() || !i->gameObject().activeInHierarchy() || usedUp(*i)) continue;
      auto it = tried_.find(&i->gameObject());
      if (it != tried_.end() && now - it->second <= 10.0) continue;
      const float d = eng::Vec3::distance(i->gameObject().transform().position(), p->transform().position());
      if (d < within) things.push_back({d, &i->gameObject()});
    }
    // A locked door is something to try too: with its key in hand, its key button shows there.
    for (OpenDoorByKey* lock : world_.findObjectsOfType<OpenDoorByKey>()) {
      eng::GameObject* door = lock->doorObject.get();
      DoorManual* manual = door ? door->getComponent<DoorManual>() : nullptr;
      if (!manual || manual->isOpen || !lock->gameObject().activeInHierarchy()) continue;
      auto it = tried_.find(&lock->gameObject());
      if (it != tried_.end() && now - it->second <= 10.0) continue;
      const float d = eng::Vec3::distance(lock->gameObject().transform().position(), p->transform().position());
      if (d < within) things.push_back({d, &lock->gameObject()});
    }
    // What the instruction bar names is what a player looks for first.
    const std::string bar = lower(instruction());
    std::stable_sort(things.begin(), things.end(), [&](const auto& a, const auto& b) {
      const int na = namedIn(bar, *a.second), nb = namedIn(bar, *b.second);
      if (na != nb) return na > nb;
      return a.first < b.first;
    });
    for (const auto& [d, thing] : things) {
      std::string err;
      if (!eng::automation::drivers().walkTo(world_, *thing, err)) continue;
      tried_[thing] = now;
      return startWalk(*thing);
    }
    return false;
  }

  // A thing already taken or used is gone from where it was (its volume switched off with it).
  static bool usedUp(const Interactable& i) {
    const eng::Collider* c = i.objCol.get();
    return c && !c->enabled();
  }

  static std::string lower(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  }

  // How many of the thing's name words (its name split where a capital starts, three letters or
  // more) the bar uses, when that is most of them: "cage" names Cage, "note" and "password" name
  // PasswordNote, but "cooking" alone does not name CookingPot.
  static int namedIn(const std::string& bar, const eng::GameObject& thing) {
    int hits = 0, words = 0;
    std::string word;
    auto check = [&] {
      if (word.size() >= 3) {
        ++words;
        if (bar.find(lower(word)) != std::string::npos) ++hits;
      }
      word.clear();
    };
    for (char c : thing.name()) {
      if (std::isupper(static_cast<unsigned char>(c)) || !std::isalpha(static_cast<unsigned char>(c))) check();
      if (std::isalpha(static_cast<unsigned char>(c))) word += c;
    }
    check();
    return hits * 2 > words ? hits : 0;
  }

  // The nearest thing to interact with or place a tool at, not tried in the last ten seconds.
  eng::GameObject* nearbyThing(float within = 8.0f) {
    const double now = world_.time().unscaledTimePrecise();
    return nearest<Interactable>([&](Interactable& i) {
      if (!i.enabled() || usedUp(i)) return false;
      auto it = tried_.find(&i.gameObject());
      return it == tried_.end() || now - it->second > 10.0;
    }, within);
  }

  // The nearest hiding spot there is a way to that does not lead the player towards Gloomling; the
  // walk there is started. One behind a shut door is no refuge with him on the way.
  eng::GameObject* nearestHidingSpot() {
    eng::GameObject* p = player();
    if (!p) return nullptr;
    const auto seen = gloomlingSeen();
    const eng::Vec3 me = p->transform().position();
    std::vector<std::pair<float, eng::GameObject*>> spots;
    for (PlayerCheck* c : world_.findObjectsOfType<PlayerCheck>()) {
      eng::GameObject& g = c->gameObject();
      if (!g.activeInHierarchy() || badSpots_.count(&g)) continue;
      const eng::Vec3 at = g.transform().position();
      if (backInTheRoomLeft(at)) continue;
      const float d = eng::Vec3::distance(at, me);
      // Not knowing which way he comes, only a spot close by: a long walk may cross his path.
      if (seen ? eng::Vec3::distance(at, *seen) <= d + 3.0f : d > 7.5f) continue;
      spots.push_back({d, &g});
    }
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& drv = eng::automation::drivers();
    for (const auto& [d, spot] : spots) {
      std::string err;
      auto walk = drv.walkTo ? drv.walkTo(world_, *spot, err) : nullptr;
      if (!walk) continue;
      walk_ = std::move(walk);
      walkTarget_ = spot;
      ++actions_;
      say("walks to " + spot->name());
      return spot;
    }
    return nullptr;
  }

  // With him in view and no hiding place: through an open doorway within a few steps whose far side
  // lies away from him.
  bool sidestep() {
    eng::GameObject* p = player();
    const auto seen = gloomlingSeen();
    if (!p || !seen) return false;
    const eng::Vec3 me = p->transform().position();
    std::vector<std::pair<float, eng::GameObject*>> doors;
    for (DoorManual* d : world_.findObjectsOfType<DoorManual>()) {
      if (!d->isOpen || !d->gameObject().activeInHierarchy() || !looksLikeADoor(*d)) continue;
      auto way = doorwayOf(d->gameObject());
      if (!way) continue;
      const auto [mid, across] = *way;
      const float dist = eng::Vec3::distance(mid, me);
      if (dist > 6.0f) continue;
      const float side = (me.x - mid.x) * across.x + (me.z - mid.z) * across.z >= 0 ? 1.0f : -1.0f;
      const eng::Vec3 far{mid.x - across.x * side * 1.5f, me.y, mid.z - across.z * side * 1.5f};
      // Beyond it a wall stands between him and the player, it is no step towards him, and it is
      // not where he is heading.
      if (eng::Vec3::distance(far, *seen) < eng::Vec3::distance(me, *seen) - 2.0f) continue;
      const eng::Vec3 ahead = far - *seen, going = heading();
      const float na = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z), nh = std::sqrt(going.x * going.x + going.z * going.z);
      if (onTheMove() && na > 0.1f && (ahead.x * going.x + ahead.z * going.z) / (na * nh) > 0.6f) continue;
      const eng::Vec3 eye = far + eng::Vec3{0, 1.5f, 0}, him = *seen + eng::Vec3{0, 1.0f, 0};
      static const eng::LayerMask walls = eng::PhysicsSettings::instance().mask({"house"});
      eng::RaycastHit hit;
      const float reach = eng::Vec3::distance(eye, him);
      if (!eng::PhysicsSystem::of(world_).raycast(eye, him - eye, reach, &hit, walls) || hit.distance > reach - 0.5f) continue;
      doors.push_back({dist, &d->gameObject()});
    }
    std::sort(doors.begin(), doors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [dist, door] : doors)
      if (passDoorway(*door)) {
        say("slips out of his sight through " + door->name());
        return true;
      }
    return false;
  }

  // Told to wait outside a room: a place on its inside of the doorway the bot left by.
  bool backInTheRoomLeft(eng::Vec3 at) const {
    if (!leftRoom_ || bar_.find("outside") == std::string::npos) return false;
    return ((at.x - leftRoom_->mid.x) * leftRoom_->across.x + (at.z - leftRoom_->mid.z) * leftRoom_->across.z) *
               leftRoom_->inside > 0;
  }

  // The level's start, when it lies farther from Gloomling than the player stands.
  eng::GameObject* retreat() {
    eng::GameObject* p = player();
    const auto seen = gloomlingSeen();
    eng::GameObject* start = world_.find("PlayerStart");
    if (!p) return nullptr;
    const eng::Vec3 me = p->transform().position();
    // Back the way the bot came: where it last stood a while with the needle calm, else where the
    // level began; within reason, and, with him in view, only away from him.
    std::vector<eng::GameObject*> places;
    if (safePlace_) {
      if (!safeGoal_) safeGoal_ = &world_.createObject("LevelBotSafePlace");
      safeGoal_->transform().setPosition(*safePlace_);
      places.push_back(safeGoal_);
    }
    if (start) places.push_back(start);
    for (eng::GameObject* place : places) {
      const eng::Vec3 at = place->transform().position();
      if (backInTheRoomLeft(at)) continue;
      const float d = eng::Vec3::distance(at, me);
      if (d < 1.0f || d > 15.0f) continue;
      if (seen && eng::Vec3::distance(at, *seen) < eng::Vec3::distance(me, *seen) + 2.0f) continue;
      return place;
    }
    return nullptr;
  }

  // A secret door is built as part of the wall: nothing shows a player a doorway there. A door
  // locked with a key is shut to the door button too, but it looks like the door it is.
  bool looksLikeADoor(const DoorManual& d) {
    if (!d.isClosedDoor) return true;
    for (OpenDoorByKey* lock : world_.findObjectsOfType<OpenDoorByKey>())
      if (lock->doorObject.get() == &d.gameObject()) return true;
    return false;
  }

  // Up to the shut door, close enough for its door button (it shows within arm's reach of the leaf).
  bool walkToDoorFront(eng::GameObject& door, eng::Vec3 me) {
    auto way = doorwayOf(door);
    if (!way) return false;
    const auto [mid, across] = *way;
    const float side = (me.x - mid.x) * across.x + (me.z - mid.z) * across.z >= 0 ? 1.0f : -1.0f;
    for (const float off : {0.5f, 0.8f, 1.0f}) {
      if (!walkToPoint({mid.x + across.x * side * off, me.y, mid.z + across.z * side * off}, "the front of " + door.name()))
        continue;
      walkTarget_ = &door;
      doorWanted_ = true;
      lastDoor_ = &door;
      return true;
    }
    return false;
  }

  // The first shut door that the way to `goal` through the house's doorways crosses, if any.
  eng::GameObject* shutDoorOnTheWay(eng::GameObject& goal) {
    eng::GameObject* p = player();
    if (!p) return nullptr;
    auto& nav = eng::NavigationSystem::of(world_);
    eng::Vec3 to;
    if (!nav.samplePosition(goal.transform().position(), 2.0f, &to)) return nullptr;
    const eng::NavPath path = nav.findPath(p->transform().position(), to, eng::NavPassage::Everything);
    if (path.corners.size() < 2) return nullptr;
    struct Leaf {
      eng::GameObject* door;
      eng::Vec3 mid, across;
    };
    std::vector<Leaf> shut;
    for (DoorManual* d : world_.findObjectsOfType<DoorManual>()) {
      if (d->isOpen || !d->gameObject().activeInHierarchy() || !looksLikeADoor(*d) || lockedDoors_.count(&d->gameObject()))
        continue;
      if (auto way = doorwayOf(d->gameObject())) shut.push_back({&d->gameObject(), way->first, way->second});
    }
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const eng::Vec3 a = path.corners[i - 1], b = path.corners[i];
      eng::GameObject* first = nullptr;
      float firstAt = 2.0f;
      for (const Leaf& l : shut) {
        const float da = (a.x - l.mid.x) * l.across.x + (a.z - l.mid.z) * l.across.z;
        const float db = (b.x - l.mid.x) * l.across.x + (b.z - l.mid.z) * l.across.z;
        if ((da > 0) == (db > 0) || std::fabs(da - db) < 1e-4f) continue;
        const float t = da / (da - db);
        const eng::Vec3 at{a.x + (b.x - a.x) * t, 0, a.z + (b.z - a.z) * t};
        // Along the wall, within the opening.
        const float along = std::fabs((at.x - l.mid.x) * -l.across.z + (at.z - l.mid.z) * l.across.x);
        if (along < 1.0f && t < firstAt) {
          firstAt = t;
          first = l.door;
        }
      }
      if (first) return first;
    }
    return nullptr;
  }

  // No way there with the doors as they are: to the nearest shut door, for its door button.
  // No way there with the doors as they are: to the shut door nearest the goal, for its door button.
  // A door that showed no button when the bot stood at it is locked, and left alone.
  void walkToClosedDoor(eng::GameObject* goal = nullptr) {
    eng::GameObject* p = player();
    if (!p) return wait(1.0);
    const eng::Vec3 me = p->transform().position();
    if (lastDoor_ && !active("DoorOpenBtn") &&
        eng::Vec3::distance(lastDoor_->transform().position(), me) < 2.5f)
      lockedDoors_.insert(lastDoor_);
    const eng::Vec3 towards = goal ? goal->transform().position() : me;
    // The way the guidance arrow shows (or a player who knows the house would take) passes through
    // doors: the first shut one on it is the one to open.
    if (goal)
      if (eng::GameObject* door = shutDoorOnTheWay(*goal); door && walkToDoorFront(*door, me)) return;
    std::vector<std::pair<float, eng::GameObject*>> doors;
    for (DoorManual* d : world_.findObjectsOfType<DoorManual>()) {
      if (d->isOpen || !d->gameObject().activeInHierarchy() || lockedDoors_.count(&d->gameObject()) ||
          !looksLikeADoor(*d))
        continue;
      doors.push_back({eng::Vec3::distance(d->gameObject().transform().position(), towards), &d->gameObject()});
    }
    std::sort(doors.begin(), doors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first such door there is a way to.
    for (const auto& [distance, door] : doors) {
      bool going = startWalk(*door);
      // The shut doorway itself is no place to walk to: the floor in front of it, on this side.
      if (!going) {
        going = walkToDoorFront(*door, me);
        if (going) return;
      }
      if (going) {
        doorWanted_ = true;
        lastDoor_ = door;
        return;
      }
    }
    // No way anywhere: the player stands off the walkable floor (out of a hiding place, against
    // furniture). A step towards the nearest floor.
    stepOntoFloor();
    wait(1.0);
  }

  void stepOntoFloor() {
    eng::GameObject* p = player();
    auto& drv = eng::automation::drivers();
    if (!p || !drv.stick) return;
    const eng::Vec3 me = p->transform().position();
    eng::Vec3 floor;
    if (!eng::NavigationSystem::of(world_).samplePosition(me, 3.0f, &floor)) return;
    eng::Vec3 d = floor - me;
    d.y = 0;
    if (std::sqrt(d.x * d.x + d.z * d.z) < 0.05f) {
      // On the floor's edge already: a step back the way the view faces away from.
      eng::GameObject* cam = world_.findWithTag("MainCamera");
      const eng::Vec3 f = cam ? cam->transform().forward() : p->transform().forward();
      d = {-f.x, 0, -f.z};
    }
    eng::GameObject* cam = world_.findWithTag("MainCamera");
    const eng::Transform& view = cam ? cam->transform() : p->transform();
    const eng::Vec3 f = view.forward(), r = view.right();
    const float x = d.x * r.x + d.z * r.z, y = d.x * f.x + d.z * f.z;
    const float n = std::sqrt(x * x + y * y);
    if (n < 0.01f) return;
    std::string err;
    drv.stick(world_, {x / n, y / n}, err);
    nudgeRelease_ = world_.time().unscaledTimePrecise() + 0.4;
    say("steps back onto the floor");
  }

  bool startWalk(eng::GameObject& target) {
    auto& drv = eng::automation::drivers();
    if (!drv.walkTo) return false;
    std::string err;
    walk_ = drv.walkTo(world_, target, err);
    walkTarget_ = walk_ ? &target : nullptr;
    walkGoal_ = target.transform().position();
    say(walk_ ? "walks to " + target.name() : "cannot walk to " + target.name() + ": " + err);
    if (walk_) ++actions_;
    return bool(walk_);
  }

  void say(const std::string& what) {
    if (!gTrace) return;
    eng::GameObject* p = player();
    eng::GameObject* enemy = world_.findWithTag("Enemy");
    std::fprintf(stderr, "  %6.1f s at %s, Gloomling at %s: %s\n", world_.time().unscaledTimePrecise(),
                 p ? eng::toText(p->transform().position()).c_str() : "?",
                 enemy ? eng::toText(enemy->transform().position()).c_str() : "-", what.c_str());
  }

  void wait(double seconds) {
    ++actions_;
    busyUntil_ = world_.time().unscaledTimePrecise() + seconds;
  }

  eng::World& world_;
  std::function<Progress(std::string&)> walk_;
  double busyUntil_ = 0, cooldownUntil_ = 0, lastLook_ = 0;
  double hiddenFor_ = 0, calmFor_ = 0;
  bool holdUntilCalm_ = false, retreating_ = false, goingToHide_ = false, spotReached_ = false;
  bool hiding_ = false, doorWanted_ = false, atHint_ = false;
  std::map<eng::GameObject*, double> tried_;
  // Hiding spots whose hide button never showed where the walk ended (the way there ends short).
  std::set<eng::GameObject*> badSpots_;
  eng::GameObject* hidingSpot_ = nullptr;
  eng::GameObject* lastDoorway_ = nullptr;
  std::string lastReading_;
  std::map<const OpenDoor*, bool> gates_;
  eng::GameObject* beyond_ = nullptr;
  eng::GameObject* gateSeen_ = nullptr;
  std::vector<eng::Vec3> stages_;
  double gateUntil_ = 0;
  bool walkingThrough_ = false;
  std::string code_, bar_;
  std::map<const eng::Text*, std::pair<std::string, double>> labels_;
  std::set<const eng::Text*> ticking_;
  double barSince_ = 0, awayCalm_ = 0, litSince_ = -1;
  eng::GameObject* hintGiven_ = nullptr;
  eng::GameObject* walkTarget_ = nullptr;
  eng::GameObject* lastDoor_ = nullptr;
  eng::GameObject* openedDoor_ = nullptr;
  bool goOutside_ = false, leaving_ = false, carryingOn_ = false, waitedForDial_ = false;
  // The doorway of the room the bot was told to wait outside of, and which side is in.
  struct Side {
    eng::Vec3 mid, across;
    float inside;
  };
  std::optional<Side> leftRoom_;
  // Where the bot last stood a while with the needle calm: the way back to it was clear.
  std::optional<eng::Vec3> safePlace_;
  eng::GameObject* safeGoal_ = nullptr;
  eng::Vec3 stillAt_{};
  double stillSince_ = -1;
  eng::Vec3 walkGoal_{}, padShutAt_{};
  double padShutUntil_ = 0, unlockSkipUntil_ = 0, doorOpenedNearAt_ = -100;
  std::map<const DoorManual*, bool> doorsOpen_;
  double pauseUntil_ = 0;
  std::vector<std::pair<double, eng::Vec3>> sightings_;
  std::set<eng::GameObject*> lockedDoors_;
  eng::GameObject* nudged_ = nullptr;
  double nudgeRelease_ = 0;
  double nextHintAsk_ = 0, lastProgress_ = 0;
  double nextCodeLook_ = 0, padOpened_ = -1, lookAroundUntil_ = 0;
  float lastDistance_ = 0, shownDistance_ = 0;
  eng::Vec3 seenAt_{};
  double seenWhen_ = -1;
  eng::Vec3 lastHere_{};
  bool approaching_ = false;
  int actions_ = 0;
};

Outcome playOnce(const std::string& content, int level, uint64_t seed, double limit, const std::string& store) {
  eng::log::setStdoutLevel(gTrace ? eng::LogLevel::Info : eng::LogLevel::Error);
  eng::setContentRoot(content);
  eng::random().setSeed(seed);
  eng::PreferenceStore::setDefaultPath(store);
  eng::PreferenceStore& prefs = eng::prefs();
  prefs.deleteAll(true);
  // What a player who has come this far has: the level open and the tools of the earlier levels.
  PreferenceManager::setLevelLockingIndex(level);
  PreferenceManager::SetInventoryKeys(carriedTools(content, level));

  Outcome out{false, 0, "time limit"};
  bool ended = false;
  const std::string won = "Level completed" + std::to_string(level);
  const int listener = eng::automation::addDesignEventListener([&](std::string_view name) {
    if (ended) return;
    if (name == won) {
      out.won = true;
      out.how = std::string(name);
      ended = true;
    } else if (name.rfind("LevelFail:Level", 0) == 0) {
      out.how = std::string(name);
      ended = true;
    }
  });

  eng::SceneLoader loader(content);
  eng::World world;
  loader.installAsSceneSource(world, [](const std::string&, const eng::LoadReport&) {});
  world.getOrAddSystem<eng::PrefsSaveSystem>(prefs);
  eng::RenderSystem::of(world).setBuildDrawList(false);
  std::string error;
  auto& start = eng::automation::drivers().startLevel;
  if (!start || !start(world, level, error)) {
    out.how = "the level could not be started: " + error;
    eng::automation::removeDesignEventListener(listener);
    return out;
  }
  // Time counts as the player lives it: a paused or frozen game (a tutorial's stop) still runs the clock.
  const double t0 = world.time().unscaledTimePrecise();
  Bot bot(world);
  while (!ended && world.time().unscaledTimePrecise() - t0 < limit && world.buildFailures().empty()) {
    world.step();
    bot.look();
  }
  out.seconds = world.time().unscaledTimePrecise() - t0;
  eng::automation::removeDesignEventListener(listener);
  return out;
}

// Runs one play in a child process and reads its outcome back through a pipe.
Outcome playInChild(const std::string& content, int level, uint64_t seed, double limit, const fs::path& scratch) {
  int fds[2];
  if (pipe(fds) != 0) return {false, 0, "no pipe"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string store = (scratch / ("l" + std::to_string(level) + "s" + std::to_string(seed) + ".prefs")).string();
    const Outcome o = playOnce(content, level, seed, limit, store);
    const std::string line = std::string(o.won ? "1" : "0") + " " + std::to_string(o.seconds) + " " + o.how + "\n";
    ssize_t ignored = write(fds[1], line.data(), line.size());
    (void)ignored;
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {false, 0, "no process"};
  }
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome o{false, 0, "the play crashed"};
  if (text.size() > 2) {
    o.won = text[0] == '1';
    char* end = nullptr;
    o.seconds = std::strtod(text.c_str() + 2, &end);
    std::string how = end ? std::string(end) : "";
    while (!how.empty() && (how.back() == '\n' || how.front() == ' ')) how = how.back() == '\n' ? how.substr(0, how.size() - 1) : how.substr(1);
    o.how = how;
  }
  return o;
}

// "1-20" or "1,7,23" (or both mixed) to numbers.
std::optional<std::vector<int>> numbers(const std::string& text) {
  std::vector<int> out;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t comma = text.find(',', from);
    const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    int a = 0, b = 0;
    char dash = 0;
    if (std::sscanf(part.c_str(), "%d%c%d", &a, &dash, &b) == 3 && dash == '-' && a <= b) {
      for (int i = a; i <= b; ++i) out.push_back(i);
    } else if (std::sscanf(part.c_str(), "%d", &a) == 1 && part.find('-') == std::string::npos) {
      out.push_back(a);
    } else {
      return std::nullopt;
    }
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"levelbot: plays levels from their instructions and hints alone and reports how they went."};
  std::string levelsText = "1-15", seedsText = "1-20", content = GLOOM_CONTENT_DIR;
  double limit = 300;
  bool each = false;
  cli.add_option("--levels", levelsText, "Levels to play, e.g. 13 or 1-15 or 3,5 (default 1-15)");
  cli.add_option("--seeds", seedsText, "Seeds to play each level on (default 1-20)");
  cli.add_option("--seconds", limit, "Game time a play may take before it counts as lost (default 300)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--content", content, "Content folder")->check(CLI::ExistingDirectory);
  cli.add_flag("--each", each, "Also print every play");
  cli.add_flag("--trace", gTrace, "Print what the bot does (with --each)");
  CLI11_PARSE(cli, argc, argv);
  const auto levels = numbers(levelsText);
  const auto seeds = numbers(seedsText);
  if (!levels || levels->empty() || !seeds || seeds->empty()) {
    std::fprintf(stderr, "levelbot: --levels and --seeds take numbers like 1-20 or 1,7,23\n");
    return 2;
  }
  for (int level : *levels) {
    if (level < 1 || level > 15) {
      std::fprintf(stderr, "levelbot: there is no level %d (1 to 15)\n", level);
      return 2;
    }
  }
  std::error_code ec;
  const fs::path scratch = fs::temp_directory_path(ec) / ("levelbot-" + std::to_string(getpid()));
  fs::create_directories(scratch, ec);

  std::printf("| level | wins | win rate | median time to win (s) |\n|---|---|---|---|\n");
  std::fflush(stdout);
  for (int level : *levels) {
    std::vector<double> winTimes;
    for (int seed : *seeds) {
      const Outcome o = playInChild(content, level, static_cast<uint64_t>(seed), limit, scratch);
      if (o.won) winTimes.push_back(o.seconds);
      if (each) std::fprintf(stderr, "level %d seed %d: %s after %.1f s (%s)\n", level, seed, o.won ? "won" : "lost", o.seconds, o.how.c_str());
    }
    std::sort(winTimes.begin(), winTimes.end());
    const size_t n = winTimes.size();
    char median[32] = "-";
    if (n > 0) {
      const double m = n % 2 ? winTimes[n / 2] : (winTimes[n / 2 - 1] + winTimes[n / 2]) / 2;
      std::snprintf(median, sizeof median, "%.1f", m);
    }
    std::printf("| %d | %zu/%zu | %.0f%% | %s |\n", level, n, seeds->size(), 100.0 * static_cast<double>(n) / static_cast<double>(seeds->size()), median);
    std::fflush(stdout);
  }
  fs::remove_all(scratch, ec);
  return 0;
}
