#include "frame/title/loading_sceen.h"

#include "frame/skeleton/scene_chain.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/render/clipped_sprite.h"
#include "platform/tween/tween.h"

using namespace eng;

void loadingSceen::describe(Describer<loadingSceen>& d) {
    d.field("fill", &loadingSceen::fill);
    d.field("menObj", &loadingSceen::menObj);
    d.field("exitBox", &loadingSceen::exitBox);
    d.field("isOk", &loadingSceen::isOk);
    d.field("f", &loadingSceen::f);
}

void loadingSceen::start() {
    menObj->set_active(false);
    exitBox->set_active(false);
    tween::rotate(find("LogoL"), {{"z", -1}, {"speed", 2}, {"easetype", "linear"}, {"loopType", "pingPong"}});
    isOk = true;
    f = 0;
    scene_chain::expect(scene_chain::Exit::TitlePlay);  // the farm's pictures are made while the bar fills
}

// The test comes before the growth, so the level loads in the frame after
// the bar is full, whatever the frame rate.
void loadingSceen::update() {
    if (!isOk) return;
    if (f < 1) {
        f += 0.4f * time::delta();
        fill->get<ClippedSprite>().clip = {0, 0, f, 1};
    } else {
        isOk = false;
        scene_chain::leave(scene_chain::Exit::TitlePlay);
    }
}
