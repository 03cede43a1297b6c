// The register, software-stack, return-value and runtime-routine symbols that
// every emitted instruction names its fixed operands by. They are entered
// once per compilation as external symbols at file scope; code generation
// reaches them only through these globals, never by name.
#pragma once

struct symbol;

// Special function registers.
extern symbol *BSRsym, *STATUSsym, *WREGsym;
extern symbol *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
extern symbol *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
extern symbol *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
extern symbol *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
extern symbol *PRODsym, *PRODLsym, *PRODHsym;
extern symbol *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
extern symbol *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;

// The software stack area and the function return-value area (extended only).
extern symbol *StackSym;
extern symbol *RETVALsym;

// Runtime library routines of the extended compiler, whose operands and
// results pass on the software stack. The non-extended compiler declares
// neither these nor the return-value area (the globals stay null there).
extern symbol *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
extern symbol *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
extern symbol *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
extern symbol *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
extern symbol *__mul16sym, *__mul24sym, *__mul32sym;
extern symbol *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
extern symbol *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
extern symbol *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
extern symbol *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
extern symbol *__ltFPsym, *__gtFPsym, *__eqFPsym;
// "__pow2x16" (extended) or "pow2x16": 1 shifted left by WREG, into PROD.
extern symbol *pow2x16sym;

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// The non-extended math library takes its operands in fixed access-RAM
// areas instead of on the stack (codegen/mathlib.h tells where each operand
// lies), and these are its entry points.
extern symbol *AEXPsym, *BEXPsym;
extern symbol *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym;
extern symbol *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
extern symbol *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
extern symbol *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
extern symbol *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym;
extern symbol *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
extern symbol *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym;
extern symbol *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
extern symbol *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
extern symbol *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
extern symbol *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
extern symbol *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
// Float comparisons "TALTB32", "TALEB32", "TAGTB32", "TAGEB32", "TAEQB32":
// the truth value in W.
extern symbol *TALT32sym, *TALE32sym, *TAGT32sym, *TAGE32sym, *TAEQ32sym;
#endif

// Never assigned: its address stands for the program-memory byte that
// TBLPTR addresses (read with TBLRD and TABLAT, written with TBLWT).
extern symbol *TBLPTRDEREFsym;

// Creates and declares the symbols above that the compiler uses, in a fixed
// order: the registers, the stack, then (extended) the return value and the
// stack routines or (non-extended) the math areas and their entry points.
// Needs the basic types of the translation layer and reads the default ROM
// range.
void genInitSymbols(void);
// Whether the symbol is one of the special function registers that
// genInitSymbols declared (BSR to STKPTR).
bool gen_is_register_symbol(const symbol *sym);
// Whether the symbol is one of the runtime routines that genInitSymbols
// declared.
bool gen_is_runtime_routine(const symbol *sym);
