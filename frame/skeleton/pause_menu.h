#pragma once
// The pause panel every level and the final scene carry: the back key (or
// the phone's back key) brings it up in front of the camera, and the game
// behind it stands still, sound and all (a quiet cover: no game time, no
// routines, tweens, physics or input reach the world). Continue, or the back
// key again, takes it away and the game goes on exactly where it was; Home
// loads the title.
//
// The component sits on the panel's root object, which stays active so that
// it hears the back key; the panel itself ("PausePanel") shows only while
// the game is paused, and the root covers the game meanwhile.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class PauseMenu : public eng::Component {
public:
    eng::ObjectRef panel;  // what shows while paused: the board and its buttons

    static void describe(eng::Describer<PauseMenu>& d);

    void update() override;

    // The panel's buttons.
    void OnContinue();
    void OnHome();

    bool paused() const;

private:
    void open();
    // While the panel is up the title is the only scene the child can go
    // to, so it is the one expected; Continue gives the scene expected
    // before (the level's Next, the final scene's Replay and Home) back.
    std::vector<std::string> expected_before_;
    bool expecting_home_ = false;
};
