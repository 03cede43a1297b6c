// The compiler's command line: popt over one option table into the globals.
#pragma once

// Class given to locals declared without one: 103 auto, 101 static or 102
// overlay (-sca, -scs, -sco, -Ol; only the non-extended compiler sets it).
extern int default_local_storage_class;
#if defined(KORVASH_EXTENDED_MODE) && KORVASH_EXTENDED_MODE
// Range of RAM data declared without one: 100 far, 101 near (-Oa+, -Oa-;
// only the non-extended compiler sets it, through set_default_range).
extern int default_ram_range;
#endif

// extended_mode: 1 for korvash-extended, 0 for korvash-traditional; the two
// differ in a few rows of the option table and in the mode options.
int cmd_init(int argc, const char **argv, int extended_mode);
// 1 go on, 0 an error was printed, -1 a help or listing was served.
signed char cmd_parse_args(void);
void cmd_show_help(void);
void cmd_free(void);
