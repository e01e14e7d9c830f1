// The browser edition's entry point: the page's host, the page's seed, and
// the whole program; its end is shown by the page.

#include <cstdint>

#include "game/main_flow.h"
#include "platform/pc.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"

int main() {
  static brax::WebHost host;  // lives as long as the page: the program sleeps inside it
  brax::attachHost(host);
  if (const double seed = brax::web::seedFromPage(); seed >= 0) {
    brax::pc().random.fixSeed(static_cast<std::uint64_t>(seed));  // ?seed=N, like --seed N
  }
  int exitCode = 0;
  try {
    brax::runProgram();
  } catch (const brax::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  }
  host.finish(exitCode);
  return exitCode;
}
