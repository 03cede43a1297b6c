// The compiler's command line: popt over one option table into the globals.
#pragma once

int cmd_init(int argc, const char **argv);
// 1 go on, 0 an error was printed, -1 a help or listing was served.
signed char cmd_parse_args(void);
void cmd_show_help(void);
void cmd_free(void);
