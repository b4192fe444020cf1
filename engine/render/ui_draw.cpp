/*
 * Translates the UI system's draw items into the renderer's screen-pixel items and appends them to
 * the frame's list in the order received. Image items get their texture region from the sprite
 * library, text items get size and alignment, and items that would show nothing are dropped.
 */
#include "engine/render/ui_draw.h"

#include "engine/render/sprite_library.h"

#if GLOOM_RENDER_HAVE_UI
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#endif

namespace eng {

void appendUiWidgets(World& w, FrameDrawList& out) {
#if GLOOM_RENDER_HAVE_UI
  UiSystem* ui = w.system<UiSystem>();
  if (!ui) return;  // no canvas ever appeared in this world
  // Needed to flip y: on a screen 1080 high, an item at y 100 with height 50 gets its top at 1080
  // - 150 = 930.
  const float screenH = ui->screenSize().y;
  for (const UiDrawItem& d : ui->drawList(w)) {
    if (d.color.a <= 0) continue;
    UiItem it;
    // The UI counts from the bottom-left, the draw list from the top-left.
    it.rect = {d.rect.x, screenH - (d.rect.y + d.rect.height), d.rect.width, d.rect.height};
    it.color = d.color;
    if (d.image) {
      const Image& img = *d.image;
      it.kind = UiItemKind::Quad;
      // Without a sprite name, texture and uv keep the item's defaults.
      if (!img.sprite.empty()) {
        SpriteRegion s = SpriteLibrary::instance().find(img.sprite);
        it.texture = std::move(s.texture);
        it.uv = s.uv;
      }
      switch (img.fillMode) {
        case FillMode::None: it.fill = UiFill::None; break;
        case FillMode::Horizontal:
          it.fill = UiFill::Horizontal;
          it.fillFromEnd = img.fillFrom == 1;
          break;
        case FillMode::Vertical:
          it.fill = UiFill::Vertical;
          it.fillFromEnd = img.fillFrom == 1;
          break;
        case FillMode::Radial:
          it.fill = UiFill::Radial;
          // For radial fills fillFrom is passed on as the start itself, while the straight fills
          // only test it for 1.
          it.radialStart = img.fillFrom;
          it.clockwise = img.clockwise;
          break;
      }
      it.fillAmount = img.fillAmount();
      // An empty fill shows nothing, but an unfilled image is drawn whatever its amount.
      if (it.fill != UiFill::None && it.fillAmount <= 0) continue;
    } else if (d.text) {
      const Text& t = *d.text;
      if (t.text.empty()) continue;
      it.kind = UiItemKind::Text;
      it.text = t.text;
      it.fontSize = d.fontPixels > 0 ? d.fontPixels : t.fontSize;
      it.bold = t.bold;
      // For example 5 gives column 5 % 3 = 2, right, and row 5 / 3 = 1, middle.
      int a = static_cast<int>(t.alignment);  // rows of three: top, middle, bottom
      it.align = a % 3 == 0 ? UiTextAlign::Left : a % 3 == 1 ? UiTextAlign::Center : UiTextAlign::Right;
      it.valign = a / 3 == 0 ? UiTextVAlign::Top : a / 3 == 1 ? UiTextVAlign::Middle : UiTextVAlign::Bottom;
    } else {
      continue;  // widgets that draw nothing of their own
    }
    out.ui.push_back(std::move(it));
  }
#else
  (void)w;
  (void)out;
#endif
}

}  // namespace eng
