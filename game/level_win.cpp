/*
 * Each activation schedules Finish, which leaves everything that winning involves to the end
 * screens and only supplies the world.
 */
#include "game/level_win.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/end_screens.h"

GLOOM_COMPONENT(LevelWin, eng::Component);

void LevelWin::reflect(eng::TypeBuilder<LevelWin>& t) { t.method("Finish", &LevelWin::Finish); }

void LevelWin::onActivate() { callLater(&LevelWin::Finish, 5); }

void LevelWin::Finish() { end_screens::winLevel(world()); }
