// The tree-level passes as the translator runs them: while it builds
// (narrowing conversions, offsets within small objects, members joined to
// their object's address), as it notes loops and frame locals, and when a
// function's statements are complete. Constant propagation runs on the
// whole unit afterwards (trnPropagateConstants, called by the program).
#pragma once

// Gives the translator these passes (translate/trnpasses.h); called once
// before anything is translated.
void treeopt_join_translator(void);
