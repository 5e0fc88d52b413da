#pragma once
// Scene files: JSON (comments allowed) with one entry per root object.
// Loading builds the objects into a scene; a file that does not parse, names
// an unknown component or field, has a bad value or a reference that names
// nothing (or several objects) is rejected with "file:line: what".
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"

namespace eng {

// Builds scenes_dir/name.json (name may be a relative path; ".json" may be
// left out) into `into` and leaves it loading: the caller wakes the objects
// (SceneManager::load_now does). On false `into` is half built and `error`
// says why; the caller discards it.
/// Builds a scene file into `into`; false, with `error`, when it is refused.
bool load_scene_file(const std::string& scenes_dir, const std::string& name, Scene& into, std::string& error);

/// The loader for SceneManager::set_loader.
SceneLoader make_scene_loader(std::string scenes_dir);

// Loads like load_scene_file, then switches every object on and builds the
// physics bodies of all of them, as the frames after a load would: a scene
// that passes also loads and runs. No game code runs; `into` is a throwaway.
/// Loads the scene and builds every object and body of it, to prove it runs.
bool check_scene_file(const std::string& scenes_dir, const std::string& name, Scene& into, std::string& error);

// Checks each named scene (check_scene_file) into a throwaway scene, prints
// "ok NAME (N objects)" or the error, one line per scene, and returns how
// many failed. Component types must be registered by the caller.
/// Checks each named scene, one line each; how many failed.
int check_scenes(const std::string& scenes_dir, const std::vector<std::string>& names, std::ostream& out);

// The scene files directly in scenes_dir, without ".json", sorted; the
// fragments under it (common/) are checked through the scenes using them.
/// The scenes of a folder, without their fragments.
std::vector<std::string> list_scene_files(const std::string& scenes_dir);

}  // namespace eng
