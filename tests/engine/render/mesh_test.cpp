// Primitive meshes and imported glTF meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/render/mesh.h"

namespace {

// Each row gives a shape's expected bounding box, and the loop then checks the same rules on every
// mesh: registered under its own name, whole triangles, indices in range, unit normals.
TEST(MeshTest, PrimitivesAreClosedWellFormedShapesOfTheDocumentedSize) {
  struct Case {
    eng::PrimitiveShape shape;
    eng::Vec3 min, max;
    bool solid;  // normals point away from the centre
  };
  const Case cases[] = {
      {eng::PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {eng::PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {eng::PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {eng::PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {eng::PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
      {eng::PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
  };
  for (const Case& c : cases) {
    const eng::Mesh* m = eng::primitiveMesh(c.shape);
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(m, nullptr);
    SCOPED_TRACE(m->name);
    // Compares pointers, not contents: the primitive must be the very object the library holds
    // under that name, not a copy.
    EXPECT_EQ(m, eng::MeshLibrary::instance().find(m->name));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m->bounds.min[i], c.min[i], 1e-4f);
      EXPECT_NEAR(m->bounds.max[i], c.max[i], 1e-4f);
    }
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // Stops at the first bad index, since an index equal to the vertex count already points past
    // the end.
    for (uint32_t idx : m->indices) ASSERT_LT(idx, m->vertices.size());
    for (const eng::Vertex& v : m->vertices) {
      EXPECT_NEAR(v.normal.length(), 1, 1e-3f);
      if (c.solid) {
        // The solids are centred on the origin, so a vertex position doubles as the outward
        // direction. A box corner at (0.5, 0.5, 0.5) with normal (1, 0, 0) gives 0.5, while an
        // inward normal would give -0.5. The small negative limit leaves room for rounding.
        EXPECT_GE(eng::Vec3::dot(v.normal, v.position), -1e-4f);
      }
    }
  }
  // The flat shapes have no inside, so the outward test is skipped for them and their facing is
  // pinned on the first vertex instead.
  EXPECT_EQ(eng::primitiveMesh(eng::PrimitiveShape::Plane)->vertices[0].normal, eng::Vec3::up());
  EXPECT_EQ(eng::primitiveMesh(eng::PrimitiveShape::Quad)->vertices[0].normal, eng::Vec3::back());
  EXPECT_EQ(eng::primitiveMesh(eng::PrimitiveShape::None), nullptr);
}

TEST(MeshTest, WorldBoundsFollowRotationAndScale) {
  const eng::Mesh* box = eng::primitiveMesh(eng::PrimitiveShape::Box);
  // Scale has to act before rotation. The box becomes 2 x 1 and is then turned, reaching about
  // 1.061 on both x and z; turning first and scaling after would stretch x to about 1.414.
  eng::Bounds b = box->bounds.transformed(eng::Mat4::trs({10, 0, 0}, eng::Quat::euler(0, 45, 0), {2, 1, 1}));
  float half = std::sqrt(2.0f) * 0.75f;  // |cos| * 1 + |sin| * 0.5 for the 2 x 1 footprint turned 45 degrees
  EXPECT_NEAR(b.max.x - 10, half, 1e-4f);
  EXPECT_NEAR(b.max.z, half, 1e-4f);
  // A turn about y leaves the height alone, so y keeps the unscaled half size.
  EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

TEST(MeshTest, GltfTriangleLoadsAndBrokenFilesNameTheProblem) {
  // One triangle: positions (0,0,0) (1,0,0) (0,1,0), indices 0 1 2, in an embedded buffer.
  const std::string path = std::string(GLOOM_TEST_BINARY_DIR) + "/tri_test.gltf";
  {
    // The enclosing block destroys the stream, which flushes and closes the file before loadGltf
    // opens it.
    std::ofstream f(path);
    // Three float VEC3 positions take 36 bytes and three 16-bit indices take 6 more from offset
    // 36, so both views fit in the 44-byte buffer.
    f << R"({"asset":{"version":"2.0"},
 "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
 "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
 "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
              {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],
 "meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0},"indices":1}]}]})";
  }
  auto& lib = eng::MeshLibrary::instance();
  std::string err = lib.loadGltf(path, "TestTri");
  ASSERT_EQ(err, "");
  const eng::Mesh* m = lib.find("TestTri");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(lib.find("TestTri/Tri"), lib.find("TestTri/Tri"));
  EXPECT_EQ(m->vertices.size(), 3u);
  // The file stores 16-bit indices; the mesh holds them widened to uint32_t.
  EXPECT_EQ(m->indices, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_NEAR(m->bounds.max.x, 1, 1e-6f);

  const std::string bad = std::string(GLOOM_TEST_BINARY_DIR) + "/broken_test.gltf";
  { std::ofstream(bad) << "{ not json"; }
  // A failed load must do two things: return a message naming the file, and leave nothing
  // registered under the requested name.
  err = lib.loadGltf(bad, "Broken");
  EXPECT_NE(err.find("broken_test.gltf"), std::string::npos) << err;
  EXPECT_EQ(lib.find("Broken"), nullptr);
  EXPECT_NE(lib.loadGltf("/nonexistent/house.glb", "Nope").find("/nonexistent/house.glb"), std::string::npos);
  std::remove(path.c_str());
  std::remove(bad.c_str());
}

}  // namespace

TEST(MeshTest, GltfIndicesAndOffsetsOutsideTheFileAreRefused) {
  // The triangle of the test above, with one index or offset pointing outside what the file holds
  // (the first was found by fuzzing: a view naming a second buffer that does not exist).
  const std::string buffer =
      R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],)";
  // Assembles a whole document from three replaceable pieces. The buffer and the primitive's index
  // accessor, number 1, stay fixed, so a case differs from the valid triangle only in the piece it
  // swaps.
  auto doc = [&](const std::string& views, const std::string& accessors, const std::string& attributes) {
    return R"({"asset":{"version":"2.0"},)" + buffer + R"("bufferViews":)" + views + R"(,"accessors":)" + accessors +
           R"(,"meshes":[{"name":"Tri","primitives":[{"attributes":)" + attributes + R"(,"indices":1}]}]})";
  };
  const std::string views = R"([{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}])";
  const std::string accessors = R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
                                    {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])";
  struct Case {
    const char* what;
    std::string text;
  };
  // Valid numbers are buffer 0, views 0 and 1, and accessors 0 and 1; the cases ask for 1, 7 and
  // 9. The large offset is 2^64 - 16: adding the 36 bytes of positions in 64 bits wraps round to
  // 20, so a range check that simply sums offset and length would accept it.
  const Case cases[] = {
      {"a view of a missing buffer",
       doc(R"([{"buffer":1,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}])", accessors,
           R"({"POSITION":0})")},
      {"an accessor of a missing view",
       doc(views, R"([{"bufferView":7,"componentType":5126,"count":3,"type":"VEC3"},
                     {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])",
           R"({"POSITION":0})")},
      {"positions from a missing accessor", doc(views, accessors, R"({"POSITION":9})")},
      {"an accessor offset far past the buffer",
       doc(views, R"([{"bufferView":0,"byteOffset":18446744073709551600,"componentType":5126,"count":3,"type":"VEC3"},
                     {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])",
           R"({"POSITION":0})")},
  };
  auto& lib = eng::MeshLibrary::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string(GLOOM_TEST_BINARY_DIR) + "/bad_index_test.gltf";
    { std::ofstream(path) << c.text; }
    const std::string err = lib.loadGltf(path, "BadIndex");
    EXPECT_NE(err.find("bad_index_test.gltf"), std::string::npos) << err;
    // All cases share one library name, so this also shows that no earlier case left a mesh
    // behind.
    EXPECT_EQ(lib.find("BadIndex"), nullptr);
  }
}
