#pragma once

#include "platform/core/component.h"

/// The stand-in garage screen of scene 1 until the real menus exist: its play button fades
/// the menu out and the loading screen in and back, through UIController, so the fades can
/// be watched in the window. Shows the menu when the scene starts.
class DemoMenu : public platform::Component {
public:
    void Start() override;
    void Play();

private:
    void BackToMenu();
};
