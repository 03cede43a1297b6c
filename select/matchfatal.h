// The instruction-selection matcher's fatal error: for corrupt input of the
// generated labeller (a null tree, an operator without a labeller, a bad goal
// or rule number). Prints on standard output and ends the process with status 1.
#pragma once

// where names the caller and is not printed. A format that begins
// "Bad terminal" takes an operator code and prints the operator's name when
// the code is one of the low-level operators; any other format is printed
// with its arguments and one more newline.
[[noreturn]] void fatal(const char *where, const char *format, ...);
