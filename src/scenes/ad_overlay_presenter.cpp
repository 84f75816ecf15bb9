/*
 * Builds canvases for the local network's ads and takes them down again. Present makes an overlay
 * and its entry in m_showing, Update runs each entry's clock until the countdown ends, and Dismiss
 * removes both. A call to action pressed meanwhile is noted in m_links under the ad's id; Dismiss
 * moves it to pending, and Update opens it once no full-screen ad is left. Banners have no clock
 * and live in their own map. UI objects are held through Refs, which are tested before use because
 * the objects can be gone before the entry.
 */
#include "scenes/ad_overlay_presenter.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/kit/ui_builder.h"
#include "screens/menu/menu_ui.h"
#include "ui/ui_controller.h"

using platform::AdFormat;
using platform::AdId;
using platform::AdPosition;
using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// Turkish for "opens after the ad"; it replaces the button's caption once pressed.
constexpr const char* kFollowLater = "Reklamdan sonra açılacak";

GameObject& OverlayCanvas(platform::Scene& scene, const char* name, int order) {
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<platform::Canvas>().sortingOrder = order;
    // An ad on screen while the scene changes stays up until it is closed.
    scene.DontDestroyOnLoad(root);
    return root;
}

// Reuses a button the object already has, so a second call adds a listener beside the first
// instead of replacing it.
void OnTap(GameObject& o, const std::function<void()>& action) {
    auto* button = o.GetComponent<platform::Button>();
    if (!button) button = &o.AddComponent<platform::Button>();
    button->onClick.AddListener(action);
}

// Where a banner of this position sits: the anchor (and pivot) on the canvas.
Vector2 BannerAnchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the cases above, which is treated as Bottom.
    return {0.5f, 0.0f};
}

// The house ad itself: picture on the left, headline and call to action on the right. Returns
// the call to action's button.
platform::Button& AdCard(UiBuilder& ui, GameObject& root, const platform::AdPresentation& p) {
    GameObject& card = ui.Node("Card", root, {0.5f, 0.5f}, {0, -10}, {1560, 760});
    ui.Box(card, "ui/panel.png");
    GameObject& tag = ui.Node("Tag", card, {0, 1}, {70, -40}, {220, 56}, {0, 1});
    ui.Box(tag, "ui/pill.png");
    ui.TextNode(tag, "REKLAM", 30, true, UiBuilder::kGold);

    GameObject& picture = ui.Node("Picture", card, {0, 0.5f}, {70, -10}, {800, 450}, {0, 0.5f});
    ui.Picture(picture, p.ad.picture).preserveAspect = true;
    OnTap(picture, p.clicked);

    // Placed from the card's right edge: on the 1560-wide card the headline spans 910 to 1490,
    // clear of the picture, which ends at 870.
    GameObject& headline = ui.Node("Headline", card, {1, 0.5f}, {-70, 110}, {580, 300}, {1, 0.5f});
    auto& text = ui.Label(headline, p.ad.headline, 56, true, Color::white());
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 28;
    text.resizeTextMaxSize = 56;
    text.lineSpacing = 1.1f;
    auto& action = ui.BigButton(card, "CallToAction", p.ad.callToAction, "ui/button_green.png",
                                {1, 0.5f}, {-360, -170}, {500, 150}, 56);
    // The picture and this button report the same click, but only the button is returned, so only
    // its presses can be given a link to follow.
    action.onClick.AddListener(p.clicked);
    return action;
}

}  // namespace

std::shared_ptr<AdOverlayPresenter> AdOverlayPresenter::Install(platform::Engine& engine) {
    // The cast gives null for any other network, which is then left untouched.
    auto* local =
        dynamic_cast<platform::LocalAdNetwork*>(&engine.Module<platform::AdsSdk>().network());
    if (!local) return nullptr;
    auto presenter = std::make_shared<AdOverlayPresenter>();
    local->SetPresenter(presenter);
    return presenter;
}

void AdOverlayPresenter::Present(const platform::AdPresentation& presentation) {
    // An id shown again starts afresh. Without this the lookup below would return the old entry,
    // with its elapsed time, and its canvas would be left on screen with nothing to remove it.
    Dismiss(presentation.id);
    Showing& showing = m_showing[presentation.id];
    showing.presentation = presentation;
    // The new entry is already counted, so a lone ad gets order 1001 and a second one opened over
    // it 1002.
    BuildOverlay(showing, kOverlaySortingOrder + static_cast<int>(m_showing.size()));
    // Fills in the label now; it was built empty and would stay so until the next Update.
    ShowCountdown(showing);
}

void AdOverlayPresenter::BuildOverlay(Showing& showing, int layer) {
    platform::Scene& scene = platform::Engine::Current().scene();
    UiBuilder ui(scene);
    const platform::AdPresentation& p = showing.presentation;
    scene.Build([&] {
        GameObject& root = OverlayCanvas(scene, "AdOverlay", layer);
        GameObject& backdrop = ui.Node("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        backdrop.GetComponent<platform::RectTransform>()->Stretch();
        auto& shade = backdrop.AddComponent<platform::Image>();
        shade.color = Color::FromHex(0x141a30);
        shade.useGradient = true;
        shade.gradientBottom = Color::FromHex(0x05070f);
        platform::Button& action = AdCard(ui, root, p);
        if (!p.ad.opens.empty()) {
            // An ad cannot be left before its time: the place it leads to opens once it closes,
            // and the button says so.
            auto* label = action.gameObject().GetComponentInChildren<platform::Text>(true);
            // Runs in addition to the click listener AdCard added. Pressing again just writes the
            // same entry, so one ad leaves at most one link, and the id lets Dismiss find it.
            action.onClick.AddListener([links = std::weak_ptr<Links>(m_links), id = p.id,
                                        opens = p.ad.opens, label = platform::Ref(label)] {
                if (auto shared = links.lock()) shared->pressed[id] = opens;
                if (platform::Text* text = label.get()) text->text = kFollowLater;
            });
        }

        // The countdown sits where the close control will be, or beside it for rewarded ads.
        const bool rewarded = p.format == AdFormat::Rewarded;
        // Measured from the right edge, the close control covers 40 to 150. A rewarded countdown
        // starts at 170, leaving a gap of 20; any other shares the control's exact square and must
        // be hidden before the control is offered.
        GameObject& countdown =
            ui.Node("Countdown", root, {1, 1}, {rewarded ? -170.0f : -40.0f, -40},
                    {rewarded ? 380.0f : 110.0f, 110}, {1, 1});
        ui.Box(countdown, "ui/pill.png");
        showing.countdown =
            ui.TextNode(countdown, "", 40, true, Color::white()).GetComponent<platform::Text>();

        GameObject& close = ui.Node("Close", root, {1, 1}, {-40, -40}, {110, 110}, {1, 1});
        ui.Picture(close, "ui/close.png");
        OnTap(close, p.closePressed);
        // When inactive here, it is switched on by Update at the end of the countdown.
        close.SetActive(p.closableDuringCountdown);
        showing.root = &root;
        showing.close = &close;
    });
}

void AdOverlayPresenter::ShowCountdown(Showing& showing) const {
    platform::Text* text = showing.countdown.get();
    if (!text) return;
    const platform::AdPresentation& p = showing.presentation;
    // Rounds up, so 5 seconds with 4.2 elapsed still shows 1. The tiny subtraction keeps a
    // rounding residue just above 3 from showing as 4. The value can fall below zero after the
    // end, when neither branch has it on view any more.
    const int left = static_cast<int>(std::ceil(p.countdownSeconds - showing.elapsed - 1e-9));
    if (p.format == AdFormat::Rewarded) {
        text->text =
            showing.countdownEnded ? "Ödül kazanıldı!" : "Ödül: " + std::to_string(left) + " sn";
    } else {
        text->text = std::to_string(left);
        // Once the close control is offered the countdown makes way for it.
        if (showing.countdownEnded) text->gameObject().parent()->SetActive(false);
    }
}

void AdOverlayPresenter::Update(float unscaledDeltaSeconds) {
    // A callback may dismiss ads (and so erase entries): collect first, call afterwards.
    std::vector<std::function<void()>> ended;
    for (auto& [id, showing] : m_showing) {
        showing.elapsed += unscaledDeltaSeconds;
        // The flag makes the end fire once per ad, though the clock keeps running until the ad is
        // dismissed.
        if (!showing.countdownEnded && showing.elapsed >= showing.presentation.countdownSeconds) {
            showing.countdownEnded = true;
            if (GameObject* close = showing.close.get()) close->SetActive(true);
            // Stored as a copy, so it stays callable even if an earlier callback erases this
            // entry.
            ended.push_back(showing.presentation.countdownEnded);
        }
        ShowCountdown(showing);
    }
    for (auto& call : ended)
        if (call) call();
    // Checked after the callbacks, so an ad dismissed by one of them no longer holds the link
    // back.
    if (m_showing.empty()) OpenFollowedLink();
}

void AdOverlayPresenter::OpenFollowedLink() {
    if (m_links->pending.empty()) return;
    // From the garage's menu, when it is fully shown; an ad at the end of a run leads there
    // once the player is back in the garage.
    UIController* ui = UIController::instance.get();
    MenuUI* menu =
        UIController::instance ? UIController::instance->menu->GetComponent<MenuUI>() : nullptr;
    // Returning here or just below keeps the link pending, and the next Update without a
    // full-screen ad tries again.
    if (!ui || !menu || !ui->menu || !ui->menu->activeSelf() || !ui->queue.empty()) return;
    auto* group = ui->menu->GetComponent<platform::CanvasGroup>();
    if (!group || !group->acceptsInput) return;
    // Emptied before the menu is called, so a link is followed once; one that matches no name
    // below is dropped.
    const std::string link = std::exchange(m_links->pending, std::string());
    if (link == "maps") menu->Play();
    if (link == "modify") menu->Modify();
    if (link == "mission") menu->Mission();
}

// Takes the id by value, so it stays valid while the entry is erased. An id that is not showing is
// harmless, which Present relies on.
void AdOverlayPresenter::Dismiss(AdId id) {
    if (auto pressed = m_links->pressed.find(id); pressed != m_links->pressed.end()) {
        // Only one link is kept: if two ads were pressed, the one dismissed last wins.
        m_links->pending = pressed->second;
        m_links->pressed.erase(pressed);
    }
    auto found = m_showing.find(id);
    if (found == m_showing.end()) return;
    Remove(found->second.root);
    m_showing.erase(found);
}

void AdOverlayPresenter::ShowBanner(const platform::BannerPresentation& banner) {
    // Replaces a banner already shown under this id, whose strip would otherwise stay behind.
    HideBanner(banner.id);
    platform::Scene& scene = platform::Engine::Current().scene();
    UiBuilder ui(scene);
    scene.Build([&] {
        GameObject& root = OverlayCanvas(scene, "AdBanner", kBannerSortingOrder);
        const Vector2 anchor = BannerAnchor(banner.position);
        // A 320x50 banner becomes 768x120 canvas units.
        const Vector2 size{banner.size.width * kBannerScale, banner.size.height * kBannerScale};
        GameObject& strip = ui.Node("Strip", root, anchor, {0, 0}, size, anchor);
        ui.Box(strip, "ui/panel.png");
        OnTap(strip, banner.clicked);
        GameObject& picture =
            ui.Node("Picture", strip, {0, 0.5f}, {14, 0}, {size.y * 1.6f, size.y - 24}, {0, 0.5f});
        // Lets presses on the picture through to the strip, which carries the button.
        ui.Picture(picture, banner.ad.picture).raycastTarget = false;
        // Leaves 20 units after the picture: at a height of 120 it spans 14 to 206 and the text
        // starts at 226.
        const float textLeft = size.y * 1.6f + 34;
        GameObject& headline = ui.Node("Headline", strip, {0, 0.5f}, {textLeft, 14},
                                       {size.x - textLeft - 30, size.y * 0.5f}, {0, 0.5f});
        auto& text = ui.Label(headline, banner.ad.headline, 30, true, Color::white(),
                              platform::TextAnchor::MiddleLeft);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 16;
        text.resizeTextMaxSize = 30;
        GameObject& action = ui.Node("CallToAction", strip, {0, 0.5f}, {textLeft, -size.y * 0.25f},
                                     {size.x - textLeft - 30, size.y * 0.3f}, {0, 0.5f});
        ui.Label(action, banner.ad.callToAction + " ›", 24, true, UiBuilder::kGold,
                 platform::TextAnchor::MiddleLeft);
        m_banners[banner.id] = &root;
    });
}

void AdOverlayPresenter::HideBanner(AdId id) {
    auto found = m_banners.find(id);
    if (found == m_banners.end()) return;
    Remove(found->second);
    m_banners.erase(found);
}

void AdOverlayPresenter::Remove(platform::Ref<GameObject>& root) {
    // The network may take an ad down while the engine shuts down, after its scene is gone.
    if (GameObject* o = root.get(); o && platform::Engine::CurrentOrNull()) {
        // Hidden first, so it disappears at once even if the object lives on until the end of the
        // frame.
        o->SetActive(false);
        platform::Object::Destroy(*o);
    }
    // Cleared in either case, so the caller's Ref never points at a removed canvas.
    root.reset();
}

// Null both for an unknown id and for an entry whose canvas has already been destroyed.
GameObject* AdOverlayPresenter::Overlay(AdId id) const {
    auto found = m_showing.find(id);
    return found == m_showing.end() ? nullptr : found->second.root.get();
}

GameObject* AdOverlayPresenter::CloseControl(AdId id) const {
    auto found = m_showing.find(id);
    return found == m_showing.end() ? nullptr : found->second.close.get();
}

GameObject* AdOverlayPresenter::Banner(AdId id) const {
    auto found = m_banners.find(id);
    return found == m_banners.end() ? nullptr : found->second.get();
}
