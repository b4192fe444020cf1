/*
 * Walks each root canvas from parent to child, composing a frame per object, and fills two lists
 * in the same order: items to draw and rectangles to hit. Pointer events search the hit list from
 * its end, climb to the nearest object with a receiver, and keep a Press for that pointer from
 * down to up. The press ties later moves and the release to the object first pressed, wherever the
 * pointer goes. The layout must be made before events are consumed, which beginPointerEvents does.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget.h"

namespace eng {

namespace {
// The registered types the layout looks for, compared by type record rather than dynamic_cast:
// the layout visits every component of every UI object each frame.
struct UiTypes {
  const TypeInfo* rect = TypeRegistry::instance().find(typeid(UiRect));
  const TypeInfo* group = TypeRegistry::instance().find(typeid(CanvasGroup));
  const TypeInfo* widget = TypeRegistry::instance().find(typeid(Widget));
  const TypeInfo* image = TypeRegistry::instance().find(typeid(Image));
  const TypeInfo* text = TypeRegistry::instance().find(typeid(Text));
};
const UiTypes& types() {
  static const UiTypes t;
  return t;
}
bool isA(const Component& c, const TypeInfo* t) {
  const TypeInfo* ti = c.typeInfo();
  return ti && t && ti->isA(t);
}
const UiRect* rectOf(const GameObject& g) {
  for (auto& c : g.components())
    if (!c->destroyPending() && isA(*c, types().rect)) return static_cast<const UiRect*>(c.get());
  return nullptr;
}
}  // namespace

void UiSystem::connect(World& w) {
  // Several canvases may call this; the consumer must be added once or events would arrive twice.
  if (connected_) return;
  connected_ = true;
  w.getOrAddSystem<InputSystem>().addConsumer(this);
}

Rect UiSystem::Frame::screen() const {
  // Maps units to pixels as unit * k + o. A negative scale mirrors the rectangle, so it is turned
  // back to positive sizes: x 100 with width -40 becomes x 60 with width 40.
  Rect r{rect.x * k.x + o.x, rect.y * k.y + o.y, rect.width * k.x, rect.height * k.y};
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

const Canvas* UiSystem::rootCanvasOf(const GameObject& obj) {
  const Canvas* root = nullptr;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    const Canvas* c = t->gameObject().getComponent<Canvas>();
    // Overwritten on the way up, so the outermost enabled canvas wins and nested ones belong to
    // it.
    if (c && c->enabled()) root = c;
  }
  return root;
}

UiSystem::Frame UiSystem::rootFrame(const Canvas& c) const {
  float s = c.pixelScale(screen_);
  // Written as a negation so that NaN is caught too.
  if (!(s > 0)) s = 1;
  Frame f;
  f.rect = {0, 0, screen_.x / s, screen_.y / s};
  f.k = {s, s};
  return f;
}

UiSystem::Frame UiSystem::childFrame(const Frame& parent, const GameObject& child) {
  Frame f;
  Vec2 pivot{0.5f, 0.5f};
  if (const UiRect* r = rectOf(child)) {
    f.rect = r->layout(parent.rect);
    pivot = r->pivot;
  } else {
    Vec3 lp = child.transform().localPosition();
    f.rect = parent.rect;
    f.rect.x += lp.x;
    f.rect.y += lp.y;
  }
  Vec3 ls = child.transform().localScale();
  Vec2 s{ls.x, ls.y};
  Vec2 pv{f.rect.x + pivot.x * f.rect.width, f.rect.y + pivot.y * f.rect.height};
  f.k = {parent.k.x * s.x, parent.k.y * s.y};
  // The offset keeps the pivot where the parent's frame puts it. With parent scale 2 and offset 0,
  // pivot at 100 and local scale 0.5, k is 1 and o is 100 * 0.5 * 2 = 100, so the pivot lands on
  // pixel 200, as it did unscaled.
  f.o = {pv.x * (1 - s.x) * parent.k.x + parent.o.x, pv.y * (1 - s.y) * parent.k.y + parent.o.y};
  return f;
}

std::optional<Rect> UiSystem::screenRectOf(const GameObject& obj) const {
  const Canvas* root = rootCanvasOf(obj);
  if (!root) return std::nullopt;
  std::vector<const GameObject*> chain;  // obj ... up to, not including, the canvas object
  for (const Transform* t = &obj.transform(); t && &t->gameObject() != &root->gameObject(); t = t->parent())
    chain.push_back(&t->gameObject());
  Frame f = rootFrame(*root);
  // The chain was gathered upwards, but each frame needs its parent's first, hence the reverse
  // walk.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
  return f.screen();
}

float UiSystem::pixelScaleOf(const GameObject& obj) const {
  const Canvas* c = rootCanvasOf(obj);
  return c ? rootFrame(*c).k.x : 1.0f;
}

void UiSystem::visit(GameObject& obj, const Frame& f, float alpha, bool blocks, const Canvas* canvas) {
  const UiTypes& ty = types();
  // Groups get their own pass because one may sit after a widget in the component list and must
  // still affect it. Nested alphas multiply, 0.5 within 0.5 giving 0.25, and once blocks is false
  // it stays false for the whole subtree.
  for (auto& comp : obj.components()) {
    if (comp->destroyPending() || !isA(*comp, ty.group)) continue;
    auto* g = static_cast<CanvasGroup*>(comp.get());
    if (g->enabled()) {
      alpha *= math::clamp01(g->alpha);
      blocks = blocks && g->blocksPointers;
    }
  }
  Rect screen = f.screen();
  for (auto& comp : obj.components()) {
    if (!comp->isActiveAndEnabled() || comp->destroyPending() || !isA(*comp, ty.widget)) continue;
    auto* wd = static_cast<Widget*>(comp.get());
    const TypeInfo* ti = wd->typeInfo();
    UiDrawItem it;
    it.widget = wd;
    it.image = ti->isA(ty.image) ? static_cast<const Image*>(wd) : nullptr;
    it.text = ti->isA(ty.text) ? static_cast<const Text*>(wd) : nullptr;
    it.object = &obj;
    it.canvas = canvas;
    it.rect = screen;
    it.color = wd->color;
    it.color.a = wd->color.a * alpha;
    it.scale = std::fabs(f.k.y);
    if (it.text) it.fontPixels = it.text->fontSize * it.scale;
    items_.push_back(it);
    if (wd->takesPointers && blocks) hits_.push_back({screen, &obj, obj.handle()});
  }
  for (Transform* ch : obj.transform().children()) {
    GameObject& c = ch->gameObject();
    if (!c.activeInHierarchy() || c.destroyPending()) continue;
    // Visited after the object's own widgets, so children draw on top and are hit first.
    visit(c, childFrame(f, c), alpha, blocks, canvas);
  }
}

void UiSystem::layout(World& w) {
  items_.clear();
  hits_.clear();
  layoutFrame_ = w.time().frameCount();
  std::vector<Canvas*> roots;
  // Nested canvases are left out because their root's visit reaches them; listing them would draw
  // their widgets twice.
  for (Canvas* c : w.findObjectsOfType<Canvas>(false))
    if (rootCanvasOf(c->gameObject()) == c && !c->gameObject().destroyPending()) roots.push_back(c);
  // Stable, so canvases with equal drawOrder keep the order they were found in.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->drawOrder < b->drawOrder; });
  for (Canvas* c : roots) visit(c->gameObject(), rootFrame(*c), 1.0f, true, c);
}

const std::vector<UiDrawItem>& UiSystem::drawList(World& w) {
  layout(w);
  return items_;
}

GameObject* UiSystem::hitAt(Vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->rect.contains(p) && HandleTable::resolve(it->handle)) return it->object;
  return nullptr;
}

GameObject* UiSystem::hitTest(World& w, Vec2 p) {
  // A layout made earlier in the same frame is reused, so moves made since then are not seen.
  if (layoutFrame_ != w.time().frameCount()) layout(w);
  return hitAt(p);
}

bool UiSystem::isPointerOverWidget(World& w, int id) {
  const PointerState* p = w.getOrAddSystem<InputSystem>().state().pointer(id);
  return p && p->overUi;
}

bool UiSystem::isPointerOverWidget(World& w) {
  for (auto& p : w.getOrAddSystem<InputSystem>().state().pointers())
    if (p.overUi) return true;
  return false;
}

GameObject* UiSystem::pressedBy(int id) const {
  for (auto& p : presses_)
    if (p.id == id) return p.pressed.get();
  return nullptr;
}

GameObject* UiSystem::receiverObject(GameObject* hit) const {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (auto& comp : t->gameObject().components())
      if (comp->isActiveAndEnabled() && !comp->destroyPending() && dynamic_cast<PointerReceiver*>(comp.get()))
        return &t->gameObject();
  }
  return nullptr;
}

template <class F>
void UiSystem::dispatch(GameObject* target, F&& fn) {
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add or remove components, so the receivers are gathered first and held as Refs
  // instead of iterating the live list.
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components())
    if (dynamic_cast<PointerReceiver*>(c.get())) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    // A receiver earlier in the list may deactivate the object or disable the others.
    if (!c || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    fn(*dynamic_cast<PointerReceiver*>(c));
  }
}

PointerInfo UiSystem::data(const Press& p, const PointerEvent& e, GameObject* hit) const {
  PointerInfo d;
  d.finger = e.id;
  d.position = e.position;
  d.downPosition = p.downPosition;
  d.delta = e.position - p.last;
  d.pixelScale = p.scale;
  d.pressed = p.pressed.get();
  d.hit = hit;
  return d;
}

void UiSystem::beginPointerEvents(World& w) { layout(w); }

bool UiSystem::consumePointer(World& w, const PointerEvent& e) {
  (void)w;
  auto pit = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == e.id; });
  switch (e.phase) {
    case PointerPhase::Down: {
      // A second down without an up replaces the old press, which gets no release.
      if (pit != presses_.end()) presses_.erase(pit);
      GameObject* hit = hitAt(e.position);
      if (!hit) return false;
      Press p;
      p.id = e.id;
      p.downPosition = p.last = e.position;
      GameObject* target = receiverObject(hit);
      // May be null when nothing above the hit receives pointers. The press is still stored, so
      // the UI goes on consuming that pointer's moves and its release.
      p.pressed = Ref<GameObject>(target);
      if (target) {
        p.scale = pixelScaleOf(*target);
        float th = 1e9f;
        // The most eager receiver decides: a Slider's 0 starts the drag on the first move. If no
        // receiver answers, 1e9 remains and 10 pixels is used.
        dispatch(target, [&](PointerReceiver& r) { th = std::min(th, r.dragStartDistance()); });
        p.threshold = th == 1e9f ? 10.0f : th;
      }
      // Stored before onPress runs, so pressedBy already finds it from inside the handler.
      presses_.push_back(p);
      if (target) {
        PointerInfo d = data(p, e, hit);
        dispatch(target, [&](PointerReceiver& r) { r.onPress(d); });
      }
      return true;
    }
    case PointerPhase::Move: {
      if (pit == presses_.end()) return false;
      Press& p = *pit;
      GameObject* target = p.pressed.get();
      if (target && target->activeInHierarchy()) {
        PointerInfo d = data(p, e, hitAt(e.position));
        // Measured from the down point, while the delta covers just the latest event. With
        // threshold 10, two moves of 6 pixels along a line start the drag on the second, with a
        // delta of 6, not 12.
        if (!p.dragging && Vec2::distance(e.position, p.downPosition) >= p.threshold) {
          p.dragging = true;
          dispatch(target, [&](PointerReceiver& r) { r.onDragStart(d); });
        }
        if (p.dragging) dispatch(target, [&](PointerReceiver& r) { r.onDragMove(d); });
      }
      // The handlers may have pressed other pointers: find ours again.
      auto again = std::find_if(presses_.begin(), presses_.end(), [&](const Press& q) { return q.id == e.id; });
      // Updated after dispatch because data() takes the delta from it, and also when the target is
      // inactive, so motion does not pile up.
      if (again != presses_.end()) again->last = e.position;
      return true;
    }
    case PointerPhase::Up: {
      if (pit == presses_.end()) return false;
      // Copied and erased before any handler runs, so handlers see the pointer as released and may
      // change presses_ freely.
      Press p = *pit;
      presses_.erase(pit);
      GameObject* target = p.pressed.get();
      if (target && target->activeInHierarchy()) {
        GameObject* hit = hitAt(e.position);
        PointerInfo d = data(p, e, hit);
        dispatch(target, [&](PointerReceiver& r) { r.onRelease(d); });
        if (p.dragging) {
          dispatch(target, [&](PointerReceiver& r) { r.onDragEnd(d); });
        } else {
          bool over = false;
          // A release on a child of the target, such as a button's caption, still counts as a tap.
          // A press that became a drag never taps, even if it ends where it began.
          for (Transform* t = hit ? &hit->transform() : nullptr; t && !over; t = t->parent())
            over = &t->gameObject() == target;
          if (over) dispatch(target, [&](PointerReceiver& r) { r.onTap(d); });
        }
      }
      return true;
    }
  }
  return false;
}

}  // namespace eng
