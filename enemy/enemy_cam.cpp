/*
 * Switches the listed camera objects on and off by index, skipping empty entries.
 */
#include "enemy/enemy_cam.h"

void EnemyCam::reflect(eng::TypeBuilder<EnemyCam>& t) {
  t.field("CamArray", &EnemyCam::CamArray)
      .method("enaableEnemyCam", &EnemyCam::enaableEnemyCam)
      .method("disableEnemyCam", &EnemyCam::disableEnemyCam);
}

void EnemyCam::enaableEnemyCam(int id) {
  // With three cameras, id 1 gives off, on, off. An id outside the list, such as -1, matches none
  // and turns them all off.
  for (size_t i = 0; i < CamArray.size(); ++i)
    if (eng::GameObject* cam = CamArray[i].get()) cam->setActive(static_cast<int>(i) == id);
}

void EnemyCam::disableEnemyCam(int id) {
  if (id < 0 || id >= static_cast<int>(CamArray.size())) return;
  if (eng::GameObject* cam = CamArray[static_cast<size_t>(id)].get()) cam->setActive(false);
}

GLOOM_COMPONENT(EnemyCam, eng::Component);
