#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {
class GameObject;
}
class Map;

/// The share screen ("PAYLAŞ"): a screenshot of the garage for the share sheet, or a course's
/// best run as a race link a friend opens to drive against its ghost. While the screenshot is
/// taken only the caption bands are on screen, so they are part of the picture.
class ShareUI : public platform::Component {
  public:
    static constexpr const char* kSubject = "DORVELA";
    static constexpr const char* kCopiedTitle = "BAĞLANTI KOPYALANDI";
    static constexpr const char* kCopiedBody =
        "Bağlantı panoya kopyalandı. Arkadaşına gönder, hayaletinle yarışsın!";

    /// The choices: the panel and the backdrop behind it.
    platform::Ref<platform::GameObject> panel, backdrop;
    /// The bands with the game's name, on screen only while the picture is taken.
    platform::Ref<platform::GameObject> caption;
    /// Where a row per course goes.
    platform::Ref<platform::GameObject> list;
    /// The page a race link points at outside a browser.
    std::string linkPage;

    /// Takes the screenshot and hands it to the share sheet, then back to the menu.
    void Screenshot();
    /// Hands the race link of `map`'s best run to the device (the share sheet, or the
    /// clipboard, which a popup then mentions); nothing for a course without a ghost.
    void ShareLink(const Map& map);
    void Close();

    /// The screenshot routine: runs on UIController, so it outlives the hidden screen.
    static platform::Routine ShareIE();
    /// What goes with the link: "Adana'da 1.234 m gittim. Hayaletimi geçebilir misin?".
    static std::string LinkText(const std::string& mapName, int metres);

    void OnEnable() override;

  private:
    void Refill();
    void ShowCaption(bool shown);
};
