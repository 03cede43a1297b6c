// The bounds that stack_check tests, apart from the code that reserves the
// stack: a library or test that walks the tree calls stack_check without
// taking in the program's start-up and its allocation guard.
#pragma once
#include <cstddef>

// The lowest address a walk may reach before the check fails; null while the
// program runs on a stack the guard does not know. stack_run_program sets
// both while the program runs on its reserved stack.
extern const char *stack_check_limit;
extern size_t stack_check_size;
