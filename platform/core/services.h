#pragma once
// The running engine's services as the subsystems see them. The engine
// stands above the subsystems (it conducts their frame), so they never ask
// it: it hands them these while it runs, and a subsystem reaches another's
// service only through here.
namespace eng {

class AssetLibrary;
class AudioDevice;
class Input;
struct PlatformServices;

/// Pointers into the running engine, valid while it runs.
struct Services {
    AssetLibrary* assets = nullptr;
    AudioDevice* audio = nullptr;
    Input* input = nullptr;
    PlatformServices* platform = nullptr;
};

/// The running engine's services; throws SceneError when no engine runs.
const Services& services();
/// The running engine's services, or null when no engine runs.
const Services* try_services();
/// Makes `s` the running services (null: none) and gives back the ones it replaced.
const Services* install_services(const Services* s);

}  // namespace eng
