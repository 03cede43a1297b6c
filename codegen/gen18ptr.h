// Address loading: a symbol's address or a section's end address into a
// file-select register, an address into a pointer variable, and the run-time
// address of a frame byte. Addresses that the linker fixes are relocated
// operands; lfsr_valid (options/options.h) decides between LFSR and
// MOVLW/MOVWF pairs. Each builder returns a new code list whose elements
// carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// FSRn (n = 0, 1, 2) := sym+offset.
ocode *o18LoadFSR(int n, symbol *sym, int32_t offset, int line, const char *file);
// FSRn := end address of the section named by the symbol (".name"), plus
// offset.
ocode *o18LoadScnEndFSR(symbol *section, int32_t offset, int n, int line, const char *file);
// The size-byte (2 or 3) address src+offset into the pointer dst+offset; a
// destination that is one of the register symbols FSRn, FSRnL or FSRnH
// (n = 0, 1, 2) loads that register instead (size 2).
ocode *o18LoadAddressF(int n, symbol *dst, int32_t dst_offset, int banked, symbol *src,
                       int32_t src_offset, int line, const char *file);
// The 2-byte data address FSR2+k into dst+offset.
ocode *o18LoadStackSymAddress(int k, symbol *dst, int32_t dst_offset, int banked, int line,
                              const char *file);
