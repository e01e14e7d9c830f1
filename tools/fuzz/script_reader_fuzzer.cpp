// Fuzzes the script language's parser: any bytes either give a script whose
// every step is within the language's ranges, or are refused with a message
// that names the script (and the line). Never a crash, hang or leak.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/script/script_reader.h"

namespace {

constexpr const char* kName = "fuzz.script";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "script reader fuzz: %s\n", what.c_str());
  std::abort();
}

bool knownButton(int button) {
  return button == brax::kLeftButton || button == brax::kRightButton || button == brax::kMiddleButton;
}

void checkStep(const brax::ScriptStep& step, int previousLine) {
  using Kind = brax::ScriptStep::Kind;
  if (step.line < 1 || step.line < previousLine) fail("step line numbers out of order");
  if (step.afterMs && (*step.afterMs < 0 || *step.afterMs > brax::kMaxWaitMs)) fail("wait out of range");
  const bool onScreen = step.x >= 0 && step.x < brax::kScreenWidth && step.y >= 0 && step.y < brax::kScreenHeight;
  switch (step.kind) {
    case Kind::key:
      // One character, or 0 and a scan code.
      if (step.key.empty() || step.key.size() > 2 || (step.key.size() == 2 && step.key[0] != '\0')) {
        fail("a key step that readKey could not return");
      }
      break;
    case Kind::move:
      if (!onScreen) fail("move off the screen");
      break;
    case Kind::press:
      if (!knownButton(step.button) || (step.moveFirst && !onScreen)) fail("press with a bad button or point");
      break;
    case Kind::release:
      if (!knownButton(step.button)) fail("release with a bad button");
      break;
    case Kind::random:
      if (step.values.empty()) fail("random without values");
      for (double v : step.values) {
        if (!(v >= 0.0 && v < 1.0)) fail("random value outside [0, 1)");
      }
      break;
    case Kind::shot:
    case Kind::state:
      if (step.path.empty()) fail("output step without a path");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  brax::Script script;
  std::string error;
  if (!brax::parseScript(text, kName, script, error)) {
    if (error.rfind(std::string(kName) + ":", 0) != 0) fail("a refusal that does not name the script: " + error);
    return 0;
  }
  if (!error.empty()) fail("an accepted script with an error message");
  if (script.finalWaitMs && (*script.finalWaitMs < 0 || *script.finalWaitMs > brax::kMaxWaitMs)) {
    fail("final wait out of range");
  }
  int line = 0;
  for (const brax::ScriptStep& step : script.steps) {
    checkStep(step, line);
    line = step.line;
  }
  return 0;
}
