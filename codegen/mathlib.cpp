// Where the non-extended math library's operands lie and which routine
// does what.
#include "codegen/mathlib.h"

#if !KORVASH_EXTENDED_MODE

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-8.h"
#include "support/compiler_assert.h"

// Maps operand sizes to the library's areas and routines, and orders the loads of two operands so
// that neither destroys the other's source. The lookups index by bytes - 1 and read the global
// symbols at each call. mathlib_load_both compares the two loads first, then emits them in order,
// reversed, as an exchange or through a parked copy.
symbol *mathlib_aarg(int bytes) {
    symbol *const areas[] = {AARGB0sym, AARGB1sym, AARGB2sym, AARGB3sym,
                             AARGB4sym, AARGB5sym, AARGB6sym, AARGB7sym};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 8);
    return areas[bytes - 1];
}

symbol *mathlib_barg(int bytes) {
    symbol *const areas[] = {BARGB0sym, BARGB1sym, BARGB2sym, BARGB3sym};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    return areas[bytes - 1];
}

symbol *mathlib_rem(int bytes) {
    symbol *const areas[] = {REMB0sym, REMB1sym, REMB2sym, REMB3sym};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    return areas[bytes - 1];
}

symbol *mathlib_product(int bytes) {
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    // Doubling the size is why mathlib_aarg accepts up to 8: two 3-byte operands give
    // mathlib_aarg(6), which is AARGB5.
    return mathlib_aarg(2 * bytes);
}

symbol *mathlib_aarg_float(void) { return AARGB2sym; }
symbol *mathlib_barg_float(void) { return BARGB2sym; }

symbol *mathlib_divide_routine(int bytes, int is_signed) {
    symbol *const routines[][2] = {{FXD0808Usym, FXD0808Ssym},
                                   {FXD1616Usym, FXD1616Ssym},
                                   {FXD2424Usym, FXD2424Ssym},
                                   {FXD3232Usym, FXD3232Ssym}};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    // Any nonzero is_signed selects the second column, so 3 bytes with is_signed = 4 gives
    // FXD2424Ssym.
    return routines[bytes - 1][is_signed ? 1 : 0];
}

symbol *mathlib_multiply_routine(int bytes) {
    KORVASH_ASSERT(bytes >= 2 && bytes <= 4);
    return bytes == 2 ? FXM1616Usym : bytes == 3 ? FXM2424Usym : FXM3232sym;
}

symbol *mathlib_float_from_integer(int bytes, int is_signed) {
    symbol *const routines[][2] = {{FLO0832Usym, FLO0832Ssym},
                                   {FLO1632Usym, FLO1632Ssym},
                                   {FLO2432Usym, FLO2432Ssym},
                                   {FLO3232Usym, FLO3232Ssym}};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    return routines[bytes - 1][is_signed ? 1 : 0];
}

symbol *mathlib_integer_from_float(int bytes) {
    symbol *const routines[] = {INT3208sym, INT3216sym, INT3224sym, INT3232sym};
    KORVASH_ASSERT(bytes >= 1 && bytes <= 4);
    return routines[bytes - 1];
}

// A constant has a null sym and so is never in place; its code is always emitted.
static bool s_in_place(const mathlib_load &load) {
    return load.sym == load.area && load.offset == 0;
}

// Whether making load overwrites the bytes from which other is made.
static bool s_overwrites(int n, const mathlib_load &load, const mathlib_load &other) {
    // Compares byte ranges, not symbols: a 2-byte load into AARGB1 also writes AARGB0 and spoils a
    // source that starts there.
    return !s_in_place(load) && other.sym && !s_in_place(other) &&
           o18PlacesOverlap(load.area, 0, n, other.sym, other.offset, n);
}

static void s_make(o16_list &out, const mathlib_load &load) {
    if (!s_in_place(load))
        s_add(out, load.code(load.sym, load.offset));
}

ocode *mathlib_load_both(int n, const mathlib_load &first, const mathlib_load &second, int line,
                         const char *file) {
    o16_list out = s_list(line, file);
    bool first_spoils = s_overwrites(n, first, second), second_spoils = s_overwrites(n, second, first);
    // If the first load leaves the second's source intact, this order works even when the second
    // would overwrite the first's source, which has been read by then.
    if (!first_spoils) {
        s_make(out, first);
        s_make(out, second);
    } else if (!second_spoils) {
        s_make(out, second);
        s_make(out, first);
    } else if (first.sym == second.area && first.offset == 0 && second.sym == first.area &&
               second.offset == 0) {
        // W holds the old byte of the first area while MOVFF, which leaves W alone, overwrites it.
        // Both offsets are 0, so byte i pairs with byte i.
        for (int i = 0; i < n; ++i) {
            s_opwf(out, MOVF, first.area, i, 0);
            s_movff(out, second.area, i, first.area, i);
            s_ins(out, i18_MOVWF(second.area, i));
        }
    } else {
        symbol *park = mathlib_rem(n);
        KORVASH_ASSERT(!o18PlacesOverlap(park, 0, n, first.sym, first.offset, n) &&
                       !o18PlacesOverlap(park, 0, n, first.area, 0, n) &&
                       !o18PlacesOverlap(park, 0, n, second.area, 0, n));
        // The source must be parked before the first load overwrites it, and the asserts above
        // ensure that load neither reads nor writes the parking bytes.
        s_add(out, o18MOVLong(n, park, 0, second.sym, second.offset, line, file));
        s_make(out, first);
        // Passes the parking place instead of second's own source, which no longer holds the
        // value.
        s_add(out, second.code(park, 0));
    }
    return out.head;
}

#endif
