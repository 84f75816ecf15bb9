/*
 * Builds the bargain offer's panel and wires it to the BargainUI component that it puts on the
 * screen object. The labels, the bar and both buttons are handed to that component as references;
 * it then rewrites their texts and switches the buttons. The caller gets the component back and
 * starts an offer through its Show.
 */
#include "screens/menu/bargain_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/menu/bargain_ui.h"

using platform::GameObject;

BargainUI& BargainScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Bargain", "PAZARLIK ZAMANI!", {1300, 820});
    GameObject& panel = *frame.panel;
    auto& bargain = frame.screen->AddComponent<BargainUI>();

    SideScreenFrame::Body(ui, panel, "Ekrana hızlı hızlı dokun, indirimi yükselt!", {0, 210},
                          {1100, 80}, 44);
    GameObject& time = ui.Node("Time", panel, {0.5f, 0.5f}, {0, 110}, {900, 80});
    bargain.timeText = &ui.Label(time, "5 SANİYE KALDI", 54, true, platform::Color::white());
    bargain.slider =
        &SideScreenFrame::Bar(ui, panel, "Discount", {0.5f, 0.5f}, {0, 0}, {900, 60}, false);
    GameObject& discount = ui.Node("DiscountText", panel, {0.5f, 0.5f}, {0, -100}, {900, 90});
    bargain.discountText = &ui.Label(discount, "%5,0 İNDİRİM", 72, true, UiBuilder::kGold);

    // Close and Accept stand on the same spot at the panel's foot, so only one may be active at a
    // time: BargainUI hides Close on the first press and shows Accept once the countdown has
    // ended.
    bargain.close = &ui.BigButton(panel, "Close", "HAYIR, TEŞEKKÜRLER", "ui/button_slate.png",
                                  UiArt::ButtonSlate(), {0.5f, 0}, {0, 110}, {620, 130}, 48);
    bargain.close->onClick.AddListener([&bargain] { bargain.Close(); });
    bargain.accept = &ui.BigButton(panel, "Accept", "0 ALTINI GERİ AL", "ui/button_green.png",
                                   UiArt::ButtonGreen(), {0.5f, 0}, {0, 110}, {720, 140}, 52);
    bargain.accept->onClick.AddListener([&bargain] { bargain.Accept(); });
    bargain.accept->gameObject().SetActive(false);
    return bargain;
}
