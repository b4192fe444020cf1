/*
 * Reacts to an object's lifecycle events by switching other objects, or itself, on or off. Most
 * components check a reference with kit::need or look an object up by name, and skip the step if
 * it is missing. Those acting on the first frame make a single adjustment, while those acting on
 * activation or deactivation repeat it each time. The level filters instead compare the current
 * level or episode with a number and switch off their own object. Two pairs of classes share
 * state: the key of one door, and the level test in LevelFilter.
 */
#include "levels/kit_switches.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "interaction/door_manual.h"
#include "interaction/tool_collection.h"
#include "levels/kit_common.h"
#include "interaction/h_do_operation.h"

using kit::setActive;

namespace {

// The box collider of an object that must have one.
eng::BoxCollider* boxOf(const eng::Component& c, const eng::Ref<eng::GameObject>& o, std::string_view field) {
  // A null result covers both an unset reference and a missing collider. Both have been dealt with
  // here, so callers only skip their step.
  if (!kit::need(c, o, field)) return nullptr;
  auto* box = o.get()->getComponent<eng::BoxCollider>();
  if (!box) kit::authorError(c, std::string(field) + " '" + o.get()->name() + "' has no BoxCollider; step skipped");
  return box;
}

// A scene object the level expects by name; its absence is the level's mistake, reported once.
eng::GameObject* named(const eng::Component& c, std::string_view name) {
  // Callers need no report of their own when this returns null.
  eng::GameObject* g = c.world().find(name);
  if (!g) kit::authorError(c, "no scene object named '" + std::string(name) + "'; step skipped");
  return g;
}

// Level4TempScript sets the key at each activation and Level4TempScript2 clears it on its first
// frame, so whichever runs last decides the door's state.
void setDoorKey(const eng::Component& c, bool key) {
  if (eng::GameObject* door = named(c, "H-DDoor3")) {
    if (auto* d = door->getComponent<DoorManual>()) d->key = key;
    else kit::authorError(c, "'H-DDoor3' has no DoorManual; step skipped");
  }
}

// Takes away only the DoorManual component; the object itself stays in the scene. A missing object
// is reported through named(), but an object without a DoorManual is passed over silently, as
// there is nothing to remove.
void removeDoor(const eng::Component& c, std::string_view name) {
  if (eng::GameObject* g = named(c, name)) {
    if (auto* d = g->getComponent<DoorManual>()) g->removeComponent(*d);
  }
}

}  // namespace

// ---- on the first frame ----

void ObjectDisabler::reflect(eng::TypeBuilder<ObjectDisabler>& t) { t.field("ObjecttoDisable", &ObjectDisabler::ObjecttoDisable); }
// Acts once, so if something switches the object on later, it stays on.
void ObjectDisabler::onFirstFrame() {
  if (kit::need(*this, ObjecttoDisable, "ObjecttoDisable")) setActive(ObjecttoDisable, false);
}

void objectEnabler::reflect(eng::TypeBuilder<objectEnabler>& t) { t.field("ObjectToEnable", &objectEnabler::ObjectToEnable); }
void objectEnabler::onFirstFrame() {
  if (kit::need(*this, ObjectToEnable, "ObjectToEnable")) setActive(ObjectToEnable, true);
}

void temp15::reflect(eng::TypeBuilder<temp15>& t) { t.field("ObjecTobeOn", &temp15::ObjecTobeOn); }
void temp15::onFirstFrame() {
  if (kit::need(*this, ObjecTobeOn, "ObjecTobeOn")) setActive(ObjecTobeOn, true);
}

// ---- on activation and deactivation ----

void Temp11::reflect(eng::TypeBuilder<Temp11>& t) { t.field("ObjecttoDisable", &Temp11::ObjecttoDisable); }
// Unlike ObjectDisabler this repeats at every activation, so an object switched on in between goes
// off again. Nothing here restores it on deactivation.
void Temp11::onActivate() {
  if (kit::need(*this, ObjecttoDisable, "ObjecttoDisable")) setActive(ObjecttoDisable, false);
}

void ObectDisabler::reflect(eng::TypeBuilder<ObectDisabler>& t) { t.field("Object", &ObectDisabler::Object); }
void ObectDisabler::onActivate() { setActive(Object, false); }
void ObectDisabler::onDeactivate() { setActive(Object, true); }

void Temp12::reflect(eng::TypeBuilder<Temp12>& t) {
  t.field("ObjectToEnableonDisable", &Temp12::ObjectToEnableonDisable);
}
// One-way: the object is not switched off again when this one comes back on.
void Temp12::onDeactivate() {
  if (kit::need(*this, ObjectToEnableonDisable, "ObjectToEnableonDisable")) setActive(ObjectToEnableonDisable, true);
}

void ObjectEnablerOnDisable::reflect(eng::TypeBuilder<ObjectEnablerOnDisable>& t) {
  t.field("ObjectToEnable", &ObjectEnablerOnDisable::ObjectToEnable);
}
// Behaves like Temp12; only the class and field names differ.
void ObjectEnablerOnDisable::onDeactivate() {
  if (kit::need(*this, ObjectToEnable, "ObjectToEnable")) setActive(ObjectToEnable, true);
}

void oBJECTdISABLEONdISABLE::reflect(eng::TypeBuilder<oBJECTdISABLEONdISABLE>& t) {
  t.field("effect", &oBJECTdISABLEONdISABLE::effect);
}
// The effect ends together with this object, but has to be started elsewhere.
void oBJECTdISABLEONdISABLE::onDeactivate() {
  if (kit::need(*this, effect, "effect")) setActive(effect, false);
}

void TurnOnCollider::reflect(eng::TypeBuilder<TurnOnCollider>& t) { t.field("Key", &TurnOnCollider::Key); }
void TurnOnCollider::onActivate() {
  // Only the collider goes off here; the ToolCollection is left as the level set it.
  if (auto* box = boxOf(*this, Key, "Key")) box->setEnabled(false);
}
void TurnOnCollider::onDeactivate() {
  // The two steps are independent: a key without a BoxCollider still gets its ToolCollection
  // enabled. An unset Key is handled by boxOf, and the null test below then skips the rest.
  if (auto* box = boxOf(*this, Key, "Key")) box->setEnabled(true);
  if (eng::GameObject* k = Key.get()) {
    if (auto* tool = k->getComponent<ToolCollection>()) tool->setEnabled(true);
    else kit::authorError(*this, "Key '" + k->name() + "' has no ToolCollection; step skipped");
  }
}

void temp14::reflect(eng::TypeBuilder<temp14>& t) { t.field("Door", &temp14::Door); }
void temp14::onDeactivate() {
  // Nothing here switches the collider or the operation off beforehand, so the level must start
  // with them off if the door is to be unusable until now.
  if (auto* box = boxOf(*this, Door, "Door")) box->setEnabled(true);
  if (eng::GameObject* d = Door.get()) {
    if (auto* op = d->getComponent<H_DoOperation>()) op->setEnabled(true);
    else kit::authorError(*this, "Door '" + d->name() + "' has no H_DoOperation; step skipped");
  }
}

void SetActive::reflect(eng::TypeBuilder<SetActive>& t) { t.field("btn", &SetActive::btn); }
void SetActive::onFirstFrame() {
  if (!kit::need(*this, btn, "btn")) return;
  // activeInHierarchy also counts a button as off when only one of its parents is off. The test is
  // made once, so later changes to the button have no effect here.
  if (!btn.get()->activeInHierarchy()) gameObject().setActive(false);
}

void HideSpecificObject::reflect(eng::TypeBuilder<HideSpecificObject>& t) {
  t.field("ObjectToHide", &HideSpecificObject::ObjectToHide);
}
// The object is there in some levels only: its absence is no mistake.
void HideSpecificObject::onFirstFrame() {
  if (eng::GameObject* g = world().find(ObjectToHide)) g->setActive(false);
}

void DisableMeshRendere::reflect(eng::TypeBuilder<DisableMeshRendere>&) {}
void DisableMeshRendere::onActivate() {
  eng::GameObject* g = named(*this, "MirrowWindow");
  if (!g) return;
  // Hides the object's mesh without deactivating the object, so its other components stay enabled.
  if (auto* r = g->getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  else kit::authorError(*this, "'MirrowWindow' has no MeshRenderer; step skipped");
}

void DisableNext::reflect(eng::TypeBuilder<DisableNext>& t) {
  t.field("Replay", &DisableNext::Replay).field("Home", &DisableNext::Home);
}
void DisableNext::onActivate() {
  // The move is relative: a button at y = 10 goes to 40, and another activation would take it to
  // 70. Unset references are skipped.
  for (auto* r : {&Replay, &Home})
    if (eng::GameObject* g = r->get()) g->transform().setPosition(g->transform().position() + eng::Vec3{0, 30, 0});
  gameObject().setActive(false);
}

// ---- level filters ----

void Check::reflect(eng::TypeBuilder<Check>&) {}
void Check::onActivate() {
  // Any level but 1 switches the object off, and switching it back on there repeats the test.
  if (Constant::CurrLevel != 1) gameObject().setActive(false);
}

void DisableObject::reflect(eng::TypeBuilder<DisableObject>& t) { t.field("levelNumber", &DisableObject::levelNumber); }
void DisableObject::onFirstFrame() {
  // The reverse of Check: the matching level is the one where the object goes off.
  if (Constant::CurrLevel == levelNumber) gameObject().setActive(false);
}

void LevelFilter::onFirstFrame() {
  // level() comes from the subclass: DisableCloset returns 5, so its object goes off when
  // CurrLevel is 5 and stays as it is otherwise. A new filter needs only its own number and a
  // registration below.
  if (Constant::CurrLevel == level()) gameObject().setActive(false);
}

void DisableWindow::reflect(eng::TypeBuilder<DisableWindow>& t) {
  t.field("ConfirmationPopUp", &DisableWindow::ConfirmationPopUp);
}
// Runs for every deactivation, including the one LevelFilter causes in level 2.
void DisableWindow::onDeactivate() { setActive(ConfirmationPopUp, false); }

void DiableSecondaryCam::reflect(eng::TypeBuilder<DiableSecondaryCam>& t) {
  t.field("episodeNumber", &DiableSecondaryCam::episodeNumber);
}
void DiableSecondaryCam::onFirstFrame() {
  // Compares the episode, not the level, so the object goes off in all levels of that episode.
  if (Constant::CurrEP == episodeNumber) gameObject().setActive(false);
}

void CutSceneStart::reflect(eng::TypeBuilder<CutSceneStart>& t) { t.field("Cutscene", &CutSceneStart::Cutscene); }
void CutSceneStart::onFirstFrame() {
  // Reads the stored progress, not the Constant::CurrLevel used by the filters. With progress at 3
  // the cut-scene stays untouched even if level 1 is being played.
  const int reached = PreferenceManager::getCurrentLevel();
  eng::log::info("LEVEL:" + std::to_string(reached));
  // The level is tested first, so an unset Cutscene matters only when the scene is due.
  if (reached == 1 && kit::need(*this, Cutscene, "Cutscene")) setActive(Cutscene, true);
}

// ---- door adjustments of single levels ----

void Level1New::reflect(eng::TypeBuilder<Level1New>&) {}
void Level1New::onFirstFrame() {
  // The three steps do not depend on each other; a missing object skips only its own.
  if (eng::GameObject* lock = named(*this, "DoorLock")) lock->setActive(false);
  removeDoor(*this, "H-DObject0821");
  if (eng::GameObject* btn = named(*this, "ObjectiveBtn")) btn->setActive(false);
}

void Level4TempScript::reflect(eng::TypeBuilder<Level4TempScript>&) {}
void Level4TempScript::onActivate() { setDoorKey(*this, true); }

void Level4TempScript2::reflect(eng::TypeBuilder<Level4TempScript2>&) {}
void Level4TempScript2::onFirstFrame() { setDoorKey(*this, false); }

void Temp13::reflect(eng::TypeBuilder<Temp13>&) {}
void Temp13::onFirstFrame() { removeDoor(*this, "H-DMain Door"); }

void level1New2::reflect(eng::TypeBuilder<level1New2>& t) { t.field("Keypad", &level1New2::Keypad); }
void level1New2::onTriggerLeave(eng::Component& other) {
  // Other objects leaving the trigger are ignored before the Keypad reference is even checked.
  if (!other.gameObject().compareTag("Player")) return;
  if (kit::need(*this, Keypad, "Keypad")) setActive(Keypad, false);
}

GLOOM_COMPONENT(ObjectDisabler, eng::Component);
GLOOM_COMPONENT(objectEnabler, eng::Component);
GLOOM_COMPONENT(temp15, eng::Component);
GLOOM_COMPONENT(Temp11, eng::Component);
GLOOM_COMPONENT(ObectDisabler, eng::Component);
GLOOM_COMPONENT(Temp12, eng::Component);
GLOOM_COMPONENT(ObjectEnablerOnDisable, eng::Component);
GLOOM_COMPONENT(oBJECTdISABLEONdISABLE, eng::Component);
GLOOM_COMPONENT(TurnOnCollider, eng::Component);
GLOOM_COMPONENT(temp14, eng::Component);
GLOOM_COMPONENT(SetActive, eng::Component);
GLOOM_COMPONENT(HideSpecificObject, eng::Component);
GLOOM_COMPONENT(DisableMeshRendere, eng::Component);
GLOOM_COMPONENT(DisableNext, eng::Component);
GLOOM_COMPONENT(Check, eng::Component);
GLOOM_COMPONENT(DisableObject, eng::Component);
// LevelFilter has no registration because it is abstract; its subclasses are registered with
// eng::Component as their base.
GLOOM_COMPONENT(DisableWindow, eng::Component);
GLOOM_COMPONENT(DisableCloset, eng::Component);
GLOOM_COMPONENT(DisableDoorMat, eng::Component);
GLOOM_COMPONENT(DisablePicture, eng::Component);
GLOOM_COMPONENT(DisableFreezer, eng::Component);
GLOOM_COMPONENT(DiableSecondaryCam, eng::Component);
GLOOM_COMPONENT(CutSceneStart, eng::Component);
GLOOM_COMPONENT(Level1New, eng::Component);
GLOOM_COMPONENT(Level4TempScript, eng::Component);
GLOOM_COMPONENT(Level4TempScript2, eng::Component);
GLOOM_COMPONENT(Temp13, eng::Component);
GLOOM_COMPONENT(level1New2, eng::Component);
