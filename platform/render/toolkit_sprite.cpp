/*
 * Resolves a sprite name through its collection to a picture path, and that path to a drawn size.
 * The name is the stored state; ids are looked up when needed. An override picture takes
 * precedence until either set_sprite replaces it.
 */
#include "platform/render/toolkit_sprite.h"

#include "platform/assets/sprite_collection.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace eng {

void ToolkitSprite::describe(Describer<ToolkitSprite>& d) {
    d.asset_field("collection", &ToolkitSprite::collection, AssetKind::Collection);
    d.field("sprite", &ToolkitSprite::sprite);
    d.field("color", &ToolkitSprite::color);
    d.field("order", &ToolkitSprite::sorting_order, range::order);
    d.field("size", &ToolkitSprite::size, range::world);
    d.field("pivot", &ToolkitSprite::pivot);
    d.field("flip_x", &ToolkitSprite::flip_x);
    d.field("flip_y", &ToolkitSprite::flip_y);
    d.field("mask_interaction", &ToolkitSprite::mask_interaction);
    d.dump([](const ToolkitSprite& s, Json& j) {
        j["color"] = write_value(s.color);
        j["order"] = s.sorting_order;
        j["sprite"] = s.sprite;
        j["picture"] = s.picture();
    });
}

const SpriteCollection& ToolkitSprite::sprites() const { return load_sprite_collection(collection); }

int ToolkitSprite::sprite_id_by_name(const std::string& name) const { return sprites().id_of(name); }

void ToolkitSprite::set_sprite(int id) {
    const SpriteCollection& c = sprites();
    if (id < 0 || size_t(id) >= c.names.size()) {
        // The eng:: prefix is needed because the class's own static describe hides the free
        // function.
        log::warning(eng::describe(*this) + ": no sprite " + std::to_string(id) + " in collection \"" + collection + "\"");
        return;
    }
    sprite = c.names[size_t(id)];
    // Without this, picture() would go on returning the override and the new sprite would not
    // show.
    override_picture.clear();
}

void ToolkitSprite::set_sprite(const std::string& name) {
    const SpriteCollection& c = sprites();
    // An empty collection has already said why it is empty.
    if (!c.empty() && c.id_of(name) < 0)
        log::warning(eng::describe(*this) + ": no sprite \"" + name + "\" in collection \"" + collection + "\"");
    // Unlike the id overload, an unknown name is stored after the warning, so sprite_id() then
    // gives -1.
    sprite = name;
    override_picture.clear();
}

std::string ToolkitSprite::picture() const {
    if (!override_picture.empty()) return override_picture;
    const SpriteCollection& c = sprites();
    if (const std::string* p = c.picture(c.id_of(sprite))) return *p;
    return "";
}

// The picture is resolved before picture_size looks at the set size, so the collection is
// consulted even then, unless an override is present.
Vec2 ToolkitSprite::drawn_size() const { return picture_size(picture(), size); }

}  // namespace eng
