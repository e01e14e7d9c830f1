#pragma once
// The program's exit codes, each meaning named once for every host and tool
// (the README's "Command line" says when each is given).

namespace brax {

/// The run could not do what was asked: no display, the window lost, a
/// headless run that never settles, an output that cannot be written (a
/// recording stopped part way too), a replay that went another way.
constexpr int kExitFailure = 1;
/// What was asked is wrong: an option, a script line, an output that would
/// write over the script, a recording over a file that holds one.
constexpr int kExitUsage = 2;
/// Ended by a signal, as the shell says it: 128 + the signal's number.
constexpr int kExitSigint = 128 + 2;
constexpr int kExitSigterm = 128 + 15;

}  // namespace brax
