// Shapes of the pointer actions: the run-time address of a frame slot stored
// into a pointer place. Every shape returns a new code list (null when
// empty) whose elements carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// The 2-byte data address FSR2 + k into dst + dst_offset (low byte first).
// k = 0 copies FSR2L and FSR2H. Otherwise, after a bank select when banked,
// MOVF FSR2L,W; ADDLW k; MOVWF dst; the high byte then takes the carry and
// bits 8..15 of k (MOVLW; ADDWFC FSR2H,W; MOVWF dst+1) when k is negative or
// the stack may span banks, else it is FSR2H copied (the frame lies in one
// bank, so a non-negative k adds no carry).
ocode *load_frame_address(int32_t k, symbol *dst, int32_t dst_offset, int banked, int line,
                          const char *file);
