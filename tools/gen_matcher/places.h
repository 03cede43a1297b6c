// Where a rule writes: the destination operand of a store or a
// read-modify-write must be the object the tree names, never a compiler
// temporary that holds a copy of its value. The check follows every way the
// grammar can derive the destination's nonterminal and refuses a rule when
// one of them passes a chain rule that copies a value into a new place.
#pragma once

#include <string>
#include <vector>

#include "grammar.h"

// Whether a chain rule gives its left side a new place holding a copy of
// the right side's value (a temporary from hook 0, or an action that moves
// or computes anything) rather than passing the right side's place on.
bool sChainCopies(const Grammar &g, const Rule &r);
// Refuses each rule whose destination can be derived through a copy, naming
// the rules of one such derivation; the texts go to OUT instead when it is set.
void sCheckDestinations(const Grammar &g, std::vector<std::string> *out = nullptr);
