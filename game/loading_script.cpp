/*
 * Activation schedules the scene load; a delay of zero still goes through callLater, while a
 * negative one schedules nothing until LoadGame is called.
 */
#include "game/loading_script.h"

#include "engine/core/world.h"
#include "game/constant.h"

GLOOM_COMPONENT(LoadingScript, eng::Component);

void LoadingScript::reflect(eng::TypeBuilder<LoadingScript>& t) {
  t.field("showFor", &LoadingScript::showFor).method("LoadGame", &LoadingScript::LoadGame);
}

void LoadingScript::onActivate() {
  if (showFor >= 0) callLater(&LoadingScript::LoadGame, showFor);
}

void LoadingScript::LoadGame() { world().loadScene(std::string(Constant::SCENE::GAME_PLAY)); }
