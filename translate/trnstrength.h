// Strength reduction of a for loop's counter products: `k = k + s * 3` where
// s steps by a constant multiplied on every turn; the product becomes a
// temporary that starts as s * 3 before the loop and steps by 3 times s's
// step after s's own step.
#pragma once

#include <unordered_map>

struct pcodell_t;
struct stmt;
struct symbol;

// Called by the for statement's translation while optimising: where the
// increment steps a local by a constant and the body multiplies that local
// by a constant, declares the product's temporary and notes the loop.
void trnNoteCountedLoop(symbol *top, symbol *continue_label, symbol *break_label,
                        const pcodell_t *increment, const stmt *body);

// Rewrites the noted loops of one function (the statements from its
// I_BFUNCT to its I_EFUNCT) whose counter is one of the followed locals
// (automatic, integral, not volatile, address never taken) and stepped by
// the increment alone, and which nothing outside enters but at the top.
// Returns whether it inserted statements.
bool trnReduceLoopProducts(stmt *begin, const stmt *end,
                           const std::unordered_map<const symbol *, int> &followed);
