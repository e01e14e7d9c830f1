#include "tools/random_play/program_run.h"

#include "game/main_flow.h"
#include "game/state.h"
#include "platform/pc.h"

namespace brax::robustness {

namespace {

/// Most programs are played mostly on purpose, so that they reach whole
/// games; some are rougher and a few are mostly noise.
PlayStyle drawStyle(ChoiceSource& choices, bool mouse) {
  PlayStyle style;
  const unsigned mood = choices.pick(100);
  style.chaosPercent = mood < 70 ? 8 : mood < 90 ? 25 : 60;
  style.playAgainPercent = 40;
  style.mouse = mouse;
  return style;
}

}  // namespace

ProgramReport runRandomProgram(std::uint64_t programSeed, const PlayLimits& limits) {
  RandomChoices choices(programSeed);
  RunSetup setup;
  setup.mouse = choices.chance(85);
  setup.diceSeed = choices.pick(1u << 31);
  const PlayStyle style = drawStyle(choices, setup.mouse);
  return runProgramWith(choices, setup, style, limits);
}

ProgramReport runProgramWith(ChoiceSource& choices, const RunSetup& setup, const PlayStyle& style,
                             const PlayLimits& limits) {
  // Everything back to the start, as a new process would have it; the
  // program prerenders its images itself.
  pc().reset();
  pc().mouse.setPresent(setup.mouse);
  pc().random.fixSeed(setup.diceSeed);
  resetGameState();
  InputPlayer player(choices, style);
  PlayHost host(player, choices, limits);
  attachHost(host);

  ProgramReport report;
  report.setup = setup;
  report.style = style;
  try {
    runProgram();
  } catch (const ProgramEnded&) {
    report.end = ProgramReport::End::ended;
  } catch (const ProgramCutOff&) {
    report.end = ProgramReport::End::cutOff;
  } catch (const InvariantBroken& broken) {
    report.end = ProgramReport::End::broken;
    report.broken = broken;
  }
  report.programMs = host.nowMs();
  report.polls = host.observer().polls();
  report.games = host.observer().games();
  report.turns = host.observer().turns();
  report.busts = host.busts();
  report.straights = host.straights();
  report.inputs = host.inputs();
  report.pollOfLastInput = host.pollOfLastInput();
  report.digestAtLastInput = host.digestAtLastInput();
  return report;
}

}  // namespace brax::robustness
