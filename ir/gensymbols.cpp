// The register, stack and runtime-routine symbols of code generation.
#include "ir/gensymbols.h"

#include "frontend/basetypes.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"

// Defines the global symbol pointers and fills them from tables that pair a symbol's name with the
// address of its global. genInitSymbols walks the tables in order, derives a fresh type for each
// row, declares an external symbol with it and stores the result through the row's pointer. The
// two predicates walk the register and routine tables later and compare pointers, so they give
// useful answers only after genInitSymbols has run. The build mode decides which routine table is
// compiled and whether the return-value symbol or the math areas are declared.
symbol *BSRsym, *STATUSsym, *WREGsym;
symbol *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
symbol *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
symbol *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
symbol *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
symbol *PRODsym, *PRODLsym, *PRODHsym;
symbol *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
symbol *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;
symbol *StackSym;
symbol *RETVALsym;
// The routine globals from here to __eqFPsym are filled only in the extended build; pow2x16sym
// after them is filled in both builds, under a different symbol name in each.
symbol *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
symbol *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
symbol *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
symbol *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
symbol *__mul16sym, *__mul24sym, *__mul32sym;
symbol *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
symbol *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
symbol *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
symbol *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
symbol *__ltFPsym, *__gtFPsym, *__eqFPsym;
symbol *pow2x16sym;
symbol *TBLPTRDEREFsym;
#if !KORVASH_EXTENDED_MODE
symbol *AEXPsym, *BEXPsym;
symbol *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym;
symbol *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
symbol *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
symbol *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
symbol *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym;
symbol *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
symbol *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym;
symbol *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
symbol *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
symbol *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
symbol *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
symbol *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
symbol *TALT32sym, *TALE32sym, *TAGT32sym, *TAGE32sym, *TAEQ32sym;
#endif

namespace {

// One register to declare. The row holds the address of the global, not its value, because the
// globals are still null when the table is built; genInitSymbols assigns through it and
// gen_is_register_symbol reads through it.
struct register_row {
    const char *name;
    symbol **global;
    // 1 gives a char type, 2 an int and anything else a short long int, so TBLPTR and TOS with 3
    // take the last.
    int width;  // bytes
    // Written into the type either way, so the base type's own volatile bit never shows through.
    // An access to POSTINC0, which is marked, also moves FSR0 on the PIC18 and so cannot be
    // dropped or repeated freely.
    bool is_volatile;
};

// Creation order matters: it is the order of the master symbol list.
const register_row s_registers[] = {
    {"BSR", &BSRsym, 1, false},         {"STATUS", &STATUSsym, 1, false},
    {"WREG", &WREGsym, 1, false},       {"FSR0", &FSR0sym, 2, false},
    {"FSR0L", &FSR0Lsym, 1, false},     {"FSR0H", &FSR0Hsym, 1, false},
    {"INDF0", &INDF0sym, 1, false},     {"PREINC0", &PREINC0sym, 1, true},
    {"POSTINC0", &POSTINC0sym, 1, true}, {"POSTDEC0", &POSTDEC0sym, 1, true},
    {"FSR1", &FSR1sym, 2, false},       {"FSR1L", &FSR1Lsym, 1, false},
    {"FSR1H", &FSR1Hsym, 1, false},     {"INDF1", &INDF1sym, 1, false},
    {"POSTDEC1", &POSTDEC1sym, 1, true}, {"PREINC1", &PREINC1sym, 1, true},
    {"POSTINC1", &POSTINC1sym, 1, true}, {"FSR2", &FSR2sym, 2, false},
    {"FSR2L", &FSR2Lsym, 1, false},     {"FSR2H", &FSR2Hsym, 1, false},
    {"INDF2", &INDF2sym, 1, false},     {"PREINC2", &PREINC2sym, 1, true},
    {"POSTINC2", &POSTINC2sym, 1, true}, {"POSTDEC2", &POSTDEC2sym, 1, true},
    {"PLUSW0", &PLUSW0sym, 1, true},    {"PLUSW1", &PLUSW1sym, 1, true},
    {"PLUSW2", &PLUSW2sym, 1, true},    {"PROD", &PRODsym, 2, false},
    {"PRODL", &PRODLsym, 1, false},     {"PRODH", &PRODHsym, 1, false},
    {"TBLPTR", &TBLPTRsym, 3, true},    {"TBLPTRL", &TBLPTRLsym, 1, true},
    {"TBLPTRH", &TBLPTRHsym, 1, true},  {"TBLPTRU", &TBLPTRUsym, 1, true},
    {"TABLAT", &TABLATsym, 1, true},    {"PCL", &PCLsym, 1, true},
    {"PCLATH", &PCLATHsym, 1, true},    {"PCLATU", &PCLATUsym, 1, true},
    {"TOS", &TOSsym, 3, false},         {"STKPTR", &STKPTRsym, 1, true},
};

struct routine_row {
    const char *name;
    symbol **global;
};

#if KORVASH_EXTENDED_MODE
const routine_row s_routines[] = {
    {"__div08u", &__div08usym},     {"__div08s", &__div08ssym},
    {"__mod08u", &__mod08usym},     {"__mod08s", &__mod08ssym},
    {"__div16u", &__div16usym},     {"__div16s", &__div16ssym},
    {"__mod16u", &__mod16usym},     {"__mod16s", &__mod16ssym},
    {"__div24u", &__div24usym},     {"__div24s", &__div24ssym},
    {"__mod24u", &__mod24usym},     {"__mod24s", &__mod24ssym},
    {"__div32u", &__div32usym},     {"__div32s", &__div32ssym},
    {"__mod32u", &__mod32usym},     {"__mod32s", &__mod32ssym},
    {"__mul16", &__mul16sym},       {"__mul24", &__mul24sym},
    {"__mul32", &__mul32sym},       {"__addFP", &__addFPsym},
    {"__subFP", &__subFPsym},       {"__mulFP", &__mulFPsym},
    {"__divFP", &__divFPsym},       {"__castFP32", &__castFP32sym},
    {"__castFP24", &__castFP24sym}, {"__castFP16", &__castFP16sym},
    {"__castFP08", &__castFP08sym}, {"__cast32sFP", &__cast32sFPsym},
    {"__cast24sFP", &__cast24sFPsym}, {"__cast16sFP", &__cast16sFPsym},
    {"__cast08sFP", &__cast08sFPsym}, {"__cast32uFP", &__cast32uFPsym},
    {"__cast24uFP", &__cast24uFPsym}, {"__cast16uFP", &__cast16uFPsym},
    {"__cast08uFP", &__cast08uFPsym}, {"__ltFP", &__ltFPsym},
    {"__gtFP", &__gtFPsym},         {"__eqFP", &__eqFPsym},
    {"__pow2x16", &pow2x16sym},
};
#else
// The math library's operand areas, each one byte of access RAM.
const routine_row s_areas[] = {
    {"AEXP", &AEXPsym},     {"BEXP", &BEXPsym},     {"AARGB0", &AARGB0sym},
    {"AARGB1", &AARGB1sym}, {"AARGB2", &AARGB2sym}, {"AARGB3", &AARGB3sym},
    {"AARGB4", &AARGB4sym}, {"AARGB5", &AARGB5sym}, {"AARGB6", &AARGB6sym},
    {"AARGB7", &AARGB7sym}, {"BARGB0", &BARGB0sym}, {"BARGB1", &BARGB1sym},
    {"BARGB2", &BARGB2sym}, {"BARGB3", &BARGB3sym}, {"REMB0", &REMB0sym},
    {"REMB1", &REMB1sym},   {"REMB2", &REMB2sym},   {"REMB3", &REMB3sym},
};

// The string, not the global's identifier, is the name that gets declared: the row "TALTB32" fills
// TALT32sym. A row added here is also declared by genInitSymbols and recognised by
// gen_is_runtime_routine without further change.
const routine_row s_routines[] = {
    {"FXD0808U", &FXD0808Usym}, {"FXD0808S", &FXD0808Ssym}, {"FXD1616U", &FXD1616Usym},
    {"FXD1616S", &FXD1616Ssym}, {"FXD2424U", &FXD2424Usym}, {"FXD2424S", &FXD2424Ssym},
    {"FXD3232U", &FXD3232Usym}, {"FXD3232S", &FXD3232Ssym}, {"FXM0808U", &FXM0808Usym},
    {"FXM0808S", &FXM0808Ssym}, {"FXM1616U", &FXM1616Usym}, {"FXM1616S", &FXM1616Ssym},
    {"FXM2424U", &FXM2424Usym}, {"FXM2424S", &FXM2424Ssym}, {"FXM3232U", &FXM3232Usym},
    {"FXM3232S", &FXM3232Ssym}, {"FXM3232", &FXM3232sym},   {"FPA32", &FPA32sym},
    {"FPS32", &FPS32sym},       {"FPM32", &FPM32sym},       {"FPD32", &FPD32sym},
    {"INT3232", &INT3232sym},   {"INT3224", &INT3224sym},   {"INT3216", &INT3216sym},
    {"INT3208", &INT3208sym},   {"FLO3232S", &FLO3232Ssym}, {"FLO2432S", &FLO2432Ssym},
    {"FLO1632S", &FLO1632Ssym}, {"FLO0832S", &FLO0832Ssym}, {"FLO3232U", &FLO3232Usym},
    {"FLO2432U", &FLO2432Usym}, {"FLO1632U", &FLO1632Usym}, {"FLO0832U", &FLO0832Usym},
    {"TALTB32", &TALT32sym},    {"TALEB32", &TALE32sym},    {"TAGTB32", &TAGT32sym},
    {"TAGEB32", &TAGE32sym},    {"TAEQB32", &TAEQ32sym},    {"pow2x16", &pow2x16sym},
};
#endif

}  // namespace

// An external symbol of its own type, declared at file scope.
static symbol *s_declare(const char *name, type_node *type) {
    symbol *sym = sym_create_symbol(name, type, LINK_EXTERNAL, SC_EXTERN);
    sym_declare_symbol(sym, 1, NO_LINENO);
    return sym;
}

// A char-typed symbol in far RAM, used for the stack and the return value. Unlike s_area_symbol it
// keeps the sign and volatile bits that char_type has.
static symbol *s_storage_symbol(const char *name) {
    type_node *type = type_copy(char_type);
    type->location = RAM_LOC;
    type->range = FAR_RANGE;
    return s_declare(name, type);
}

#if !KORVASH_EXTENDED_MODE
// An unsigned, not volatile byte of access RAM.
static symbol *s_area_symbol(const char *name) {
    type_node *type = type_copy(char_type);
    type->location = RAM_LOC;
    type->range = NEAR_RANGE;
    // The complement is an int, so the cast narrows it to the byte mask 0xFE, which clears bit 0
    // and keeps the other modifiers.
    type->modifiers &= static_cast<uint8_t>(~TM_SIGNED);
    type->qualifiers &= static_cast<uint8_t>(~TQ_VOLATILE);
    return s_declare(name, type);
}
#endif

// Compares identity, not names: a different symbol record called WREG does not match. The null
// test matters because before genInitSymbols the globals are null themselves and a null argument
// would equal the first one.
bool gen_is_register_symbol(const symbol *sym) {
    for (const register_row &row : s_registers)
        if (sym && *row.global == sym)
            return true;
    return false;
}

// Searches the routine table of the current build only. In the non-extended build the operand
// areas such as AARGB0 sit in their own table and therefore answer false.
bool gen_is_runtime_routine(const symbol *sym) {
    for (const routine_row &row : s_routines)
        if (sym && *row.global == sym)
            return true;
    return false;
}

void genInitSymbols(void) {
    for (const register_row &row : s_registers) {
        const type_node *base = row.width == 1 ? char_type : row.width == 2 ? int_type
                                                                          : short_long_int_type;
        // Each register gets its own descriptor; editing the base in place would turn ordinary
        // char and int types into near, unsigned ones.
        type_node *type = type_copy(base);
        type->location = RAM_LOC;
        type->range = NEAR_RANGE;
        // Only the sign bit goes, so a three-byte register keeps short and long together: 0x07
        // would become 0x06.
        type->modifiers &= static_cast<uint8_t>(~TM_SIGNED);
        if (row.is_volatile)
            type->qualifiers |= TQ_VOLATILE;
        else
            type->qualifiers &= static_cast<uint8_t>(~TQ_VOLATILE);
        *row.global = s_declare(row.name, type);
    }
    StackSym = s_storage_symbol("_stack");
#if KORVASH_EXTENDED_MODE
    RETVALsym = s_storage_symbol("__RETVAL0");
#else
    for (const routine_row &row : s_areas)
        *row.global = s_area_symbol(row.name);
#endif

    // A template for the routines: a prototyped function in ROM that returns void. It is never
    // declared itself, only copied.
    type_node *routine = type_create();
    routine->type = FUNCTION_TYPE;
    routine->location = ROM_LOC;
    routine->modifiers = TM_PROTOTYPED;
    routine->next = type_copy(void_type);
    routine->next->location = RAM_LOC;
#if KORVASH_EXTENDED_MODE
    routine->range = get_default_rom_range();
    routine->next->range = FAR_RANGE;
#else
    // The return node carries a range too. Here both ranges follow the defaults for their memory,
    // while the extended build fixes the return node to far.
    routine->range = trnGetDefaultRange(ROM_LOC);
    routine->next->range = trnGetDefaultRange(RAM_LOC);
#endif
    for (const routine_row &row : s_routines)
        *row.global = s_declare(row.name, type_copy(routine));
    // Each symbol was given a copy, so the template belongs to this function alone and is released
    // here.
    type_free(routine);
}
