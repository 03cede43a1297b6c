// The programs' native stack: a region of its own, reserved when the program
// starts, and a check that ends a walk nested too deeply for it in a numbered
// fatal message instead of a signal.
#pragma once

// Runs `body` on a thread whose stack is reserved at once, so that neither a
// small stack limit nor a heap that took the address space leaves the work
// without room to recurse. Returns what `body` returns. Posts fatal 101 when
// the room cannot be reserved (the caller's abort point must be set).
int stack_run_program(int (*body)(int, char **), int argc, char **argv);

// Posts fatal 105 when the stack of the running program has less than a
// margin left. Called on entry to every walk whose depth the input sets.
void stack_check(void);
