// The lexer: tokens of the preprocessed file for the C parser and the
// directive parsers, the source position, and the set of files named by
// #line markers. strstrip, a small string helper, lives beside it.
#pragma once
#include <cstdio>

struct hash_table;

// The input stream; main points it at the opened .i file.
extern FILE *yyin;
extern char *yytext;
// 1 between "_asm" and "_endasm".
extern int in_asm;
// Whether the extended-mode-only instructions are mnemonics inside _asm
// blocks: 1 for the extended-mode compiler (the default), 0 otherwise.
extern int yy_asm_extended;
// The full paths already named by #line markers (payload and key: char *).
extern hash_table *dependent_file_hash;

int yylex(void);
int yyinitlex(void);
void yyuninitlex(void);
extern "C" int yywrap(void);

// Removes leading and trailing white space from s in place; returns s.
char *strstrip(char *s);
