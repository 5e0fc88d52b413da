#pragma once
// Lines of text as textures in the round font. Glyphs are rendered white
// and tinted when drawn, so a caption that fades or changes colour reuses
// one texture; a text that has not been drawn for a while is let go (a
// counting label would otherwise keep every number it ever showed).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

struct TextImage {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
    int w = 0, h = 0;
};

struct TextStyle {
    int pixel_size = 28;  // the font's point size in target pixels
    int outline = 0;      // pixels of outline around each glyph; 0 = none
    int wrap = 0;         // wrap width in pixels; 0 = only at line breaks
    int align = 1;        // 0 left, 1 centre, 2 right (for wrapped lines)
    auto operator<=>(const TextStyle&) const = default;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string font_path);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextImage get(const std::string& text, const TextStyle& style);
    // Point size whose line height is `line_px` pixels in this font.
    int size_for_line_height(float line_px);
    // Makes a text now for a screen that shows later, and keeps it however
    // long it waits, until let_go_kept.
    void keep(const std::string& text, const TextStyle& style);
    void let_go_kept() { kept_.clear(); }
    // Texts made so far.
    int made() const { return made_; }
    // Drops texts unused for a while (but the kept ones); call once a frame.
    void end_frame();

private:
    TTF_Font* font(int pixel_size);
    struct Entry {
        TextImage image;
        uint64_t last_used = 0;
    };
    SDL_Renderer* renderer_;
    std::string font_path_;
    std::string font_bytes_;  // read once, shared by every size
    bool font_failed_ = false;
    float line_ratio_ = 0;  // line height / point size
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, TextStyle>, Entry> texts_;
    std::set<std::tuple<std::string, TextStyle>> kept_;
    uint64_t frame_ = 0;
    int made_ = 0;
};

}  // namespace eng
