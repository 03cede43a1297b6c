// Call lists of korvash-traditional: for every function of the unit, the
// functions it calls, recorded while its calls are translated and written
// into the object file after the function's symbol.
#pragma once

#if !KORVASH_EXTENDED_MODE

struct symbol;

// Kinds of a call entry.
enum {
    CALL_DIRECT = 0,    // the callee is known
    CALL_INDIRECT = 1,  // a call through a pointer
};

// One element of a function's call list. The head is the entry whose first
// call came last; each callee has at most one CALL_DIRECT entry and the list
// at most one CALL_INDIRECT entry.
struct call_entry {
    int type;
    symbol *callee;    // CALL_DIRECT: the called function; CALL_INDIRECT: null
    call_entry *next;  // the entry recorded before this one
    call_entry *prev;  // the entry recorded after this one
};

// Records one call of callee (null: through a pointer) made by caller; a
// null caller records nothing. Both must be function variables.
void sym_add_call(symbol *caller, symbol *callee);
// The head of a function's call list, null when it calls nothing.
call_entry *sym_call_list(const symbol *function);
// Releases every call list (the symbols themselves are left alone).
void sym_free_call_lists(void);

#endif
