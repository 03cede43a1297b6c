// The varlocate promises that `#pragma varlocate` records: a variable lives
// in a bank or in a section. The optimiser applies them to the symbols
// before it runs (optimise/opt18.cpp).
#pragma once
#include <cstdint>

// One recorded varlocate promise: the variable lives in a bank or in a
// section. Items are pushed at the head and never freed.
struct varlocate_item {
  int32_t kind;  // 0 a bank, 1 a section
  int32_t bank;  // kind 0: 0..255
  char *section;  // kind 1: heap copy of the section's name
  char *name;     // heap copy of the variable's name
  varlocate_item *next;
};

// The recorded promises, newest first.
const varlocate_item *varlocate_list(void);
// Records that the variable lives in the given bank (0..255); returns the
// stored copy of the name.
const char *varlocate_bank(const char *variable, int bank);
// Records that the variable lives in the named section; returns the stored
// copy of the name.
const char *varlocate_section(const char *variable, const char *section);
