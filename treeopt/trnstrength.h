// Strength reduction of a loop's counter products: `k = k + s * 3` where s
// steps by a constant once per turn multiplied on every turn; the product
// becomes a temporary that starts as s * 3 before the loop and steps by 3
// times s's step right after s's own step.
#pragma once

struct stmt;
struct symbol;

// Called by each loop statement's translation while optimising: notes the
// loop's top and break labels for the function's rewriting.
void trnNoteLoop(const symbol *top, const symbol *break_label);

// Rewrites the noted loops of the function being translated, in its
// statements (declarations and body) while its frame is still open, and
// forgets them; returns the list's head.
stmt *trnReduceLoopProducts(const symbol *function, stmt *list);
