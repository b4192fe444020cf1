// Feeds arbitrary bytes to the scene loader, as a scene and as a template. No input may crash it,
// leak, or leave objects behind when it reports errors. The game's component types are linked in,
// so the seeds (the shipped scenes and level templates, and fuzz/seeds/scene_loader) reach the
// parsing of real components and their fields; FuzzPart has a field of every kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"

namespace fuzzfixture {

enum class Kind { A, B };

struct Item {
  std::string text;
  float weight = 0;
  std::vector<int> ids;
  static void reflect(eng::StructBuilder<Item>& b) {
    b.field("text", &Item::text).field("weight", &Item::weight).field("ids", &Item::ids);
  }
};

class Part : public eng::Component {
 public:
  int n = 0;
  float f = 0;
  bool b = false;
  std::string s;
  eng::Vec3 v;
  eng::Quat q;
  eng::Color c;
  eng::Rect r;
  Kind k = Kind::A;
  eng::Ref<eng::GameObject> obj;
  eng::Ref<Part> part;
  eng::Ref<eng::Transform> xf;
  std::vector<Item> items;
  std::vector<std::vector<float>> grid;
  static void reflect(eng::TypeBuilder<Part>& t) {
    t.field("n", &Part::n).field("f", &Part::f).field("b", &Part::b).field("s", &Part::s).field("v", &Part::v)
        .field("q", &Part::q).field("c", &Part::c).field("r", &Part::r).field("k", &Part::k).field("obj", &Part::obj)
        .field("part", &Part::part).field("xf", &Part::xf).field("items", &Part::items).field("grid", &Part::grid);
  }
};

}  // namespace fuzzfixture

GLOOM_ENUM(fuzzfixture::Kind, "A", "B");
GLOOM_COMPONENT_NAMED(fuzzfixture::Part, eng::Component, "FuzzPart");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::SceneLoader* loader = [] {
    eng::log::setStdout(false);
    return new eng::SceneLoader(GLOOM_CONTENT_DIR);
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::World world;
  const size_t before = world.allObjects().size();
  eng::LoadReport r = loader->loadText(world, text, "fuzz.json");
  if (!r.ok() && world.allObjects().size() != before) std::abort();  // a failed load must build nothing
  for (const auto& e : r.errors)
    if (e.text().empty()) std::abort();
  eng::LoadReport t;
  loader->loadTemplateText(world, text, "fuzz.json", &t);
  world.step();
  return 0;
}
