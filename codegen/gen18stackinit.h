// Initialising an automatic object in the frame from its initial-data
// records: bytes one at a time, or through FSR0 set to the object's address.
#pragma once

struct initial_data;
struct ocode;

// Stores the bytes of an automatic aggregate's constant initialiser (one
// item per byte, in order) at frame offset k: through [k+i], or without
// indexed operands through INDF2, PLUSW2 or FSR0.
ocode *o18_initialize_stack_block_idx(int k, const initial_data *items, int line,
                                      const char *file);
ocode *o18_initialize_stack_block(int k, const initial_data *items, int line, const char *file);
