// Shared test fixtures for engine tests: an order-recording component and a one-scene
// engine that builds whatever the test describes.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace gy::test {

// Appends "name.Callback" to a shared journal at every callback, so order is asserted.
class Recorder : public Behaviour<Recorder> {
 public:
  static constexpr std::string_view kClassName = "Recorder";
  static void DeclareOperations(Operations<Recorder>& ops) {
    ops.Add("Ping", &Recorder::Ping);
  }
  std::vector<std::string>* journal = nullptr;
  std::string label;
  int pings = 0;
  void Ping() { ++pings; Note("Ping"); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { if (logUpdates) Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  bool logUpdates = false;

 private:
  void Note(const char* what) { if (journal) journal->push_back(label + "." + what); }
};

// Same as Recorder but declared to run first.
class EarlyRecorder : public Behaviour<EarlyRecorder> {
 public:
  static constexpr std::string_view kClassName = "EarlyRecorder";
  static constexpr int kExecutionOrder = -100;
  std::vector<std::string>* journal = nullptr;
  void Start() override { journal->push_back("early.Start"); }
  void Update() override { journal->push_back("early.Update"); }
};

// An engine with one registered scene "Test" built by `build`, loaded at once.
inline void LoadTestScene(Engine& engine, SceneBuilder build, const std::string& name = "Test") {
  engine.scenes().Register(name, std::move(build));
  engine.scenes().LoadFirstScene();
}

}  // namespace gy::test
