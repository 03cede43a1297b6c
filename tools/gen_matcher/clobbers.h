// Scratch places held across operands' code: a rule whose action joins one
// operand's code after another's must not leave the earlier operand's value
// in a scratch place (the product, the table latch and pointer, FSR0, W, the
// flags, the math library's areas, the return area) that the later
// operand's code may overwrite before the rule has used the value.
#pragma once

#include <string>
#include <vector>

#include "grammar.h"

// Refuses each such rule, naming the places and a derivation of the later
// operand that overwrites them; the texts go to OUT instead when it is set.
void sCheckClobbers(const Grammar &g, std::vector<std::string> *out = nullptr);
