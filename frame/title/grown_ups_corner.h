#pragma once
// The grown-ups' corner, opened from the title by the small gear beside the
// privacy lock, behind the parental gate: the music's level, the effects'
// level and assist mode on or off, each a big picture control. What is set
// is stored at once (the preferences "MusicVolume" and "EffectsVolume", 0
// to 100, and "AssistMode", 0 or 1), heard or felt at once and on every
// later launch. The back key or the tick closes it.
//
// The component sits on the corner's root object, which stays active to
// hear the back key; the panel ("CornerPanel") shows only while the corner
// is open, and the root covers the game meanwhile (not quietly: the music
// plays on, so its level is heard as it is set). Its tap buttons send:
//
//   "OpenCorner" (the gear), "CloseCorner" (the tick),
//   "MusicOff", "MusicLevel" 1..4, "EffectsOff", "EffectsLevel" 1..4,
//   "AssistSwitch".
//
// Each level control is a speaker crossed out for silence and four bars of
// growing height, 25 % each ("Music1" .. "Music4", "Effects1" ..
// "Effects4"); the bars up to the level are lit, the rest faint. The
// switch shows "AssistOn" or "AssistOff".
#include <string>

#include "platform/audio/sound_group.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class GrownUpsCorner : public eng::Component {
public:
    eng::ObjectRef panel;       // what shows while the corner is open
    eng::AudioClipRef sample;   // played at the effects' new level when it is set

    static constexpr int kSteps = 4;             // bars per level control
    static constexpr float kFaintAlpha = 0.28f;  // a bar above the level, the speaker when not silent

    static void describe(eng::Describer<GrownUpsCorner>& d);

    void update() override;

    void OpenCorner();
    void CloseCorner();
    void MusicOff();
    void MusicLevel(int step);
    void EffectsOff();
    void EffectsLevel(int step);
    void AssistSwitch();

    bool open() const;
    // Shows the stored settings on the controls.
    void refresh();

private:
    void show();
    void set_level(eng::SoundGroup group, int step);
};
