#pragma once
// Sound helpers for the scenes: a named sound player and the keeper of the
// background music, the first of which survives every scene load.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class SoundController : public eng::Component {
public:
    static SoundController* inst;
    // The single instance, created on first use.
    static SoundController& Inst();

    // Plays the audio source of the named object unless it is playing.
    void SoundPlaying(const std::string& SName);
    // Stops it if it is playing.
    void SoundStop(const std::string& SName);

    void awake() override;
    void on_destroy() override;
    static void describe(eng::Describer<SoundController>&) {}
};

class BgSoundController : public eng::Component {
public:
    static BgSoundController* instance;
    static BgSoundController* Instance() { return instance; }

    void awake() override;
    void on_destroy() override;
    static void describe(eng::Describer<BgSoundController>&) {}
};
