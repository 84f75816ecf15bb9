#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/video/affine2d.h"
#include "platform/video/draw_pass.h"
#include "platform/video/rect.h"

union SDL_Event;

namespace platform {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;

/// How far (screen pixels) a notch, a camera hole or rounded corners reach in from each edge.
struct SafeAreaInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeAreaInsets&) const = default;
};

/// The UI of the running engine: lays the canvases out, draws them over the world, and turns
/// pointer input (mouse and touch from the window, or presses injected by tests and tools)
/// into pointer events for the controls. Input queued during a frame is dispatched at the
/// start of the next one (phase 1), in order.
///
/// Safe area: the canvas and everything stretched across it reach the screen's edges, but an
/// element anchored to an edge or a corner of its parent keeps its margin from the edge of the
/// parent's safe part, and one anchored inside (a centred dialog) is nudged clear of the unsafe
/// bands when it fits between them, so pedals, buttons and gauges never sit under a notch. A
/// stretched element covers its parent whole along the stretched axis and hands the unsafe
/// bands it still overlaps on to its children.
///
/// Hit testing takes the top-most graphic (drawn last) with `raycastTarget` that lies under
/// the point, inside any scroll view's clip, and under no CanvasGroup with input switched off.
class UISystem : public EngineModule, public DrawPass {
  public:
    /// Movement (canvas units) after which a press becomes a drag and stops being a tap.
    static constexpr float kDragThreshold = 12.0f;
    /// Fingers take the lowest free pointer id from here on; the mouse is pointer 0, and tools
    /// pressing controls use small ids of their own.
    static constexpr int kFirstFingerPointer = 1000;

    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void OnFrameStart() override;
    void OnSceneUnloaded() override { m_pointers.clear(); }
    void Draw(Renderer& renderer) override;
    /// Lays the canvases out and asks for the pictures of every graphic on them, shown or still
    /// faded out: ready before they first show.
    void PreparePictures(Renderer& renderer) override;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    /// Places every element of every canvas now (also done before input and drawing).
    void Layout();
    /// Canvas units to screen pixels. The 1920x1080 reference scales to the window's height on
    /// wide windows and to its width on tall ones; the canvas then grows along the other side
    /// so it covers the whole window (2400x1080 gives a 2400x1080 canvas, 1024x768 one of
    /// 1920x1440). Elements anchored to an edge stay at that edge of the window.
    Affine2D CanvasToScreen() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    /// Screen pixels per canvas unit.
    float pixelsPerUnit() const;
    /// The canvas in canvas units: at least 1920x1080, with the window's aspect.
    Vector2 canvasSize() const;

    /// Mouse and finger events of the window (the window backend hands each one here). Every
    /// finger is a pointer of its own from the moment it lands until it lifts, so two fingers
    /// hold two pedals. Finger positions are fractions of the window. Touch events SDL makes
    /// from the mouse, and mouse events it makes from touch, are dropped: what they copy is a
    /// pointer already.
    void HandleEvent(const SDL_Event& event);
    /// The window's size in the units of mouse events, which differ from drawn pixels on
    /// high-density screens; until set, they are taken to be drawn pixels.
    void SetWindowPoints(Vector2 points) { m_windowPoints = points; }

    /// The insets the device reports (pixels); zero until set. Re-read on every layout.
    void SetSafeAreaInsets(SafeAreaInsets pixels) { m_safeInsets = pixels; }
    const SafeAreaInsets& safeAreaInsets() const { return m_safeInsets; }
    /// The part of the canvas clear of the insets, in canvas units.
    Rect SafeArea() const;

    /// The object of the top-most graphic accepting input at a canvas point, or null.
    GameObject* HitTest(Vector2 canvasPoint);

    // Pointer input in canvas units, queued for the next dispatch.
    void PointerDown(Vector2 canvasPoint, int pointerId = 0);
    void PointerMove(Vector2 canvasPoint, int pointerId = 0);
    void PointerUp(Vector2 canvasPoint, int pointerId = 0);
    void Tap(Vector2 canvasPoint, int pointerId = 0);
    void Scroll(Vector2 canvasPoint, Vector2 delta);

    /// The centre of a control as laid out now; empty when it is not on a canvas or inactive.
    std::optional<Vector2> ControlCenter(const GameObject& control);
    /// Presses the way a player would, at the control's centre: whatever lies on top there
    /// receives the press. False (nothing queued) when the control is not on screen.
    bool TapControl(const GameObject& control, int pointerId = 0);
    bool PressControl(const GameObject& control, int pointerId = 0);
    bool ReleaseControl(const GameObject& control, int pointerId = 0);
    /// Every control a player could press now: objects with a tap or press handler whose
    /// centre, as laid out now, hits one of their own graphics (not covered, not clipped, not
    /// under a group with input off). In drawing order.
    std::vector<GameObject*> ReachableControls();

    /// A graphic as the layout placed it: its local-to-screen map, its rectangle (local
    /// units), its opacity and the screen rectangle it is clipped to, if any.
    struct PlacedGraphic {
        const Graphic* graphic;
        Affine2D localToScreen;
        Rect rect;
        float alpha;
        std::optional<Rect> clip;
    };
    /// Gets the pictures of every graphic under `root` ready now, shown or not (a screen that
    /// is about to come up behind a loading screen).
    void PreparePictures(GameObject& root);
    /// What the canvases show now, in drawing order (tools that look at a frame read it).
    std::vector<PlacedGraphic> Placed();

  private:
    struct Element {
        Graphic* graphic;
        Affine2D toCanvas;
        Rect rect;
        float alpha;
        bool acceptsInput;
        int clip;  // index into m_clips, -1 for none
    };
    /// What a parent hands its children during the layout walk.
    struct Frame {
        Affine2D toCanvas;
        Rect rect;
        SafeAreaInsets
            insets;  // canvas units of `rect` from each side that lie outside the safe area
        float alpha;
        bool input;
        int clip;
    };
    struct Queued {
        enum class Kind { Down, Move, Up, Scroll } kind;
        int pointerId;
        Vector2 position;
        Vector2 delta;
    };
    struct Pointer {
        Ref<GameObject> up;    // receives OnPointerUp
        Ref<GameObject> tap;   // receives OnPointerTap if released on it
        Ref<GameObject> drag;  // receives the drag events
        Ref<GameObject> exit;  // receives OnPointerExit once the pointer moves off it
        PointerEventData data;
        bool dragging = false;
        bool tapEligible = true;
    };

    GameObject* HitTestLaidOut(Vector2 canvasPoint) const;
    void Walk(GameObject& object, const Frame& parent);
    /// Places `rt` in `parent` and returns the frame its children get.
    Frame Place(RectTransform& rt, GameObject& object, LayoutGroup* layout, const Frame& parent);
    void Dispatch(const Queued& event);
    void HandleDown(const Queued& event);
    void HandleMove(const Queued& event);
    void ExitIfMovedOff(Pointer& pointer);
    void HandleFinger(uint32_t type, int64_t touchId, int64_t fingerId, Vector2 fraction);
    int FreeFingerPointer() const;
    Vector2 WindowPointToCanvas(int x, int y) const;
    void HandleUp(const Queued& event);
    void HandleScroll(const Queued& event);
    Rect ClipToScreen(const Rect& canvasRect) const;
    void ListenToWindow(Engine& engine);

    Engine& m_engine;
    std::vector<Canvas*> m_canvases;
    std::vector<Element> m_elements;
    std::vector<Rect> m_clips;  // canvas units
    uint64_t m_layoutPass = 0;
    int64_t m_preparedFrame = -1;                // the frame whose drawing laid the canvases out
    std::unordered_set<uint64_t> m_seenScreens;  // screens (objects with a group) laid out once
    std::vector<Ref<GameObject>> m_newScreens;   // laid out for the first time, not yet ready
    std::vector<Queued> m_queue;
    std::map<int, Pointer> m_pointers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Vector2 m_lastMouse;
    SafeAreaInsets m_safeInsets;
    Vector2 m_windowPoints;
    std::map<std::pair<int64_t, int64_t>, int> m_fingers;  // (touch device, finger) to pointer id
};

}  // namespace platform
