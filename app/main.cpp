/*
 * Passes the command line on and returns the result as exit status.
 */
#include "app/run.h"

int main(int argc, char** argv) { return brax::runFromCommandLine(argc, argv); }
