#pragma once
// X protocol errors of the window's connection. Xlib's own handler prints a
// report of several lines and ends the process at the first one, for instance
// when another client destroys the window; these are kept instead, so that
// the window host can end the program with one line.

#include <string>

namespace brax {

/// Keeps X errors from now on (libX11 is looked up at run time, as SDL does;
/// without it nothing happens). Called before SDL's video starts.
void keepX11Errors();

/// The first X error kept since keepX11Errors, as a short phrase
/// ("BadWindow (invalid Window parameter)"); empty when there was none.
std::string firstX11Error();

}  // namespace brax
