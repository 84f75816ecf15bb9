/*
 * Flattens the object trees of the registered canvases into one back-to-front list of placed
 * graphics, and uses that list both to draw and to find what a pointer hits. Layout rebuilds
 * `m_elements` and `m_clips` by walking down from the canvas roots; Draw reads the list forwards,
 * hit tests backwards. Window events and the public pointer calls just append to `m_queue`, which
 * OnFrameStart empties in order. Dispatch then sends each entry to handlers found by climbing from
 * the hit object, with `m_pointers` holding a press from its Down to its Up. An element's clip
 * index is valid until the next Layout.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/core/contain.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/video/renderer.h"
#include "platform/video/window_backend.h"

namespace platform {

namespace {

constexpr int kDrawPassOrder = 100;

// Handler interfaces are bases beside Component (see Slider), so it takes a dynamic_cast to cross
// from one to the other. A disabled or inactive component counts as not implementing the handler.
template <class Handler>
bool Implements(const Component& c) {
    return dynamic_cast<const Handler*>(&c) != nullptr && c.IsAlive() && c.isActiveAndEnabled();
}

/// The nearest object from `from` up the hierarchy with an enabled component implementing Handler.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    // The search starts at `from` itself, and a null `from` gives null, so a missed hit test can
    // be passed straight in.
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (Implements<Handler>(*c)) return o;
    return nullptr;
}

/// Runs `call` on every enabled component of `target` implementing Handler.
template <class Handler, class Call>
void Send(GameObject* target, const char* what, Call&& call) {
    if (!target || !target->IsAlive()) return;
    // Receivers are gathered before the first call because a handler may add or remove components,
    // which would upset a loop over the object's own list.
    std::vector<Component*> receivers;
    for (auto& c : target->components())
        if (Implements<Handler>(*c)) receivers.push_back(c.get());
    // An earlier receiver may have destroyed a later one, hence the second IsAlive check. One that
    // was merely disabled meanwhile still gets the call.
    for (Component* c : receivers)
        if (c->IsAlive()) Contain(c, what, [&] { call(*dynamic_cast<Handler*>(c)); });
}

}  // namespace

UISystem::UISystem(Engine& engine) : m_engine(engine) {
    engine.Module<Renderer>().AddPass(*this, kDrawPassOrder);
    ListenToWindow(engine);
}

// The window listener is not removed here; clearing the flag it watches turns it into a no-op. The
// renderer is looked up with FindModule because it may no longer exist.
UISystem::~UISystem() {
    *m_alive = false;
    if (Renderer* renderer = m_engine.FindModule<Renderer>()) renderer->RemovePass(*this);
}

// With a backend that is not a window no listener is added, and input comes from direct calls such
// as PointerDown or TapControl.
void UISystem::ListenToWindow(Engine& engine) {
    auto* window = dynamic_cast<WindowBackend*>(&engine.backend());
    if (!window) return;
    // The listener can outlive this object, so it holds a weak reference to the flag and must test
    // it before touching `this`.
    std::weak_ptr<bool> alive = m_alive;
    window->AddEventListener([this, alive, window](const SDL_Event& e) {
        if (alive.expired() || !*alive.lock()) return;
        // The window size is read again at each event, so after a resize the coordinates are
        // already converted with the new size.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window->window(), &ww, &wh);
        SetWindowPoints({static_cast<float>(ww), static_cast<float>(wh)});
        HandleEvent(e);
    });
}

// SDL can report a touch as a mouse event and a mouse press as a touch. Both echoes are dropped,
// otherwise one contact would press twice under two pointer ids.
void UISystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_lastMouse = WindowPointToCanvas(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(m_lastMouse);
            else
                PointerUp(m_lastMouse);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            m_lastMouse = WindowPointToCanvas(e.motion.x, e.motion.y);
            PointerMove(m_lastMouse);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The wheel acts at the last known mouse position, which is why button and motion
            // events both store it.
            Scroll(m_lastMouse, {e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            HandleFinger(e.type, e.tfinger.touchId, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
            break;
        default:
            break;
    }
}

// Mouse events come in window points, which differ from pixels on high-density screens: in a
// window 800 points wide drawn at 1600 pixels, x = 100 becomes pixel 200. Until a window size is
// known, points count as pixels.
Vector2 UISystem::WindowPointToCanvas(int x, int y) const {
    const Vector2 pixels = m_engine.Module<Renderer>().screenSize();
    const bool known = m_windowPoints.x > 0.0f && m_windowPoints.y > 0.0f;
    const Vector2 points = known ? m_windowPoints : pixels;
    return ScreenToCanvas({static_cast<float>(x) * pixels.x / std::max(1.0f, points.x),
                           static_cast<float>(y) * pixels.y / std::max(1.0f, points.y)});
}

// SDL gives finger positions as fractions of the window, so they scale directly by the pixel size
// without going through window points.
void UISystem::HandleFinger(uint32_t type, int64_t touchId, int64_t fingerId, Vector2 fraction) {
    const Vector2 pixels = m_engine.Module<Renderer>().screenSize();
    const Vector2 at = ScreenToCanvas({fraction.x * pixels.x, fraction.y * pixels.y});
    const auto key = std::make_pair(touchId, fingerId);
    auto found = m_fingers.find(key);
    if (found == m_fingers.end()) {
        if (type != SDL_FINGERDOWN) return;  // it landed before we listened: nothing it pressed
        found = m_fingers.emplace(key, FreeFingerPointer()).first;
    }
    const int pointer = found->second;
    // A second landing of a finger still in the map reuses its pointer id; HandleDown then
    // finishes the earlier press.
    if (type == SDL_FINGERDOWN) {
        PointerDown(at, pointer);
    } else if (type == SDL_FINGERMOTION) {
        PointerMove(at, pointer);
    } else {
        PointerUp(at, pointer);
        // The id is free again while its Up still waits in the queue. A finger landing in the same
        // frame may take it, which works because the queue keeps Up ahead of the new Down.
        m_fingers.erase(found);
    }
}

// Gives the lowest unused id: with the first and third finger ids taken, the second is returned.
int UISystem::FreeFingerPointer() const {
    int id = kFirstFingerPointer;
    // `id` is captured by reference, so the test sees each increment made by the loop below.
    auto taken = [&](const auto& finger) { return finger.second == id; };
    while (std::any_of(m_fingers.begin(), m_fingers.end(), taken)) ++id;
    return id;
}

void UISystem::RegisterCanvas(Canvas& canvas) {
    // Registering again moves the canvas to the end instead of listing it twice; among equal
    // sorting orders that puts it on top.
    UnregisterCanvas(canvas);
    m_canvases.push_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
}

// The smaller ratio lets the whole reference box fit. A screen twice the reference width and three
// times its height gives 2, and canvasSize then returns the reference width and 1.5 times the
// reference height.
float UISystem::pixelsPerUnit() const {
    const Vector2 screen = m_engine.Module<Renderer>().screenSize();
    const float s =
        std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
    // A screen without size would give 0, and callers divide by this value.
    return s > 0.0f ? s : 1.0f;
}

Vector2 UISystem::canvasSize() const {
    const Vector2 screen = m_engine.Module<Renderer>().screenSize();
    const float s = pixelsPerUnit();
    // The reference box scaled to fit, grown along the window's longer side to fill it.
    return {std::max(Canvas::kReferenceWidth, screen.x / s),
            std::max(Canvas::kReferenceHeight, screen.y / s)};
}

Affine2D UISystem::CanvasToScreen() const {
    const float s = pixelsPerUnit();
    // Canvas y runs up and screen y down, hence the negative scale: canvas y = 0 lands on the
    // bottom edge of the screen, and y = canvasSize().y on pixel row 0.
    return {s, 0.0f, 0.0f, -s, 0.0f, canvasSize().y * s};
}

Vector2 UISystem::ScreenToCanvas(Vector2 screenPixels) const {
    return CanvasToScreen().Inverse().Apply(screenPixels);
}

// Insets are in pixels: at 2 pixels per unit a left inset of 100 takes 50 units. Negative insets
// count as 0, and insets larger than the canvas leave an empty area, not a negative one.
Rect UISystem::SafeArea() const {
    const Vector2 size = canvasSize();
    const float ppu = pixelsPerUnit();
    // Screen y runs down, canvas y up: the top inset comes off the canvas's upper side.
    const float left = std::max(0.0f, m_safeInsets.left / ppu),
                right = std::max(0.0f, m_safeInsets.right / ppu);
    const float top = std::max(0.0f, m_safeInsets.top / ppu),
                bottom = std::max(0.0f, m_safeInsets.bottom / ppu);
    return {left, bottom, std::max(0.0f, size.x - left - right),
            std::max(0.0f, size.y - top - bottom)};
}

void UISystem::Layout() {
    // Each RectTransform reached is stamped with this number, so a differing layoutPass() tells
    // that an element was not placed this time and its stored position is stale.
    ++m_layoutPass;
    m_elements.clear();
    m_clips.clear();
    // A copy is sorted so that `m_canvases` keeps registration order, which the stable sort uses
    // to break ties.
    auto canvases = m_canvases;
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const Vector2 size = canvasSize();
    // The root's space is centred on the origin and `toCanvas` shifts it back: on a canvas 1000
    // units wide, local x from -500 to 500 becomes 0 to 1000.
    const Rect reference{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const Rect safe = SafeArea();
    const SafeAreaInsets insets{safe.x, size.y - safe.yMax(), size.x - safe.xMax(), safe.y};
    const Affine2D toCanvas = Affine2D::Translate(size * 0.5f);
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        if (auto* rt = root.GetComponent<RectTransform>())
            rt->SetLayout(reference, toCanvas, m_layoutPass);
        // A root fills the whole canvas whatever its own anchors say, so it is set up here and not
        // through Walk. Clip -1 means unclipped.
        Frame frame{toCanvas, reference, insets, 1.0f, true, -1};
        if (auto* group = root.GetComponent<CanvasGroup>(); group && group->enabled()) {
            frame.alpha = group->alpha;
            frame.input = group->acceptsInput;
        }
        for (auto& c : root.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
                m_elements.push_back({g, toCanvas, reference, frame.alpha, frame.input, -1});
        for (Transform* child : root.transform().children()) Walk(child->gameObject(), frame);
    }
}

namespace {

// The unsafe band a stretched child keeps on one side: its parent's, less how far the child's
// side sits inside the parent's (a child reaching past its parent gains no band).
float RemainingInset(float parentInset, float inward) {
    // With a parent band of 40, a child side 30 inside keeps 10, one 50 inside keeps 0, and one
    // reaching 20 past the parent keeps 40.
    return std::max(0.0f, parentInset - std::max(0.0f, inward));
}

// Along one axis (lo, hi: the parent's extent; inLo, inHi: its unsafe bands), the extent a
// point-anchored element is placed in: anchored to an edge it keeps its margin from the safe
// edge; anchored inside, it keeps the whole extent and is nudged clear afterwards.
void SafeExtent(float anchor, float inLo, float inHi, float& lo, float& size) {
    // From an extent of 0 to 1000 with bands of 40 and 20, an edge-anchored element is placed in
    // 40 to 980.
    if (anchor != 0.0f && anchor != 1.0f) return;
    lo += inLo;
    size = std::max(0.0f, size - inLo - inHi);
}

// How far an element spanning [lo, hi] moves to clear the unsafe bands of [parentLo, parentHi];
// one that does not fit between them stays.
float Nudge(float lo, float hi, float parentLo, float parentHi, float inLo, float inHi) {
    // In a parent from 0 to 1000 with bands of 40 and 20, an element at 10..110 moves by 30 and
    // one at 900..1000 by -20. Once the size check has passed, at most one of the two terms is
    // non-zero.
    const float safeLo = parentLo + inLo, safeHi = parentHi - inHi;
    if (hi - lo > safeHi - safeLo) return 0.0f;
    return std::max(0.0f, safeLo - lo) - std::max(0.0f, hi - safeHi);
}

}  // namespace

UISystem::Frame UISystem::Place(RectTransform& rt, GameObject& object, LayoutGroup* layout,
                                const Frame& parent) {
    // Comes before the rectangle is computed, so a size the layout group sets on `rt` already
    // counts in this pass.
    if (layout) layout->FitSize(rt, parent.rect);
    // Along a stretched axis the element spans its parent whole; along the others it keeps to
    // the parent's safe part.
    const bool stretchX = rt.anchorMin.x != rt.anchorMax.x,
               stretchY = rt.anchorMin.y != rt.anchorMax.y;
    const SafeAreaInsets& in = parent.insets;
    const Rect& p = parent.rect;
    Rect area = p;
    if (!stretchX) SafeExtent(rt.anchorMin.x, in.left, in.right, area.x, area.width);
    if (!stretchY) SafeExtent(rt.anchorMin.y, in.bottom, in.top, area.y, area.height);
    Rect inParent = rt.ComputeRectInParent(area);
    Vector2 shift;
    // Nudging measures against the parent's whole extent, not `area`, since `area` may already
    // have lost its bands. An edge-anchored element with a negative margin is pushed clear here
    // too.
    if (!stretchX) shift.x = Nudge(inParent.x, inParent.xMax(), p.x, p.xMax(), in.left, in.right);
    if (!stretchY) shift.y = Nudge(inParent.y, inParent.yMax(), p.y, p.yMax(), in.bottom, in.top);
    inParent = {inParent.x + shift.x, inParent.y + shift.y, inParent.width, inParent.height};
    // The pivot moves by the same shift as the rectangle, so the local rectangle computed below
    // does not change with the nudge.
    const Vector2 pivotAt = rt.ComputePivotInParent(area) + shift;
    const Transform& t = object.transform();
    // Opacity, input and clip are inherited unchanged; Walk adjusts them afterwards.
    Frame frame = parent;
    frame.toCanvas = parent.toCanvas * Affine2D::TRS(pivotAt, t.localRotation(), t.localScale());
    // Local space has its origin at the pivot, so rotation and scale turn about it. A rectangle
    // starting at 100 with its pivot at 200 starts at -100 locally.
    frame.rect =
        Rect{inParent.x - pivotAt.x, inParent.y - pivotAt.y, inParent.width, inParent.height};
    frame.insets = {};
    // A turned or scaled element lays its children out in its own frame, clear of the edges.
    if (t.localRotation() == 0.0f && t.localScale() == Vector2{1.0f, 1.0f}) {
        // Bands are handed down along stretched axes alone; along the others the element has
        // already been placed with regard to them.
        if (stretchX) {
            frame.insets.left = RemainingInset(in.left, inParent.x - p.x);
            frame.insets.right = RemainingInset(in.right, p.xMax() - inParent.xMax());
        }
        if (stretchY) {
            frame.insets.bottom = RemainingInset(in.bottom, inParent.y - p.y);
            frame.insets.top = RemainingInset(in.top, p.yMax() - inParent.yMax());
        }
    }
    rt.SetLayout(frame.rect, frame.toCanvas, m_layoutPass);
    return frame;
}

void UISystem::Walk(GameObject& object, const Frame& parent) {
    // The whole subtree is skipped and its rectangles keep their old pass number, which
    // ControlCenter and ReachableControls rely on.
    if (!object.activeSelf()) return;
    Frame frame = parent;
    LayoutGroup* layout = object.GetComponent<LayoutGroup>();
    if (layout && !layout->enabled()) layout = nullptr;
    // An object without a RectTransform passes its parent's frame on to its children.
    if (auto* rt = object.GetComponent<RectTransform>()) frame = Place(*rt, object, layout, parent);
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25. Input switched off by an outer
        // group cannot be switched on again further in.
        frame.alpha *= group->alpha;
        frame.input = frame.input && group->acceptsInput;
        // A screen on its first showing: the parts it may switch on later are got ready too.
        if (m_seenScreens.insert(object.GetInstanceID()).second) m_newScreens.emplace_back(&object);
    }
    // Must run before the children are walked, so that they are placed from what it arranged.
    if (layout) layout->Arrange(frame.rect);
    if (auto* scroll = object.GetComponent<ScrollRect>();
        scroll && scroll->enabled() && scroll->clipContent) {
        // The clip is the view's bounding box in canvas units, inside any outer clip.
        const Affine2D& m = frame.toCanvas;
        const Rect& r = frame.rect;
        // A turned view can have its extremes at any corner, so the bounding box takes in all
        // four.
        const Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
        const Vector2 c = m.Apply({r.x, r.yMax()}), d = m.Apply({r.xMax(), r.y});
        const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
        const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
        Rect box{x0, y0, x1 - x0, y1 - y0};
        // Storing the intersection means a single rectangle describes the whole chain of clips, so
        // Draw and the hit test need not look at outer ones.
        if (frame.clip >= 0) box = box.Intersect(m_clips[static_cast<size_t>(frame.clip)]);
        m_clips.push_back(box);
        frame.clip = static_cast<int>(m_clips.size()) - 1;
    }
    // Graphics are listed before the children, so a parent draws beneath them and is hit after
    // them. The view's own graphics fall under its clip as well.
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->IsAlive())
            m_elements.push_back(
                {g, frame.toCanvas, frame.rect, frame.alpha, frame.input, frame.clip});
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), frame);
}

// Flipping y swaps the corners, hence min and abs. At 2 pixels per unit on a canvas 1000 high,
// canvas y 100..300 becomes screen y 1400 with height 400.
Rect UISystem::ClipToScreen(const Rect& canvasRect) const {
    const Affine2D m = CanvasToScreen();
    const Vector2 a = m.Apply(canvasRect.min()), b = m.Apply(canvasRect.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void UISystem::PreparePictures(Renderer& renderer) {
    Layout();
    // Tells Draw that this frame's layout is done, which saves a second walk.
    m_preparedFrame = m_engine.time().frameCount;
    for (const Element& e : m_elements)
        if (e.graphic->IsAlive())
            Contain(e.graphic, "PreparePictures", [&] { e.graphic->PreparePictures(renderer); });
    // The list is emptied before the graphics are called, and screens destroyed since Layout test
    // as null and are skipped.
    for (const Ref<GameObject>& screen : std::exchange(m_newScreens, {}))
        if (screen)
            for (Graphic* graphic : screen->GetComponentsInChildren<Graphic>(true))
                Contain(graphic, "PreparePictures", [&] { graphic->PreparePictures(renderer); });
}

void UISystem::Draw(Renderer& renderer) {
    // Laid out as the frame's drawing began (only the world has drawn since).
    if (m_preparedFrame != m_engine.time().frameCount) Layout();
    // The prepared layout serves one Draw; another in the same frame lays out afresh.
    m_preparedFrame = -1;
    const Affine2D canvasToScreen = CanvasToScreen();
    const float ppu = pixelsPerUnit();
    int activeClip = -1;
    for (const Element& e : m_elements) {
        if (e.alpha <= 0.0f || !e.graphic->IsAlive()) continue;
        // At most one clip is pushed at a time, since stored clips already include the outer ones.
        // Neighbours under the same clip share one push.
        if (e.clip != activeClip) {
            if (activeClip >= 0) renderer.PopClip();
            if (e.clip >= 0) renderer.PushClip(ClipToScreen(m_clips[static_cast<size_t>(e.clip)]));
            activeClip = e.clip;
        }
        UiDrawContext context{renderer, canvasToScreen * e.toCanvas, e.rect, e.alpha, ppu};
        Contain(e.graphic, "Draw", [&] { e.graphic->Draw(context); });
    }
    if (activeClip >= 0) renderer.PopClip();
}

void UISystem::PreparePictures(GameObject& root) {
    // Marks the screen as seen, so Walk does not queue it for preparation again on its first
    // showing.
    m_seenScreens.insert(root.GetInstanceID());
    Renderer* renderer = m_engine.FindModule<Renderer>();
    if (!renderer) return;
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true))
        Contain(graphic, "PreparePictures", [&] { graphic->PreparePictures(*renderer); });
    renderer->FinishPreparing();
}

std::vector<UISystem::PlacedGraphic> UISystem::Placed() {
    Layout();
    const Affine2D canvasToScreen = CanvasToScreen();
    std::vector<PlacedGraphic> placed;
    for (const Element& e : m_elements) {
        // Leaves out the same elements as Draw, so the result matches what is put on screen.
        if (e.alpha <= 0.0f || !e.graphic->IsAlive()) continue;
        std::optional<Rect> clip;
        if (e.clip >= 0) clip = ClipToScreen(m_clips[static_cast<size_t>(e.clip)]);
        placed.push_back({e.graphic, canvasToScreen * e.toCanvas, e.rect, e.alpha, clip});
    }
    return placed;
}

// Lays out on every call, so the answer reflects changes made by handlers earlier in the same
// frame.
GameObject* UISystem::HitTest(Vector2 canvasPoint) {
    Layout();
    return HitTestLaidOut(canvasPoint);
}

// Goes from the topmost element down, and the first match wins. Opacity plays no part: a
// transparent graphic still takes the hit if its group accepts input and it is a raycast target.
GameObject* UISystem::HitTestLaidOut(Vector2 canvasPoint) const {
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        const Element& e = *it;
        if (!e.acceptsInput || !e.graphic->raycastTarget || !e.graphic->IsAlive()) continue;
        if (e.clip >= 0 && !m_clips[static_cast<size_t>(e.clip)].Contains(canvasPoint)) continue;
        // A scale of 0 leaves a map that cannot be inverted, and no area to hit.
        if (e.toCanvas.Determinant() == 0.0f) continue;
        if (e.graphic->HitsLocal(e.toCanvas.Inverse().Apply(canvasPoint), e.rect))
            return &e.graphic->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> UISystem::ReachableControls() {
    Layout();
    std::vector<GameObject*> found;
    for (const Element& e : m_elements) {
        if (!e.acceptsInput || !e.graphic->raycastTarget || !e.graphic->IsAlive()) continue;
        GameObject* control = FindHandler<PointerTapHandler>(&e.graphic->gameObject());
        if (!control) control = FindHandler<PointerDownHandler>(&e.graphic->gameObject());
        // Several graphics, such as a button's picture and its label, may lead to the same
        // control; it is listed once.
        if (!control || std::find(found.begin(), found.end(), control) != found.end()) continue;
        auto* rt = control->GetComponent<RectTransform>();
        if (!rt || rt->layoutPass() != m_layoutPass) continue;
        // The centre is tested as a real tap would be, so a control covered or clipped there is
        // left out. A hit on one of its children counts, because the search climbs to the control.
        GameObject* hit = HitTestLaidOut(rt->CanvasCenter());
        if (hit && (FindHandler<PointerTapHandler>(hit) == control ||
                    FindHandler<PointerDownHandler>(hit) == control))
            found.push_back(control);
    }
    return found;
}

void UISystem::PointerDown(Vector2 p, int id) {
    m_queue.push_back({Queued::Kind::Down, id, p, {}});
}
void UISystem::PointerMove(Vector2 p, int id) {
    m_queue.push_back({Queued::Kind::Move, id, p, {}});
}
void UISystem::PointerUp(Vector2 p, int id) {
    m_queue.push_back({Queued::Kind::Up, id, p, {}});
}
void UISystem::Scroll(Vector2 p, Vector2 delta) {
    // The wheel carries pointer id -1 and does not touch `m_pointers`, so it needs no press.
    m_queue.push_back({Queued::Kind::Scroll, -1, p, delta});
}
// Both halves go out in the same OnFrameStart, the press first.
void UISystem::Tap(Vector2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

// Empty for a control that is destroyed, inactive, without a RectTransform, or not reached from a
// registered canvas.
std::optional<Vector2> UISystem::ControlCenter(const GameObject& control) {
    if (!control.IsAlive() || !control.activeInHierarchy()) return std::nullopt;
    Layout();
    auto* rt = control.GetComponent<RectTransform>();
    if (!rt || rt->layoutPass() != m_layoutPass) return std::nullopt;
    return rt->CanvasCenter();
}

// True means the tap was queued, not that the control received it: whatever lies on top at its
// centre gets the tap.
bool UISystem::TapControl(const GameObject& control, int pointerId) {
    auto at = ControlCenter(control);
    if (at) Tap(*at, pointerId);
    return at.has_value();
}

bool UISystem::PressControl(const GameObject& control, int pointerId) {
    auto at = ControlCenter(control);
    if (at) PointerDown(*at, pointerId);
    return at.has_value();
}

// Uses the centre as it is now, which may have moved since the press. OnPointerUp still goes to
// the object recorded at the press.
bool UISystem::ReleaseControl(const GameObject& control, int pointerId) {
    auto at = ControlCenter(control);
    if (at) PointerUp(*at, pointerId);
    return at.has_value();
}

void UISystem::OnFrameStart() {
    // Handlers may queue more input (a tool pressing on), which waits for the next frame.
    auto events = std::exchange(m_queue, {});
    for (const Queued& e : events) Dispatch(e);
}

void UISystem::Dispatch(const Queued& event) {
    switch (event.kind) {
        case Queued::Kind::Down:
            HandleDown(event);
            break;
        case Queued::Kind::Move:
            HandleMove(event);
            break;
        case Queued::Kind::Up:
            HandleUp(event);
            break;
        case Queued::Kind::Scroll:
            HandleScroll(event);
            break;
    }
}

void UISystem::HandleDown(const Queued& event) {
    if (m_pointers.count(event.pointerId))
        HandleUp(event);  // a lost release: finish the old press first
    GameObject* hit = HitTest(event.position);
    // The pointer is recorded even when nothing was hit; its moves and release then find no
    // handlers to call.
    Pointer& p = m_pointers[event.pointerId];
    p.data = PointerEventData{event.pointerId, event.position, event.position, {}, {}};
    if (!hit) return;
    // The searches are separate because the handlers may sit on different objects: pressing a
    // button in a list finds the button for the tap and the list for the drag.
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    p.up = FindHandler<PointerUpHandler>(hit);
    p.tap = FindHandler<PointerTapHandler>(hit);
    p.drag = FindHandler<DragHandler>(hit);
    p.exit = FindHandler<PointerExitHandler>(hit);
    Send<PointerDownHandler>(down, "OnPointerDown",
                             [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void UISystem::HandleMove(const Queued& event) {
    auto found = m_pointers.find(event.pointerId);
    // Moves without a press, such as a hovering mouse, are ignored.
    if (found == m_pointers.end()) return;
    Pointer& p = found->second;
    // The delta must be taken before the stored position is overwritten.
    p.data.delta = event.position - p.data.position;
    p.data.position = event.position;
    ExitIfMovedOff(p);
    if (!p.drag) return;
    if (!p.dragging) {
        // Distance is measured from the press, not added up over moves, so a trembling finger does
        // not start a drag. Once begun, the drag goes on even if the pointer returns.
        if (Vector2::Distance(event.position, p.data.pressPosition) < kDragThreshold) return;
        p.dragging = true;
        // When one object handles both tap and drag, the tap stays eligible and can still fire
        // after a drag.
        if (p.tap.get() != p.drag.get()) {
            // Dragging a list by one of its buttons: the button lets go and will not fire.
            p.tapEligible = false;
            if (p.up.get() != p.drag.get()) {
                Send<PointerUpHandler>(p.up.get(), "OnPointerUp",
                                       [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
                // Cleared so that HandleUp does not send OnPointerUp a second time.
                p.up.reset();
            }
        }
        Send<DragHandler>(p.drag.get(), "OnBeginDrag",
                          [&](DragHandler& h) { h.OnBeginDrag(p.data); });
    }
    // Also runs for the move that began the drag, so the distance covered up to the threshold is
    // not lost.
    Send<DragHandler>(p.drag.get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(p.data); });
}

// Only a control that lets go when a finger slides away costs a hit test per move.
void UISystem::ExitIfMovedOff(Pointer& p) {
    if (!p.exit || FindHandler<PointerExitHandler>(HitTest(p.data.position)) == p.exit.get())
        return;
    GameObject* left = p.exit.get();
    // Cleared before the call, so a press reports at most one exit. The tap stays eligible:
    // sliding back and releasing on the control can still fire it.
    p.exit.reset();
    Send<PointerExitHandler>(left, "OnPointerExit",
                             [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
}

void UISystem::HandleUp(const Queued& event) {
    auto found = m_pointers.find(event.pointerId);
    if (found == m_pointers.end()) return;
    // The state is copied and erased before the handlers run, so the press is already over when
    // they are called. They get OnEndDrag, then OnPointerUp, then OnPointerTap.
    Pointer p = found->second;
    m_pointers.erase(found);
    p.data.delta = event.position - p.data.position;
    p.data.position = event.position;
    if (p.dragging)
        Send<DragHandler>(p.drag.get(), "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(p.data); });
    Send<PointerUpHandler>(p.up.get(), "OnPointerUp",
                           [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (!p.tapEligible || !p.tap) return;
    // The hit test comes after OnPointerUp has run, so a control that was hidden or covered by
    // then gets no tap. Releasing on another control fires neither.
    if (FindHandler<PointerTapHandler>(HitTest(event.position)) != p.tap.get()) return;
    Send<PointerTapHandler>(p.tap.get(), "OnPointerTap",
                            [&](PointerTapHandler& h) { h.OnPointerTap(p.data); });
}

void UISystem::HandleScroll(const Queued& event) {
    // A miss gives a null target, which Send ignores.
    GameObject* target = FindHandler<ScrollHandler>(HitTest(event.position));
    PointerEventData data{event.pointerId, event.position, event.position, {}, event.delta};
    Send<ScrollHandler>(target, "OnScroll", [&](ScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace platform
