// Shapes of the call, argument and return actions (gen18-call.binc) that a
// fixed instruction sequence cannot say. Each builder returns a new code list
// (null when empty) stamped with the source position passed last.
//
// The calling convention they serve: arguments are pushed through POSTINC1,
// the first parameter's bytes lowest; the caller releases them after the
// call. A structure result of S bytes comes back in the caller's argument
// area, which the caller widens to max(argument bytes, S) before the pushes,
// with FSR0 on its first byte.
#pragma once

#include <cstdint>

struct attrib_entry;
struct ocode;
struct pcodell_t;

// Bytes of a call's argument area: its argument bytes, widened to hold a
// structure result of result_size bytes (0 for any other call).
int call_area_bytes(const pcodell_t *call, int32_t result_size);
// The part of that area the caller reserves before pushing the arguments.
int call_reserved_bytes(const pcodell_t *call, int32_t result_size);

// Gives entry a fresh temporary of size bytes to receive a structure result;
// makes no code.
ocode *struct_result_temp(attrib_entry *entry, int32_t size, int line, const char *file);

// A structure argument of more bytes than a parameter frame can hold is
// reported (message 1301) at line and file; makes no code.
ocode *struct_argument_fits(int32_t size, int line, const char *file);

// Pushes the 16-bit data address FSR2 + k (a frame object's address).
ocode *push_frame_address(int32_t k, int line, const char *file);

// FSR0 moved by delta bytes: ADDFSR 0 in steps of at most 63 forwards,
// SUBFSR 0 likewise backwards; nothing for 0.
ocode *move_fsr0(int32_t delta, int line, const char *file);
