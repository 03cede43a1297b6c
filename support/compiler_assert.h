// The compilers' internal consistency checks.
#pragma once

// While not 0 the handler names the current source position; main clears it
// once the statement list has been freed.
extern int show_assert_lineno;

[[noreturn]] void _assert(const char *expression, const char *file, unsigned line);

#define KORVASH_ASSERT(e) ((e) ? (void)0 : _assert(#e, __FILE__, __LINE__))
