/*
 * Turns the running scene into a FramePicture: a flat list of items in screen pixels, ordered back
 * to front. A Capturer first adds the camera's gradient, then walks the renderer's drawables in
 * drawing order, then the placed canvas graphics, so canvases end up on top. World and Ui choose a
 * handler by the object's real type, and the picture handlers reduce four screen corners to an
 * upright rectangle plus a turn through PlaceCorners. Fully transparent pictures are dropped on
 * the way, as is much of what lies outside the view. Without a main camera the world part is left
 * out, since its conversions to screen space all go through that camera.
 */
#include "frame_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/content/assets.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/video/camera.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "platform/video/world_text.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::Vector2;
using Placed = FramePicture::Placed;

// Radians to degrees, because Placed and Label hold their angles in degrees.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// Refers to the texture's file when one exists on disk and takes its pixels otherwise, so a
// Picture carries one or the other. The sprite must have a texture, which Layer, Sprite and Image
// check before calling.
FramePicture::Picture PictureOf(const platform::Sprite& sprite) {
    const platform::Texture& texture = *sprite.texture();
    FramePicture::Picture picture;
    const std::string file =
        texture.name().empty() ? std::string() : platform::Assets::AssetPath(texture.name());
    if (!file.empty() && std::filesystem::exists(file))
        picture.file = file;
    else
        picture.pixels = texture.pixels();
    // The source is rounded to whole texels, so an edge at 63.6 becomes 64.
    const Rect& r = sprite.rect();
    picture.source = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                      static_cast<int>(std::lround(r.width)),
                      static_cast<int>(std::lround(r.height))};
    return picture;
}

// The rectangle four screen corners (top-left, top-right, bottom-right, bottom-left as the
// picture runs) make before their turn, and the turn.
void PlaceCorners(const Vector2 (&c)[4], Placed& placed) {
    // Two edges from the top-left corner are enough, so the bottom-right corner is not read. This
    // relies on the corners forming a parallelogram, as a rectangle does after an affine
    // transform.
    const Vector2 across = c[1] - c[0], down = c[3] - c[0];
    const Vector2 centre = c[0] + (across + down) * 0.5f;
    const float w = across.magnitude(), h = down.magnitude();
    placed.rect = Rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Screen y runs down, so a positive angle is a clockwise turn: a top edge running straight
    // down, across = (0, 10), gives 90 degrees.
    placed.angle = std::atan2(across.y, across.x) * kDegrees;
    // A negative cross product means the corners run the other way round, so the picture is
    // mirrored. With across = (-10, 0) and down = (0, 5) it is -50 and the angle is 180; a half
    // turn plus a vertical flip is the same as the sideways mirror wanted. The flag is toggled,
    // not set, so a flip asked for by the caller cancels out.
    if (across.x * down.y - across.y * down.x < 0.0f) placed.flipY = !placed.flipY;
}

// Collects one frame. The constructor reads the screen, the camera and the selected car, then Take
// fills m_picture and moves it out, so an object serves for a single Take.
class Capturer {
  public:
    explicit Capturer(platform::Engine& engine)
        : m_renderer(engine.Module<platform::Renderer>()),
          m_screen(m_renderer.screenSize()),
          m_camera(m_renderer.mainCamera()) {
        m_picture.width = static_cast<int>(m_screen.x);
        m_picture.height = static_cast<int>(m_screen.y);
        // Without a manager or a selected car m_carBody is null, and Sprite then adds car parts as
        // ordinary Placed items.
        Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
        m_carBody = car ? car->transform().Find("Look") : nullptr;
    }

    FramePicture Take(platform::UISystem& ui) {
        if (m_camera) {
            // The gradient goes in first because it fills the whole screen and items run back to
            // front.
            m_picture.items.push_back(
                FramePicture::Gradient{m_camera->backgroundTop, m_camera->backgroundBottom});
            for (const platform::Drawable* drawable : m_renderer.DrawingOrder()) World(*drawable);
        }
        for (const auto& placed : ui.Placed()) Ui(placed, ui.pixelsPerUnit());
        return std::move(m_picture);
    }

  private:
    // A drawable of none of these kinds adds nothing. The handlers use m_camera unchecked, so this
    // may be called only when there is a camera, as Take makes sure.
    void World(const platform::Drawable& drawable) {
        if (auto* layer = dynamic_cast<const platform::ParallaxLayer*>(&drawable)) Layer(*layer);
        if (auto* ground = dynamic_cast<const platform::TerrainRenderer*>(&drawable))
            Ground(*ground);
        if (auto* sprite = dynamic_cast<const platform::SpriteRenderer*>(&drawable))
            Sprite(*sprite);
        if (auto* text = dynamic_cast<const platform::WorldText*>(&drawable)) WorldText(*text);
    }

    Vector2 ToScreen(Vector2 world) const { return m_camera->WorldToScreen(world, m_screen); }
    float PixelsPerMetre() const { return m_camera->PixelsPerUnit(m_screen); }

    void Layer(const platform::ParallaxLayer& layer) {
        if (!layer.sprite || !layer.sprite->texture() || layer.color.a <= 0.0f) return;
        const Vector2 scale = layer.transform().lossyScale();
        const Vector2 size{layer.sprite->worldSize().x * scale.x,
                           layer.sprite->worldSize().y * scale.y};
        // The layer is pushed along with the camera by the share 1 - factor. With the camera at x
        // = 100 and factor 0.25 the layer shifts by 75, so on screen it slides by 25 units; factor
        // 0 pins it to the view and factor 1 leaves it fixed in the world.
        const Vector2 origin =
            layer.transform().position() + m_camera->transform().position() * (1.0f - layer.factor);
        // A repeating layer starts a tile at the origin, while a single picture is centred on it.
        // In both cases the origin is at the bottom edge, so the top is size.y higher.
        const float left = layer.repeatX ? origin.x : origin.x - size.x * 0.5f;
        const Vector2 topLeft = ToScreen({left, origin.y + size.y});
        FramePicture::Layer out;
        out.picture = PictureOf(*layer.sprite);
        out.rect = Rect{topLeft.x, topLeft.y, size.x * PixelsPerMetre(), size.y * PixelsPerMetre()};
        out.repeat = layer.repeatX;
        out.tint = layer.color;
        m_picture.items.push_back(std::move(out));
    }

    void Ground(const platform::TerrainRenderer& terrain) {
        const auto& points = terrain.points();
        // A surface needs two points to make a line; the same test follows after the points
        // outside the view are cut.
        if (points.size() < 2) return;
        const platform::Transform& t = terrain.transform();
        FramePicture::Ground out;
        for (size_t i = 0; i < points.size(); ++i) {
            // Points are expected from left to right. One left of the view is kept if the next is
            // at x >= 0, so the line still enters from beyond the edge: for x = -200, -50, 30 the
            // first is skipped and the other two are kept.
            const Vector2 here = ToScreen(t.TransformPoint(points[i]));
            const bool nextOn =
                i + 1 < points.size() && ToScreen(t.TransformPoint(points[i + 1])).x >= 0.0f;
            if (!nextOn && here.x < 0.0f) continue;  // wholly left of the view
            out.surface.push_back(here);
            if (here.x > m_screen.x) break;  // the first point past the right edge closes it
        }
        // Ground wholly to one side of the view ends here, with no points kept or just the first
        // one past the right edge.
        if (out.surface.size() < 2) return;
        // The bottom is a height in the terrain's own space, so it goes through the same transform
        // as the points.
        out.bottom = ToScreen(t.TransformPoint({0.0f, terrain.bottom})).y;
        out.fill = terrain.groundTop;
        out.deep = terrain.groundBottom;
        out.band = terrain.edgeThickness * PixelsPerMetre();
        out.bandTop = terrain.edgeTop;
        out.bandBottom = terrain.edgeBottom;
        m_picture.items.push_back(std::move(out));
    }

    void Sprite(const platform::SpriteRenderer& renderer) {
        if (!renderer.sprite || !renderer.sprite->texture() || renderer.color.a <= 0.0f) return;
        const platform::Sprite& sprite = *renderer.sprite;
        const Vector2 size = sprite.worldSize();
        // The pivot is a fraction of the size and lies at the local origin. A 4 by 2 sprite with
        // pivot (0.5, 0) has low = (-2, 0), so it spans x from -2 to 2 and y from 0 to 2.
        const Vector2 low{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
        const Vector2 local[4] = {{low.x, low.y + size.y},
                                  {low.x + size.x, low.y + size.y},
                                  {low.x + size.x, low.y},
                                  low};
        Vector2 corners[4];
        // The limits start inside out, so the first corner replaces them all.
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            corners[i] = ToScreen(renderer.transform().TransformPoint(local[i]));
            minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
        }
        // The test uses the upright box around the turned corners, so a turned sprite whose box
        // touches the screen is kept even if its own area just misses it.
        if (maxX < 0 || minX > m_screen.x || maxY < 0 || minY > m_screen.y) return;
        Placed placed;
        placed.picture = PictureOf(sprite);
        placed.hasPicture = true;
        placed.flipX = renderer.flipX;
        placed.flipY = renderer.flipY;
        // Equal top and bottom tints mean no shading; world sprites have one colour.
        placed.tint = placed.bottomTint = renderer.color;
        PlaceCorners(corners, placed);
        // Car parts that follow each other share one Rigid. An item of another kind between them
        // closes the group and the next part opens a new one, which keeps the drawing order
        // intact.
        if (m_carBody && renderer.transform().IsChildOf(*m_carBody)) {
            if (m_picture.items.empty() ||
                !std::holds_alternative<FramePicture::Rigid>(m_picture.items.back()))
                m_picture.items.push_back(FramePicture::Rigid{});
            std::get<FramePicture::Rigid>(m_picture.items.back()).parts.push_back(placed);
            return;
        }
        m_picture.items.push_back(std::move(placed));
    }

    void WorldText(const platform::WorldText& text) {
        if (text.text.empty() || text.color.a <= 0.0f || text.size <= 0.0f) return;
        // The sign of the scale is dropped, since a font size cannot be negative.
        const float scale = std::abs(text.transform().lossyScale().y);
        const int pixelSize = static_cast<int>(std::lround(text.size * scale * PixelsPerMetre()));
        if (pixelSize < 2) return;
        const Vector2 at = ToScreen(text.transform().position());
        // The position is a point, not the text's extent, so a margin of four font sizes is left
        // on both sides: at 20 pixels, text is kept from 80 pixels left of the screen to 80 pixels
        // right of it.
        if (at.x < -pixelSize * 4.0f || at.x > m_screen.x + pixelSize * 4.0f) return;
        FramePicture::Label label;
        label.text = text.text;
        label.style = text.fontStyle;
        label.pixelSize = pixelSize;
        label.color = text.color;
        if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
            label.outlineColor = text.outlineColor;
            // The rim fades with the letters, so half-transparent text gets a rim at half its own
            // alpha.
            label.outlineColor.a *= text.color.a;
            // Here the outline width is a fraction of the font size: 0.1 at 30 pixels gives 3
            // pixels. Canvas text scales its width by pixels per unit instead.
            label.outline = text.outlineWidth * static_cast<float>(pixelSize);
        }
        // An empty box at the point, with the label's default fractions of 0.5, centres the text
        // on that point.
        label.box = Rect{at.x, at.y, 0.0f, 0.0f};
        // World y runs up and screen y down, so the same turn has the opposite sign.
        label.angle = -text.transform().rotation();
        m_picture.items.push_back(std::move(label));
    }

    void Ui(const platform::UISystem::PlacedGraphic& placed, float ppu) {
        if (auto* image = dynamic_cast<const platform::Image*>(placed.graphic))
            Image(*image, placed);
        if (auto* text = dynamic_cast<const platform::Text*>(placed.graphic))
            Text(*text, placed, ppu);
    }

    // Fits the sprite's proportions inside the rectangle and centres it. A square sprite in a 200
    // by 100 rectangle gets w = 100 and moves 50 to the right. Zero heights return the rectangle
    // unchanged, which keeps both divisions below valid.
    static Rect LocalBox(const platform::Image& image, const Rect& rect) {
        if (!image.preserveAspect || !image.sprite || image.sprite->rect().height <= 0 ||
            rect.height <= 0)
            return rect;
        const float aspect = image.sprite->rect().width / image.sprite->rect().height;
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            return Rect{rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        }
        const float h = rect.width / aspect;
        return Rect{rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }

    void Image(const platform::Image& image, const platform::UISystem::PlacedGraphic& at) {
        // A sliced picture fills its whole rectangle, since its middle stretches; proportions
        // matter just for the unsliced ones.
        const bool sliced = image.type == platform::Image::Type::Sliced && image.sprite &&
                            !image.sprite->border().IsZero();
        const Rect box = sliced ? at.rect : LocalBox(image, at.rect);
        const platform::Affine2D& m = at.localToScreen;
        Vector2 corners[4] = {m.Apply({box.x, box.yMax()}), m.Apply({box.xMax(), box.yMax()}),
                              m.Apply({box.xMax(), box.y}), m.Apply({box.x, box.y})};
        // When both terms are zero the corners snap to whole pixels. Rounding corners and not
        // sizes lets neighbours that share an edge still meet: a span from 10.4 to 20.6 becomes 10
        // to 21.
        if (m.b == 0.0f && m.c == 0.0f)
            for (Vector2& p : corners) p = {std::round(p.x), std::round(p.y)};
        Placed placed;
        placed.tint = image.EffectiveColor();
        placed.bottomTint =
            image.useGradient ? image.gradientBottom * image.stateTint() : placed.tint;
        placed.tint.a *= at.alpha;
        placed.bottomTint.a *= at.alpha;
        // Both ends must be transparent to skip, because a gradient may fade from clear to
        // visible.
        if (placed.tint.a <= 0.0f && placed.bottomTint.a <= 0.0f) return;
        if (image.sprite && image.sprite->texture()) {
            placed.picture = PictureOf(*image.sprite);
            placed.hasPicture = true;
        }
        PlaceCorners(corners, placed);
        if (sliced) {
            const platform::SpriteBorder& b = image.sprite->border();
            float scale =
                image.pixelsPerUnitMultiplier > 0 ? 1.0f / image.pixelsPerUnitMultiplier : 1.0f;
            const float needW = (b.left + b.right) * scale, needH = (b.top + b.bottom) * scale;
            // Borders too wide for the box are shrunk to fit: 20 + 20 in a box 30 wide multiplies
            // the scale by 0.75. This happens in the box's own units, before the change to pixels.
            if (needW > box.width && needW > 0) scale *= box.width / needW;
            if (needH > box.height && needH > 0) scale *= std::min(1.0f, box.height / needH);
            placed.sliced = true;
            placed.border = b;
            // The determinant is the change in area, so its root is the change in length: doubling
            // both axes gives 4, and the borders grow by 2.
            placed.borderScale = scale * std::sqrt(std::abs(m.Determinant()));
        }
        if (at.clip) placed.clipped = true, placed.clip = *at.clip;
        m_picture.items.push_back(std::move(placed));
    }

    void Text(const platform::Text& text, const platform::UISystem::PlacedGraphic& at, float ppu) {
        if (text.text.empty() || text.drawnFontSize() <= 0) return;
        const platform::Affine2D& m = at.localToScreen;
        const Rect& r = at.rect;
        const Vector2 corners[4] = {m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                                    m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.y})};
        // Used just to get the rectangle and the turn from PlaceCorners; it is not added to the
        // picture.
        Placed box;
        PlaceCorners(corners, box);
        FramePicture::Label label;
        label.text = text.text;
        label.style = text.fontStyle;
        // At least 1, so a small font on a small screen does not round to zero, a size that
        // AddLabel would drop.
        label.pixelSize = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(text.drawnFontSize()) * ppu)));
        label.color = text.EffectiveColor();
        label.color.a *= at.alpha;
        if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
            label.outlineColor = text.outlineColor * text.stateTint();
            label.outlineColor.a *= at.alpha;
            label.outline = text.outlineWidth * ppu;
        }
        if (text.shadowColor.a > 0.0f) {
            label.shadowColor = text.shadowColor * text.stateTint();
            label.shadowColor.a *= at.alpha;
            // The offset is given with y up, while Label measures its shadow with y down.
            label.shadow = Vector2{text.shadowOffset.x, -text.shadowOffset.y} * ppu;
        }
        label.box = box.rect;
        label.angle = box.angle;
        label.alignX = platform::HorizontalFraction(text.alignment);
        // Label counts 0 as the top, so the fraction is turned over.
        label.alignY = 1.0f - platform::VerticalFraction(text.alignment);
        label.wrapWidth = text.wrap ? r.width * ppu : 0.0f;
        label.lineSpacing = text.lineSpacing;
        if (at.clip) label.clipped = true, label.clip = *at.clip;
        m_picture.items.push_back(std::move(label));
    }

    // The renderer must stay declared before the screen and the camera, because members are
    // initialised in this order and those two are read from it.
    platform::Renderer& m_renderer;
    Vector2 m_screen;
    platform::Camera* m_camera;
    platform::Transform* m_carBody = nullptr;
    FramePicture m_picture;
};

}  // namespace

FramePicture FramePicture::Capture(platform::Engine& engine) {
    return Capturer(engine).Take(engine.Module<platform::UISystem>());
}

// Lists files in the order they first appear. Pictures kept as pixels have no file and are passed
// over.
std::vector<std::pair<std::string, Rect>> FramePicture::Files() const {
    std::vector<std::pair<std::string, Rect>> files;
    std::set<std::tuple<std::string, long, long>> seen;
    auto add = [&](const Picture& picture, const Rect& rect) {
        if (picture.file.empty()) return;
        // Sizes are compared in whole pixels, so the same file at widths 99.6 and 100.2 counts
        // once, and the first rectangle is the one returned.
        if (seen.emplace(picture.file, std::lround(rect.width), std::lround(rect.height)).second)
            files.emplace_back(picture.file, rect);
    };
    for (const Item& item : items) {
        if (auto* layer = std::get_if<Layer>(&item)) add(layer->picture, layer->rect);
        if (auto* placed = std::get_if<Placed>(&item))
            if (placed->hasPicture) add(placed->picture, placed->rect);
        if (auto* rigid = std::get_if<Rigid>(&item))
            for (const Placed& part : rigid->parts) add(part.picture, part.rect);
    }
    return files;
}
