#pragma once
// A small engine with a scene built in code, for component tests.
#include <memory>
#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace test {

// Registers engine and game types once per test binary.
void register_all_types();

struct EngineFixture {
    EngineFixture();
    ~EngineFixture();

    eng::Engine engine;
    eng::HeadlessRunner runner{engine};
    eng::LogCapture log;

    eng::Scene& scene() { return engine.scenes().scene(); }
    eng::SceneObject& make(const std::string& name, eng::SceneObject* parent = nullptr) {
        return scene().create(name, parent);
    }
    void frame() { runner.frame(); }
    void advance(double seconds) { runner.advance(seconds); }
};

}  // namespace test
