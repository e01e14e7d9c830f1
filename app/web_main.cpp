// The browser edition's entry point: the page's host, the page's seed, the
// narrator whose lines the page announces, and the whole program; its end is
// shown by the page.

#include <cstdint>
#include <string>

#include "app/narrator/narrator.h"
#include "game/main_flow.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

int main() {
  static brax::WebHost host;  // lives as long as the page: the program sleeps inside it
  brax::attachHost(host);
  if (const double seed = brax::web::seedFromPage(); seed >= 0) {
    brax::pc().random.fixSeed(static_cast<std::uint64_t>(seed));  // ?seed=N, like --seed N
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
