#pragma once

#include <SDL.h>

#include <vector>

#include "platform/video/draw_record.h"

/// What a frame of the game costs when drawn by hand in bare SDL, the way an expert would: the
/// game's own pictures, at the places one of its frames put them, each converted once to the
/// screen's pixel format and scaled at load to the size it is drawn at, opaque pictures copied
/// without blending, turned ones with SDL_RenderCopyEx, and nothing drawn that a later opaque
/// picture covers whole. Same software renderer and screen size as the game.
class SdlFrameAnchor {
  public:
    SdlFrameAnchor(int width, int height, const std::vector<platform::DrawRecord>& frame);
    ~SdlFrameAnchor();
    SdlFrameAnchor(const SdlFrameAnchor&) = delete;
    SdlFrameAnchor& operator=(const SdlFrameAnchor&) = delete;

    void Draw();

  private:
    struct Step {
        platform::DrawRecord record;
        SDL_Texture* texture = nullptr;  // Copy: scaled to the target; Triangles: as it is
        bool opaque = false;
        std::vector<SDL_Vertex> vertices;  // Triangles, converted once
    };
    SDL_Texture* Prepare(const platform::DrawRecord& record, bool& opaque) const;

    SDL_Surface* m_screen = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::vector<Step> m_steps;
};
