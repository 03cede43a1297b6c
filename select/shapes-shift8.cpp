/*
 * Builds PIC18 instruction lists for two jobs: keeping W in a one-byte temporary, and shifting a
 * 16-bit RAM value left by a constant. The shift looks up a short step sequence by count, and an
 * interpreter loop turns each step into instructions appended to one list. Steps pass intermediate
 * values through W and the carry, so their order within a sequence matters.
 */
#include "select/shapes-shift8.h"

#include <cstdint>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"

// Allocates the byte through entry, so load_w_from_temp8 must later be given the same entry. The
// bank select comes before the store and leaves W intact.
ocode *park_w_in_temp8(attrib_entry &entry, int line, const char *file) {
    sAllocTempStorage(&entry, 1);
    ocode *list = o18BankselIfBanked(entry.loc_sym, entry.loc_offset, line, file);
    return objAppend(list, objInst(i18_MOVWF(entry.loc_sym, entry.loc_offset), line, file));
}

ocode *load_w_from_temp8(const attrib_entry &entry, int line, const char *file) {
    ocode *list = o18BankselIfBanked(entry.loc_sym, entry.loc_offset, line, file);
    return objAppend(list, o18LoadW(entry.loc_sym, entry.loc_offset, 0, line, file));
}

namespace {

// One step of a 16-bit constant shift into RAM; s is the value, d the result.
enum shl16_step {
    END,
    BIT_STEP,     // BCF STATUS,C; RLCF d,F; RLCF d+1,F
    // Enough once the low byte is zero: no bit can cross from it, so only the high byte moves.
    HIGH_STEP,    // BCF STATUS,C; RLCF d+1,F
    LOW_TO_HIGH,  // MOVFF s,d+1
    CLEAR_LOW,    // CLRF d (the bank of d selected first when d is banked and not s)
    CLEAR_HIGH,   // CLRF d+1
    READ_OP,      // op s,W (op in the step's argument)
    READ_HIGH_OP, // op s+1,W
    W_OP,         // op WREG,W
    // Also drops stale carry bits that RLCF steps rotated into W, which is why those steps need no
    // carry clear.
    MASK,         // ANDLW argument
    STORE_HIGH,   // MOVWF d+1
    // For 0x0103 shifted by 7, the two RRCF reads leave W = 0x81 and carry 1; d is cleared, then
    // bit 7 set, giving 0x8180. This relies on MOVWF and CLRF preserving the carry.
    CARRY_TO_BIT7 // BNC +2; BSF d,7
};

struct shl16_item {
    shl16_step step;
    // On END, 0 marks a usable sequence and -1 a count that has none.
    int arg;
};

// The sequences by count 0 to 16.
const shl16_item shl16_sequences[17][9] = {
    {{END, 0}},
    {{BIT_STEP, 0}, {END, 0}},
    {{BIT_STEP, 0}, {BIT_STEP, 0}, {END, 0}},
    {{BIT_STEP, 0}, {BIT_STEP, 0}, {BIT_STEP, 0}, {END, 0}},
    {{END, -1}},
    {{END, -1}},
    {{END, -1}},
    {{READ_HIGH_OP, RRCF}, {READ_OP, RRCF}, {STORE_HIGH, 0}, {CLEAR_LOW, 0}, {CARRY_TO_BIT7, 0}, {END, 0}},
    {{LOW_TO_HIGH, 0}, {CLEAR_LOW, 0}, {END, 0}},
    {{LOW_TO_HIGH, 0}, {CLEAR_LOW, 0}, {HIGH_STEP, 0}, {END, 0}},
    {{LOW_TO_HIGH, 0}, {CLEAR_LOW, 0}, {HIGH_STEP, 0}, {HIGH_STEP, 0}, {END, 0}},
    {{READ_OP, MOVF}, {CLEAR_LOW, 0}, {W_OP, RLCF}, {W_OP, RLCF}, {W_OP, RLCF}, {MASK, 0xF8},
     {STORE_HIGH, 0}, {END, 0}},
    {{READ_OP, SWAPF}, {CLEAR_LOW, 0}, {MASK, 0xF0}, {STORE_HIGH, 0}, {END, 0}},
    {{READ_OP, SWAPF}, {CLEAR_LOW, 0}, {W_OP, RLCF}, {MASK, 0xE0}, {STORE_HIGH, 0}, {END, 0}},
    {{READ_OP, RRNCF}, {W_OP, RRNCF}, {CLEAR_LOW, 0}, {MASK, 0xC0}, {STORE_HIGH, 0}, {END, 0}},
    {{READ_OP, RRNCF}, {CLEAR_LOW, 0}, {MASK, 0x80}, {STORE_HIGH, 0}, {END, 0}},
    {{CLEAR_LOW, 0}, {CLEAR_HIGH, 0}, {END, 0}},
};

}  // namespace

// Counts 1 to 3 never read src, so the value must already be at dst. Counts 4 to 6 fail the
// assertion, and count must not be negative because it indexes the table.
ocode *shl16_ram_by_const(const attrib_entry &src, bool src_banked, const attrib_entry &dst,
                          bool dst_banked, int count, int line, const char *file) {
    if (count > 16) count = 16;
    const shl16_item *item = shl16_sequences[count];
    KORVASH_ASSERT(item->step != END || item->arg == 0);
    symbol *s = src.loc_sym, *d = dst.loc_sym;
    const int32_t so = src.loc_offset, dof = dst.loc_offset;
    const bool in_place = s == d && so == dof;
    // Counts 11 to 15 read the value first; the others start on the result.
    const bool reads_first = item->step == READ_OP;
    ocode *list = nullptr;
    auto add = [&](ins *instruction) { list = objAppend(list, objInst(instruction, line, file)); };
    // Count 0 still emits this select when dst is banked; otherwise it returns a null list.
    if (reads_first ? src_banked : dst_banked)
        list = o18Banksel(reads_first ? s : d, reads_first ? so : dof, line, file);
    for (; item->step != END; ++item) {
        switch (item->step) {
        case BIT_STEP:
            add(i18_BCF(STATUSsym, 0, 0));
            add(i18_opWF(RLCF, d, dof, 1));
            add(i18_opWF(RLCF, d, dof + 1, 1));
            break;
        case HIGH_STEP:
            add(i18_BCF(STATUSsym, 0, 0));
            add(i18_opWF(RLCF, d, dof + 1, 1));
            break;
        case LOW_TO_HIGH: list = objAppend(list, o18MovFFX(1, s, so, d, dof + 1, line, file)); break;
        case CLEAR_LOW:
            // W already holds the source byte, so the bank can change here. The later STORE_HIGH
            // relies on this select, so CLEAR_LOW must stay between the two.
            if (reads_first && dst_banked && !in_place)
                list = objAppend(list, o18Banksel(d, dof, line, file));
            add(i18_CLRF(d, dof));
            break;
        case CLEAR_HIGH: add(i18_CLRF(d, dof + 1)); break;
        case READ_OP: add(i18_opWF(item->arg, s, so, 0)); break;
        case READ_HIGH_OP: add(i18_opWF(item->arg, s, so + 1, 0)); break;
        case W_OP: add(i18_opWF(item->arg, WREGsym, 0, 0)); break;
        case MASK: add(i18_ANDLW(item->arg)); break;
        case STORE_HIGH: add(i18_MOVWF(d, dof + 1)); break;
        case CARRY_TO_BIT7:
            list = objAppend(list, objBNCLiteral(2, line, file));
            add(i18_BSF(d, dof, 7));
            break;
        case END: break;
        }
    }
    return list;
}
