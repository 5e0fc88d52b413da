#pragma once
// Small helpers shared by the drawing-model tests.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "tests/support/fixture.h"

namespace test {

inline void expect_corners(const std::array<eng::Vec3, 4>& got, const std::array<eng::Vec2, 4>& want,
                           const std::string& where) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << where << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << where << " corner " << i;
    }
}

// A fixture scene with a main camera at the origin looking along +z
// (view 9.6 x 6.4 world units).
struct RenderFixture : EngineFixture {
    eng::Camera* camera = nullptr;
    RenderFixture() {
        auto& cam = make("Main Camera");
        cam.tag = "MainCamera";
        cam.set_local_position({0, 0, -10});
        camera = &cam.add<eng::Camera>();
    }
};

}  // namespace test
