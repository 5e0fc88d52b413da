#pragma once
// Draws a frame of the running scene on an SDL renderer: the main camera's
// view letterboxed into the target, every draw item as a textured quad in
// draw-list order, then the screen-space UI above it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/letterbox.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

class Engine;
class AssetLibrary;
class TextureCache;
class TextCache;
class MaskPainter;
class Camera;
class Scene;
struct PictureRequest;
struct Picture;
struct OpaqueRows;
struct TextStyle;

/// What the last frame drew, for tests and benchmarks.
struct DrawStats {
    int items = 0;         // world items drawn
    int masked = 0;        // of those, composed through masks
    int unblended = 0;     // of those, opaque pictures copied without blending
    int skipped = 0;       // world items too small or too faint to show a pixel
    int covered = 0;       // world items under an opaque picture that fills the view
    int outside = 0;       // world items wholly outside the view
    int under_panels = 0;  // world items wholly under an opaque panel of the screen
    int ui = 0;            // UI items drawn
    int rasterized = 0;    // pictures rasterized since the renderer began
    int rasterized_in_frame = 0;  // of those, while a frame waited for them
    int placeholders = 0;  // placeholder quads drawn since the renderer began
    int texts_made = 0;    // texts this frame drew that had to be made first
};

/// Draws the running scene's frames on one SDL renderer, keeping its pictures and texts between frames.
class Renderer {
public:
    /// Draws with `renderer`, reading pictures from `assets`.
    Renderer(SDL_Renderer* renderer, AssetLibrary& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Reads what the scene shows now, for a target of w x h pixels. The
    /// result changes whenever the drawn picture would, so a window can skip
    /// drawing a scene that stands still.
    uint64_t prepare(Engine& engine, int target_w, int target_h);
    /// Draws what prepare read (not presenting it).
    void draw();

    /// The surface an off-screen software renderer draws into (one on a
    /// window finds its own), for what is faster written straight into it.
    void set_target_surface(SDL_Surface* s) { own_target_ = s; }

    /// What the last frame drew.
    const DrawStats& stats() const { return stats_; }
    /// Where the view sat in the target on the last prepare.
    const Letterbox& view() const { return box_; }

private:
    void draw_world();
    // What the scene expected next shows on its first frame and may show
    // later, at the sizes it will be drawn at on this target.
    std::vector<PictureRequest> coming_pictures(Engine& engine, const std::string& name) const;
    // Leaves out the world items wholly under an opaque panel of the screen
    // (a notice's board over a menu that goes on moving): not drawn, they
    // change nothing on screen either.
    void leave_out_hidden();
    // Whether the item would cover no pixel, or none visibly.
    bool shows_nothing(const DrawItem& item) const;
    // Whether the item's quad lies wholly outside the view.
    bool outside_view(const DrawItem& item) const;
    // Whether the item is an upright picture over all of the view, drawn
    // untinted by alpha (opaque if its picture is).
    bool over_view(const DrawItem& item) const;
    void draw_item(const DrawItem& item, const std::vector<int>& masks);
    void draw_text_item(const DrawItem& item);
    // A one-colour picture on an upright quad, drawn as a filled rectangle
    // (the software renderer blends a scaled copy at several times the cost).
    bool fill_one_colour(const Picture& pic, const std::array<Vec2, 4>& corners, Color tint);
    void draw_ui(const UiItem& item);
    // How a panel's or a button's words are made on this target.
    TextStyle label_style(const UiItem& item) const;
    // What of the expected hidden screen is to be made ahead, read again
    // whenever another is named and after every new scene.
    void read_expected_screen(Engine& engine);
    Vec2 to_target(Vec3 world) const;

    SDL_Renderer* sdl_;
    SDL_Window* software_window_;  // whose surface sdl_ draws into, if it is SDL's software renderer on one
    SDL_Surface* own_target_ = nullptr;
    SDL_Surface* target_ = nullptr;  // this frame's, if its pixels can be written
    AssetLibrary* assets_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<MaskPainter> masks_;

    // Read by prepare for draw.
    Engine* engine_ = nullptr;
    const Camera* camera_ = nullptr;
    Letterbox box_;
    float pixels_per_unit_ = 100;
    Color background_{0, 0, 0, 1};
    std::vector<DrawItem> items_;
    std::vector<MaskItem> mask_items_;
    std::vector<UiItem> ui_;
    // What each panel picture hides, as it was when last drawn: all of its
    // rectangle, or these rows of it.
    struct Hides {
        bool whole = false;
        std::shared_ptr<const OpaqueRows> rows;
    };
    std::map<std::string, Hides> panel_hides_;
    int hidden_ = 0;
    // A new scene's pictures not on its first frame, to rasterize ahead.
    const Scene* scene_seen_ = nullptr;
    std::string scene_name_seen_;
    std::vector<PictureRequest> ahead_;
    // The scenes expected next: their pictures, made ahead while this one shows.
    std::vector<std::string> coming_seen_;
    std::vector<PictureRequest> coming_;
    std::map<std::string, std::vector<PictureRequest>> coming_by_scene_;  // what was made ahead for each
    std::string hurried_;  // the expected scene asked for, whose pictures were hurried
    // The hidden screen likely to show next (a loaded advert): its panels'
    // pictures to the worker, its texts made one a frame and kept.
    uint64_t screens_seen_ = 0;
    std::vector<PictureRequest> screen_pictures_;
    std::vector<UiItem> screen_texts_;
    DrawStats stats_;
};

}  // namespace eng
