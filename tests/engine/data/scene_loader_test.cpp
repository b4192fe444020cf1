/*
 * Loads scene, template and project settings documents and checks both the objects they build and
 * the exact text of the errors they give. The components in loadertest declare fields of many
 * kinds, and registering them lets documents name them as types. The fixture sets up a temporary
 * project directory with its settings before it creates the loader on that directory. Documents
 * with errors mostly go through errorsOf, which also checks that nothing was built, while the
 * other tests follow references from the built components back to the objects.
 */
#include "engine/data/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fs = std::filesystem;

namespace loadertest {

enum class Mode { Closed, Open, Locked };

// A plain struct and not a component, so it is described with a StructBuilder. Door holds it both
// as a single nested object and as the elements of a list.
struct Hint {
  std::string text;
  float delay = 0;
  static void reflect(eng::StructBuilder<Hint>& b) { b.field("text", &Hint::text).field("delay", &Hint::delay); }
};

class Lamp : public eng::Component {
 public:
  int lux = 5;
  static void reflect(eng::TypeBuilder<Lamp>& t) { t.field("lux", &Lamp::lux); }
};

class Door : public eng::Component {
 public:
  float speed = 2.0f;
  int count = 0;
  bool open = false;
  std::string label;
  eng::Vec3 offset;
  eng::Quat turn;
  eng::Color tint;
  Mode mode = Mode::Closed;
  eng::Ref<eng::GameObject> frame;
  eng::Ref<Lamp> lamp;
  eng::Ref<eng::Transform> pivot;
  std::vector<int> ids;
  Hint hint;
  std::vector<Hint> hints;
  // Not reflected, so a document cannot set it. onCreate copies speed here, and the value -1 would
  // remain if that call never came, which lets a test tell when the fields were filled.
  float speedAtCreate = -1;
  void onCreate() override { speedAtCreate = speed; }
  static void reflect(eng::TypeBuilder<Door>& t) {
    t.field("speed", &Door::speed)
        .field("count", &Door::count)
        .field("open", &Door::open)
        .field("label", &Door::label)
        .field("offset", &Door::offset)
        .field("turn", &Door::turn)
        .field("tint", &Door::tint)
        .field("mode", &Door::mode)
        .field("frame", &Door::frame)
        .field("lamp", &Door::lamp)
        .field("pivot", &Door::pivot)
        .field("ids", &Door::ids)
        .field("hint", &Door::hint)
        .field("hints", &Door::hints);
  }
};

}  // namespace loadertest

// These names are what a document writes for mode, and the error for a wrong value lists them.
// They stand without values, so they have to keep the order of the enumerators.
GLOOM_ENUM(loadertest::Mode, "Closed", "Open", "Locked");
GLOOM_COMPONENT(loadertest::Lamp, eng::Component);
// Documents must write TestDoor as the type. The class name is not the registered one here.
GLOOM_COMPONENT_NAMED(loadertest::Door, eng::Component, "TestDoor");

namespace {

using loadertest::Door;
using loadertest::Lamp;

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from writing into, or
    // removing, each other's directory. Tests within one process reuse the path, which TearDown
    // has emptied by then.
    dir_ = fs::temp_directory_path() / ("gloom-data-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // The documents below may use just the tags and layers declared here. The temporary stream
    // closes at the end of the statement, so the file is complete before the loader is created.
    std::ofstream(dir_ / "project.json") << R"({"tags": ["Door", "Player"], "layers": ["Default", "Walls"]})";
    loader_ = std::make_unique<eng::SceneLoader>(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces the file if it exists. The stream is closed when the statement ends, so a load right
  // after the call reads the whole text. The parent directory has to exist already, which is why
  // SetUp creates scenes and templates.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // Returns the errors of one document as text, in the order they were reported. It loads into the
  // fixture's world, so the object count is compared with the count just before the load and not
  // with zero.
  std::vector<std::string> errorsOf(const std::string& text) {
    eng::LogCapture quiet;
    size_t before = world_.allObjects().size();
    eng::LoadReport r = loader_->loadText(world_, text, "doc.json");
    // Catches a load that reports the right errors but leaves part of the document behind in the
    // world.
    EXPECT_EQ(world_.allObjects().size(), before) << "a document with errors built objects";
    std::vector<std::string> out;
    for (auto& e : r.errors) out.push_back(e.text());
    return out;
  }

  fs::path dir_;
  eng::World world_;
  std::unique_ptr<eng::SceneLoader> loader_;
};

TEST_F(LoaderTest, BuildsObjectsComponentsAndEveryKindOfField) {
  // Door refers to House/Frame, which comes after it in the document and is inactive. References
  // therefore cannot be settled while objects are read one by one in document order, nor through
  // the look-ups that skip inactive objects. The count is the lowest 32-bit value, to show that
  // the range check accepts its own limit.
  const char* doc = R"({"objects": [
    {"name": "House", "layer": "Walls", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "children": [
       {"name": "Door", "tag": "Door", "components": [
         {"type": "TestDoor", "speed": 3.5, "count": -2147483648, "open": true, "label": "front, \"main\"",
          "offset": [0.5, 0, -1], "turn": [0, 0, 0, 1], "tint": [1, 0, 0], "mode": "Locked",
          "frame": "House/Frame", "lamp": "House/Frame", "pivot": "House", "ids": [3, 1, 2],
          "hint": {"text": "push", "delay": 1.5}, "hints": [{"text": "a"}, {"text": "b", "delay": 2}]}]},
       {"name": "Frame", "active": false, "components": [{"type": "Lamp", "enabled": false, "lux": 9}]}
     ]},
    {"name": "Empty"}
  ]})";
  std::vector<eng::GameObject*> roots;
  eng::LoadReport r = loader_->loadText(world_, doc, "doc.json", &roots);
  ASSERT_TRUE(r.ok()) << r.text();
  ASSERT_EQ(roots.size(), 2u);
  eng::GameObject& house = *roots[0];
  // Walls is the second entry in the settings' layer list, so its index is 1.
  EXPECT_EQ(house.layer(), 1);
  EXPECT_FLOAT_EQ(house.transform().position().y, 2.0f);
  // A rotation of three numbers is taken as Euler degrees and one of four as a quaternion. The
  // document uses three here.
  EXPECT_NEAR(house.transform().eulerAngles().y, 90.0f, 1e-3);
  EXPECT_FLOAT_EQ(house.transform().localScale().x, 2.0f);

  eng::GameObject* doorObj = world_.find("House/Door");
  ASSERT_NE(doorObj, nullptr);
  EXPECT_EQ(doorObj->tag(), "Door");
  Door* d = doorObj->getComponent<Door>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->speed, 3.5f);
  EXPECT_EQ(d->speedAtCreate, 3.5f) << "fields are set before the creation call";
  EXPECT_EQ(d->count, INT32_MIN);
  EXPECT_TRUE(d->open);
  EXPECT_EQ(d->label, "front, \"main\"");
  EXPECT_EQ(d->offset, eng::Vec3(0.5f, 0, -1));
  // The document gives three numbers for the tint, and alpha is then 1.
  EXPECT_EQ(d->tint, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(d->mode, loadertest::Mode::Locked);
  EXPECT_EQ(d->ids, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(d->hint.text, "push");
  EXPECT_EQ(d->hint.delay, 1.5f);
  ASSERT_EQ(d->hints.size(), 2u);
  EXPECT_EQ(d->hints[1].delay, 2.0f);

  // Frame is inactive, so world_.find would not return it. Going through the parent's transform
  // does reach it.
  eng::GameObject* frame = house.transform().find("Frame") ? &house.transform().find("Frame")->gameObject() : nullptr;
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_EQ(d->frame.get(), frame);
  ASSERT_NE(d->lamp.get(), nullptr);
  EXPECT_EQ(d->lamp->lux, 9);
  EXPECT_FALSE(d->lamp->enabled());
  EXPECT_EQ(d->pivot.get(), &house.transform());
}

// Each bad document with every error it must report, word for word.
TEST_F(LoaderTest, ReportsEveryErrorWithFileLocationObjectComponentAndField) {
  // The errors are the complete list in report order. The comparison is strict, so a message that
  // is added, lost, reworded or moved fails the case.
  struct Case {
    const char* doc;
    std::vector<std::string> errors;
  };
  // Reading goes on after an error, so one document can yield many. A component's enabled flag is
  // checked before its fields, although it stands last in the text. References are settled after
  // the rest: the path Nowhere in the last document gives no message because the child's name and
  // flag have already failed. A reference of the wrong type, such as pivot 3, is reported along
  // with the dangling paths. As for the limits, 2147483648 is one more than the largest int, and
  // 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"objects": [{"name": "A",)",
       {"doc.json: /: invalid JSON at line 1, column 27: parse error at line 1, column 27: syntax error while parsing "
        "object key - unexpected end of input; expected string literal"}},
      {R"([1])", {"doc.json: /: expected an object with \"objects\", got an array of 1"}},
      {R"({"object": []})",
       {"doc.json: /object: unknown key \"object\" (expected \"objects\")", "doc.json: /: missing \"objects\": an array of objects"}},
      {R"({"objects": [{"nmae": "A"}, 7]})",
       {"doc.json: /objects/0/name: object \"?\": missing \"name\"",
        "doc.json: /objects/0/nmae: object \"?\": unknown key \"nmae\" (expected name, tag, layer, active, keepAcrossLoads, "
        "transform, components, children)",
        "doc.json: /objects/1: object \"?\": expected an object, got integer 7"}},
      {R"({"objects": [{"name": "A", "tag": "Ghost", "layer": "Water", "active": 1,
          "transform": {"position": [0, "up", 0], "rotation": [1, 2], "size": 1}}]})",
       {"doc.json: /objects/0/tag: object \"A\": tag \"Ghost\" is not declared in the project settings",
        "doc.json: /objects/0/layer: object \"A\": layer \"Water\" is not declared in the project settings",
        "doc.json: /objects/0/active: object \"A\": expected true or false, got integer 1",
        "doc.json: /objects/0/transform/position/1: object \"A\": expected a number, got string \"up\"",
        "doc.json: /objects/0/transform/rotation: object \"A\": expected Euler degrees [x, y, z] or a quaternion [x, y, z, "
        "w], got an array of 2",
        "doc.json: /objects/0/transform/size: object \"A\": unknown key \"size\" (expected position, rotation, scale)"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"speed": 1}, {"type": "TestDoor", "sped": 1,
          "speed": "fast", "count": 1.5, "mode": "Ajar", "ids": [1, true], "hint": {"txt": "x"}, "enabled": "yes"}]}]})",
       {"doc.json: /objects/0/components/0/type: object \"A\", component Nope: unknown component type \"Nope\"",
        "doc.json: /objects/0/components/1/type: object \"A\": missing \"type\"",
        "doc.json: /objects/0/components/2/enabled: object \"A\", component TestDoor, field enabled: expected true or "
        "false, got string \"yes\"",
        "doc.json: /objects/0/components/2/sped: object \"A\", component TestDoor, field sped: unknown field \"sped\" of " "component TestDoor",
        "doc.json: /objects/0/components/2/speed: object \"A\", component TestDoor, field speed: expected a number, got " "string \"fast\"",
        "doc.json: /objects/0/components/2/count: object \"A\", component TestDoor, field count: expected a whole number " "(int), got number 1.5",
        "doc.json: /objects/0/components/2/mode: object \"A\", component TestDoor, field mode: expected one of Closed, " "Open, Locked (Mode), got string \"Ajar\"",
        "doc.json: /objects/0/components/2/ids/1: object \"A\", component TestDoor, field ids: expected a whole number " "(int), got boolean true",
        "doc.json: /objects/0/components/2/hint/txt: object \"A\", component TestDoor, field hint: unknown field \"txt\" " "of Hint"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestDoor", "count": 2147483648, "speed": 1e39}]}]})",
       {"doc.json: /objects/0/components/0/count: object \"A\", component TestDoor, field count: number 2147483648 is out "
        "of range for a 32-bit int",
        "doc.json: /objects/0/components/0/speed: object \"A\", component TestDoor, field speed: number 1e+39 is out of "
        "range for a float"}},
      {R"({"objects": [{"name": "A", "transform": {"position": [0, 1e9, 0], "scale": [1, 1, -2e4]}}]})",
       {"doc.json: /objects/0/transform/position/1: object \"A\": number 1000000000.0 is outside -10000 .. 10000",
        "doc.json: /objects/0/transform/scale/2: object \"A\": number -20000.0 is outside -10000 .. 10000"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestDoor", "frame": "A/B", "lamp": "A", "pivot": 3}]},
                       {"name": "S"}, {"name": "S", "components": [{"type": "TestDoor", "frame": "S"}]}]})",
       {"doc.json: /objects/0/components/0/frame: object \"A\", component TestDoor, field frame: dangling reference: no "
        "object \"B\" under \"A\" (path \"A/B\")",
        "doc.json: /objects/0/components/0/lamp: object \"A\", component TestDoor, field lamp: object \"A\" has no Lamp "
        "component (ref<Lamp>)",
        "doc.json: /objects/0/components/0/pivot: object \"A\", component TestDoor, field pivot: expected an object path "
        "or null (ref<Transform>), got integer 3",
        "doc.json: /objects/2/components/0/frame: object \"S\", component TestDoor, field frame: path \"S\" is ambiguous: "
        "2 objects are named \"S\" at the root"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestDoor", "frame": "Nowhere"}],
                        "children": [{"name": "a/b", "keepAcrossLoads": true}]}]})",
       {"doc.json: /objects/0/children/0/name: object \"A/?\": an object name may not contain '/' (paths use it)",
        "doc.json: /objects/0/children/0/keepAcrossLoads: object \"A/a/b\": only a root object can be kept across loads"}},
  };
  for (const Case& c : cases) {
    // All cases share the two lines below, so the trace is what shows which document a failure
    // belongs to.
    SCOPED_TRACE(c.doc);
    EXPECT_EQ(errorsOf(c.doc), c.errors);
  }
}

TEST_F(LoaderTest, DeepNestingIsRefusedNotRecursed) {
  std::string deep = R"({"objects": [)";
  // Each turn opens an object and its children list, and the next loop closes them with the same
  // number of endings. The text is therefore valid JSON, and its depth of 200 is the one thing to
  // complain about.
  for (int i = 0; i < 200; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 200; ++i) deep += "]}";
  deep += "]}";
  auto errors = errorsOf(deep);
  // Exactly one error: reading stops at the limit and does not report each of the deeper levels
  // again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("objects nested deeper than 64 levels"), std::string::npos) << errors[0];
}

TEST_F(LoaderTest, TemplatesResolveInsideThemselvesAndInstantiate) {
  // The reference path starts at the template's own root, so it has to resolve inside the document
  // and not among the objects of the world.
  write("templates/Stone.json", R"({"objects": [{"name": "Stone", "active": false, "components": [
      {"type": "TestDoor", "frame": "Stone/Tip", "speed": 4}], "children": [{"name": "Tip"}]}]})");
  // The bare name Stone stands for templates/Stone.json under the project directory.
  eng::GameObject* proto = loader_->loadTemplate(world_, "Stone");
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->isPrototype());
  EXPECT_EQ(world_.find("Stone"), nullptr) << "a template is invisible to look-ups";
  EXPECT_EQ(loader_->loadTemplate(world_, "Stone"), proto) << "read once";

  eng::GameObject& copy = world_.instantiate(*proto);
  // The document marks the root as inactive, so the copy is switched on by hand.
  copy.setActive(true);
  Door* d = copy.getComponent<Door>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->speed, 4.0f);
  ASSERT_NE(d->frame.get(), nullptr);
  EXPECT_EQ(&d->frame->transform(), copy.transform().find("Tip")) << "the copy points at its own child";

  eng::LoadReport report;
  eng::LogCapture log;
  // The failure shows in three places: the null result, the report passed in by the caller, and
  // the log, which holds the same text as the report.
  EXPECT_EQ(loader_->loadTemplateText(world_, R"({"objects": [{"name": "A"}, {"name": "B"}]})", "two.json", &report),
            nullptr);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].text(), "two.json: /objects: a template holds exactly one root object, found 2");
  EXPECT_TRUE(log.contains(report.errors[0].text()));
}

TEST_F(LoaderTest, ReferencesReachObjectsKeptAcrossLoads) {
  // This object has to be in the world before Menu loads, since the path Music/Speaker does not
  // occur in Menu's own document. The keepAcrossLoads flag lets it survive the scene switch.
  ASSERT_TRUE(loader_->loadText(world_, R"({"objects": [{"name": "Music", "keepAcrossLoads": true,
      "children": [{"name": "Speaker", "components": [{"type": "Lamp"}]}]}]})", "kept.json").ok());
  // From here on the world asks the loader for its scenes, so loading Menu reads scenes/Menu.json.
  // Without this call the file would not be consulted.
  loader_->installAsSceneSource(world_);
  write("scenes/Menu.json", R"({"objects": [{"name": "Ui", "components": [{"type": "TestDoor", "lamp": "Music/Speaker"}]}]})");
  ASSERT_TRUE(world_.loadSceneNow("Menu")) << loader_->lastReport().text();
  Door* d = world_.find("Ui")->getComponent<Door>();
  ASSERT_NE(d->lamp.get(), nullptr);
  EXPECT_EQ(d->lamp.get(), world_.find("Music/Speaker")->getComponent<Lamp>());
}

TEST_F(LoaderTest, AFailedSceneLoadBuildsNothingAndLogsTheReport) {
  loader_->installAsSceneSource(world_);
  write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
  // Half is a valid object and comes before the bad one. Finding it afterwards would mean that
  // building had begun before the whole document was checked.
  write("scenes/Bad.json", R"({"objects": [{"name": "Half"}, {"name": "X", "tag": "Nope"}]})");
  eng::LogCapture log;
  EXPECT_FALSE(world_.loadSceneNow("Bad"));
  EXPECT_EQ(world_.find("Half"), nullptr);
  const std::string bad = (dir_ / "scenes/Bad.json").string();
  // For a scene read from disk the message opens with the full path of the file, where loadText
  // uses the name handed to it.
  EXPECT_TRUE(log.contains(bad + ": /objects/1/tag: object \"X\": tag \"Nope\" is not declared in the project settings"))
      << ::testing::PrintToString(log.texts());
  EXPECT_TRUE(log.contains("scene \"Bad\" was not loaded: 1 error(s)"));

  EXPECT_FALSE(world_.loadSceneNow("Missing"));
  EXPECT_TRUE(log.contains((dir_ / "scenes/Missing.json").string() + ": /: cannot read the file"));
  // A correct scene still loads after two failures, so a failed load does not leave the loader or
  // the world stuck.
  EXPECT_TRUE(world_.loadSceneNow("Good"));
  EXPECT_NE(world_.find("Keep"), nullptr);
}

TEST_F(LoaderTest, BrokenProjectSettingsFailEveryLoad) {
  std::ofstream(dir_ / "project.json") << R"({"tags": ["Door", 5]})";
  // A second loader is created because the fixture's own was set up while the valid settings were
  // in place.
  eng::SceneLoader loader(dir_.string());
  eng::LoadReport r = loader.loadText(world_, R"({"objects": [{"name": "A"}]})", "doc.json");
  // The document itself has no errors. The single message names project.json, so the cause can be
  // found even though the load was asked for under doc.json.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].text(), (dir_ / "project.json").string() + ": /tags/1: expected a non-empty string");
  EXPECT_EQ(world_.find("A"), nullptr);
}

TEST(ProjectSettings, TagsLayersAndCollisionPairs) {
  eng::ProjectSettings s;
  std::vector<std::string> errors;
  // A layer's index is its position in the list, counted from 0, so Player is 2 and Trigger is 3.
  // The checks below rely on these two numbers.
  EXPECT_TRUE(s.loadText(R"({"tags": ["Player"], "layers": ["Default", "", "Player", "Trigger"],
                              "collisions": {"ignore": [["Player", "Trigger"]]}})", "p.json", errors));
  // Untagged is accepted without being declared in the document.
  EXPECT_TRUE(s.hasTag("Untagged"));
  EXPECT_TRUE(s.hasTag("Player"));
  EXPECT_EQ(s.layerIndex("Trigger"), 3);
  EXPECT_EQ(s.layerIndex(""), -1);
  // The pair is written once, as Player and Trigger, but holds in both directions. Player still
  // collides with itself, because ignoring a pair says nothing about either layer alone.
  EXPECT_FALSE(s.layersCollide(2, 3));
  EXPECT_FALSE(s.layersCollide(3, 2));
  EXPECT_TRUE(s.layersCollide(2, 2));
  // Bits 2 and 3 are set for Player and Trigger, which gives 1100. The undeclared name adds no bit
  // and raises no failure.
  EXPECT_EQ(s.layerMask({"Player", "Trigger", "Nope"}), 0b1100u);
  // Player collides with layers 0, 1 and 2 but not with 3, so the low bits read 0111. The mask
  // with 1111 limits the check to the four layers listed above.
  EXPECT_EQ(s.collisionMask(2) & 0b1111u, 0b0111u);

  eng::ProjectSettings bad;
  errors.clear();
  // All five mistakes are reported in one go. The unknown key comes first in the list although it
  // stands last in the text, and tags, layers and collisions follow.
  EXPECT_FALSE(bad.loadText(R"({"tags": ["A", "A", 3], "layers": ["X", "X"], "collisions": {"ignore": [["X", "Y"]]},
                               "extra": 1})", "p.json", errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "p.json: /extra: unknown key",
                        "p.json: /tags/1: tag \"A\" is declared twice",
                        "p.json: /tags/2: expected a non-empty string",
                        "p.json: /layers/1: layer \"X\" is declared twice",
                        "p.json: /collisions/ignore/0/1: layer \"Y\" is not declared in /layers",
                    }));
}

TEST(ProjectSettings, TheShippedSettingsAreValid) {
  eng::ProjectSettings s;
  std::vector<std::string> errors;
  // Reads the project's real settings from the source tree, so an edit to that file can fail this
  // test without any change in code.
  EXPECT_TRUE(s.loadFile(std::string(GLOOM_SOURCE_DIR) + "/content/project.json", errors))
      << ::testing::PrintToString(errors);
  // These tags have to stay declared in the settings. Renaming one there means changing it here as
  // well.
  for (const char* tag : {"Player", "Enemy", "PlayerCam", "MainCamera", "WayPoint", "Collection"})
    EXPECT_TRUE(s.hasTag(tag)) << tag;
  // layerIndex gives -1 for a name that is not declared, so any result from 0 up means the layer
  // exists. The spelling has to match the settings letter for letter.
  EXPECT_GE(s.layerIndex("ZelmorInterection"), 0);
  EXPECT_GE(s.layerIndex("ElectricShock"), 0);
}

}  // namespace
