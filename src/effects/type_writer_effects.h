// TypeWriterEffects: a typewriter for level objectives. WriteText(n) appends objective n of
// `LevelsDescription` to `LevelObjectiveText` one letter per `letterPause`, playing one of
// two key sounds at a random pitch for every letter.
//
// The level list calls WriteText once per visit of the menu. While a run types,
// `IsWrighting` is false and further WriteText calls are dropped; it turns true again after
// the pause that follows the last letter. Skip shows a whole message at once and ends a run
// that is typing into the same widget. A run cut short because its object was hidden
// finishes its text at once, so the objective is never left half typed.
#pragma once

#include <string>

#include "platform/render/audio_source.h"
#include "platform/core/engine.h"
#include "platform/base/list.h"
#include "platform/ui/text.h"

namespace gy {

class TypeWriterEffects : public ComponentOf<TypeWriterEffects> {
 public:
  static constexpr std::string_view kClassName = "TypeWriterEffects";

  Ref<Text> LevelObjectiveText;
  List<std::string> LevelsDescription = List<std::string>().Named("LevelsDescription");
  Ref<AudioSource> efxSource;
  std::string typeSound1;  // clip names; empty = not set
  std::string typeSound2;
  bool SoundPlay = true;
  float letterPause = 0.2f;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  bool IsWrighting = true;

  void WriteText(int No);
  Sequence TypeText(Ref<Text> WritablText, std::string Messagetext);
  void RandomizeSE(const List<std::string>& clips);
  void Skip(Ref<Text> WritablText, const std::string& Messagetext);

  void OnDisable() override;

 private:
  // The run now typing, so Skip and a hidden object can finish it.
  SequenceHandle run_;
  Ref<Text> run_text_;
  std::string run_message_;
};

}  // namespace gy
