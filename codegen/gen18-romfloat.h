// Increment and decrement by 1.0 of a float in program memory, for the
// compiler without the extended instructions: the float's 4 bytes at TBLPTR
// (low byte first) are read into the math library's A area (AARGB2+0..3),
// 1.0 is put in the B area (BARGB2+0..3), FPA32 or FPS32 is called and the
// sum is written back through TABLAT; TBLPTR ends at the float's low byte.
// Each builder returns a new code list whose elements carry the source
// position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

#if !KORVASH_EXTENDED_MODE
// ++f, --f: the new value stays in the A area.
ocode *o18PreIncROMFloat(int line, const char *file);
ocode *o18PreDecROMFloat(int line, const char *file);
// f++, f--: the old value is also copied, byte by byte as it is read, to
// the 4 bytes at dst+dst_offset. f++ in addition keeps it on the software
// stack across the call and pops it into dst at the end, which leaves the
// old value in dst also when dst is the A area (FSR1 ends where it was).
ocode *o18PstIncROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file);
ocode *o18PstDecROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file);
#endif
