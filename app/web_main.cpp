// The browser edition's entry point: the page's host, the page's seed, the
// narrator whose lines the page announces, and the whole program; its end is
// shown by the page.

#include <cstdint>
#include <string>

#include "app/narrator/narrator.h"
#include "app/whole_number.h"
#include "game/main_flow.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

int main() {
  static brax::WebHost host;  // lives as long as the page: the program sleeps inside it
  brax::attachHost(host);
  // ?seed=N fixes the dice as --seed N does, with the same numbers; one it
  // cannot take is named on the page, and the dice then differ on every load.
  if (std::string text; brax::web::seedText(text)) {
    std::uint64_t seed = 0;
    std::string why;
    if (brax::wholeNumber(text, UINT64_MAX, 0, seed, why)) {
      brax::pc().random.fixSeed(seed);
    } else {
      brax::web::showNotice("?seed= not used: " + why + " (0 to 18446744073709551615); the dice are not fixed.");
    }
  }
  static brax::Narrator narrator;
  narrator.addListener([](const std::string& line, double) {
    brax::web::announce(line.c_str(), narrator.recap().c_str(), narrator.windowTitle().c_str());
  });
  const brax::ScopedPollWatch watch(narrator);
  int exitCode = 0;
  try {
    brax::runProgram();
  } catch (const brax::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  }
  host.finish(exitCode);
  return exitCode;
}
