// Procedural abstraction over one code section.
#pragma once

struct ocode;
struct symbol;

// 1 when the pass made at least one procedure.
int perform_procedural_abstraction(symbol *section_symbol, ocode *list);
