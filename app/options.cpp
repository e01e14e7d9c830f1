// replaced by the command line
