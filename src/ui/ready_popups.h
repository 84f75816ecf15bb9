#pragma once

#include <string>

/// The game's ready-made dialogs. Class-level only.
class ReadyPopups {
  public:
    static constexpr const char* kNotEnoughMoneyTitle = "YETERLİ ALTIN YOK";
    static constexpr const char* kNotEnoughMoneyDefault =
        "Bu öğeyi satın almak için yeterli altın yok!";
    static constexpr const char* kFreeCoinsLabel = "ÜCRETSİZ ALTIN";
    static constexpr const char* kCloseLabel = "KAPAT";
    static constexpr int kFreeCoins = 1000;

    /// Queues the not-enough-coins popup with `content` as its body (the default text when it
    /// is empty). When a rewarded ad is ready as it is built, the popup offers free coins for
    /// watching it, ahead of its close button.
    static void NotEnoughMoney(const std::string& content = {});

  private:
    static void WatchForFreeCoins();
    static void GrantFreeCoins();
};
