/*
 * Turns a scene into flat lists that a backend can draw: world items, masks and UI items.
 * build_draw_list walks the active objects, makes an item from a live component that has something
 * to show (or one per visible particle), drops what the camera cannot see and sorts the rest.
 * Masks are listed apart and matched to an item on request by masks_affecting. scene_pictures and
 * screen_ui_list also take in what is switched off, so that pictures can be prepared before they
 * show. Items hold raw pointers to their components, so those pointers are good only while the
 * components live.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

#include "platform/assets/asset_library.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/render/camera.h"
#include "platform/render/clipped_sprite.h"
#include "platform/render/frame_animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/render/toolkit_sprite.h"

namespace eng {

std::array<Vec3, 4> picture_quad(const Mat4& world, Vec2 size, Vec2 pivot, bool flip_x, bool flip_y, Vec4 part) {
    // Corners in picture coordinates (0..1 from its bottom-left), in Corner order.
    const Vec2 at[4] = {{part.x, part.y},
                        {part.x + part.z, part.y},
                        {part.x + part.z, part.y + part.w},
                        {part.x, part.y + part.w}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) {
        // The flip comes after the pivot is subtracted, which keeps the pivot on the object's
        // origin. With pivot 0.5 and size 2 the left edge lies at (0 - 0.5) * 2 = -1, and a flip
        // moves it to 1.
        float x = (at[i].x - pivot.x) * size.x * (flip_x ? -1.0f : 1.0f);
        float y = (at[i].y - pivot.y) * size.y * (flip_y ? -1.0f : 1.0f);
        out[size_t(i)] = Vec3(world * Vec4(x, y, 0, 1));
    }
    return out;
}

std::array<Vec3, 4> text_quad(const DrawItem& t, float width_in_lines) {
    float x0 = -0.5f * width_in_lines;
    if (t.align == "left") x0 = 0;
    if (t.align == "right") x0 = -width_in_lines;
    float x1 = x0 + width_in_lines;
    auto p = [&](float x, float y) { return t.text_anchor + t.text_right * x + t.text_up * y; };
    return {p(x0, -0.5f), p(x1, -0.5f), p(x1, 0.5f), p(x0, 0.5f)};
}

bool draws_before(const DrawItem& a, const DrawItem& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    // Depths are compared exactly. A tolerance would let a tie with b and b with c while a and c
    // differ, and the sort needs a consistent order.
    if (a.z != b.z) return a.z > b.z;
    if (a.scene_index != b.scene_index) return a.scene_index < b.scene_index;
    return a.sub_index < b.sub_index;
}

// Items equal in all four keys keep the order they were added in, so they do not swap places from
// frame to frame.
void sort_draw_items(std::vector<DrawItem>& items) { std::stable_sort(items.begin(), items.end(), draws_before); }

namespace {

// The first two columns are the object's x and y axes in the world, so their lengths give the
// scale whatever the rotation. A negative scale comes out positive.
Vec2 world_scale(const Mat4& m) { return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1]))}; }

void set_uv(DrawItem& item, Vec4 part) {
    // Picture coordinates run up from the bottom; image rows run down.
    float u0 = part.x, u1 = part.x + part.z;
    // The bottom quarter of a picture (y 0, h 0.25) gets v_top 0.75 and v_bottom 1.
    float v_top = 1 - (part.y + part.w), v_bottom = 1 - part.y;
    item.uv = {Vec2(u0, v_bottom), Vec2(u1, v_bottom), Vec2(u1, v_top), Vec2(u0, v_top)};
    item.uv_rect = {u0, v_top, u1, v_bottom};
}

// Leaves scene_index to the caller, which knows the component's place in the walk.
DrawItem picture_item(const Component& c, const std::string& picture, Vec2 size, Vec2 pivot, bool flip_x,
                      bool flip_y, Vec4 part, Color color, int order, MaskInteraction mask) {
    const Mat4 world = c.object().world_matrix();
    DrawItem item;
    item.kind = DrawKind::Picture;
    item.picture = picture;
    item.corners = picture_quad(world, size, pivot, flip_x, flip_y, part);
    set_uv(item, part);
    // Taken from the whole size and not the part, so a bar asks for the same picture size however
    // full it is.
    item.picture_world_size = size * world_scale(world);
    item.color = color;
    item.sorting_order = order;
    item.z = world[3].z;
    item.mask = mask;
    item.source = &c;
    return item;
}

// The camera's view as a rectangle in its own plane, to leave out what
// cannot be seen.
struct View {
    Mat4 to_camera;
    float half_w, half_h;
    bool sees(const std::array<Vec3, 4>& corners) const {
        // Tests the bounding box of the corners in camera space. It errs towards keeping: a
        // rotated quad just off a corner of the view may pass. A quad that touches the edge counts
        // as seen, and one that reaches behind the camera stays as long as some of it is in front.
        Vec3 lo(1e30f), hi(-1e30f);
        for (const Vec3& c : corners) {
            Vec3 p = Vec3(to_camera * Vec4(c, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return hi.x >= -half_w && lo.x <= half_w && hi.y >= -half_h && lo.y <= half_h && hi.z >= 0;
    }
};

View view_of(const Camera& cam) {
    const SceneObject& o = cam.object();
    // Built from position and rotation alone, because a scale on the camera's object would distort
    // the view, whose size comes from the camera's own fields.
    Mat4 placed = glm::translate(Mat4(1), o.position()) * glm::toMat4(o.rotation());
    return {glm::inverse(placed), cam.view_width() * 0.5f, cam.view_height() * 0.5f};
}

void add_particles(const ParticleSystem& ps, int index, std::vector<DrawItem>& out) {
    const Mat4 world = ps.object().world_matrix();
    int sub = 0;
    for (const Particle& p : ps.particles()) {
        // Counted before the skip, so an invisible particle still uses up a number and the others
        // keep their index when it fades. The first particle gets 1.
        ++sub;
        if (p.color.a <= 0 || p.size <= 0) continue;
        Mat4 m = glm::translate(Mat4(1), p.position) *
                 glm::rotate(Mat4(1), p.rotation * kDegToRad, Vec3(0, 0, 1));
        // Local particles are placed relative to the emitter, so its matrix is applied last and
        // also scales them. Otherwise the position is already in world space and the emitter's
        // scale has no effect on the quad.
        if (ps.local_space()) m = world * m;
        DrawItem item;
        item.kind = DrawKind::Particle;
        item.picture = ps.sprite.name;
        item.corners = picture_quad(m, Vec2(p.size), Vec2(0.5f), false, false);
        item.picture_world_size = Vec2(p.size) * world_scale(m);
        item.color = p.color;
        item.sorting_order = ps.sorting_order;
        // The particle's own depth, not the emitter's, so within one emitter the farther particles
        // are drawn first and sub_index settles only equal depths.
        item.z = m[3].z;
        item.scene_index = index;
        item.sub_index = sub;
        item.source = &ps;
        out.push_back(std::move(item));
    }
}

DrawItem text_item(const TextSprite& t) {
    const Mat4 world = t.object().world_matrix();
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = t.text;
    item.text_anchor = Vec3(world[3]);
    // The matrix column already carries rotation and scale: a size of 0.5 on an object scaled by 2
    // gives a vector of length 1.
    item.text_right = Vec3(world[0]) * t.size;
    item.text_up = Vec3(world[1]) * t.size;
    item.text_size = t.size;
    item.align = t.align;
    item.outline_color = t.outline_color;
    // One width has to serve both directions, and it follows the y scale, as the line height does.
    item.outline_width = t.outline_width * world_scale(world).y;
    item.color = t.color;
    item.sorting_order = t.sorting_order;
    item.z = world[3].z;
    item.source = &t;
    // Width 0 stands in until the text is measured, so the corners collapse into an upright
    // segment one line high at the anchor.
    item.corners = text_quad(item, 0);
    return item;
}

// Every component of every active object, in scene order, with its place
// in that order (the last tie-break of the drawing order).
template <class F>
void each_component(Scene& scene, F f) {
    // Counts each component of an active object, whether it draws or not, so draw items, masks and
    // UI items built from an unchanged scene share one numbering. Switching an object on or off
    // shifts the numbers after it.
    int index = 0;
    for (SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        for (Component* c : o->components()) f(o, c, index++);
    }
}

}  // namespace

std::vector<DrawItem> build_draw_list(Scene& scene, const Camera& camera) {
    std::vector<DrawItem> out;
    const View view = view_of(camera);
    each_component(scene, [&](SceneObject* o, Component* c, int here) {
        if (!c->is_live()) return;
        std::optional<DrawItem> item;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            if (s->sprite.empty()) return;  // a renderer without a picture shows nothing
            item = picture_item(*s, s->sprite.name, s->size(), s->pivot, s->flip_x, s->flip_y,
                                Vec4(0, 0, 1, 1), s->color, s->sorting_order, s->mask_interaction);
        } else if (auto* k = dynamic_cast<ToolkitSprite*>(c)) {
            std::string pic = k->picture();
            if (pic.empty()) return;  // a name the collection lacks shows nothing
            item = picture_item(*k, pic, k->drawn_size(), k->pivot, k->flip_x, k->flip_y, Vec4(0, 0, 1, 1),
                                k->color, k->sorting_order, k->mask_interaction);
        } else if (auto* cs = dynamic_cast<ClippedSprite*>(c)) {
            Vec4 part = cs->clamped_clip();
            if (cs->sprite.empty() || part.z <= 0 || part.w <= 0) return;
            item = picture_item(*cs, cs->sprite.name, cs->drawn_size(), cs->pivot, false, false, part, cs->color,
                                cs->sorting_order, cs->mask_interaction);
        } else if (auto* t = dynamic_cast<TextSprite*>(c)) {
            if (t->text.empty()) return;
            item = text_item(*t);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            // Marks where this emitter's particles begin, so that only they are tested and earlier
            // items stay put. They already carry their scene_index, which is why this branch
            // returns without filling item.
            size_t first = out.size();
            add_particles(*ps, here, out);
            // Particles are culled one by one, like the sprites.
            out.erase(std::remove_if(out.begin() + long(first), out.end(),
                                     [&](const DrawItem& d) { return !view.sees(d.corners); }),
                      out.end());
            return;
        }
        // A component of another kind, such as the camera, leaves item empty.
        if (!item || item->color.a <= 0) return;
        item->scene_index = here;
        // Text is measured by the backend, so its extent is unknown here.
        if (item->kind != DrawKind::Text && !view.sees(item->corners)) return;
        out.push_back(std::move(*item));
    });
    sort_draw_items(out);
    return out;
}

std::vector<PictureUse> scene_pictures(Scene& scene) {
    // Gets one entry per use, not per picture: two sprites sharing a picture give two entries,
    // perhaps of different sizes.
    std::vector<PictureUse> out;
    for (SceneObject* o : scene.all_objects()) {
        if (o->destroy_pending()) continue;
        Vec2 scale = world_scale(o->world_matrix());
        // The lambda below reads this by reference, so it must be set for each component before
        // use is called.
        bool on = false;
        auto use = [&](const std::string& picture, Vec2 size) {
            if (!picture.empty()) out.push_back({picture, size * scale, size, on});
        };
        for (Component* c : o->components()) {
            on = o->active_in_hierarchy() && c->enabled();
            if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
                // Animator frames take the renderer's size if it has one set. Otherwise each is
                // listed at its own asset size, or 1 by 1 when the library gives none.
                use(s->sprite.name, s->size());
                // Frames an animator will put in this renderer.
                if (auto* a = o->try_get<FrameAnimator>())
                    for (const FrameClip& clip : a->clips)
                        for (const std::string& frame : clip.frames)
                            use(frame, s->has_size() ? s->size()
                                                     : services().assets->sprite_size(frame).value_or(Vec2(1)));
            } else if (auto* k = dynamic_cast<ToolkitSprite*>(c)) {
                use(k->picture(), k->drawn_size());
            } else if (auto* cs = dynamic_cast<ClippedSprite*>(c)) {
                use(cs->sprite.name, cs->drawn_size());
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                use(ps->sprite.name, Vec2(ps->start_size));
            }
        }
    }
    return out;
}

// --- masks

std::vector<MaskItem> build_mask_list(Scene& scene) {
    // Masks are not culled by the camera, and stay in the order of the walk.
    std::vector<MaskItem> out;
    each_component(scene, [&](SceneObject* o, Component* c, int here) {
        auto* m = dynamic_cast<SpriteMask*>(c);
        if (!m || !m->is_live()) return;
        MaskItem item;
        item.picture = m->sprite.name;
        item.corners = picture_quad(o->world_matrix(), m->drawn_size(), m->pivot, false, false);
        item.alpha_cutoff = m->alpha_cutoff;
        item.range = m->range;
        item.scene_index = here;
        item.source = m;
        out.push_back(std::move(item));
    });
    return out;
}

namespace {
bool overlap(const std::array<Vec3, 4>& a, const std::array<Vec3, 4>& b) {
    // Compares bounding boxes in world x and y and ignores depth. The strict comparisons mean that
    // quads sharing just an edge do not overlap. A rotated pair may be reported although the quads
    // themselves miss each other.
    Vec2 alo(1e30f), ahi(-1e30f), blo(1e30f), bhi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        alo = glm::min(alo, Vec2(a[size_t(i)]));
        ahi = glm::max(ahi, Vec2(a[size_t(i)]));
        blo = glm::min(blo, Vec2(b[size_t(i)]));
        bhi = glm::max(bhi, Vec2(b[size_t(i)]));
    }
    return ahi.x > blo.x && bhi.x > alo.x && ahi.y > blo.y && bhi.y > alo.y;
}
}  // namespace

// The indices hold only while the mask list keeps its order. An empty result depends on the item:
// with None it is drawn in full, while a VisibleInside item that no mask reaches shows no pixel
// (see mask_shows).
std::vector<int> masks_affecting(const DrawItem& item, const std::vector<MaskItem>& masks) {
    std::vector<int> out;
    if (item.mask == MaskInteraction::None) return out;
    for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i].range.contains(item.sorting_order) && overlap(item.corners, masks[i].corners))
            out.push_back(int(i));
    return out;
}

// --- screen-space UI

namespace {
// The UI item a component is, if it is one.
std::optional<UiItem> ui_item(Component* c) {
    // Liveness and scene_index are left to the callers, since screen_ui_list also wants hidden
    // components.
    UiItem item;
    if (auto* p = dynamic_cast<UiPanel*>(c)) {
        item.kind = UiKind::Panel;
        item.rect = p->area();
        item.color = p->color;
        item.picture = p->sprite.name;
        item.order = p->order;
    } else if (auto* t = dynamic_cast<UiText*>(c)) {
        item.kind = UiKind::Text;
        item.rect = t->area();
        item.color = item.text_color = t->color;
        item.text = t->text;
        item.font_size = t->font_size;
        item.align = t->align;
        item.order = t->order;
    } else if (auto* b = dynamic_cast<UiButton*>(c)) {
        item.kind = UiKind::Button;
        item.rect = b->area();
        item.color = b->color;
        item.text = b->label;
        item.font_size = b->font_size;
        item.text_color = b->label_color;
        item.pressed = b->pressed;
        item.interactable = b->interactable;
        item.order = b->order;
    } else {
        return std::nullopt;
    }
    item.source = c;
    return item;
}

// Goes depth first, an object's own components before its children's, with no check for active or
// live. The items stay in this order, unsorted, and their scene_index stays 0.
void add_screen_items(SceneObject& o, std::vector<UiItem>& out) {
    for (Component* c : o.components())
        if (auto item = ui_item(c)) out.push_back(std::move(*item));
    for (SceneObject* child : o.children()) add_screen_items(*child, out);
}
}  // namespace

std::vector<UiItem> build_ui_list(Scene& scene) {
    std::vector<UiItem> out;
    each_component(scene, [&](SceneObject*, Component* c, int here) {
        if (!c->is_live()) return;
        auto item = ui_item(c);
        if (!item) return;
        item->scene_index = here;
        out.push_back(std::move(*item));
    });
    // scene_index is unique within one walk, so equal orders are always settled the same way.
    std::stable_sort(out.begin(), out.end(), [](const UiItem& a, const UiItem& b) {
        return a.order != b.order ? a.order < b.order : a.scene_index < b.scene_index;
    });
    return out;
}

std::vector<UiItem> screen_ui_list(SceneObject& root) {
    std::vector<UiItem> out;
    add_screen_items(root, out);
    return out;
}

}  // namespace eng
