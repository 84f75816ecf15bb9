#pragma once

#include <string>

#include "platform/core/component.h"

/// Opens the race links the game was started with (the command line, the page's address) once
/// the main menu is on view and idle: the friend's course starts against the friend's ghost.
/// A link that is damaged, not ours or for a course or car this game does not have shows one
/// message and changes nothing; a course not bought yet says so.
class RaceLinkOpener : public platform::Component {
  public:
    static constexpr const char* kBadTitle = "BAĞLANTI AÇILAMADI";
    static constexpr const char* kBadBody =
        "Bu yarış bağlantısı bozuk ya da DORVELA'ya ait değil. Arkadaşından yenisini iste.";
    static constexpr const char* kLockedTitle = "HARİTA KİLİTLİ";

    /// Opens `link`; true when the race started.
    bool Open(const std::string& link);

    void Update() override;
};
