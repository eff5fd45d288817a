// Shared test fixtures for engine tests: an order-recording component, a component whose
// callbacks are lambdas set by the test, and a one-scene engine that builds whatever the
// test describes (a test whose scene fails to build fails at once).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace gy::test {

inline constexpr float kFrame = 1.0f / 60;

// Appends "name.Callback" to a shared journal at every callback, so order is asserted.
class Recorder : public ComponentOf<Recorder> {
 public:
  static constexpr std::string_view kClassName = "Recorder";
  static void DeclareOperations(Operations<Recorder>& ops) {
    ops.Add("Ping", &Recorder::Ping);
  }
  std::vector<std::string>* journal = nullptr;
  std::string label;
  int pings = 0;
  void Ping() { ++pings; Note("Ping"); }
  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnStart() override { Note("OnStart"); }
  void OnFrame() override { if (logUpdates) Note("OnFrame"); }
  void OnDestroyed() override { Note("OnDestroyed"); }
  bool logUpdates = false;

 private:
  void Note(const char* what) { if (journal) journal->push_back(label + "." + what); }
};

// Same as Recorder but declared to run first.
class EarlyRecorder : public ComponentOf<EarlyRecorder> {
 public:
  static constexpr std::string_view kClassName = "EarlyRecorder";
  static constexpr int kExecutionOrder = -100;
  std::vector<std::string>* journal = nullptr;
  void OnStart() override { journal->push_back("early.OnStart"); }
  void OnFrame() override { journal->push_back("early.OnFrame"); }
};

// A component whose callbacks and operations are whatever the test sets. Operations "Tick"
// and "Tock" and the sequence "Run" are declared, so delayed calls and named sequences can
// be exercised without a class per test.
class Script : public ComponentOf<Script> {
 public:
  static constexpr std::string_view kClassName = "Script";
  static void DeclareOperations(Operations<Script>& ops) {
    ops.Add("Tick", &Script::Tick);
    ops.Add("Tock", &Script::Tock);
    ops.AddSequence("Run", &Script::Run);
  }
  using Hook = std::function<void(Script&)>;
  Hook onCreate, onEnable, onDisable, onStart, onFrame, onAfterFrame, onPhysicsStep, onDestroyed, tick, tock;
  std::function<Sequence(Script&)> run;

  void Tick() { if (tick) tick(*this); }
  void Tock() { if (tock) tock(*this); }
  Sequence Run() { return run ? run(*this) : Sequence(); }
  void OnCreate() override { if (onCreate) onCreate(*this); }
  void OnEnable() override { if (onEnable) onEnable(*this); }
  void OnDisable() override { if (onDisable) onDisable(*this); }
  void OnStart() override { if (onStart) onStart(*this); }
  void OnFrame() override { if (onFrame) onFrame(*this); }
  void OnAfterFrame() override { if (onAfterFrame) onAfterFrame(*this); }
  void OnPhysicsStep() override { if (onPhysicsStep) onPhysicsStep(*this); }
  void OnDestroyed() override { if (onDestroyed) onDestroyed(*this); }
};

// An engine with one registered scene "Test" built by `build`, loaded at once. A builder
// that raises leaves an empty scene and an error line; the test fails on that line here,
// instead of later on whatever the scene was meant to hold.
inline void LoadTestScene(Engine& engine, SceneBuilder build, const std::string& name = "Test") {
  const std::size_t before = engine.log().lines().size();
  engine.scenes().Register(name, std::move(build));
  engine.scenes().LoadFirstScene();
  const std::vector<LogLine>& lines = engine.log().lines();
  for (std::size_t i = before; i < lines.size(); ++i) {
    if (lines[i].level == LogLevel::Error && lines[i].text.find("': builder raised: ") != std::string::npos) {
      ADD_FAILURE() << "the test scene did not build: " << lines[i].text;
    }
  }
}

// An engine whose first scene holds one object "Host" with a Script; returns the Script.
inline Script& ScriptHost(Engine& engine) {
  Ref<Script> s;
  LoadTestScene(engine, [&](Scene& scene) { s = &scene.CreateObject("Host").AddComponent<Script>(); });
  return s.Get();  // raises, failing the test, when the scene did not build
}

// Error lines of the log, in order.
inline std::vector<std::string> Errors(const Log& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines()) {
    if (l.level == LogLevel::Error) out.push_back(l.text);
  }
  return out;
}

}  // namespace gy::test
