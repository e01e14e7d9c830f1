#pragma once
namespace brax {
/// Parses the command line, picks the host, runs the program; the exit code.
int runFromCommandLine(int argc, char** argv);
}  // namespace brax
