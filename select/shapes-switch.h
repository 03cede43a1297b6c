// Shapes of the switch dispatch on an 8-bit selector in W.
#pragma once

struct ocode;
struct switch_record;

// The dispatch of a switch whose selector is in W: for each case, from the
// head of the record's case list, XORLW (case value XOR previous case value)
// then BZ to the case label, so that W holds selector XOR case value after
// each XORLW; then a branch to the default label, or to the exit label
// without a default. An XORLW of 0 is left out, which can only happen for
// a first case of value 0, unless z_is_valid is false (the selector's code
// leaves Z unrelated to W): then the first case always gets its XORLW.
ocode *switch8_xor_chain(const switch_record *record, bool z_is_valid, int line, const char *file);
