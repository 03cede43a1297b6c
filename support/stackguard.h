// The programs' native stack: a region of its own, reserved when the program
// starts, and a check that ends a walk nested too deeply for it in a numbered
// fatal message instead of a signal.
#pragma once

#include <cstddef>

// Runs `body` on a thread whose stack is reserved at once, so that neither a
// small stack limit nor a heap that took the address space leaves the work
// without room to recurse. Returns what `body` returns. Posts fatal 101 when
// the room cannot be reserved (the caller's abort point must be set).
int stack_run_program(int (*body)(int, char **), int argc, char **argv);

// Posts fatal 105 when the stack of the running program has less than a
// margin left. Called on entry to every walk whose depth the input sets.
void stack_check(void);

// The lowest address a walk may reach before the check fails, null while the
// program runs on a stack the guard does not know, and the stack's size:
// set by stack_run_program.
extern const char *stack_check_limit;
extern size_t stack_check_size;
