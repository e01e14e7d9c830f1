// replaced by the window host
