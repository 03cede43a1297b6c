// Shapes of korvash-traditional's move actions (traditional/gen18-assign.binc):
// values copied into and out of the FSR2 frame, where a byte at frame offset
// j is INDF2 for j = 0 and PLUSW2 after MOVLW j otherwise, and constants
// stored there. Every shape returns a new code list whose elements carry the
// source position passed last (line, file).
#pragma once

#include <cstdint>

// korvash-traditional only: the extended build reaches the frame with [k].
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE

struct attrib_entry;
struct ocode;
struct symbol;

// n bytes from src to dst by MOVFF, byte 0 first. An operand is a place as
// the action notation passes it (symbol, offset, bank flag; the flag is not
// needed by MOVFF): INDF2sym with the frame offset k names frame byte k + i,
// INDF0sym the bytes at FSR0 (through POSTINC0), the TBLPTRDEREF marker the
// program-memory bytes at TBLPTR (TBLRD*+ or TBLWT*+ through TABLAT), any
// other symbol sym + offset + i. A frame destination's MOVLW comes before the
// table read; a frame-to-frame byte passes through INDF1, since W indexes
// one frame byte at a time. FSR0 and TBLPTR end n bytes on, FSR2 unchanged.
ocode *move_frame_bytes(int n, symbol *dst, int32_t dst_offset, int dst_banked, symbol *src, int32_t src_offset,
                        int src_banked, int line, const char *file);

// The n bytes of a general constant into the frame from offset k on: INDF2
// takes byte i when k + i is 0 (CLRF, SETF or MOVLW and MOVWF); elsewhere a
// known 0x00 or 0xFF byte is MOVLW k + i and CLRF or SETF PLUSW2, and any
// other byte is stored into PRODL and copied with MOVLW k + i; MOVFF
// PRODL,PLUSW2. An address's bytes 0 to 2 are the linker's and never known;
// its byte 3 is the known 0. When k is not 0 and that is shorter, FSR2 steps
// up to the bytes instead (MOVLW k; ADDWF FSR2L,F), each byte goes into
// POSTINC2 (CLRF, SETF or MOVLW and MOVWF), and FSR2 steps back (MOVLW
// k + n; SUBWF FSR2L,F; the same on FSR2H for a stack over several banks).
ocode *store_constant_in_frame(int n, int k, const attrib_entry &constant, int line, const char *file);

// The same for n bytes of an integer, always through PLUSW2 (MOVLW k + i,
// also for k + i = 0), or the walk of FSR2 when shorter.
ocode *store_literal_in_frame_plusw2(int n, int k, uint32_t value, int line, const char *file);

// Byte 0 of a general constant into the frame byte k: a known 0x00 or 0xFF
// by MOVLW k and CLRF or SETF PLUSW2; for k = 1 FSR2 steps onto the byte and
// back (MOVF POSTINC2,F; the byte into POSTDEC2), which leaves W free for
// the byte; otherwise through PRODL.
ocode *store_constant_byte_in_frame_stepping(int k, const attrib_entry &constant, int line, const char *file);

// FSR0 := FSR2 + k: MOVF FSR2L,W; ADDLW k; MOVWF FSR0L; MOVFF FSR2H,FSR0H,
// and when the software stack may span banks MOVLW with k's high byte (its
// sign) and ADDWFC FSR0H,F.
ocode *point_fsr0_into_frame(int k, int line, const char *file);

// n bytes from FSR0 into the frame from offset k on, FSR2 walked: FSR2 += k;
// n times MOVFF POSTINC0,POSTINC2; FSR2 -= k + n. The adjustments carry
// into FSR2H only when the software stack may span banks, each with its
// addend's high byte (the sign of a parameter's negative offset).
ocode *copy_fsr0_into_frame(int k, int n, int line, const char *file);

#endif
