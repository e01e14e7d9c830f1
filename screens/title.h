#pragma once
namespace brax {
/// The ellipse pattern, logo and texts with colour 1 flashing until a key or
/// the left button is seen between two colour cycles.
void titleScreen();
}  // namespace brax
