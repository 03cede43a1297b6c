// The compiler shell's options: the mode switches, the processor and the
// procedural-abstraction count. Everything else on the command line is left
// for the compiler that the shell runs.
//
// The shell's names live in their own namespace: it is linked with the
// compilers' libraries, which have an option parser of the same names.
#pragma once

namespace shell {

// -1 no mode option seen, 0 --extended, 1 --no-extended.
extern int mode;
// 1 once -p named a device that the device database knows.
extern unsigned char processor_specified;
// Processor code of that device.
extern int processor;
// -pa: stored for the compiler's sake, never read here.
extern int procedural_abstraction_count;

// Creates the option context over the command line; 1 when it exists.
int cmd_init(int argc, const char **argv);
// Processes every option; 1 when they are acceptable, 0 after any refusal
// (each refusal prints its line) or without a context.
int cmd_parse_args(void);
// Frees the option context (registered with atexit).
void cmd_free(void);

// Removes leading and trailing white space in place; returns text.
char *strstrip(char *text);

}  // namespace shell
