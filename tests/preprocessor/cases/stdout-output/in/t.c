to stdout
