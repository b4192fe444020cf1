/*
 * Each accepted EnableShower call runs the shower for one second, and DisableShower then counts it
 * as finished. The first run only raises count to 1; the second raises it to 2, brings in the dye
 * and the coloured water, hides the old water and switches this object off.
 */
#include "levels/sequence_apply_die.h"

void ApplyDie::reflect(eng::TypeBuilder<ApplyDie>& t) {
  t.field("Die", &ApplyDie::Die)
      .field("PrevWater", &ApplyDie::PrevWater)
      .field("WaterColor", &ApplyDie::WaterColor)
      .field("WaterShower", &ApplyDie::WaterShower)
      .field("count", &ApplyDie::count)
      .method("EnableShower", &ApplyDie::EnableShower)
      .method("DisableShower", &ApplyDie::DisableShower);
}

void ApplyDie::EnableShower() {
  // A shower still running, or one after the dye has gone in, is no new shower.
  if (isCallPending("DisableShower") || count >= 2) {
    kit::authorError(*this, "shower turned on again before the last one ended, or after the dye; ignored");
    return;
  }
  // A shower started now could still change the water after the result is settled, so the call is
  // refused.
  if (kit::levelOver(world())) {
    kit::authorError(*this, "shower turned on after the level was already won or lost; ignored");
    return;
  }
  // The references are checked on the run before the dye, so an unset one is reported before the
  // final swap needs it.
  if (count == 0)
    seq::reportUnbound(*this, {{"WaterShower", WaterShower.get()},
                               {"Die", Die.get()},
                               {"PrevWater", PrevWater.get()},
                               {"WaterColor", WaterColor.get()}});
  kit::setActive(WaterShower, true);
  callLater(&ApplyDie::DisableShower, 1);
}

void ApplyDie::DisableShower() {
  kit::setActive(WaterShower, false);
  // Counting happens at the end of a run, so a shower still running is not yet in count; the
  // pending-call check in EnableShower covers that second.
  ++count;
  if (count < 2) return;
  kit::setActive(Die, true);
  kit::setActive(PrevWater, false);
  kit::setActive(WaterColor, true);
  // This comes last, after the swap is complete, and is skipped when the object is already due to
  // be destroyed.
  if (!gameObject().destroyPending()) gameObject().setActive(false);
}

GLOOM_COMPONENT(ApplyDie, eng::Component);
