// Runs the lexer and the parser over texts in memory.
#pragma once
#include <cstdio>
#include <string>

struct pcodehl;
struct typehl;

// Points the lexer at text, as main points it at the .i file: line 0, the
// file name "t.c", outside assembly blocks, no directive pending.
void syntax_start(const std::string &text);
// Releases the input of the last syntax_start.
void syntax_finish(void);

// Parses text into a tree; returns yyparse's result. Errors counted during
// the parse are left in *errors when given.
int syntax_parse(const std::string &text, unsigned *errors = nullptr);

// The tree as OP(left,right) without the H_ prefixes; null children are left
// out, so a leaf is its name alone.
std::string syntax_shape(const pcodehl *node);
// The type words of a list, blank-separated ("* int").
std::string syntax_words(const typehl *list);
