/*
 * Ties the component names used as strings to their C++ types in the engine's shared registry. It
 * has to run before a scene is loaded or checked, as main does, and level code relies on it as
 * well when it attaches components by name.
 */
#include "frame/game_types.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/sound_controller.h"
#include "frame/state/time_handler.h"
#include "frame/title/mainmenu.h"
#include "interaction/drag/drag.h"
#include "interaction/drag/farming_drag.h"
#include "interaction/drag/truck_load_drag.h"
#include "interaction/effects/finger_detect.h"
#include "interaction/effects/highlights.h"
#include "interaction/effects/motions.h"
#include "interaction/effects/ready_effect.h"
#include "interaction/effects/rotate_axix.h"
#include "levels/field/farming/farming_obj.h"
#include "levels/field/plucking/plucking_obj.h"
#include "levels/field/truck/delivery_truck_obj.h"
#include "platform/message/registry.h"

// The engine's own types are registered separately by register_engine_types. A new game component
// needs its own line here.
void register_game_types() {
    auto& r = eng::Registry::instance();
    r.add<TapButton>("TapButton");
    r.add<SoundController>("SoundController");
    r.add<BgSoundController>("BgSoundController");
    r.add<TimeHandler>("TimeHandler");
    r.add<mainmenu>("mainmenu");
    r.add<MobAdsNetwork>("MobAdsNetwork");
    // Only concrete controllers appear; LevelSkeleton itself is abstract and cannot be created.
    r.add<FarmingObj>("FarmingObj");
    r.add<PluckingObj>("PluckingObj");
    r.add<DeliveryTruckObj>("DeliveryTruckObj");
    // The level table names "FarmingDrag" and "ScaleBtnEffect" as plain text, so changing a string
    // here means changing it there too.
    r.add<FarmingDrag>("FarmingDrag");
    r.add<TruckLoadDrag>("TruckLoadDrag");
    r.add<Drag>("Drag");
    r.add<selectEffect>("selectEffect");
    r.add<ScaleBtnEffect>("ScaleBtnEffect");
    r.add<ButtonEffect>("ButtonEffect");
    r.add<ReadyEffect>("ReadyEffect");
    r.add<HandRight>("HandRight");
    r.add<LoopRotate>("LoopRotate");
    r.add<Rotation>("Rotation");
    r.add<TyreRotate>("TyreRotate");
    r.add<TyreRotateDelivery>("TyreRotateDelivery");
    r.add<RotateAxix>("RotateAxix");
    r.add<fingerDetect>("fingerDetect");
}
