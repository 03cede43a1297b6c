// Process creation in the style of the C runtime the compiler was first built
// for: run a program with an argument vector and wait for it. Never a shell.
#pragma once

#define _P_WAIT 0

// Runs file (looked up through PATH when it holds no '/') with argv (null
// terminated, argv[0] the program name) and waits. Each element reaches the
// child with one pair of wrapping double quotes removed. Returns the child's
// exit status; a child ended by a signal gives a non-zero status. Returns -1
// with errno set (2, 7, 8, 12 or 22) when the program cannot be started.
int _spawnvp(int mode, const char *file, const char *const *argv);

// The directory of the running executable as the kernel reports it, without a
// trailing separator. Returns 0 on success, -1 when it is unknown or does not fit.
int platform_program_dir(char *buffer, unsigned size);
