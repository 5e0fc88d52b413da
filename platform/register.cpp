/*
 * Ties every component type listed here to the string key it goes by in scene files, through one
 * run of add calls on the Registry instance.
 */
#include "platform/register.h"

#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/ads/rate_popup.h"
#include "platform/audio/audio.h"
#include "platform/core/registry.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/clipped_sprite.h"
#include "platform/render/frame_animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/render/ui.h"

namespace eng {

void register_engine_types() {
    // The key is given apart from the type, so renaming a class leaves scenes alone, while
    // changing a string breaks the link to scenes that use it.
    auto& r = Registry::instance();
    r.add<SpriteRenderer>("sprite");
    r.add<Camera>("camera");
    r.add<AudioSource>("audio");
    r.add<BoxCollider>("box_collider");
    r.add<PolygonCollider2D>("polygon_collider_2d");
    r.add<Rigidbody>("rigidbody");
    r.add<Rigidbody2D>("rigidbody_2d");
    r.add<PhysicsSettings>("physics_settings");
    r.add<UiButton>("ui_button");
    r.add<UiText>("ui_text");
    r.add<UiPanel>("ui_panel");
    r.add<ToolkitSprite>("toolkit_sprite");
    r.add<ClippedSprite>("clipped_sprite");
    r.add<FrameAnimator>("frame_animator");
    r.add<SpriteMask>("sprite_mask");
    r.add<ParticleSystem>("particles");
    r.add<Animator>("animator");
    r.add<TextSprite>("text");
    // The last three keys break the lower-case pattern, and one differs from its class: the type
    // is AdSdk but the key is AdsSdk.
    r.add<RatePopup>("RatePopup");
    r.add<AdSdk>("AdsSdk");
    r.add<ParentalGate>("ParentalGate");
}

}  // namespace eng
