#pragma once
// The game's button. Every tap on a scene object that is not a draggable
// tool goes through one: it decides from the pointer whether it is pressed,
// follows the press until the finger or mouse button is released, gives
// feedback, and sends its press and release messages by method name to its
// target object.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/message/registry.h"
#include "platform/routine/routine.h"

class TapButton : public eng::Component {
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
    bool buttonDown = false;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    static void describe(eng::Describer<TapButton>& d);

    void on_enable() override;
    void start() override;
    void update() override;

private:
    eng::Routine press(int finger);
    eng::Routine scale(float from, float to);
    bool pressed_by(eng::Vec2 screen) const;  // hit, with nothing in front
    bool hit(eng::Vec2 screen) const;         // hit, whatever lies in front
    void play(const eng::AudioClipRef& clip);
    void show(int sprite_id);
    void raise(const Event& e);
    void send(const std::string& message);

    eng::Vec3 default_scale_{1, 1, 1};
};
