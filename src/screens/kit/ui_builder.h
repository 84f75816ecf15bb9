#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/vector2.h"
#include "platform/ui/text_anchor.h"
#include "platform/video/sprite.h"
#include "screens/kit/balance_label.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
}  // namespace platform

/// Builds canvas objects in the game's one visual style, so every screen shares the palette,
/// the fonts and the button shapes. Positions and sizes are in 1920x1080 canvas units.
class UiBuilder {
  public:
    static constexpr platform::Color kCream = platform::Color::FromHex(0xfff6e0);
    static constexpr platform::Color kGold = platform::Color::FromHex(0xffc93c);
    static constexpr platform::Color kShadow = platform::Color(0, 0, 0, 0.45f);
    /// The one coin, diamond and fuel symbol of every screen (pills, prices, results, gauges).
    static constexpr const char* kCoinIcon = "icons/coin.png";
    static constexpr const char* kDiamondIcon = "icons/diamond.png";
    static constexpr const char* kFuelIcon = "icons/fuel.png";
    /// A balance pill's size, and the room its icon takes at the left.
    static constexpr platform::Vector2 kPillSize{400.0f, 96.0f};
    static constexpr float kPillIconRoom = 108.0f;

    explicit UiBuilder(platform::Scene& scene) : m_scene(scene) {}

    /// An object with a RectTransform placed at `position` from `anchor`.
    platform::GameObject& Node(const std::string& name, platform::GameObject& parent,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size, platform::Vector2 pivot = {0.5f, 0.5f});
    /// A full-canvas screen with its opacity group, hidden until UIController shows it.
    platform::GameObject& Screen(const std::string& name, platform::GameObject& canvas);
    platform::Image& Box(platform::GameObject& o, const std::string& picture);
    platform::Image& Picture(platform::GameObject& o, const std::string& picture);
    platform::Text& Label(platform::GameObject& o, const std::string& text, int size, bool bold,
                          platform::Color color,
                          platform::TextAnchor align = platform::TextAnchor::MiddleCenter);
    /// A label filling its parent.
    platform::GameObject& TextNode(platform::GameObject& parent, const std::string& text, int size,
                                   bool bold, platform::Color color,
                                   platform::TextAnchor align = platform::TextAnchor::MiddleCenter);
    /// Makes `o` (which has its RectTransform) a button whose face is `picture`, pressed in with
    /// the art's pressed picture while held. Every box-shaped button of the game starts here.
    platform::Button& BoxButton(platform::GameObject& o, const std::string& picture);
    /// Dresses `o` (which has its RectTransform) as a rounded button with a bold label sized to
    /// fit; button recipes use it on their root.
    platform::Button& ButtonFace(platform::GameObject& o, const std::string& label,
                                 const std::string& picture, int fontSize);
    /// A rounded button with a bold label sized to fit.
    platform::Button& BigButton(platform::GameObject& parent, const std::string& name,
                                const std::string& label, const std::string& picture,
                                platform::Vector2 anchor, platform::Vector2 position,
                                platform::Vector2 size, int fontSize);
    /// A BigButton with an icon before its label.
    platform::Button& IconBigButton(platform::GameObject& parent, const std::string& name,
                                    const std::string& label, const std::string& icon,
                                    const std::string& picture, platform::Vector2 anchor,
                                    platform::Vector2 position, platform::Vector2 size,
                                    int fontSize);
    /// A dark veil over the whole of `screen`, under a dialog; it also keeps presses from
    /// reaching the screens beneath.
    platform::Image& Shade(platform::GameObject& screen, float opacity);
    /// A panel with a gold title across its top; children are placed from its top centre.
    platform::GameObject& Dialog(platform::GameObject& parent, const std::string& title,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, platform::Vector2 pivot);
    /// A round button showing an icon.
    platform::Button& IconButton(platform::GameObject& parent, const std::string& name,
                                 const std::string& icon, platform::Vector2 anchor,
                                 platform::Vector2 position, float size);
    /// A balance pill: icon and a right-aligned amount that shows the balance of `Wallet`
    /// (CoinManager, DiamondManager).
    template <class Wallet>
    platform::GameObject& BalancePill(platform::GameObject& parent, const std::string& name,
                                      const std::string& icon, platform::Vector2 anchor,
                                      platform::Vector2 position);

    /// The pressed-in look of `picture` ("…_pressed.png" beside it), or null when the art has none.
    static std::shared_ptr<platform::Sprite> PressedPicture(const std::string& picture);
    /// A box picture as Box draws it: stretched by its nine-slice borders.
    static std::shared_ptr<platform::Sprite> BoxSprite(const std::string& picture);

    /// A bar on a track, filled from the left as its slider's value goes 0..1; read-only and
    /// not hit by presses until the caller says otherwise.
    platform::Slider& ProgressBar(platform::GameObject& parent, const std::string& name,
                                  platform::Vector2 anchor, platform::Vector2 position,
                                  platform::Vector2 size, platform::Vector2 pivot);
    /// A scrolling vertical list in `parent`; returns its content, where rows are added.
    platform::GameObject& VerticalList(platform::GameObject& parent, platform::Vector2 position,
                                       platform::Vector2 size, float spacing, float padding);

    platform::Scene& scene() const { return m_scene; }

  private:
    platform::GameObject& PillFrame(platform::GameObject& parent, const std::string& name,
                                    const std::string& icon, platform::Vector2 anchor,
                                    platform::Vector2 position);
    /// The amount's label, right of the icon.
    platform::GameObject& PillAmount(platform::GameObject& pill);
    platform::Scene& m_scene;
};

template <class Wallet>
platform::GameObject& UiBuilder::BalancePill(platform::GameObject& parent, const std::string& name,
                                             const std::string& icon, platform::Vector2 anchor,
                                             platform::Vector2 position) {
    platform::GameObject& pill = PillFrame(parent, name, icon, anchor, position);
    platform::GameObject& amount = PillAmount(pill);
    auto& label = amount.AddComponent<BalanceLabel>();
    label.currency = Wallet::kCurrency;
    label.UpdateText();
    return pill;
}
