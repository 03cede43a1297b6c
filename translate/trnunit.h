// Services across the whole unit: pragmas met during translation (sections,
// interrupt functions, configuration settings), the string-literal table,
// and the checks and placements made at the end of the unit.
#pragma once
#include <cstdint>

#include "frontend/pragma.h"  // SAVE_SYMBOL, SAVE_SECTION
#include "options/options.h"

struct pcodell_t;
struct stmt;
struct symbol;

// A variable (SAVE_SYMBOL) or a whole section (SAVE_SECTION, its symbol's
// name begins with ".") saved around an interrupt function.
struct interrupt_save_entry {
    int32_t kind;  // SAVE_SYMBOL or SAVE_SECTION
    symbol *sym;
    int32_t size;  // SAVE_SYMBOL: bytes
    interrupt_save_entry *next;
    interrupt_save_entry *prev;
};

// One interrupt pragma; attached to its function at the end of the unit.
struct interrupt_record {
    symbol *function;
    char *tmp_section;      // the function's temporary-data section
    int32_t high_priority;  // 1 "interrupt", 0 "interruptlow"
    interrupt_save_entry *saves;  // in the order written
};

// The statement for a pragma record's ten words.
pcodell_t *trnPragma(const intptr_t *words, int line, const char *file);
// save_list: the pragma's save items, newest first.
void sMarkFunctionAsInterrupt(symbol *function, const char *tmp_section, void *save_list,
                              int high_priority);

// An identifier of the literal's symbol (shared between equal literals while
// merging is on), typed with a copy of the symbol's type.
pcodell_t *trnStringLiteral(const char *bytes, int length, int line, const char *file);

// End of the unit: interrupt records, static functions, the string table,
// whose section statement is appended to the list (which may be null).
stmt *trnPostProcess(stmt *list);
