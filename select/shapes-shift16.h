// Shapes of the 16-bit shift rules that read or write a frame slot, and of
// the 16-bit right shifts into RAM: one sequence table per count, written for
// the left shift and mirrored (bytes and rotations swapped) for the right.
#pragma once

#include <cstdint>

struct attrib_entry;
struct ocode;
struct symbol;

// Where a 16-bit operand lies: a frame slot [offset], [offset+1] when sym is
// null, else RAM sym+offset, sym+offset+1 (banked: needs its bank selected).
struct shift16_place {
    symbol *sym;
    int32_t offset;
    bool banked;
};

shift16_place shift16_frame(const attrib_entry &entry);
shift16_place shift16_ram(const attrib_entry &entry, bool banked);

// src shifted by the constant count (1 to 255; 16 or more gives 0) into dst;
// at most one of them is RAM. Counts 1 and 2 are single steps (the first one
// read from src unless src is dst), 3, 5 and 6 (and 4 when src is dst) the
// sequence of shift_bytes_by_const, 4 a nibble assembly, 7 a rotation the other way
// through the carry, 8 a byte move, 9 to 15 a byte move through W with
// rotations and a mask. A banked source gets its bank selected first (not
// for 16 or more, which reads nothing); a banked destination always.
ocode *shift16_by_const(bool left, const shift16_place &src, const shift16_place &dst, int count,
                        int line, const char *file);

// The value of `bytes` bytes (2 to 4) at src shifted by the constant count
// (below 8 * bytes) into dst: whole bytes moved by count / 8 (the bytes
// shifted in cleared), then count % 8 single-bit steps in line on the bytes
// that hold bits (where one byte holds them, two steps or more are a rotation
// in W and a mask); or, where that takes fewer words, whole bytes moved by
// one more, the byte that drops off kept in W and 8 - count % 8 steps the
// other way over W and the bytes that hold bits. No loop. src may be dst; W
// and the flags are lost. Every banked access has its bank selected first.
ocode *shift_bytes_by_const(bool left, int bytes, const shift16_place &src,
                            const shift16_place &dst, int count, int line, const char *file);

// W zero-extended (high byte 0) shifted by the constant count into the frame
// slot at k: left counts 7 and up, right counts 1 and up (8 or more gives 0).
ocode *shift16_w_zero_extended(bool left, int k, int count, int line, const char *file);

// dst shifted in place by count taken as a byte: nothing for 0, the
// sequence of shift_bytes_by_const below 16, both bytes cleared from 16 on.
ocode *shift16_counted_loop(bool left, const shift16_place &dst, int count, int line,
                            const char *file);

// The 16-bit right shift of the RAM value at src into RAM at dst by a
// constant count: nothing for 0, single steps for 1 and 2, a rotation the
// other way for 7, a byte move (plus steps on the low byte) for 8 to 10, the
// high byte rotated in W and masked for 11 to 15. Bank selects: a banked dst
// first for the counts up to 10; for 11 to 15 a banked src first, and a
// banked dst (when not src) just before the first write of dst.
ocode *shr16_ram_by_const(const attrib_entry &src, bool src_banked, const attrib_entry &dst,
                          bool dst_banked, int count, int line, const char *file);

// Where the value of a shift into a frame slot is read through a pointer.
enum class shift16_pointer_source {
    arg_stack,  // the top two bytes of the software stack (popped: FSR1 ends 2 lower)
    fsr0,       // data memory at FSR0
    tblptr,     // program memory at TBLPTR, read into TABLAT
};

// The value at src shifted by the constant count (1 to 255; 16 or more gives
// 0) into the frame slot at k. Counts 3, 5 and 6 copy, then shift in place
// as shift_bytes_by_const does; the others read the bytes in the order the pointer
// allows. FSR0 and TBLPTR end where they started, except after right shifts
// by 8 to 15, which leave them on the high byte.
ocode *shift16_pointer_by_const(bool left, shift16_pointer_source src, int k, int count, int line,
                                const char *file);
