#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "services/our_other_games.h"

/// The quit screen: the maker's other games, one row each, and the ways out (quit the app,
/// back to the garage). Rows are rebuilt every time the screen is enabled.
class QuitUI : public platform::Component {
  public:
    /// The scrolled container; its first child is the row template and is never removed.
    platform::Ref<platform::GameObject> scrollContent;
    /// The row template: its first text shows the name, its first child's first child the picture.
    platform::Ref<platform::GameObject> item;
    /// Shown in place of the rows while the catalogue is empty (optional).
    platform::Ref<platform::GameObject> emptyNote;
    /// The quit button; shown only where the game can quit.
    platform::Ref<platform::GameObject> quitButton;

    void UpdateList();
    /// Destroys every row but the template.
    void ClearContent();
    void CreateItem(Tavrino::OurOtherGames::Game& game);
    void Quit();
    void Garage();

    void OnEnable() override;
};
