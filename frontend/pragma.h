// The directive lines of the preprocessed file: #line markers and pragmas,
// each parsed from the lexer's directive mode through a one-token lookahead.
#pragma once
#include <cstdint>

#define PRAGMA_RECORD_WORDS 10

// What a pragma line leaves for translation: ten words, zeroed at the start
// of each pragma. Words 0 to 2 are the same for every kind: the kind, the
// pragma's line and a heap copy of its file name. The rest by kind:
//
//   word  section (0)                 interrupt (1)          config (2)
//   3     section kind 1..4           function name (heap)   config_assignment *
//   4     name (heap), null: default  temporary section      -
//                                     name (heap) or null
//   5     overlay (0/1)               1 "interrupt",         -
//                                     0 "interruptlow"
//   6     share (always 0)            pragma_save_item *     -
//   7     access (0/1)                -                      -
//   8     1 when an address is given  -                      -
//   9     the address                 -                      -
struct pragma_record {
    intptr_t word[PRAGMA_RECORD_WORDS];
};

enum {
    PRAGMA_SECTION = 0,
    PRAGMA_INTERRUPT = 1,
    PRAGMA_CONFIG = 2,
};

// Section kinds of word 3 of a section pragma: those of the symbol table.
enum {
    PRAGMA_CODE = 1,
    PRAGMA_IDATA = 2,
    PRAGMA_UDATA = 3,
    PRAGMA_ROMDATA = 4,
};

// One item of an interrupt pragma's save= list. Items are pushed at the
// head, so the list runs from the last item written to the first.
enum {
    SAVE_SYMBOL = 0,   // name: the symbol's name
    SAVE_SECTION = 1,  // name: the section's name without its quotes
};
struct pragma_save_item {
    int32_t kind;
    char *name;  // heap
    pragma_save_item *next;
};

// The lookahead token, -1 when empty.
extern int yylookahead;

// Reads the next token into the lookahead.
void advance(void);
// Whether the lookahead (read first when empty) is token.
int match(int token);
// Empties the lookahead.
void resetlookahead(void);

// Parses the rest of a #line marker: sets the position and records the file.
void line_directive(void);
// Parses the rest of a #pragma line into record; 1 when the pragma yields a
// token, 0 when it was ignored, consumed or wrong. Empties the lookahead.
int pragma_directive(pragma_record *record);
