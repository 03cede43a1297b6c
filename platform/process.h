// Process creation in the style of the C runtime the compiler was first built
// for: run a program with an argument vector and wait for it. Never a shell.
#pragma once

#define _P_WAIT 0

// Runs file with argv (null terminated, argv[0] the program name) and waits.
// A file holding no '/' or '\\' is looked up through PATH; a '\\' in it is
// taken as a directory separator. Standard streams are flushed first. Each
// element reaches the child with one pair of wrapping double quotes removed.
// Returns the child's exit status; a child ended by signal N gives 128 + N.
// Returns -1 with errno set (2, 7, 8, 12 or 22) when the program cannot be
// started (errno 2 also when it is missing from every PATH directory).
int _spawnvp(int mode, const char *file, const char *const *argv);

// The path of the running executable as the kernel reports it (links
// resolved). Returns 0 on success, -1 when it is unknown or does not fit.
int platform_program_path(char *buffer, unsigned size);

// The directory of the running executable as the kernel reports it, without a
// trailing separator. Returns 0 on success, -1 when it is unknown or does not fit.
int platform_program_dir(char *buffer, unsigned size);
