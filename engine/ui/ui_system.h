#pragma once
// The engine system behind every canvas: lays widgets out on the screen, lists them for drawing,
// hit-tests pointers and delivers pointer events to widgets (see pointer.h for the rules).
//
// Screen: pixels with the origin at the bottom-left and +Y up, of the size set with setScreenSize
// (headless default 1920 x 1080; the desktop front-end sets the window's size).
//
// The drawing side reads drawList(): every visible widget in draw order (canvases by drawOrder, then
// hierarchy order; later is on top) with its rectangle in pixels after the canvas scaler, its colour
// with the alpha of every CanvasGroup above it multiplied in, and the widget itself (an Image or a
// Text) for sprite, fill, text content, bold and alignment. The list is rebuilt by each call.
//
// Pointer events are hit-tested against the layout made at the start of the frame's input phase;
// a click handler that moves widgets is seen by the next frame's events.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/pointer.h"

namespace eng {

class Widget;
class Image;
class Text;
class Canvas;

struct UiDrawItem {
  const Widget* widget = nullptr;
  const Image* image = nullptr;  // one of image and text is set (null for other widget kinds)
  const Text* text = nullptr;
  const GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;           // pixels
  Color color;         // the widget colour, alpha times the canvas groups' alpha
  float scale = 1;     // pixels per canvas unit here (canvas scale times object scales)
  float fontPixels = 0;  // text size in pixels (texts only)
};

class UiSystem : public EngineSystem, public PointerConsumer {
 public:
  void setScreenSize(float w, float h) { screen_ = {w, h}; }
  Vec2 screenSize() const { return screen_; }

  // Takes pointer events from the world's input system (canvases do this when they activate).
  void connect(World& w);

  // Lays out every canvas now and returns the widgets in draw order.
  const std::vector<UiDrawItem>& drawList(World& w);
  // The topmost widget object under a point that takes pointers, or null (uses this frame's layout,
  // making it if there is none yet).
  GameObject* hitTest(World& w, Vec2 screenPos);
  // Whether the pointer's last event landed on a widget (for "tap on the world unless over UI").
  bool isPointerOverWidget(World& w, int finger);
  bool isPointerOverWidget(World& w);

  // The rectangle of a UI object in pixels, or nothing when it is not under a canvas.
  std::optional<Rect> screenRectOf(const GameObject& obj) const;
  // Pixels per canvas unit for the object's canvas (1 when not under a canvas).
  float pixelScaleOf(const GameObject& obj) const;

  // Objects holding a press (pointer id -> object), for tests and tools.
  GameObject* pressedBy(int finger) const;

  void beginPointerEvents(World& w) override;
  bool consumePointer(World& w, const PointerEvent& e) override;
  void sceneUnloaded(World&) override { presses_.clear(); }

  size_t hitTargetCount() const { return hits_.size(); }

 private:
  struct Frame {
    Rect rect;  // in the unscaled space of this object
    Vec2 k{1, 1}, o;
    Rect screen() const;
  };
  struct Hit {
    Rect rect;
    GameObject* object;
    Handle handle;  // an object destroyed since the layout is skipped
  };
  struct Press {
    int id = 0;
    Ref<GameObject> pressed;
    Vec2 downPosition, last;
    float threshold = 10;
    float scale = 1;
    bool dragging = false;
  };
  void layout(World& w);
  void visit(GameObject& obj, const Frame& f, float alpha, bool blocks, const Canvas* canvas);
  static Frame childFrame(const Frame& parent, const GameObject& child);
  Frame rootFrame(const Canvas& c) const;
  static const Canvas* rootCanvasOf(const GameObject& obj);
  GameObject* hitAt(Vec2 p) const;
  GameObject* receiverObject(GameObject* hit) const;
  template <class F>
  void dispatch(GameObject* target, F&& fn);
  PointerInfo data(const Press& p, const PointerEvent& e, GameObject* hit) const;

  Vec2 screen_{1920, 1080};
  std::vector<UiDrawItem> items_;
  std::vector<Hit> hits_;
  std::vector<Press> presses_;
  uint64_t layoutFrame_ = ~0ull;
  bool connected_ = false;
};

inline UiSystem& uiOf(World& w) { return w.getOrAddSystem<UiSystem>(); }

}  // namespace eng
