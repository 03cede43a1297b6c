// The lexer's state and the small string helper that lives beside it.
#pragma once
#include <cstdio>

// The lexer's input stream; main points it at the opened .i file.
extern FILE *yyin;

// Removes leading and trailing white space from s in place; returns s.
char *strstrip(char *s);
