/*
 * Draws the developer windows with Dear ImGui, which rebuilds them from the engine's current state
 * on every visible frame. Init has to succeed before the other calls do anything; the client then
 * feeds SDL events in and calls Draw last in its frame, so the windows lie over the game. A click
 * in the scene tree stores the object in selected_, and the inspector reads that later in the same
 * pass. Small helpers turn component fields into lines of text.
 */
#include "platform/desktop/debug_overlay.h"
#include "platform/desktop/gl_api.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <variant>

#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gy::desktop {

namespace {

const char* PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Box: return "box";
    case PrimitiveType::Cylinder: return "cylinder";
    case PrimitiveType::Sphere: return "sphere";
    case PrimitiveType::Plane: return "plane";
  }
  // Reached only by a value outside the four cases.
  return "?";
}

// The label also serves as the swatch's ImGui ID, so it must be unique within the IDs pushed
// around it; Inspector pushes one per component.
void ColorField(const char* label, const Color& c) {
  ImGui::ColorButton(label, ImVec4(c.r, c.g, c.b, c.a));
  ImGui::SameLine();
  ImGui::Text("%s (%.2f %.2f %.2f %.2f)", label, c.r, c.g, c.b, c.a);
}

void Vec3Field(const char* label, Vector3 v) { ImGui::Text("%s  %.2f  %.2f  %.2f", label, v.x, v.y, v.z); }

// The fields worth seeing of the engine's own components; game components show their class.
void ComponentFields(Component& c) {
  // The first matching cast wins, so a class derived from another in this chain must be tested
  // before its base. A component that matches none adds no lines here.
  if (auto* t = dynamic_cast<Text*>(&c)) {
    ImGui::TextWrapped("text: \"%s\"", t->text.c_str());
    ImGui::Text("size %d%s", t->fontSize, t->bold ? " bold" : "");
    ColorField("colour", t->color);
  } else if (auto* i = dynamic_cast<Image*>(&c)) {
    ColorField("colour", i->color);
    if (i->sprite) ImGui::Text("sprite '%s' %dx%d", i->sprite->name.c_str(), i->sprite->width, i->sprite->height);
    ImGui::Text("fill %.2f  raycast %s", i->fillAmount, i->raycastTarget ? "yes" : "no");
  } else if (auto* b = dynamic_cast<Button*>(&c)) {
    ImGui::Text("interactable %s  held %s", b->interactable ? "yes" : "no", b->held() ? "yes" : "no");
    for (const UIAction& a : b->onClick) {
      // An action with both a target and an object set is listed by its operation; one with
      // neither counts as code.
      if (a.target.IsSet()) ImGui::BulletText("onClick -> %s", a.operation.c_str());
      else if (a.object.IsSet()) ImGui::BulletText("onClick -> %s object", a.active ? "show" : "hide");
      else ImGui::BulletText("onClick -> code");
    }
  } else if (auto* s = dynamic_cast<Slider*>(&c)) {
    ImGui::Text("value %.3f%s", s->value(), s->interactable ? "" : "  (progress bar)");
  } else if (auto* sb = dynamic_cast<Scrollbar*>(&c)) {
    ImGui::Text("value %.3f  size %.2f  %s", sb->value(), sb->size, sb->vertical ? "vertical" : "horizontal");
  } else if (auto* rt = dynamic_cast<RectTransform*>(&c)) {
    const Rect r = rt->CanvasRect();
    ImGui::Text("canvas rect %.0f %.0f  %.0f x %.0f", r.x, r.y, r.width, r.height);
  } else if (auto* cv = dynamic_cast<Canvas*>(&c)) {
    ImGui::Text("reference %.0f x %.0f  sorting %d", cv->referenceResolution.x, cv->referenceResolution.y, cv->sortingOrder);
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    ImGui::Text("fov %.1f  depth %.1f  clip %.2f..%.0f", cam->fieldOfView, cam->depth, cam->nearClipPlane, cam->farClipPlane);
  } else if (auto* mr = dynamic_cast<MeshRenderer*>(&c)) {
    ImGui::Text("%s%s", PrimitiveName(mr->primitive), mr->hasOwnMaterial() ? "  (own material)" : "");
    // A renderer may have no shared material; then only the primitive's line is shown.
    if (mr->sharedMaterial) {
      ColorField("colour", mr->sharedMaterial->color);
      const Vector2 off = mr->sharedMaterial->GetTextureOffset("_MainTex");
      ImGui::Text("texture '%s'  offset %.2f %.2f", mr->sharedMaterial->texture.c_str(), off.x, off.y);
    }
  } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
    ImGui::Text("playing %s  duration %.1f", ps->isPlaying() ? "yes" : "no", ps->duration);
  } else if (auto* au = dynamic_cast<AudioSource*>(&c)) {
    ImGui::Text("clip '%s'  %s%s%s", au->clip.c_str(), au->isPlaying() ? "playing" : "stopped", au->loop ? " loop" : "",
                au->mute ? " muted" : "");
    ImGui::Text("volume %.2f  pitch %.2f", au->volume, au->pitch);
  } else if (auto* an = dynamic_cast<Animator*>(&c)) {
    ImGui::Text("state '%s'", an->state().c_str());
    for (const auto& [name, value] : an->bools()) ImGui::BulletText("%s = %s", name.c_str(), value ? "true" : "false");
    for (const auto& name : an->triggers()) ImGui::BulletText("trigger %s", name.c_str());
  }
}

}  // namespace

DebugOverlay::~DebugOverlay() {
  // ready_ is set only at the end of a successful Init, so without one there are no backends or
  // context to take down. The backends go before the context because their shutdown still uses it.
  // The GL context must be alive too: the client declares its window before the overlay, so the
  // overlay is destroyed first.
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugOverlay::Init(SDL_Window* window, void* glContext, std::string* error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the player's working directory
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.85f;  // the game stays visible behind it
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(kOverlayShaderVersion)) {
    if (error) *error = "the debug overlay could not start";
    ImGui::DestroyContext();
    return false;
  }
  // Until this is set, event handling and drawing return at once. The client relies on that: it
  // logs a failed Init as a warning and runs on without the windows.
  ready_ = true;
  return true;
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
  if (!ready_) return false;
  // ImGui gets the event even while the windows are hidden, but a hidden overlay never keeps one
  // from the game.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                     event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
  const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  // The capture flags are worked out by ImGui's NewFrame, so they reflect the last frame drawn.
  // Other event types, such as quitting or losing focus, are always passed on.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

// ready_ is tested first because GetIO needs a context.
bool DebugOverlay::wantsMouse() const { return ready_ && visible_ && ImGui::GetIO().WantCaptureMouse; }

// Draws one object and, while its node is open, its children by recursion.
void DebugOverlay::ObjectTree(SceneObject& o) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  const bool active = o.activeInHierarchy();
  // Grey follows the whole hierarchy, the suffix below only the object's own flag: an active child
  // of an inactive parent is grey without "(inactive)".
  if (!active) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  // The object's address is the node's ID, so objects sharing a name open and close separately.
  // The name goes through "%s" so that a percent sign in it is not read as a format.
  const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&o), flags, "%s%s", o.name().c_str(),
                                      o.activeSelf() ? "" : "  (inactive)");
  // Popped before the children are drawn, so each picks its own colour.
  if (!active) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node; a click elsewhere on the row selects it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &o;
  if (open) {
    for (SceneObject* child : o.children()) ObjectTree(*child);
    // TreePop belongs only to a node that returned open; an extra one would unbalance ImGui's
    // stack.
    ImGui::TreePop();
  }
}

void DebugOverlay::Inspector() {
  SceneObject* o = selected_.get();
  if (o == nullptr) {
    ImGui::TextDisabled("pick an object in the scene tree");
    return;
  }
  ImGui::Text("%s", o->Path().c_str());
  ImGui::Text("tag %s   active %s / in hierarchy %s", o->tag().c_str(), o->activeSelf() ? "yes" : "no",
              o->activeInHierarchy() ? "yes" : "no");
  const Transform& t = o->transform();
  Vec3Field("position", t.position());
  Vec3Field("rotation", t.eulerAngles());
  Vec3Field("scale   ", t.localScale());
  ImGui::Separator();
  for (const auto& c : o->components()) {
    if (ImGui::CollapsingHeader(c->className().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      // Keeps equal labels apart, such as the "colour" swatches of two components on one object.
      ImGui::PushID(c.get());
      ImGui::Text("enabled %s", c->enabled() ? "yes" : "no");
      ComponentFields(*c);
      ImGui::PopID();
    }
  }
}

void DebugOverlay::Draw(Engine& engine, float frameMs) {
  if (!ready_) return;
  // Zero means no frame measured yet, so the first time is taken whole; after that each frame
  // weighs 5%. From 16 ms, a single 36 ms frame gives 15.2 + 1.8 = 17 ms. This runs before the
  // visibility test, so the average is current when the windows open.
  frame_ms_smoothed_ = frame_ms_smoothed_ == 0 ? frameMs : frame_ms_smoothed_ * 0.95f + frameMs * 0.05f;
  // Hidden, it draws nothing and asks nothing of GL: the drawing backs GL's state up by
  // queries, each of which the browser answers only once the GPU process has caught up.
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The backends' new-frame calls come first, since they supply the display size, time and input
  // this one uses. Every pass that gets here must also reach Render.
  ImGui::NewFrame();
  {
    // FirstUseEver applies the position and size only when the window first appears. With no
    // settings file, a window the user moves stays put for this run and starts here again in the
    // next.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scenes")) {
      // A copy, so adding the survivors' scene below leaves the engine's own list alone.
      std::vector<Scene*> scenes = engine.scenes().loadedScenes();
      scenes.push_back(&engine.scenes().survivors());
      for (Scene* s : scenes) {
        if (ImGui::TreeNodeEx(static_cast<const void*>(s), ImGuiTreeNodeFlags_DefaultOpen, "%s", s->name().c_str())) {
          for (SceneObject* root : s->roots()) ObjectTree(*root);
          ImGui::TreePop();
        }
      }
    }
    // End is due even when Begin returns false for a collapsed window, so it stands outside the
    // if, unlike TreePop.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(320, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) Inspector();
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(670, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 200), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Time")) {
      const Clock& ts = engine.clock();
      // Guards the division at zero; 20 ms reads as 50 fps.
      ImGui::Text("frame %.2f ms (%.0f fps)", frame_ms_smoothed_, frame_ms_smoothed_ > 0 ? 1000 / frame_ms_smoothed_ : 0);
      ImGui::Text("time scale %.2f   global volume %.2f", ts.timeScale, engine.globalVolume);
      ImGui::Text("game time %.2f s   real %.2f s", ts.gameSeconds, ts.realSeconds);
      ImGui::Text("frames %lld   physics steps %lld", ts.frameCount, ts.physicsSteps);
      ImGui::Text("%s", engine.appPaused() ? "application paused (full-screen ad)" : "running");
    }
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(670, 220), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 210), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Preferences")) {
      for (const auto& entry : engine.prefs().values()) {
        const std::string& key = entry.first;
        // The lambda is compiled for each type a preference can hold. The if constexpr drops the
        // branches that do not fit, since a string could not be cast to int. Whatever is neither
        // string nor float prints as an integer.
        std::visit([&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) ImGui::Text("%s = \"%s\"", key.c_str(), v.c_str());
          else if constexpr (std::is_same_v<V, float>) ImGui::Text("%s = %g", key.c_str(), static_cast<double>(v));
          else ImGui::Text("%s = %d", key.c_str(), static_cast<int>(v));
        }, entry.second);
      }
    }
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(10, 440), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(960, 200), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log")) {
      const auto& lines = engine.log().lines();
      // Shows the latest 200 lines: with 250, indices 50 to 249. The comparison also keeps the
      // unsigned subtraction from wrapping when there are fewer.
      const std::size_t first = lines.size() > 200 ? lines.size() - 200 : 0;
      for (std::size_t i = first; i < lines.size(); ++i) {
        const LogLine& l = lines[i];
        const ImVec4 colour = l.level == LogLevel::Error     ? ImVec4(1, 0.45f, 0.4f, 1)
                              : l.level == LogLevel::Warning ? ImVec4(1, 0.85f, 0.4f, 1)
                                                             : ImVec4(0.85f, 0.85f, 0.85f, 1);
        ImGui::TextColored(colour, "%s", l.text.c_str());
      }
      // Follows new lines only while the view is already at the bottom, so scrolling up to read is
      // not undone.
      if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    }
    ImGui::End();
  }
  ImGui::Render();
  // Draws into the framebuffer bound at this point, before the client swaps or reads the frame, so
  // visible windows also appear in screenshots.
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace gy::desktop
