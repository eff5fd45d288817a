// A toolchain check for the browser build: includes and links every third-party library of the
// web prefix and uses each once. Under node it runs what needs no page (WebGL and the page's
// audio are skipped); in a browser it also opens the audio, plays a tone, opens a WebGL2 context
// and draws one ImGui frame into it. Prints one "probe: NAME ok ..." line per library, then
// "probe: all ok", or "probe: FAILED ..." and exits 1.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <GLES3/gl3.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws when the condition is false. main catches it, prints the FAILED line and returns 1, so
// the first failed check ends the run and later probes never start. The caller builds the message
// before the call even when the check passes.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The global "document" exists in a page but not under node. main relies on this to choose between
// the real audio and WebGL probes and the headless path.
bool InBrowser() { return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0; }

void ProbeHeaders() {
  // A point with w = 1 picks up the translation column, so the origin moves to (1, 2, 3). These
  // small whole numbers are exact in float, which is why the comparison needs no tolerance.
  const glm::mat4 move = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
  const glm::vec4 moved = move * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  Check(moved == glm::vec4(1.0f, 2.0f, 3.0f, 1.0f), "glm: translation");

  const auto json = nlohmann::json::parse(R"({"level": 3, "parts": ["wheel", "cab"]})");
  Check(json.at("level").get<int>() == 3 && json.at("parts").size() == 2, "nlohmann-json: parse");

  // Formatting the vector as "[1, 2]" comes from fmt/ranges.h, and "{:.2f}" pads 1.5 to 1.50.
  const std::string text = fmt::format("{} {:.2f} {}", "fmt", 1.5, std::vector<int>{1, 2});
  Check(text == "fmt 1.50 [1, 2]", "fmt: got \"" + text + "\"");
  std::printf("probe: glm, nlohmann-json, fmt ok (%s)\n", text.c_str());
}

void ProbeSqlite() {
  sqlite3* db = nullptr;
  Check(sqlite3_open(":memory:", &db) == SQLITE_OK, "sqlite: open");
  // Closes the database on every way out, a throw included. sqlite3_close refuses while a prepared
  // statement is still open, so both statements are finalised before the scope ends.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, sqlite3_close);
  Check(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr,
                     nullptr) == SQLITE_OK,
        "sqlite: create");
  sqlite3_stmt* put = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?, ?)", -1, &put, nullptr) == SQLITE_OK,
        "sqlite: prepare insert");
  for (int i = 0; i < 10; ++i) {
    const std::string key = fmt::format("coins{}", i);
    // Parameters count from 1. SQLITE_TRANSIENT makes sqlite copy the key, because the binding
    // outlives the string, which dies at the end of each pass.
    sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, i * 10);
    Check(sqlite3_step(put) == SQLITE_DONE, "sqlite: insert");
    // A statement that has been stepped must be reset before it can be bound again.
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_stmt* sum = nullptr;
  Check(sqlite3_prepare_v2(db, "SELECT SUM(value) FROM prefs", -1, &sum, nullptr) == SQLITE_OK,
        "sqlite: prepare select");
  Check(sqlite3_step(sum) == SQLITE_ROW, "sqlite: select");
  // Result columns count from 0, unlike parameters, and the value has to be read before the
  // statement is finalised.
  const int total = sqlite3_column_int(sum, 0);
  sqlite3_finalize(sum);
  // The ten rows hold 0, 10, ... 90, which add up to 450.
  Check(total == 450, fmt::format("sqlite: sum {} instead of 450", total));
  std::printf("probe: sqlite %s ok (sum %d)\n", sqlite3_libversion(), total);
}

// Drops a box onto a plane and checks that it comes to rest. The world keeps plain pointers to
// what it is given, so the configuration, dispatcher, broadphase and solver are declared before it
// and outlive it.
void ProbeBullet() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
  // Mass 0 makes a body static in Bullet: gravity and contacts do not move it.
  btRigidBody ground(0, nullptr, &groundShape);
  world.addRigidBody(&ground);

  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  // A moving body needs its inertia worked out from the shape. For this 1 m cube of mass 1 it is
  // 1/6 about each axis.
  boxShape.calculateLocalInertia(1, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
  btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &boxShape, inertia));
  world.addRigidBody(&box);

  // The call's time equals the fixed step, so each call advances one step of 1/60 s, 5 s in all.
  // The box falls 4.5 m, from a centre at 5 to 0.5, in just under 1 s and has the rest to settle.
  for (int i = 0; i < 300; ++i) world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
  const float y = box.getWorldTransform().getOrigin().y();
  const float speed = box.getLinearVelocity().length();
  // The bodies are declared after the world and destroyed before it, so they are taken out first.
  // Doing it ahead of the check covers the throwing path too.
  world.removeRigidBody(&box);
  world.removeRigidBody(&ground);
  // With half extents of 0.5 the centre rests at 0.5. The tolerance allows heights between 0.48
  // and 0.52, as contacts do not settle exactly.
  Check(std::fabs(y - 0.5f) < 0.02f && speed < 0.01f,
        fmt::format("bullet: box at y {} moving {} m/s, not at rest on the ground", y, speed));
  std::printf("probe: bullet ok (box at rest, y %.3f)\n", y);
}

void ProbeTtf() {
  Check(TTF_Init() == 0, fmt::format("ttf: init: {}", TTF_GetError()));
  TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 24);
  Check(font != nullptr, fmt::format("ttf: open: {}", TTF_GetError()));
  int w = 0, h = 0;
  Check(TTF_SizeUTF8(font, "Gearyard", &w, &h) == 0 && w > 50 && h > 20,
        fmt::format("ttf: size {}x{}", w, h));
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Gearyard", SDL_Color{255, 255, 255, 255});
  Check(text != nullptr, fmt::format("ttf: render: {}", TTF_GetError()));
  // Blended text has opaque pixels somewhere: the glyphs were rasterised, not just measured.
  int opaque = 0;
  const auto* pixels = static_cast<const Uint32*>(text->pixels);
  // The pitch is in bytes, so dividing by 4 gives 32-bit pixels per row, padding included. Blended
  // surfaces are ARGB, with alpha in the top byte.
  for (int i = 0; i < text->h * text->pitch / 4; ++i) opaque += (pixels[i] >> 24) == 255;
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  Check(opaque > 20, fmt::format("ttf: only {} opaque pixels", opaque));
  std::printf("probe: sdl2_ttf ok (\"Gearyard\" %dx%d, %d opaque pixels)\n", w, h, opaque);
}

// Needs the page's AudioContext: SDL's other drivers want a thread, which this build has not.
void ProbeMixer() {
  Check(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, fmt::format("mixer: audio init: {}", SDL_GetError()));
  Check(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, fmt::format("mixer: open: {}", Mix_GetError()));
  // A short synthesised tone, as the game makes its sounds.
  static std::vector<Sint16> tone(44100 / 10 * 2);
  // The buffer holds 8820 samples, which is 4410 stereo frames or 0.1 s. i / 2 is the frame
  // number, so left and right get the same value.
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<Sint16>(8000 * std::sin(static_cast<double>(i / 2) * 2 * M_PI * 440 / 44100));
  // The chunk points at the buffer without copying or converting it. The samples must therefore
  // already be in the format opened above, and must outlive the chunk.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.data()),
                                       static_cast<Uint32>(tone.size() * sizeof(Sint16)));
  Check(chunk != nullptr, fmt::format("mixer: chunk: {}", Mix_GetError()));
  // Channel -1 asks for the first free one, and 0 loops means play once. Channel 0 is a valid
  // answer; failure is -1.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  Check(channel >= 0, fmt::format("mixer: play: {}", Mix_GetError()));
  std::printf("probe: sdl2_mixer ok (driver %s, playing on channel %d)\n", SDL_GetCurrentAudioDriver(),
              channel);
  Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Builds one frame for both ImGui probes. The caller must have a current context with display
// size, frame time and fonts ready. The draw data stays readable after Render until the next frame
// starts or the context goes.
void ImGuiWidgets() {
  ImGui::NewFrame();
  // A window that sizes itself is hidden on its first frame: this one is given its size.
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowSize(ImVec2(200, 100));
  ImGui::Begin("probe");
  ImGui::Text("%s", fmt::format("frame {}", ImGui::GetFrameCount()).c_str());
  ImGui::Button("press");
  ImGui::End();
  ImGui::Render();
}

// No page: ImGui alone, with its font atlas built by hand, makes one frame's draw lists.
void ProbeImGuiHeadless() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(640, 480);
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Called for its side effect: it builds the font atlas, which NewFrame requires and a renderer
  // backend would otherwise see to. The pixels are not used.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ImGuiWidgets();
  // The draw data belongs to the context, so the count is taken before the context is destroyed.
  const int vertices = ImGui::GetDrawData()->TotalVtxCount;
  ImGui::DestroyContext();
  Check(vertices > 0, "imgui: no vertices drawn");
  std::printf("probe: imgui %s ok (one frame, %d vertices, no GL)\n", IMGUI_VERSION, vertices);
}

// In a page: an OpenGL ES 3 (WebGL2) context, cleared, read back, and one ImGui frame drawn in it.
void ProbeWebGl() {
  Check(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0, fmt::format("sdl video: {}", SDL_GetError()));
  // These attributes only affect contexts created later, so they are set before the window and
  // context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 240,
                                        SDL_WINDOW_OPENGL);
  Check(window != nullptr, fmt::format("sdl window: {}", SDL_GetError()));
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  Check(gl != nullptr, fmt::format("webgl2 context: {}", SDL_GetError()));
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Check(version.find("OpenGL ES 3") != std::string::npos, "webgl2: got \"" + version + "\"");

  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char rgba[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Clearing to (0, 1, 0) must read back as 0, 255, 0. Alpha is not compared.
  Check(rgba[0] == 0 && rgba[1] == 255 && rgba[2] == 0, fmt::format("webgl2: read back {} {} {}", rgba[0], rgba[1], rgba[2]));
  std::printf("probe: sdl2 webgl2 ok (%s; %s)\n", version.c_str(), glGetString(GL_RENDERER));

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  Check(ImGui_ImplSDL2_InitForOpenGL(window, gl) && ImGui_ImplOpenGL3_Init("#version 300 es"), "imgui: backends");
  // Both backends start their frame before ImGui::NewFrame runs in ImGuiWidgets, since the SDL one
  // supplies the display size and frame time.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiWidgets();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The error and the vertex count are saved first, so that everything is shut down before a
  // failed check can throw.
  const GLenum error = glGetError();
  const int vertices = ImGui::GetDrawData()->TotalVtxCount;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  Check(error == GL_NO_ERROR && vertices > 0, fmt::format("imgui: GL error {:#x}, {} vertices", error, vertices));
  std::printf("probe: imgui %s ok (one frame drawn with WebGL2, %d vertices)\n", IMGUI_VERSION, vertices);

  // stb writes the frame as PNG in memory: the same path as the game's screenshots.
  std::vector<unsigned char> frame(320 * 240 * 4);
  // An RGBA row is 1280 bytes, a multiple of GL's default pack alignment of 4, so rows have no
  // padding and fill the 307200 bytes exactly.
  glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  size_t png = 0;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches the byte total
  // through the context pointer.
  stbi_write_png_to_func([](void* size, void*, int n) { *static_cast<size_t*>(size) += static_cast<size_t>(n); },
                         &png, 320, 240, 4, frame.data(), 320 * 4);
  Check(png > 100, "stb: no PNG written");
  std::printf("probe: stb ok (frame as PNG, %zu bytes)\n", png);
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
}

}  // namespace

int main() {
  const bool browser = InBrowser();
  try {
    ProbeHeaders();
    ProbeSqlite();
    ProbeBullet();
    ProbeTtf();
    if (browser) {
      ProbeMixer();
      ProbeWebGl();
    } else {
      // Asking for the version still makes the program link SDL_mixer, without opening any audio
      // device.
      const SDL_version* mixer = Mix_Linked_Version();
      std::printf("probe: sdl2_mixer %d.%d.%d linked; audio and webgl2 skipped (no page)\n", mixer->major,
                  mixer->minor, mixer->patch);
      ProbeImGuiHeadless();
    }
  } catch (const std::exception& e) {
    std::printf("probe: FAILED %s\n", e.what());
    SDL_Quit();
    return 1;
  }
  SDL_Quit();
  std::printf("probe: all ok\n");
  return 0;
}
