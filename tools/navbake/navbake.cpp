// Bakes navigation meshes ahead of time, so the game loads them instead of baking at run time.
//
//   navbake --scene GamePlay                 bake content/scenes/GamePlay.json's navigation-static
//                                            geometry into the cache file the game looks for,
//                                            content/scenes/GamePlay-<hash>.navmesh
//   navbake --geometry house.obj --out house.navmesh
//                                            bake triangles from a text file ("v x y z" and
//                                            "f a b c" lines, 1-based) into a cache file
// Agent settings: --radius --height --climb --slope --cell-size --cell-height.
// Exit status 0 on success; errors name the file and line or what was missing.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#if GLOOM_NAVBAKE_SCENES
#include "engine/data/scene_loader.h"
#endif

using namespace eng;

namespace {

// Reads the file line by line, appending to g without clearing it first. On failure it returns
// false with error set, and g may already hold part of the file, so callers should drop it.
bool readGeometry(const std::string& path, NavGeometry& g, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string kind;
    // Blank lines fail the extraction and are skipped along with # comments. Other kinds, such as
    // "vn" or "o", match neither branch below and are silently ignored.
    if (!(ls >> kind) || kind[0] == '#') continue;
    if (kind == "v") {
      Vec3 v;
      // Anything after the third number on the line is ignored.
      if (!(ls >> v.x >> v.y >> v.z)) {
        error = path + ":" + std::to_string(lineNo) + ": a vertex needs three numbers";
        return false;
      }
      g.vertices.push_back(v);
    } else if (kind == "f") {
      std::vector<uint32_t> face;
      std::string tok;
      while (ls >> tok) {
        long idx = std::strtol(tok.c_str(), nullptr, 10);  // "7/1/2" reads as 7
        // Faces can only use vertices defined above them, since the limit is the count read so
        // far. Text that isn't a number parses as 0 and is rejected here, as are negative indices.
        // Testing idx < 1 first keeps the cast to size_t from seeing a negative value.
        if (idx < 1 || static_cast<size_t>(idx) > g.vertices.size()) {
          error = path + ":" + std::to_string(lineNo) + ": vertex index " + tok + " is not one of the " +
                  std::to_string(g.vertices.size()) + " vertices read so far";
          return false;
        }
        face.push_back(static_cast<uint32_t>(idx - 1));
      }
      if (face.size() < 3) {
        error = path + ":" + std::to_string(lineNo) + ": a face needs at least three vertices";
        return false;
      }
      // Splits a polygon into a fan around its first vertex, keeping the winding order. "f 1 2 3
      // 4" is stored as face {0, 1, 2, 3} and gives triangles 0,1,2 and 0,2,3; n corners give n -
      // 2 triangles.
      for (size_t i = 1; i + 1 < face.size(); ++i) g.indices.insert(g.indices.end(), {face[0], face[i], face[i + 1]});
    }
  }
  if (g.indices.empty()) {
    error = path + ": no faces";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes navigation meshes for Gloomling scenes"};
  std::string scene, geometry, out, content = GLOOM_CONTENT_DIR;
  // The options below bind to these fields, so a flag left out keeps the default from
  // NavMeshSettings.
  NavMeshSettings s;
  app.add_option("--scene", scene, "scene name under <content>/scenes");
  app.add_option("--content", content, "content folder")->capture_default_str();
  app.add_option("--geometry", geometry, "triangle file (v/f lines)");
  app.add_option("--out", out, "output file (default: beside the scene or geometry)");
  app.add_option("--radius", s.agentRadius, "agent radius")->capture_default_str();
  app.add_option("--height", s.agentHeight, "agent height")->capture_default_str();
  app.add_option("--climb", s.agentMaxClimb, "agent step height")->capture_default_str();
  app.add_option("--slope", s.agentMaxSlope, "walkable slope, degrees")->capture_default_str();
  app.add_option("--cell-size", s.cellSize, "voxel size")->capture_default_str();
  app.add_option("--cell-height", s.cellHeight, "voxel height")->capture_default_str();
  // The macro returns from main itself on a bad argument or --help, so nothing after it runs in
  // those cases.
  CLI11_PARSE(app, argc, argv);

  // The two are equal when both are missing or both are given. This usage error exits with 2,
  // while later failures exit with 1.
  if (scene.empty() == geometry.empty()) {
    std::cerr << "navbake: give exactly one of --scene or --geometry\n";
    return 2;
  }
  NavGeometry g;
  std::string error;
  if (!geometry.empty()) {
    if (!readGeometry(geometry, g, error)) {
      std::cerr << "navbake: " << error << "\n";
      return 1;
    }
    // "house.obj" becomes "house.navmesh". With no dot at all, rfind gives npos and substr keeps
    // the whole name.
    if (out.empty()) out = geometry.substr(0, geometry.rfind('.')) + ".navmesh";
  } else {
#if GLOOM_NAVBAKE_SCENES
    World world;
    SceneLoader loader(content);
    LoadReport report = loader.loadScene(world, scene);
    if (!report.ok()) {
      std::cerr << "navbake: scene \"" << scene << "\" did not load:\n" << report.text() << "\n";
      return 1;
    }
    // Must follow the load, because the geometry is collected from the populated world.
    g = NavigationSystem::of(world).collectGeometry();
    if (g.indices.empty()) {
      std::cerr << "navbake: scene \"" << scene << "\" has no navigation-static geometry\n";
      return 1;
    }
    // The hash takes both geometry and agent settings, so the name can only be built once both are
    // final.
    if (out.empty()) out = content + "/scenes/" + NavigationSystem::cacheFileName(scene, NavMesh::inputHash(g, s));
#else
    std::cerr << "navbake: this build cannot load scenes (no data module); use --geometry\n";
    return 1;
#endif
  }
  auto mesh = NavMesh::bake(g, s, &error);
  if (!mesh) {
    std::cerr << "navbake: " << error << "\n";
    return 1;
  }
  // Uses the same g and s as the scene file name above, so the two hashes agree. With --out or
  // --geometry the name has no hash, and it is passed only here.
  if (!mesh->save(out, NavMesh::inputHash(g, s), &error)) {
    std::cerr << "navbake: " << error << "\n";
    return 1;
  }
  // Prints the path because it may have been derived rather than given.
  std::cout << out << ": " << mesh->polygonCount() << " polygons from " << g.triangleCount() << " triangles\n";
  return 0;
}
