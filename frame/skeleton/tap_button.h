#pragma once
// The game's button. Every tap on a scene object that is not a draggable
// tool goes through one: it decides from the pointer whether it is pressed,
// follows the press until the finger or mouse button is released, gives
// feedback, and sends its press and release messages by method name to its
// target object.
//
// One button follows one press at a time. A press that has slid off the
// button may be taken over by a new press that begins on it (a second
// finger); the old one then ends without a word, so a tap is counted once
// whatever the fingers do. A press that a cover cut off (the pause panel,
// an advert, a dialog came up while it was held) ends as one that slid off.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class TapButton final : public eng::Component {
public:
    using Event = std::vector<std::function<void(TapButton&)>>;

    eng::ObjectRef viewCamera;  // the object carrying the camera; found at start
    int ObjectNumber = 0;
    std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
    int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    eng::AudioClipRef buttonDownSound, buttonUpSound, buttonPressedSound;
    eng::ObjectRef targetObject;
    std::string TouchDown;
    std::string TouchUp;
    Event ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
    bool buttonDown = false;  // a press is being followed (or its tap completing)
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    static void describe(eng::Describer<TapButton>& d);

    // The collider a button without one gets when it starts: the size of
    // its picture (toolkit sprite, else sprite renderer; 1 x 1 without one).
    static eng::Vec2 picture_size(const eng::SceneObject& o);

    void on_enable() override;
    void start() override;
    void update() override;

private:
    eng::Routine press(int finger);
    // A press routine is running (it may be away from the button).
    bool following() const;
    eng::Routine scale(float from, float to);
    bool pressed_by(eng::Vec2 screen) const;  // hit, with nothing in front
    bool hit(eng::Vec2 screen) const;         // hit, whatever lies in front
    void play(const eng::AudioClipRef& clip);
    void show(int sprite_id);
    void raise(const Event& e);
    void send(const std::string& message);

    eng::Vec3 default_scale_{1, 1, 1};
    eng::RoutineRef press_run_;  // the press routine now followed
    uint64_t press_serial_ = 0;  // bumped by every press; an older press routine ends when it sees a newer one
    bool away_ = false;          // the followed press is off the button
};
