// Shapes of byte-array element accesses through PLUSW0: FSR0 holds the
// array's address, or 128 past it, and W the index, which PLUSW0 adds as a
// signed byte (-128..127).
#pragma once

struct attrib_entry;
struct ocode;
struct pcodell_t;

// The address node is a data-memory object's identifier, alone or plus a
// constant: its address is a relocatable literal that LFSR can load.
bool index_base_named(const pcodell_t *address);

// The address node is the identifier of an object of known size of at most
// 128 bytes: every in-bounds unsigned index is a non-negative signed byte.
bool index_base_small(const pcodell_t *address);

// LFSR 0 to the base of an access at the index in W. A signed index, and an
// unsigned one into a small object, take the address itself; another
// unsigned index i takes the address plus 128 and XORLW 0x80, which leaves
// i - 128 in W, so that every i of 0..255 reaches its byte.
ocode *index_base_load(const attrib_entry &base, const pcodell_t *address, bool unsigned_index, int line,
                       const char *file);
