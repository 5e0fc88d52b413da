// A tool dropped where its ghost shows it goes arrives, in every scene file:
// for each draggable tool with a placeholder marker (the task chains'
// entries, which get their tool when their turn comes, and the tools a
// scene carries itself), a drag that brings the tool's picture centred on
// its marker's, through the real input path, makes it arrive; so does one
// that slips a little off, the worst way. A tool's picture is what it and
// its active parts draw; a marker's is its own (its children are what the
// place shows later, or a glow round it).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "interaction/drag/draggable_tool.h"
#include "platform/backend/sdl/raster_worker.h"
#include "platform/core/registry.h"
#include "platform/driver/driver.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

const std::string kScenes = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
const std::string kSprites = std::string(COCOA_BUILD_DATA_DIR) + "/assets/sprites/";

// The part of a picture that draws something (alpha above a quarter), in
// 0..1 of the picture from its bottom-left, as rasterized at 100 pixels a
// unit: pictures leave room round what they show, and a ghost is seen
// where its pixels are. The whole picture when it cannot be read.
struct Part {
    Vec2 lo{0}, hi{1};
};
Part drawn_part(const std::string& sprite, Vec2 size) {
    static std::map<std::string, Part> known;
    if (auto it = known.find(sprite); it != known.end()) return it->second;
    Part part;
    int w = std::max(1, int(std::lround(size.x * 100))), h = std::max(1, int(std::lround(size.y * 100)));
    Raster r = rasterize(sprite, kSprites + sprite, w, h);
    if (SDL_Surface* px = r.surface) {
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < px->h; ++y)
            for (int x = 0; x < px->w; ++x) {
                uint32_t rgba = static_cast<const uint32_t*>(px->pixels)[y * (px->pitch / 4) + x];
                if (reinterpret_cast<const uint8_t*>(&rgba)[3] <= 64) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        if (x1 >= 0)  // rows count from the top
            part = {{float(x0) / float(w), 1 - float(y1 + 1) / float(h)}, {float(x1 + 1) / float(w), 1 - float(y0) / float(h)}};
        SDL_FreeSurface(px);
    }
    known[sprite] = part;
    return part;
}

// The middle of the box round what the object, and with `parts` its active
// children, draw.
std::optional<Vec2> picture_centre(const SceneObject& o, bool parts) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    auto add = [&](const SceneObject& s) {
        Vec2 size, pivot{0.5f, 0.5f};
        Part part;
        if (auto* r = s.try_get<SpriteRenderer>(); r && !r->sprite.empty()) {
            size = r->size();
            pivot = r->pivot;
            part = drawn_part(r->sprite.name, size);
        } else if (auto* t = s.try_get<ToolkitSprite>()) {
            size = t->drawn_size();
        } else {
            return;
        }
        for (float u : {part.lo.x, part.hi.x})
            for (float v : {part.lo.y, part.hi.y}) {
                Vec3 corner((u - pivot.x) * size.x, (v - pivot.y) * size.y, 0);
                Vec2 w(s.world_matrix() * Vec4(corner, 1));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
                any = true;
            }
    };
    std::vector<const SceneObject*> todo{&o};
    while (!todo.empty()) {
        const SceneObject* s = todo.back();
        todo.pop_back();
        add(*s);
        if (parts)
            for (const SceneObject* c : s->children())
                if (c->active_self()) todo.push_back(c);
    }
    if (!any) return std::nullopt;
    return (lo + hi) / 2.0f;
}

DraggableTool* live_tool(SceneObject& o) {
    auto* t = o.try_get<DraggableTool>();
    return t && t->is_live() ? t : nullptr;
}

// A tool to try: an entry of a task chain (by the controller's object and
// the entry's index), or a tool the scene carries.
struct Candidate {
    std::string scene, tool;
    std::string controller;  // empty for a tool of the scene's own
    int index = -1;
};

std::vector<Candidate> candidates(Scene& scene) {
    std::vector<Candidate> out;
    for (SceneObject* o : scene.all_objects())
        for (Component* c : o->components()) {
            if (dynamic_cast<DraggableTool*>(c)) out.push_back({scene.name(), o->path(), "", -1});
            const FieldInfo* chain = c->type() ? c->type()->field("Drag") : nullptr;
            if (!chain || !c->type()->field("c")) continue;
            int i = 0;
            for (const Json& entry : chain->get(*c)) {
                if (entry.is_string()) out.push_back({scene.name(), entry.get<std::string>(), o->path(), i});
                ++i;
            }
        }
    return out;
}

// How far a child's drop may slip off centre.
constexpr float kSlip = 0.15f;

// Loads the scene and gives the tool its turn; null when it never gets a
// tool it can use.
DraggableTool* ready(test::EngineFixture& f, const Candidate& k) {
    f.engine.scenes().set_loader(make_scene_loader(kScenes));
    if (!f.engine.scenes().load_now(k.scene)) return nullptr;
    f.frame();
    Scene& scene = f.scene();
    SceneObject* tool = scene.try_find_path(k.tool);
    if (!tool) return nullptr;
    if (!k.controller.empty()) {
        // Its turn, as the chain's Adding gives it: the entry before is the last one done.
        SceneObject& ctl = *scene.try_find_path(k.controller);
        for (Component* c : ctl.components())
            if (const FieldInfo* field = c->type() ? c->type()->field("c") : nullptr)
                field->set(*c, Json(k.index - 1), [](const std::string&) { return ObjectRef(); });
        send_message(ctl, "Adding");
        // An entry that slides in first gets its tool when it is there.
        for (int i = 0; i < 600 && !live_tool(*tool); ++i) f.frame();
    }
    f.frame();  // the tool starts: its home and its ghost
    return live_tool(*tool);
}

// Drops the tool with its picture centred on its marker's, then (in a fresh
// scene) slipped off that by kSlip away from the marker's point. "" when
// both arrive or it has no marker to arrive at.
std::string try_drop(const Candidate& k) {
    Vec2 slip{0};
    for (bool slipped : {false, true}) {
        test::EngineFixture f;
        DraggableTool* drag = ready(f, k);
        if (!drag) return "never gets a tool it can use";
        if (!drag->has_marker()) return "";
        SceneObject& tool = drag->object();
        SceneObject* marker = f.scene().try_find(drag->marker_name());
        if (!marker) return "";  // nowhere to arrive at: another kind of target
        auto from = picture_centre(tool, true), to = picture_centre(*marker, false);
        if (!from || !to) return "draws nothing";
        Vec2 move = *to - *from;
        if (!slipped) {
            // The worst way to slip: away from the point the tool must reach.
            Vec2 off = Vec2(tool.position()) + move - Vec2(marker->position());
            slip = glm::length(off) > 1e-3f ? glm::normalize(off) * kSlip : Vec2(kSlip) / std::sqrt(2.0f);
        } else {
            move += slip;
        }
        // In one step, so the arrival test sees only the drop, not the way there.
        PlayDriver driver(f.engine, f.runner);
        driver.drag_by(k.tool, move, 0);
        if (tool.active_in_hierarchy() && live_tool(tool)) {
            char buf[200];
            std::snprintf(buf, sizeof buf, "%s did not arrive: its picture on %s's at (%.2f, %.2f)%s, the point to reach (%.2f, %.2f)",
                          k.tool.c_str(), marker->name.c_str(), to->x, to->y, slipped ? " but for a slip" : "",
                          marker->position().x, marker->position().y);
            return buf;
        }
    }
    return "";
}

TEST(GhostPlaces, EveryToolDroppedOnItsGhostArrives) {
    std::vector<std::string> found;
    int tried = 0;
    for (const std::string& name : list_scene_files(kScenes)) {
        test::EngineFixture f;
        f.engine.scenes().set_loader(make_scene_loader(kScenes));
        ASSERT_TRUE(f.engine.scenes().load_now(name)) << name;
        for (const Candidate& k : candidates(f.scene())) {
            ++tried;
            if (std::string p = try_drop(k); !p.empty()) found.push_back(k.scene + ": " + p);
        }
    }
    std::string all;
    for (const std::string& p : found) all += "\n  " + p;
    EXPECT_TRUE(found.empty()) << all;
    EXPECT_GT(tried, 0);
}

}  // namespace
