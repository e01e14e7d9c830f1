# x_timing (bench/x_timing.cpp) for the benchmarks that time the window on
# the X server, sourced by them: the packages it is built from and its build.
x_timing_packages=(xvfb xdotool libx11-dev libxext-dev libxdamage-dev libxtst-dev)
build_x_timing() {  # build_x_timing BUILD_DIR: makes BUILD_DIR/bench/x_timing
  mkdir -p "$1/bench"
  c++ -std=c++20 -O2 -o "$1/bench/x_timing" bench/x_timing.cpp -lX11 -lXext -lXdamage -lXtst
}
