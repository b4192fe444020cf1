/*
 * Shares one HUD button among all the objects the player's camera is near. Trigger entry leads to
 * OnApproach, which either puts the object on a common list and binds the button, or remembers the
 * camera so that onFrame can try again once the object is in sight. Leaving, acting and
 * destruction go through withdrawButton, which passes the button to the previous object on the
 * list. onInteraction withdraws the offer first and then runs the configured effects.
 */
#include "interaction/interactable.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "game/sound_manager.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/interaction_highlight.h"
#include "interaction/inventory.h"
#include "player/player_controller.h"

namespace {
constexpr float kSightRange = 50.0f;
// How often an object the player stands at out of its sight looks again.
constexpr float kLookAgainEvery = 0.2f;
constexpr std::string_view kPlayerCam = "PlayerCam";

// The objects whose volumes the player stands in with a clear line, oldest first; the last one owns
// the shared button.
std::vector<eng::Ref<Interactable>>& offers() {
  // Static, so every instance works on the same list and its order decides who owns the button.
  static std::vector<eng::Ref<Interactable>> list;
  return list;
}
// Also sweeps out references that no longer resolve, so after this call the last entry, if there
// is one, can be used.
void dropOffer(const Interactable* who) {
  auto& l = offers();
  std::erase_if(l, [who](const eng::Ref<Interactable>& r) { return !r || r.get() == who; });
}
}  // namespace

void Interactable::reflect(eng::TypeBuilder<Interactable>& t) {
  t.field("hintIndexAfterAction", &Interactable::hintIndexAfterAction)
      .field("enemyEncounterResetValue", &Interactable::enemyEncounterResetValue)
      .field("waitTimeForLevelComplete", &Interactable::waitTimeForLevelComplete)
      .field("targetEnableTime", &Interactable::targetEnableTime)
      .field("mObjectTime", &Interactable::mObjectTime)
      .field("isTutorial", &Interactable::isTutorial)
      .field("preciseInteraction", &Interactable::preciseInteraction)
      .field("shouldUpdateHint", &Interactable::shouldUpdateHint)
      .field("showLevelComplete", &Interactable::showLevelComplete)
      .field("shouldSendLog", &Interactable::shouldSendLog)
      .field("shouldResetEnemyEncounterTimer", &Interactable::shouldResetEnemyEncounterTimer)
      .field("shouldStopEnemyEncounterCode", &Interactable::shouldStopEnemyEncounterCode)
      .field("logEvent", &Interactable::logEvent)
      .field("interactionBtn", &Interactable::interactionBtn)
      .field("playerCam", &Interactable::playerCam)
      .field("mObject", &Interactable::mObject)
      .field("player", &Interactable::player)
      .field("relatedParticle", &Interactable::relatedParticle)
      .field("targetParticle", &Interactable::targetParticle)
      .field("objCol", &Interactable::objCol)
      .field("mHud", &Interactable::mHud)
      .field("myInventory", &Interactable::myInventory)
      .field("playerController", &Interactable::playerController)
      .field("hintManager", &Interactable::hintManager)
      .field("soundObject", &Interactable::soundObject)
      .method("onInteraction", &Interactable::onInteraction)
      .method("EnableTarget", &Interactable::EnableTarget);
}

// References set in scene data are kept; only empty ones are looked up here.
void Interactable::onCreate() {
  eng::World& w = world();
  if (!player) player = eng::Ref<eng::GameObject>(w.findWithTag(kPlayerCam));
  eng::GameObject* hudObject = w.findWithTag(Constant::TAG::HUD);
  if (!mHud && hudObject) mHud = eng::Ref<HUD>(hudObject->getComponent<HUD>());
  // The button starts hidden, and look-ups see active objects only: look for it under the HUD.
  if (!interactionBtn && hudObject)
    if (eng::Transform* b = hudObject->transform().findDeep("InterectiveBtn"))
      interactionBtn = eng::Ref<eng::GameObject>(b->gameObject());
  if (!myInventory) myInventory = eng::Ref<Inventory>(w.findObjectOfType<Inventory>());
  if (!playerController) playerController = eng::Ref<PlayerController>(w.findObjectOfType<PlayerController>());
  if (!hintManager) hintManager = eng::Ref<HintManager>(w.findObjectOfType<HintManager>());
  if (!soundObject) soundObject = eng::Ref<SoundManager>(w.findObjectOfType<SoundManager>());
}

// False leaves the button's visibility alone when no other offer remains; if one does, it still
// takes the button over.
void Interactable::onDestroy() { withdrawButton(false); }

// Looks again on use, so a manager that onCreate could not find is picked up later.
HintManager* Interactable::hints() {
  if (!hintManager) hintManager = eng::Ref<HintManager>(world().findObjectOfType<HintManager>());
  return hintManager.get();
}

Inventory* Interactable::inventory() {
  if (!myInventory) myInventory = eng::Ref<Inventory>(world().findObjectOfType<Inventory>());
  return myInventory.get();
}

eng::Button* Interactable::button() { return interactionBtn ? interactionBtn->getComponent<eng::Button>() : nullptr; }

// Being last in the list is not enough: the button must also exist and be switched on.
bool Interactable::isOffered() const {
  const auto& l = offers();
  return !l.empty() && l.back().get() == this && interactionBtn && interactionBtn->activeSelf();
}

bool Interactable::playerInSight(bool log) const {
  const PlayerController* pc = playerController.get();
  const eng::GameObject* aim = pc ? pc->pointForMyRaycast.get() : nullptr;
  if (!aim) return false;
  const eng::Vec3 from = transform().position();
  // The player standing over the object: rays skip the body they start in, yet nothing is between.
  if (const eng::Collider* body = pc->gameObject().getComponent<eng::Collider>())
    if (body->containsPoint(from)) return true;
  eng::RaycastHit hit;
  // A ray that meets nothing within kSightRange counts as not seen, because it did not reach the
  // player either.
  if (!eng::PhysicsSystem::of(world()).raycast(from, aim->transform().position() - from, kSightRange, &hit))
    return false;
  if (log) eng::log::info("ISSUE :" + (hit.object ? hit.object->name() : std::string()));
  return hit.object && hit.object->compareTag(Constant::TAG::PLAYER);
}

void Interactable::offerButton() {
  eng::GameObject* b = interactionBtn.get();
  if (!b) {
    eng::log::error("Interactable \"" + gameObject().name() + "\": no interaction button (\"InterectiveBtn\") to offer");
    return;
  }
  // The glow follows the button: whoever had it last goes dark.
  if (!offers().empty() && offers().back().get() != this) InteractionHighlight::set(&offers().back()->gameObject(), false);
  // Removing the old entry first keeps one per object and moves it to the end: with A, B listed,
  // offering A again gives B, A.
  dropOffer(this);
  offers().push_back(eng::Ref<Interactable>(this));
  b->setActive(true);
  InteractionHighlight::set(&gameObject(), true);
  if (eng::Button* btn = button()) {
    // The previous owner's listener has to go before this one is added, or one tap would run both
    // actions.
    btn->clicked.removeAll();
    listener_ = btn->clicked.add([this] { onInteraction(); }, this);
  }
}

void Interactable::withdrawButton(bool hide) {
  // Ownership must be read before dropOffer, which takes this object off the end of the list.
  const bool owned = !offers().empty() && offers().back().get() == this;
  dropOffer(this);
  InteractionHighlight::set(&gameObject(), false);
  eng::Button* btn = button();
  if (btn && listener_) btn->clicked.remove(listener_);
  listener_ = {};
  // An object that is not last leaves without touching the button: with A, B listed, A going away
  // keeps it with B.
  if (!owned) return;
  // The player still stands at another object: it takes the button back.
  if (!offers().empty()) {
    Interactable* next = offers().back().get();
    // A full new offer is needed, because the next object lost its glow and listener when this one
    // took over.
    next->offerButton();
    return;
  }
  if (hide && interactionBtn) interactionBtn->setActive(false);
}

void Interactable::turnCameraTowards(eng::Vec3 point, float seconds) {
  if (eng::GameObject* cam = player.get()) eng::tween::lookAt(cam->transform(), point, seconds);
}

void Interactable::OnApproach(eng::Component& other) {
  if (!other.gameObject().compareTag(kPlayerCam)) return;
  // Without preciseInteraction the volume alone is enough and no ray is cast.
  if (preciseInteraction && !playerInSight()) return waitForSight(other);
  playerCam = eng::Ref<eng::GameObject>(other.gameObject());
  offerButton();
  if (isTutorial) turnCameraTowards(transform().position(), 1.0f);
}

void Interactable::waitForSight(eng::Component& camera) {
  unseenBy = eng::Ref<eng::GameObject>(camera.gameObject());
  lookAgainIn = kLookAgainEvery;
}

// Idle unless an approach is waiting for sight. The ray is cast once per kLookAgainEvery rather
// than each frame, about every 12 frames at 60 per second.
void Interactable::onFrame() {
  eng::GameObject* cam = unseenBy.get();
  if (!cam) return;
  lookAgainIn -= world().time().deltaTime();
  if (lookAgainIn > 0) return;
  lookAgainIn = kLookAgainEvery;
  // An inactive camera or a blocked view keeps the wait going until the next interval.
  if (!cam->activeInHierarchy() || !playerInSight()) return;
  // Cleared before the retry, since OnApproach may set it again through waitForSight.
  unseenBy = {};
  // The call is virtual, so a subclass's own conditions apply to a late approach too.
  OnApproach(cam->transform());
}

void Interactable::onTriggerLeave(eng::Component& other) {
  // The wait ends here rather than in OnLeave, so a subclass overriding OnLeave cannot leave it
  // running.
  if (other.gameObject().compareTag(kPlayerCam)) unseenBy = {};
  OnLeave(other);
}

void Interactable::OnLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(kPlayerCam) || !interactionBtn) return;
  withdrawButton(true);
}

void Interactable::onInteraction() {
  HintManager* hm = hints();
  // Another object the player still stands at keeps the button; otherwise it goes.
  withdrawButton(true);
  // withdrawButton returns early when this object did not own the button; this hides it in that
  // case, provided nobody else is on the list.
  if (offers().empty() && interactionBtn) interactionBtn->setActive(false);
  if (eng::Collider* c = objCol.get()) c->setEnabled(false);
  if (shouldSendLog && !logEvent.empty())
    Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":" + logEvent);
  if (shouldResetEnemyEncounterTimer || shouldStopEnemyEncounterCode)
    if (auto* patrol = world().findObjectOfType<WayPointMovement>()) {
      if (shouldResetEnemyEncounterTimer) patrol->SetEnemyEncounterTime(enemyEncounterResetValue);
      if (shouldStopEnemyEncounterCode) patrol->StopEncounterCode();
    }
  if (relatedParticle) relatedParticle->setActive(false);
  if (targetParticle) callLater(&Interactable::EnableTarget, targetEnableTime);
  if (shouldUpdateHint && hm) hm->UpdateInstruction();
  if (showLevelComplete && mHud) mHud->callLater(&HUD::ShowLevelWin, waitTimeForLevelComplete);
  if (mObject) {
    // The routine starts only on an active object, but the sound plays either way. CollectObject
    // is virtual, so a subclass may put another effect here.
    if (gameObject().activeInHierarchy()) startRoutine(CollectObject(mObject));
    if (SoundManager* s = soundObject.get()) s->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
  }
  // Written after UpdateInstruction, so the configured index replaces whatever that call left,
  // including when it is the default -1.
  if (hm) hm->hintIndex = hintIndexAfterAction;
}

// Rises for 0.5 s, flies for 0.5 s, rests for another 0.5 s and is hidden at 1.5 s. The object may
// be destroyed during a wait, so the reference is checked after each one.
eng::Routine Interactable::CollectObject(eng::Ref<eng::GameObject> collectObj) {
  if (!collectObj) co_return;
  eng::Transform& t = collectObj->transform();
  const eng::Vec3 start = t.position();
  const eng::Vec3 cam = playerCam ? playerCam->transform().position() : start;
  const eng::Vec3 toCam = cam - start;
  const float d = toCam.length();
  // Halfway from the resting place, measured before the rise: from (0, 0, 0) with the camera at
  // (0, 2, 4) it is (0, 1, 2). The length check avoids dividing by zero; then, or with no camera
  // known, the object sinks back to its start.
  const eng::Vec3 targetPoint = d > 1e-5f ? start + toCam * (1.0f / d) * d * 0.5f : start;
  eng::tween::moveYTo(t, start.y + 0.5f, 0.5f);
  co_await eng::wait(0.5f);
  if (!collectObj) co_return;
  eng::tween::moveTo(collectObj->transform(), targetPoint, 0.5f);
  co_await eng::wait(1.0f);
  if (collectObj) collectObj->setActive(false);
}

void Interactable::EnableTarget() {
  if (targetParticle) targetParticle->setActive(true);
}

GLOOM_COMPONENT(Interactable, eng::Component);
