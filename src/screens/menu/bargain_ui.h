#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {
class Button;
class Slider;
class Text;
}  // namespace platform

/// The bargain offer after a car purchase: fast taps on the panel push a discount up against a
/// steady decay until the countdown ends; the reached percentage of the price is then offered
/// back as coins. The first press starts the countdown and takes the way out away.
class BargainUI : public platform::Component,
                  public platform::PointerDownHandler,
                  public platform::PointerTapHandler {
  public:
    /// Hidden until the countdown ends; its child text shows the refund.
    platform::Ref<platform::Button> accept;
    /// Hidden from the first press on.
    platform::Ref<platform::Button> close;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> discountText;
    /// The discount in percent, 0 to the maximum.
    platform::Ref<platform::Slider> slider;
    bool started = false;
    bool completed = false;
    /// Seconds left.
    float time = 0.0f;
    /// The discount the taps have reached; the slider follows it.
    float sliderValue = 0.0f;
    int totalCoin = 0;
    int refundAmount = 0;

    /// Puts the offer up over `totalCoin` coins, starting at `discountStart` percent.
    void Show(int totalCoin, int maxDiscount, int discountStart, float time);
    /// Books the refund and closes the offer.
    void Accept();
    /// Closes the offer without a refund.
    void Close();

    /// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfToEven(double value);

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerTap(const platform::PointerEventData& data) override;

  private:
    void WriteTime();
    void WriteDiscount(int decimals);
    void Finish();
};
