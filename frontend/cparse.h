// The C parser's entry points and the value that every token and grammar
// symbol carries.
#pragma once
#include <cstdint>

#include "frontend/const.h"

struct pcodehl;
struct typehl;
struct typenodehl;
struct param_record;
struct enumerator_record;
struct hinst;
struct hinst_operand;

// A source position: line and a heap copy of the file name.
struct line_info {
    int32_t line;
    char *file;
};

#define YYSTYPE_WORDS 10

// The value of a token or grammar symbol: ten words, of which each kind of
// symbol uses one view. A pragma token fills all ten words with its record.
union YYSTYPE {
    intptr_t words[YYSTYPE_WORDS];
    char *text;  // identifiers, keywords, labels, member names
    struct {
        char *text;
        typehl *type;  // the typedef's words, owned by its typedef scope
    } type_name;
    struct {
        char *text;
        line_info pos;
    } mnemonic;
    const_value constant;
    struct {
        char *bytes;
        int32_t length;
        int32_t capacity;  // of a string_literal_list's bytes, which grow by doubling
    } string;
    int32_t code;   // one-character tokens, operator codes, position marks
    line_info pos;  // the opening brace of a compound statement
    pcodehl *node;
    typehl *type;
    typenodehl *word;
    struct {
        pcodehl *name;  // H_IDENT, or null
        typehl *type;   // derived-type words, or null
        pcodehl *width;  // bit-field width, or null
    } decl;
    struct {
        pcodehl *node;        // declarations: the list node
        typehl *specifiers;   // reused by the following declarators
    } decl_list;
    struct {
        typehl *members;
        typehl *specifiers;
    } member_list;
    struct {
        pcodehl *node;  // the call's first H_ARG
        pcodehl *last;  // its last H_ARG
    } args;
    struct {
        param_record *first;
        param_record *last;
    } params;
    struct {
        enumerator_record *first;
        enumerator_record *last;
    } enumerators;
    struct {
        hinst *first;
        hinst *last;
    } insts;
    struct {
        hinst_operand *first;
        hinst_operand *last;
    } operands;
};
#define YYSTYPE_IS_DECLARED 1

extern YYSTYPE yylval;

// Prepares the lexer and the outermost typedef scope; 0 on success.
int yyinitparse(void);
// Parses the whole input into the high-level tree; 0 when accepted.
int yyparse(void);
// Closes the outermost typedef scope and releases the lexer.
void yyuninitparse(void);
// The root of the tree of the last parse (null when nothing was parsed).
pcodehl *hl_get_ast(void);
// {line, heap copy of file}.
line_info getLineno(int line, const char *file);
