#include "effects/type_writer_effects.h"

#include "effects/typing.h"

namespace gy {

void TypeWriterEffects::WriteText(int No) {
  if (!IsWrighting) return;  // one objective at a time: a second request is dropped
  const std::string& message = LevelsDescription[No];
  run_text_ = LevelObjectiveText;
  run_message_ = message;
  run_ = StartSequence(TypeText(LevelObjectiveText, message), "TypeText");
}

Sequence TypeWriterEffects::TypeText(Ref<Text> WritablText, std::string Messagetext) {
  WritablText->text = "";
  IsWrighting = false;
  for (std::size_t at = 0; at < Messagetext.size();) {
    const std::size_t n = typing::CharBytes(Messagetext, at);
    // Appends to the widget's text as it is now, not to a copy.
    WritablText->text += Messagetext.substr(at, n);
    at += n;
    if (!typeSound1.empty() && !typeSound2.empty() && SoundPlay) {
      RandomizeSE(List<std::string>{typeSound1, typeSound2});
    }
    co_await WaitSeconds(letterPause);
  }
  IsWrighting = true;
}

void TypeWriterEffects::RandomizeSE(const List<std::string>& clips) {
  Random& random = engine().random();
  const int index = random.Range(0, clips.Length());
  const float pitch = random.Range(lowPitchRange, highPitchRange);
  efxSource->pitch = pitch;
  efxSource->PlayOneShot(clips[index]);
}

void TypeWriterEffects::Skip(Ref<Text> WritablText, const std::string& Messagetext) {
  if (run_.IsRunning() && run_text_ == WritablText) {
    StopSequence(run_);
    run_ = {};
    IsWrighting = true;
  }
  WritablText->text = "";
  WritablText->text = Messagetext;
}

void TypeWriterEffects::OnDisable() {
  // Hiding the object stops its sequences; without this the effect would stay busy for good
  // and the objective would stay cut off mid-word.
  // A component merely disabled keeps typing; only a stopped run is finished here.
  if (IsWrighting || run_.IsRunning()) return;
  IsWrighting = true;
  run_ = {};
  if (run_text_) run_text_->text = run_message_;
}

}  // namespace gy
