// Shapes of the statement and constant rules: the value of an integer
// constant node, and the byte stores of a general constant into memory or
// into the stack frame.
#pragma once

#include <cstdint>

struct attrib_entry;
struct ocode;
struct pcodell_t;
struct symbol;

// The value of an integer constant node: sign-extended when the node's type
// is a signed basic type, zero-extended otherwise.
int32_t constant_node_value(const pcodell_t *node);

// Bytes 0 to count-1 of the general constant into sym+offset on, one byte
// store each: CLRF for 0x00, SETF for 0xFF, otherwise through W (the bytes
// of an address always through W, a float as its bit pattern).
ocode *store_constant_bytes(symbol *sym, int32_t offset, int banked, const attrib_entry &constant,
                            int count, int line, const char *file);

// The same into the frame bytes [k] to [k+count-1]: integer and address
// constants only.
ocode *store_constant_bytes_frame(int k, const attrib_entry &constant, int count, int line,
                                  const char *file);
