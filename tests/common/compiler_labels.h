// Compiler labels (sym_temp_label) live for the whole compilation (their file
// names, kept by the symbol table, to the end of the run); a test
// that takes a code list apart frees the ones the list defines.
#pragma once

#include <cstdlib>
#include <cstring>

#include "codegen/ocode.h"
#include "frontend/symtbl.h"

inline bool is_compiler_label(const symbol *label) {
    return label && label->name && !strncmp(label->name, "__tmplbl_", 9);
}

inline void free_compiler_label(symbol *label) {
    free(label->name);
    sym_free_record(label);
}

// Frees the compiler labels of the list's OC_LABEL elements (the list
// itself stays).
inline void free_compiler_labels(const ocode *list) {
    for (const ocode *e = list; e; e = e->next)
        if (e->type == OC_LABEL && is_compiler_label(e->data.label.sym))
            free_compiler_label(e->data.label.sym);
}
