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

// The software stack area and the function return-value area.
extern symbol *StackSym;
extern symbol *RETVALsym;

// Runtime library routines.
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
extern symbol *pow2x16sym;  // "__pow2x16": 16-bit constant shifted left by WREG

// Never assigned: its address stands for the program-memory byte that
// TBLPTR addresses (read with TBLRD and TABLAT, written with TBLWT).
extern symbol *TBLPTRDEREFsym;

// Creates and declares all of the symbols above, in a fixed order. Needs the
// basic types of the translation layer and reads the default ROM range.
void genInitSymbols(void);
