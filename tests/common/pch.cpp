// The source the tests' precompiled header is built with.
