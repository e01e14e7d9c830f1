/*
 * Judges what the script parser makes of any text. A refusal must start with the script's name and
 * hold no control bytes; an accepted script is walked step by step, with line numbers checked in
 * order and each step's values checked against the language's ranges. The first fault found comes
 * back as text and ends the check. An empty result means the parser behaved, which includes
 * refusing a bad script properly.
 */
#include "tools/random_play/script_check.h"

#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/printable.h"
#include "platform/script_language/script_reader.h"

namespace brax::robustness {

namespace {

bool knownButton(int button) { return button == kLeftButton || button == kRightButton || button == kMiddleButton; }

std::optional<std::string> stepFault(const Script& script, const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  if (step.afterMs && (*step.afterMs < 0 || *step.afterMs > kMaxWaitMs)) return "a wait out of range";
  // Worked out for every step, but it counts only for moves and for presses that move first.
  const bool onScreen = step.x >= 0 && step.x < kScreenWidth && step.y >= 0 && step.y < kScreenHeight;
  switch (step.kind) {
    case Kind::key:
      // One character, or 0 and a scan code.
      if (const std::string key = step.key(); key.empty() || key.size() > 2 || (key.size() == 2 && key[0] != '\0')) {
        // A key is one character, or two of which the first is 0; an empty string or two ordinary
        // characters are faults.
        return "a key that readKey could not return";
      }
      break;
    case Kind::move:
      if (!onScreen) return "a move off the screen";
      break;
    case Kind::press:
      // Without moveFirst the press happens where the pointer is, so its x and y are not judged.
      if (!knownButton(step.button) || (step.moveFirst && !onScreen)) return "a press with a bad button or point";
      break;
    case Kind::release:
    case Kind::touch:
      if (!knownButton(step.button)) return "a release or touch with a bad button";
      break;
    case Kind::random:
      // The index is tested before valuesOf uses it; the output steps below do the same with
      // paths.
      if (step.payload >= script.randomValues.size()) return "random without its values";
      if (script.valuesOf(step).empty()) return "random without values";
      for (double v : script.valuesOf(step)) {
        // Written as a negated range so that NaN is caught too: every comparison with NaN is
        // false, and v < 0.0 || v >= 1.0 would let it pass.
        if (!(v >= 0.0 && v < 1.0)) return "a random value outside [0, 1)";
      }
      break;
    case Kind::shot:
    case Kind::state:
    case Kind::hint:
      if (step.payload >= script.paths.size() || script.pathOf(step).empty()) return "an output step without a path";
      break;
    case Kind::check:
      if (!step.atPoll) return "a check not tied to a poll";
      break;
  }
  // A step is tied to a time or to a poll, not to both.
  if (step.atPoll && (*step.atPoll > kMaxPoll || (step.afterMs && step.atPoll))) return "a poll out of range or timed";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> scriptParseFault(std::string_view text, const std::string& name) {
  Script script;
  std::string error;
  if (!parseScript(text, name, script, error)) {
    // rfind from position 0 can match only at the start, which makes it a test for the prefix.
    if (error.rfind(name + ":", 0) != 0) return "a refusal that does not name the script: " + error;
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and be
    // taken for a control byte.
    for (char c : error) {
      // Every byte of the line a message quotes is shown escaped.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a refusal with a control byte: " + printable(error);
    }
    return std::nullopt;
  }
  if (script.finalWaitMs && (*script.finalWaitMs < 0 || *script.finalWaitMs > kMaxWaitMs)) {
    return "a final wait out of range";
  }
  int line = 0;
  for (const ScriptStep& step : script.steps) {
    // Lines count from 1 and may repeat, since equal numbers pass, but they must not go back.
    if (step.line < 1 || step.line < line) return "step line numbers out of order";
    line = step.line;
    if (std::optional<std::string> fault = stepFault(script, step)) return *fault + " (line " + std::to_string(line) + ")";
  }
  return std::nullopt;
}

}  // namespace brax::robustness
