#pragma once
// Scene and template files (JSON under content/) to objects and components.
//
// A file holds {"objects": [object, ...]}. An object:
//   { "name": "Door", "tag": "Door", "layer": "Default", "active": true, "keepAcrossLoads": false,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//                    "scale": [x, y, z] },
//     "components": [ { "type": "DoorScript", "enabled": true, "<field>": value, ... } ],
//     "children": [ object, ... ] }
// Every key but "name" may be left out. Field names are the names the component registered.
// A reference field holds a path of object names from a root of the same file ("House/Door/Frame")
// or null; a component reference takes the first component of the needed type on that object. In
// a template the roots are the template's own, so references stay inside it; a path whose first
// name is no root of the file is looked up among the objects kept across loads.
//
// A file is checked whole before anything is built: with any error nothing is created and the
// report lists every problem with the file, JSON location, object path, component and field.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/content_root.h"
#include "engine/core/object.h"
#include "engine/data/project_settings.h"

namespace eng {

class World;
class GameObject;
class Transform;

struct LoadError {
  std::string file;
  std::string pointer;     // JSON pointer of the offending value, e.g. /objects/0/components/1/speed
  std::string objectPath;  // "House/Door"; empty when the problem is not inside an object
  std::string component;
  std::string field;
  std::string message;  // what was expected and what was found
  std::string text() const;
};

struct LoadReport {
  std::vector<LoadError> errors;
  bool ok() const { return errors.empty(); }
  // One line per error.
  std::string text() const;
};

class SceneLoader {
 public:
  // `contentDir` holds project.json, scenes/<Name>.json and templates/<Name>.json.
  explicit SceneLoader(std::string contentDir = contentRoot());
  ~SceneLoader();

  const std::string& contentDir() const { return contentDir_; }
  std::string scenePath(const std::string& name) const;
  std::string templatePath(const std::string& name) const;

  // Builds the objects of a document into the world at the root (additively; loading a scene by
  // name through the world replaces the old one). Roots built are appended to `roots` if given.
  LoadReport loadText(World& world, std::string_view text, const std::string& fileLabel,
                      std::vector<GameObject*>* roots = nullptr);
  LoadReport loadFile(World& world, const std::string& path, std::vector<GameObject*>* roots = nullptr);
  LoadReport loadScene(World& world, const std::string& name) { return loadFile(world, scenePath(name)); }

  // A template as an inert prototype tree (copy it with World::instantiate). Read once per world and
  // kept until it is destroyed; null, with the errors in `report` and on the log, when it fails.
  GameObject* loadTemplate(World& world, const std::string& name, LoadReport* report = nullptr);
  // Same, from text (tools and tests).
  GameObject* loadTemplateText(World& world, std::string_view text, const std::string& fileLabel,
                               LoadReport* report = nullptr);

  // Makes this loader the world's scene source: loadScene("Menu") reads scenes/Menu.json. A failed
  // load writes every error to the log and leaves an empty scene; lastReport() holds it.
  // `onFailure`, if set, hears of every failed load (the headless runner exits non-zero on one).
  void installAsSceneSource(World& world,
                            std::function<void(const std::string& scene, const LoadReport&)> onFailure = {});
  const LoadReport& lastReport() const { return last_; }

  // The project settings of contentDir (read at first use).
  const ProjectSettings& settings();

 private:
  struct Doc;
  LoadReport build(World& world, std::string_view text, const std::string& label, bool prototype,
                   std::vector<GameObject*>* roots);

  std::string contentDir_;
  std::unique_ptr<ProjectSettings> settings_;
  std::vector<std::string> settingsErrors_;
  std::unordered_map<std::string, Ref<GameObject>> templates_;
  World* templateWorld_ = nullptr;
  LoadReport last_;
};

}  // namespace eng
