#pragma once
// With BRAX_TRACE_PRESENT set, the host prints a line on stderr at the steps
// the benchmark times ("brax-trace WHAT MS", MS the wall clock in
// milliseconds since 1970): start-up stages, every present, every key, and
// "fullscreen" or "windowed" when the window starts in full screen or toggles
// it (which a virtual X server without a window manager does not show).

namespace brax {

/// Whether BRAX_TRACE_PRESENT is set (looked up once).
bool tracing();
/// Prints one trace line when tracing.
void trace(const char* what);

}  // namespace brax
