#pragma once
// Named collision layers (0..31), the layer collision matrix and gravity: project settings that the
// data loader fills from the settings file and that tests set by hand.
//
// Layers are process-wide like the rest of the project settings. Masks are built from names so that
// game code reads the same words as the level data ("house", "Player", ...); names are
// case-sensitive.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class ProjectSettings;

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;
  // The layer that ray casts skip unless a mask asks for it. The settings file spells it
  // "IgnoreRaycast"; both spellings are recognised.
  static constexpr std::string_view kIgnoreRaycastLayer = "Ignore Raycast";
  static constexpr std::string_view kIgnoreRaycastLayerShort = "IgnoreRaycast";

  // In a build with the data module, the first use reads the layers and the collision matrix of
  // the project settings file.
  static PhysicsSettings& instance();
  // Takes layer names and the collision matrix from the project settings.
  void applyProject(const ProjectSettings& project);

  // Back to one layer ("Default" = 0), everything colliding with everything, standard gravity.
  void reset();

  // Names a layer; an out-of-range number or a name already used by another layer is an error on
  // the log and changes nothing (returns false). An empty name clears the layer's name.
  bool setLayerName(int layer, std::string name);
  const std::string& layerName(int layer) const;
  // The layer with this name, or -1.
  int layerOf(std::string_view name) const;

  // A mask of the named layers. Unknown names are an error on the log naming them, and add nothing.
  LayerMask mask(std::initializer_list<std::string_view> names) const;
  LayerMask mask(const std::vector<std::string>& names) const;
  // Every layer except the ignore-raycast layer (if one is named).
  LayerMask defaultRayMask() const;

  // The collision matrix (symmetric). Layers that do not collide produce no contacts, no trigger
  // events and do not block the character mover.
  void setCollision(int a, int b, bool collide);
  bool setCollision(std::string_view a, std::string_view b, bool collide);
  bool collides(int a, int b) const;
  LayerMask collisionMask(int layer) const;

  // Bumped whenever the matrix changes, so the physics worlds refilter their pairs.
  uint64_t version() const { return version_; }

  Vec3 gravity{0, -9.81f, 0};

 private:
  PhysicsSettings() { reset(); }
  std::array<std::string, kLayerCount> names_;
  std::array<LayerMask, kLayerCount> matrix_{};
  uint64_t version_ = 1;
};

}  // namespace eng
