/*
 * Drawing goes in two steps. prepare reads the current scene into flat lists of world items, masks
 * and UI items, drops what opaque panels hide, and returns a digest of the result; draw then
 * paints from those lists without reading the scene's items again. World positions pass through
 * to_target and UI rectangles through the letterbox box_, so both end in target pixels. prepare
 * also queues pictures and texts that may be needed later, and draw hands them to the caches once
 * the frame is painted. What draw_ui learns about a panel's opacity is used by the next prepare.
 */
#include "platform/backend/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_library.h"
#include "platform/backend/sdl/detail/digest.h"
#include "platform/backend/sdl/detail/geometry.h"
#include "platform/backend/sdl/detail/mask_painter.h"
#include "platform/backend/sdl/detail/opaque_rows.h"
#include "platform/backend/sdl/detail/target_blend.h"
#include "platform/backend/sdl/detail/text_cache.h"
#include "platform/backend/sdl/detail/texture_cache.h"
#include "platform/core/clamp_cast.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace eng {

namespace {
// The bars around the view: the darkest cocoa of the palette.
constexpr Color kBars{0.16f, 0.10f, 0.07f, 1};

// Anything but "left" or "right", an empty string included, gives 1, which is centred. draw_ui's
// label reads the same codes: 0 starts at the left edge, 2 ends at the right one.
int align_code(const std::string& a) { return a == "left" ? 0 : a == "right" ? 2 : 1; }

void add(Digest& d, const DrawItem& i) {
    d.add(i.kind), d.add(i.picture), d.add(i.text), d.add(i.corners), d.add(i.uv), d.add(i.picture_world_size);
    d.add(i.color), d.add(i.mask), d.add(i.text_size), d.add(i.align), d.add(i.outline_color), d.add(i.outline_width);
}

void add(Digest& d, const UiItem& i) {
    d.add(i.kind), d.add(i.rect), d.add(i.color), d.add(i.picture), d.add(i.text), d.add(i.font_size);
    d.add(i.text_color), d.add(i.align), d.add(i.pressed), d.add(i.interactable);
}

void add(Digest& d, const MaskItem& m) { d.add(m.picture), d.add(m.corners), d.add(m.alpha_cutoff), d.add(m.range); }
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, AssetLibrary& assets)
    : sdl_(renderer),
      software_window_(software_window(renderer)),
      assets_(&assets),
      textures_(std::make_unique<TextureCache>(renderer, assets)),
      texts_(std::make_unique<TextCache>(renderer, assets.font_path())),
      masks_(std::make_unique<MaskPainter>(renderer)) {}

// Defined here because the header only forward-declares the caches, and unique_ptr needs the
// complete type to delete what it owns.
Renderer::~Renderer() = default;

// Call this before draw, and keep the scene alive until draw is done: camera_ stays a plain
// pointer into it. box_ is set first because the pixel sizes worked out further down depend on it.
uint64_t Renderer::prepare(Engine& engine, int target_w, int target_h) {
    engine_ = &engine;
    if (&engine.assets() != assets_) {
        assets_ = &engine.assets();
        textures_->set_assets(*assets_);
    }
    auto& p = engine.platform();
    box_ = fit_letterbox(float(target_w), float(target_h), float(p.reference_width), float(p.reference_height));
    items_.clear();
    mask_items_.clear();
    ui_.clear();
    camera_ = nullptr;
    hidden_ = 0;
    if (Scene* scene = engine.scenes().current()) {
        camera_ = scene->main_camera();
        if (camera_) {
            items_ = build_draw_list(*scene, *camera_);
            mask_items_ = build_mask_list(*scene);
            background_ = camera_->background;
            // A view 720 pixels high showing 10 world units gives 72 pixels per unit. The lower
            // bound keeps a camera with zero view height from dividing by zero.
            pixels_per_unit_ = box_.h / std::max(camera_->view_height(), 1e-4f);
        }
        ui_ = build_ui_list(*scene);
        // Runs once both lists are built and before the digest, so a world item moving wholly
        // under an opaque panel leaves the returned value as it was.
        if (camera_) leave_out_hidden();
        // The name is compared as well as the address, since a new scene may be allocated where a
        // deleted one lay.
        if (camera_ && (scene != scene_seen_ || scene->name() != scene_name_seen_)) {
            scene_seen_ = scene;
            scene_name_seen_ = scene->name();
            ahead_.clear();
            screens_seen_ = 0;  // the new scene's list lets go of what is not named again
            for (const PictureUse& u : scene_pictures(*scene)) {
                // At 72 pixels per unit, a picture 2 by 1 units is asked for at 144 by 72 pixels.
                // The negated test below also catches sizes that are not numbers, and what is
                // still under a pixel on either side is left out.
                Vec2 px = u.world_size * pixels_per_unit_;
                // Squashed to nothing now: it will grow, so its own size.
                if (!(px.x >= 1 && px.y >= 1)) px = u.own_size * pixels_per_unit_;
                if (px.x >= 1 && px.y >= 1) ahead_.push_back({u.picture, px.x, px.y, u.on});
            }
        }
    }
    // The scenes expected next, the likeliest first: their pictures go to
    // the worker in that order, read again whenever the list changes.
    if (const auto& coming = engine.scenes().expectations(); coming != coming_seen_) {
        coming_.clear(), coming_by_scene_.clear();
        for (const std::string& name : coming) {
            std::vector<PictureRequest>& made = coming_by_scene_[name];
            // The copy into the scene's own list has to come before the move into the shared one;
            // the other way round would store a moved-from request. The shared list keeps the
            // order of the expectations.
            for (PictureRequest& r : coming_pictures(engine, name)) made.push_back(r), coming_.push_back(std::move(r));
        }
        coming_seen_ = coming;
    }
    // The child has gone on: the expected scene shows on the next frame.
    const std::string& pending = engine.scenes().pending();
    // hurried_ stops the same pending scene from being hurried again on each frame it waits, and
    // is emptied once nothing is pending, so that scene can be hurried another time. A scene that
    // was not expected has no entry here and is passed over.
    if (!pending.empty() && pending != hurried_ && coming_by_scene_.count(pending)) {
        hurried_ = pending;
        textures_->hurry(coming_by_scene_[pending]);
    }
    if (pending.empty()) hurried_.clear();
    if (engine.scenes().screens_expected() != screens_seen_) read_expected_screen(engine);
    Digest d;
    d.add(target_w), d.add(target_h), d.add(camera_ != nullptr), d.add(background_), d.add(pixels_per_unit_);
    // Item corners are in world space, so a camera that moves changes the picture without changing
    // an item; its matrix has to count too.
    if (camera_) d.add(camera_->object().world_matrix());
    // A field that changes the picture must go through one of the add overloads, or a window that
    // skips equal values would keep showing the old frame.
    for (auto& i : items_) add(d, i);
    for (auto& m : mask_items_) add(d, m);
    for (auto& u : ui_) add(d, u);
    return d.value;
}

// Builds the named scene just to read it, and destroys it on return. The scale comes from that
// scene's own camera, not from pixels_per_unit_, which belongs to the scene on show. If the scene
// can't be built or has no main camera the result is empty, its panels included.
std::vector<PictureRequest> Renderer::coming_pictures(Engine& engine, const std::string& name) const {
    std::vector<PictureRequest> out;
    std::unique_ptr<Scene> next = engine.scenes().build(name);
    const Camera* camera = next ? next->main_camera() : nullptr;
    if (!camera) return out;
    const float ppu = box_.h / std::max(camera->view_height(), 1e-4f);
    for (const PictureUse& u : scene_pictures(*next)) {
        Vec2 px = u.world_size * ppu;
        if (!(px.x >= 1 && px.y >= 1)) px = u.own_size * ppu;
        if (px.x >= 1 && px.y >= 1) out.push_back({u.picture, px.x, px.y, u.on});
    }
    for (const UiItem& u : build_ui_list(*next))
        if (u.kind == UiKind::Panel && !u.picture.empty())
            out.push_back({u.picture, u.rect.w * box_.scale(), u.rect.h * box_.scale(), true});
    return out;
}

// The number is stored first, so prepare comes back here when it differs again or after a new
// scene has reset it to zero. Texts kept for the previous screens are let go before new ones are
// gathered.
void Renderer::read_expected_screen(Engine& engine) {
    screens_seen_ = engine.scenes().screens_expected();
    screen_pictures_.clear();
    screen_texts_.clear();
    texts_->let_go_kept();
    for (SceneObject* screen : engine.scenes().expected_screens())
        for (UiItem& u : screen_ui_list(*screen)) {
            // Pictured panels become requests in pixels, while texts and buttons with words wait
            // in screen_texts_. A plain coloured panel goes to neither list, as it needs nothing
            // made.
            if (u.kind == UiKind::Panel && !u.picture.empty())
                screen_pictures_.push_back({u.picture, u.rect.w * box_.scale(), u.rect.h * box_.scale(), true});
            else if (u.kind != UiKind::Panel && !u.text.empty())
                screen_texts_.push_back(std::move(u));
        }
    // Made from the back, one a frame: the likeliest screen's first.
    std::reverse(screen_texts_.begin(), screen_texts_.end());
}

namespace {
// An opaque panel's rectangle on the target, and what of it hides: the
// rectangle less `inset` pixels all round, or `rows` stretched over it.
struct PanelCover {
    SDL_FRect r;
    float inset = 0;
    const OpaqueRows* rows = nullptr;

    // Takes the top left and bottom right of a box in target pixels. Without rows, a panel from 0
    // to 100 with an inset of 5 hides what lies between 5 and 95 on that axis.
    bool hides(Vec2 lo, Vec2 hi) const {
        if (!rows)
            return lo.x >= r.x + inset && lo.y >= r.y + inset && hi.x <= r.x + r.w - inset && hi.y <= r.y + r.h - inset;
        // Two pixels of the picture to spare: where it is drawn scaled, a
        // pixel next to one that lets something through is blended with it.
        float sx = float(rows->w) / r.w, sy = float(rows->inset.size()) / r.h;
        // Target pixels are turned into picture columns and rows, rounded outwards. With a picture
        // 200 wide on a panel 100 wide, a box from 10 to 20 asks for columns 18 to 42: 20 to 40,
        // and two to spare at both ends.
        return rows->covers(int(std::floor((lo.x - r.x) * sx)) - 2, int(std::floor((lo.y - r.y) * sy)) - 2,
                            int(std::ceil((hi.x - r.x) * sx)) + 2, int(std::ceil((hi.y - r.y) * sy)) + 2);
    }
};
}  // namespace

// Panels are drawn after the world, so an opaque one hides what lies under it. Needs camera_,
// items_ and ui_ from the same prepare. The covers hold plain pointers to rows owned by
// panel_hides_, which must not change until this returns.
void Renderer::leave_out_hidden() {
    std::vector<PanelCover> covers;
    const float s = box_.scale();
    for (const UiItem& u : ui_) {
        if (u.kind != UiKind::Panel || to_sdl(u.color).a != 255) continue;
        // UI rectangles have y going up and the target has it going down, so the top edge is y
        // plus the height.
        Vec2 tl = box_.to_window({u.rect.x, u.rect.y + u.rect.h});
        SDL_FRect r{tl.x, tl.y, u.rect.w * s, u.rect.h * s};
        if (u.picture.empty()) {
            // At scale 1 a panel 100 pixels high gets an inset of min(20, 24) + 1 = 21. The radius
            // has to stay equal to the one draw_ui gives fill_rounded, or items showing at the
            // corners would be dropped.
            covers.push_back({r, std::min(r.h * 0.2f, 24 * s) + 1});  // its rounded corners, as drawn
            continue;
        }
        auto known = panel_hides_.find(u.picture);
        if (known == panel_hides_.end()) continue;  // not drawn yet: it hides nothing until it is
        if (known->second.whole)
            covers.push_back({r, 1});
        else if (known->second.rows)
            covers.push_back({r, 0, known->second.rows.get()});
    }
    if (covers.empty()) return;
    // erase_if keeps the order of the items that stay, which draw_world relies on as back to
    // front. An item goes when a single panel hides its whole bounding box; two panels hiding half
    // each do not count.
    std::erase_if(items_, [&](const DrawItem& item) {
        if (item.kind == DrawKind::Text) return false;  // measured only when drawn
        Vec2 lo(INFINITY), hi(-INFINITY);
        for (const Vec3& c : item.corners) {
            Vec2 p = to_target(c);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        lo -= Vec2(1), hi += Vec2(1);  // its smoothed edges
        bool hidden = std::any_of(covers.begin(), covers.end(), [&](const PanelCover& c) { return c.hides(lo, hi); });
        hidden_ += hidden;
        return hidden;
    });
}

// Goes from world to the camera's screen coordinates, then through the letterbox to target pixels.
// camera_ must be set; the callers run only when prepare found one.
Vec2 Renderer::to_target(Vec3 world) const {
    Vec3 s = camera_->world_to_screen(world);
    return box_.to_window({s.x, s.y});
}

void Renderer::draw() {
    stats_.items = stats_.masked = stats_.unblended = stats_.skipped = stats_.covered = stats_.outside = stats_.ui = 0;
    stats_.under_panels = hidden_;
    const int texts_before = texts_->made();
    textures_->begin_frame();
    // The window's surface is fetched anew on each frame because SDL invalidates it when the
    // window is resized. With neither surface, target_ is null.
    target_ = own_target_ ? own_target_ : software_window_ ? SDL_GetWindowSurface(software_window_) : nullptr;
    // The bars and the scene's background colour are opaque: written, not
    // blended (a blended fill costs the software renderer a millisecond).
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_Color bars = to_sdl(kBars);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(sdl_);
    // Round outwards so no bar colour shows through a seam at the edges.
    SDL_Rect view{int(std::floor(box_.x)), int(std::floor(box_.y)), int(std::ceil(box_.x + box_.w)) - int(std::floor(box_.x)),
                  int(std::ceil(box_.y + box_.h)) - int(std::floor(box_.y))};
    // The clip stays on for the world and the UI alike, so neither spills onto the bars. draw_item
    // also reads it back to bound the masked drawing.
    SDL_RenderSetClipRect(sdl_, &view);
    if (camera_) {
        SDL_Color bg = to_sdl(background_);
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(sdl_, &view);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        draw_world();
    }
    // Set again because without a camera the mode is still the one that writes without blending,
    // and the UI needs blending.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (auto& u : ui_) draw_ui(u);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Taken before the text kept ahead is made below, so that one is not counted. With 40 texts
    // made before the frame and 43 now, this is 3.
    stats_.texts_made = texts_->made() - texts_before;
    texts_->end_frame();
    masks_->end_frame();
    // After the scene's first frame: whatever else it may show, in the background.
    if (!ahead_.empty()) {
        textures_->prepare(ahead_);
        ahead_.clear();
    }
    if (!coming_.empty()) {
        textures_->make_ahead(coming_);
        coming_.clear();
    }
    if (!screen_pictures_.empty()) {
        textures_->make_ahead(screen_pictures_);
        screen_pictures_.clear();
    }
    // A text is quick to make, but several on one frame are not: one a frame.
    if (!screen_texts_.empty()) {
        // A reference into the vector, so the pop has to come after its last use.
        const UiItem& u = screen_texts_.back();
        texts_->keep(u.text, label_style(u));
        screen_texts_.pop_back();
    }
    stats_.rasterized = textures_->rasterized();
    stats_.rasterized_in_frame = textures_->rasterized_in_frame();
    stats_.placeholders = textures_->placeholders_drawn();
}

// Corners 0, 1 and 3 are the bottom left, bottom right and top left, so the cross product of the
// two edges is the quad's area in pixels. A quad 10 by 0.04 pixels has 0.4 and is skipped, as is
// one turned edge-on.
bool Renderer::shows_nothing(const DrawItem& item) const {
    if (to_sdl(item.color).a == 0) return true;
    Vec2 a = to_target(item.corners[0]), b = to_target(item.corners[1]), d = to_target(item.corners[3]);
    Vec2 e1 = b - a, e2 = d - a;
    return std::fabs(e1.x * e2.y - e1.y * e2.x) < 0.5f;  // under half a pixel in all
}

// Tests the bounding box, so a turned quad near a corner may be kept though it shows nothing.
// Merely touching an edge counts as outside: in a view from 100 to 900, an item starting at 900 is
// out.
bool Renderer::outside_view(const DrawItem& item) const {
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& c : item.corners) {
        Vec2 p = to_target(c);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return hi.x <= box_.x || hi.y <= box_.y || lo.x >= box_.x + box_.w || lo.y >= box_.y + box_.h;
}

// Turned quads are refused because their bounding rectangle covers more than they do. Whether the
// picture itself is opaque is left to draw_world, which has to fetch it to know.
bool Renderer::over_view(const DrawItem& item) const {
    if (item.kind == DrawKind::Text || item.mask != MaskInteraction::None || item.picture.empty()) return false;
    if (to_sdl(item.color).a != 255) return false;
    std::array<Vec2, 4> c;
    for (int i = 0; i < 4; ++i) c[i] = to_target(item.corners[i]);
    if (!upright(c)) return false;
    const SDL_FRect r = upright_rect(c);
    return r.x <= box_.x && r.y <= box_.y && r.x + r.w >= box_.x + box_.w && r.y + r.h >= box_.y + box_.h;
}

// Goes over the items three times: first to mark those not to draw and gather the pictures wanted,
// then from the front to find where drawing can start, then to draw from there on.
void Renderer::draw_world() {
    std::vector<bool> skip(items_.size(), false);
    std::vector<PictureRequest> wanted;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (item.kind == DrawKind::Text) continue;  // placed by its anchor, checked when drawn
        if (shows_nothing(item)) {
            skip[i] = true;
            ++stats_.skipped;
        } else if (outside_view(item)) {
            // Not seen, so not drawn, and not made on this frame: pictures
            // of a wide scene beyond the view are made ahead, after its
            // first frame.
            skip[i] = true;
            ++stats_.outside;
        } else if (item.mask == MaskInteraction::None && !item.picture.empty()) {
            Vec2 px = item.picture_world_size * pixels_per_unit_;
            wanted.push_back({item.picture, px.x, px.y});
        }
    }
    // The screen's panels too, so a scene's first frame makes all its
    // pictures in one go, side by side.
    for (const UiItem& u : ui_)
        if (u.kind == UiKind::Panel && !u.picture.empty())
            wanted.push_back({u.picture, u.rect.w * box_.scale(), u.rect.h * box_.scale()});
    textures_->prefetch(wanted);
    // What lies under an opaque picture that fills the view is never seen
    // (a title over its splash, a panel's backdrop over the level), so it is
    // not drawn. (Items come back to front.)
    size_t from = 0;
    // The index is unsigned, so it is tested before it is lowered. The search ends at the
    // frontmost item that fills the view, opaque or not. If that is item 6 of 10 and it is opaque,
    // items 0 to 5 are left out and 6 to 9 gone through.
    for (size_t i = items_.size(); i-- > 0;)
        if (!skip[i] && over_view(items_[i])) {
            Vec2 px = items_[i].picture_world_size * pixels_per_unit_;
            if (textures_->get(items_[i].picture, px.x, px.y).opaque) from = i;
            break;
        }
    stats_.covered = int(from);
    for (size_t i = from; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (skip[i]) continue;
        if (item.kind == DrawKind::Text) {
            draw_text_item(item);
            continue;
        }
        std::vector<int> masks;
        if (item.mask != MaskInteraction::None) {
            // These are indices into mask_items_. An item with no mask near it that still shows
            // outside masks goes on with an empty list and is drawn as an ordinary quad.
            masks = masks_affecting(item, mask_items_);
            // Shown only under a mask, and no mask is near: nothing to draw.
            if (masks.empty() && !mask_shows(item.mask, false)) continue;
        }
        draw_item(item, masks);
    }
}

// With no masks the picture is drawn from its texture. With masks, the picture's pixels and the
// masks' go to the mask painter, which needs surfaces rather than textures.
void Renderer::draw_item(const DrawItem& item, const std::vector<int>& masks) {
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = to_target(item.corners[i]);
    Vec2 px = item.picture_world_size * pixels_per_unit_;
    ++stats_.items;
    if (masks.empty()) {
        Picture pic;
        if (!item.picture.empty()) pic = textures_->get(item.picture, px.x, px.y);
        if (pic.opaque && to_sdl(item.color).a == 255) ++stats_.unblended;
        if (!fill_one_colour(pic, corners, item.color)) draw_quad(sdl_, pic.texture, corners, item.uv, item.color, target_);
        return;
    }
    // Stays null for an item that has no picture, which is valid. Null from the cache means the
    // picture is broken, so the two cases are kept apart.
    SDL_Surface* pixels = nullptr;
    if (!item.picture.empty()) {
        pixels = textures_->pixels(item.picture, px.x, px.y);
        // A broken picture is drawn as its placeholder, unmasked: it must be seen.
        if (!pixels) return draw_quad(sdl_, textures_->get(item.picture, px.x, px.y).texture, corners, item.uv, item.color);
    }
    std::vector<ScreenMask> screen_masks;
    for (int m : masks) {
        const MaskItem& mi = mask_items_[size_t(m)];
        ScreenMask sm;
        for (int i = 0; i < 4; ++i) sm.quad.corners[i] = to_target(mi.corners[i]);
        sm.alpha_cutoff = mi.alpha_cutoff;
        if (!mi.picture.empty()) {
            // Measured along the mask's own sides, so turning it does not change the size asked
            // for: a bottom edge running 30 across and 40 down is 50 pixels wide.
            Vec2 size(glm::length(sm.quad.corners[1] - sm.quad.corners[0]), glm::length(sm.quad.corners[3] - sm.quad.corners[0]));
            sm.pixels = textures_->pixels(mi.picture, size.x, size.y);
            if (!sm.pixels) continue;  // a broken mask hides nothing
        }
        screen_masks.push_back(sm);
    }
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl_, &clip);
    ScreenQuad quad{corners};
    masks_->draw(item, quad, pixels, screen_masks, clip);
    ++stats_.masked;
}

// Returns false when it has drawn nothing, and the caller must then draw the picture the usual
// way.
bool Renderer::fill_one_colour(const Picture& pic, const std::array<Vec2, 4>& c, Color tint) {
    if (!pic.one_colour || !upright(c)) return false;
    Uint8 rgba[4];
    // Copied byte by byte, so the channels are read in memory order whatever the machine's byte
    // order.
    SDL_memcpy(rgba, &pic.colour, 4);
    const Color colour{rgba[0] / 255.0f * tint.r, rgba[1] / 255.0f * tint.g, rgba[2] / 255.0f * tint.b,
                       rgba[3] / 255.0f * tint.a};
    fill_rounded(sdl_, upright_rect(c), 0, colour, target_);
    return true;
}

void Renderer::draw_text_item(const DrawItem& item) {
    Vec2 anchor = to_target(item.text_anchor);
    // The height of one line in target pixels, taken from two projected points so that it follows
    // the camera's zoom and the item's scale. Below one pixel nothing is drawn or counted.
    float line_px = glm::length(to_target(item.text_anchor + item.text_up) - anchor);
    if (line_px < 1) return;
    int size = texts_->size_for_line_height(line_px);
    int align = align_code(item.align);
    TextImage fill = texts_->get(item.text, TextStyle{size, 0, 0, align});
    if (!fill.texture) return;
    // The number of lines is worked out from the image: 61 pixels high with lines of 20 gives
    // 3.05, so 3 lines of 20.33 each. The lower bound of 1 keeps the next division valid. An image
    // 122 wide is then 6 line heights wide, the unit text_quad is given.
    int lines = clamp_cast<int>(std::round(fill.h / line_px), 1, fill.h);
    float line_h = float(fill.h) / lines;
    auto world = text_quad(item, fill.w / line_h);
    std::array<Vec2, 4> c;
    for (int i = 0; i < 4; ++i) c[i] = to_target(world[i]);
    // Further lines hang below the first, which is the one the anchor names.
    Vec2 down = (c[BottomLeft] - c[TopLeft]) * float(lines - 1);
    // The quad covers one line until here. For 3 lines its bottom corners move on by two line
    // heights, along the text's own down direction, so turned text stays in shape.
    c[BottomLeft] += down, c[BottomRight] += down;
    const std::array<Vec2, 4> whole{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    ++stats_.items;
    int outline = clamp_cast<int>(std::round(item.outline_width * pixels_per_unit_), 0, size);
    if (outline > 0) {
        TextImage ring = texts_->get(item.text, TextStyle{size, outline, 0, align});
        if (ring.texture) {
            // The ring's quad is the text's, grown along its own axes: an outline of 3 adds 3
            // pixels on all four sides. It is drawn before the fill, so the letters lie on top.
            Vec2 ex = glm::normalize(c[BottomRight] - c[BottomLeft]) * float(outline);
            Vec2 ey = glm::normalize(c[TopLeft] - c[BottomLeft]) * float(outline);
            std::array<Vec2, 4> o{c[0] - ex - ey, c[1] + ex - ey, c[2] + ex + ey, c[3] - ex + ey};
            Color oc = item.outline_color;
            // The outline fades with the text: an outline alpha of 0.5 on an item at 0.5 is drawn
            // at 0.25.
            oc.a *= item.color.a;
            draw_quad(sdl_, ring.texture, o, whole, oc, target_);
        }
    }
    draw_quad(sdl_, fill.texture, c, whole, item.color, target_);
}

TextStyle Renderer::label_style(const UiItem& u) const {
    const float s = box_.scale();
    const std::string& align = u.kind == UiKind::Button ? "center" : u.align;
    return TextStyle{clamp_cast<int>(std::round(u.font_size * s), 1), 0, clamp_cast<int>(u.rect.w * s, 0), align_code(align)};
}

void Renderer::draw_ui(const UiItem& u) {
    float s = box_.scale();
    Vec2 tl = box_.to_window({u.rect.x, u.rect.y + u.rect.h});
    SDL_FRect r{tl.x, tl.y, u.rect.w * s, u.rect.h * s};
    ++stats_.ui;
    auto label = [&](Color color, SDL_FRect in) {
        const TextStyle style = label_style(u);
        const int a = style.align;
        TextImage img = texts_->get(u.text, style);
        if (!img.texture) return;
        // In a rectangle from 100, 200 wide, an image 50 wide starts at 100, 175 or 250 for left,
        // centre and right. It is then placed on whole pixels at its own size, so the letters are
        // not resampled.
        float x = a == 0 ? in.x : a == 2 ? in.x + in.w - img.w : in.x + (in.w - img.w) / 2;
        draw_rect(sdl_, img.texture, SDL_FRect{std::round(x), std::round(in.y + (in.h - img.h) / 2), float(img.w), float(img.h)},
                  color, target_);
    };
    switch (u.kind) {
        case UiKind::Panel:
            if (!u.picture.empty()) {
                Picture pic = textures_->get(u.picture, r.w, r.h);
                // Kept for the next prepare, which is why a panel hides nothing on the first frame
                // it is drawn. A placeholder is not recorded, since it says nothing about the real
                // picture.
                if (!pic.placeholder) panel_hides_[u.picture] = Hides{pic.opaque, pic.rows};
                if (!fill_one_colour(pic, corners_of(r), u.color)) draw_rect(sdl_, pic.texture, r, u.color, target_);
            } else
                fill_rounded(sdl_, r, std::min(r.h * 0.2f, 24 * s), u.color, target_);
            break;
        case UiKind::Text: label(u.color, r); break;
        case UiKind::Button: {
            // A raised face on a darker base; pressing pushes the face down.
            float radius = std::min(r.h * 0.3f, 28 * s);
            // At scale 1 the base shows 4 pixels below the face. Pressing moves the face down 3 of
            // them, leaving 1.
            float lift = 4 * s;
            Color face = u.color, text = u.text_color;
            if (!u.interactable) face.a *= 0.5f, text.a *= 0.5f;
            SDL_FRect top = r;
            if (u.pressed) {
                top.y += lift * 0.75f;
                face = shade(face, 0.85f);
            }
            // The base is drawn first, under the face. Its shade comes from the face colour after
            // the changes above, so it dims and darkens with it.
            fill_rounded(sdl_, SDL_FRect{r.x, r.y + lift, r.w, r.h}, radius, shade(face, 0.6f), target_);
            fill_rounded(sdl_, top, radius, face, target_);
            label(text, top);
            break;
        }
    }
}

}  // namespace eng
