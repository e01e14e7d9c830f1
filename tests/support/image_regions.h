#pragma once
// Connected regions of a stored image, for checking shapes that are closed
// (a fill cannot leak out) or solid (no pixel is left out of a fill).

#include <cstddef>
#include <set>
#include <vector>

#include "platform/display.h"

namespace brax::testing {

/// A 4-connected region: its pixels and whether it reaches the image's edge.
struct Region {
  std::vector<Point> pixels;
  bool touchesEdge = false;
  int minX() const;
  int maxX() const;
};

/// Every 4-connected region of pixels whose attribute satisfies `inside`,
/// in the order of their first pixel (row by row, left to right).
template <typename Inside>
std::vector<Region> regions(const Image& image, Inside inside) {
  std::vector<char> seen(image.pixels.size(), 0);
  auto index = [&](int x, int y) { return static_cast<std::size_t>(y * image.width + x); };
  std::vector<Region> found;
  for (int y0 = 0; y0 < image.height; ++y0) {
    for (int x0 = 0; x0 < image.width; ++x0) {
      if (seen[index(x0, y0)] || !inside(image.at(x0, y0))) continue;
      Region region;
      std::vector<Point> stack{{x0, y0}};
      seen[index(x0, y0)] = 1;
      while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        region.pixels.push_back(p);
        if (p.x == 0 || p.y == 0 || p.x == image.width - 1 || p.y == image.height - 1) region.touchesEdge = true;
        const Point next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (Point n : next) {
          if (n.x < 0 || n.y < 0 || n.x >= image.width || n.y >= image.height) continue;
          if (seen[index(n.x, n.y)] || !inside(image.at(n.x, n.y))) continue;
          seen[index(n.x, n.y)] = 1;
          stack.push_back(n);
        }
      }
      found.push_back(std::move(region));
    }
  }
  return found;
}

inline int Region::minX() const {
  int m = pixels.front().x;
  for (Point p : pixels) m = p.x < m ? p.x : m;
  return m;
}
inline int Region::maxX() const {
  int m = pixels.front().x;
  for (Point p : pixels) m = p.x > m ? p.x : m;
  return m;
}

/// The attributes an image holds.
inline std::set<int> attributesOf(const Image& image) { return {image.pixels.begin(), image.pixels.end()}; }

}  // namespace brax::testing
