// An increment, decrement or compound assignment of a volatile object whose
// value is taken, and an equality, signed order, masked test, switch or
// narrowing conversion of a multi-byte volatile object, read the object
// once.
#pragma once

struct stmt;

// Rewrites, in a function's statements, every ++ or -- of a volatile object
// in data memory (not a bit-field) whose value something takes into
// (t = v, v = t + 1, t), or (t = v + 1, v = t, t) before the object, and
// every compound assignment v op= x into (t = v, t op= x, v = t, t), with a
// local t, which later statements take again; a step whose value nobody
// takes (an expression statement, a comma's left operand) stays as it is. A
// multi-byte volatile object that an equality, a signed order, a test under
// a mask, a switch or a narrowing conversion reads becomes (t = v, t).
// Called once the function's statements are built, while its body is still
// open.
void trn_read_volatile_steps_once(stmt *declarations, stmt *body);
