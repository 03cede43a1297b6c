#include "optimise/opt18-pa.h"

// Placeholder until the pass is written: makes no procedure.
int perform_procedural_abstraction(symbol *, ocode *) { return 0; }
