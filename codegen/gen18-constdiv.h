// Division and remainder by a constant without the math library: the
// quotient is the high part of the dividend's product by the divisor's
// reciprocal (gen18-divmagic), formed with the 8x8 multiplier (MULLW leaves
// W times a literal in PRODH:PRODL) and shifts, the remainder the dividend
// less the quotient times the divisor. A power of two is a shift (a signed
// dividend biased by d - 1 when negative, as C truncates toward zero). A
// signed division divides the dividend's magnitude and gives the quotient
// and the remainder their signs. A division known to leave no remainder (a
// pointer difference by the element size) is an arithmetic shift by the
// divisor's power of two and a product by the inverse of its odd part
// modulo the width. Whether a division is compiled so or calls the library
// is the cost model's choice (gen18-divcost.cpp).
//
// The sequences change W, STATUS, PRODL:PRODH, the byte at FSR1 (8 bits)
// and temporaries of the statement (wider values): no interrupt routine
// sees them changed (it saves PROD when its own code multiplies, its saves
// leave FSR1 above them, and it has temporaries of its own).
#pragma once

#include <cstdint>

struct ocode;
struct pcodell_t;
struct symbol;

// One division or remainder by a constant.
struct o18_division {
    int bytes;         // the width, 1 to 4
    bool is_signed;
    bool remainder;
    bool exact;        // the dividend is a multiple of the divisor (a quotient)
    uint32_t divisor;  // taken to the width
};

// The operation of a node I_DIVnS .. I_MODnU, or of its compound form on
// the target, whose divisor is an integer constant; false for any other
// node.
bool o18DivisionOf(const pcodell_t *node, o18_division *op);

// The width in bytes of a division or remainder operator (plain or
// compound); 0 for another.
int o18DivisionBytes(int opcode);

// ---- the cost model (gen18-divcost.cpp) ----

// How often the statement being compiled runs per run of its function
// (select/stmtruns: the loops around it); 1 until set.
void o18SetStatementRuns(uint32_t runs);
// Whether the operation is computed in line in the statement being
// compiled: where the library call's cycles saved, times the statement's
// runs, outweigh the words the sequence adds (a word is worth 4 cycles, as
// procedural abstraction weighs them). Never for a divisor of 0.
bool o18DivideByMultiplyingOp(const o18_division &op);
// The same for a node (o18DivisionOf); false for any other node, and for
// the divisors that other rules already compute in line as well (see the
// definition).
bool o18DivideByMultiplying(const pcodell_t *node);

// ---- the sequences (gen18-constdiv.cpp) ----

// W = W / d or W % d (8 bits).
ocode *o18DivideW(const o18_division &op, int line, const char *file);
// The n bytes (2 to 4) at dst divided (or reduced) in place, the result
// also into the RAM place copy (null for none). dst is a RAM place,
// INDF0sym (FSR0 at byte 0, kept) or the TBLPTRDEREFsym marker (TBLPTR at
// byte 0, kept); a place that may not be read or written more than once
// (volatile, a register) is copied into temporaries and back. A banked RAM
// place has its bank selected.
ocode *o18DivideInPlace(const o18_division &op, symbol *dst, int dst_offset, int dst_banked,
                        symbol *copy, int copy_offset, int line, const char *file);
// The rule actions' forms: the node's operation (o18DivisionOf) on W, and
// in place at dst (the result also into copy, null for none).
ocode *o18DivideNodeW(const pcodell_t *node, int line, const char *file);
ocode *o18DivideNode(const pcodell_t *node, symbol *dst, int dst_offset, int dst_banked, symbol *copy,
                     int copy_offset, int line, const char *file);
// The program words of the sequence for a value already in place (1 byte:
// the sequence on W); -1 where none is made.
int o18DivideWords(const o18_division &op);
