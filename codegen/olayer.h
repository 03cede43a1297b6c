// The object layer: the emission interface of code generation. The rule
// actions and sequence builders make every code-list element through these
// functions and join lists with objAppend. Each maker returns a new unlinked
// element (a list of one); the source position comes last, line then file.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"

struct hinst;
struct ins;
struct symbol;

ocode *objInst(ins *inst, int line, const char *file);
ocode *objLabel(symbol *label, int line, const char *file);
ocode *objNop(void);
ocode *objBeginFunct(symbol *function, int line, const char *file);
ocode *objEndFunct(symbol *function, int line, const char *file);

ocode *objBranchLiteral(int32_t n, int line, const char *file);
ocode *objBZLiteral(int32_t n, int line, const char *file);
ocode *objBNZLiteral(int32_t n, int line, const char *file);
ocode *objBCLiteral(int32_t n, int line, const char *file);
ocode *objBNCLiteral(int32_t n, int line, const char *file);
ocode *objBVLiteral(int32_t n, int line, const char *file);
ocode *objBNVLiteral(int32_t n, int line, const char *file);
ocode *objBNLiteral(int32_t n, int line, const char *file);
ocode *objBNNLiteral(int32_t n, int line, const char *file);

ocode *objBranchSymbol(symbol *target, int line, const char *file);
ocode *objBZSymbol(symbol *target, int line, const char *file);
ocode *objBNZSymbol(symbol *target, int line, const char *file);
ocode *objBCSymbol(symbol *target, int line, const char *file);
ocode *objBNCSymbol(symbol *target, int line, const char *file);
ocode *objBNSymbol(symbol *target, int line, const char *file);

ocode *objBTFBSLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                       const char *file);
ocode *objBTFBCLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                       const char *file);
ocode *objBTFBSSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                      const char *file);
ocode *objBTFBCSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                      const char *file);
ocode *objBTFBSLiteral_idx(int k, int bit, int32_t n, int line, const char *file);
ocode *objBTFBCLiteral_idx(int k, int bit, int32_t n, int line, const char *file);
ocode *objBTFBSSymbol_idx(int k, int bit, symbol *target, int line, const char *file);
ocode *objBTFBCSymbol_idx(int k, int bit, symbol *target, int line, const char *file);

// Brackets a call whose caller's live temporaries may need saving.
ocode *objPushTemps(int line, const char *file);
ocode *objPopTemps(int line, const char *file);

// Puts the list oc after the last element of olist and returns the joined
// list; either may be null. Joining a list to itself, or to a list that
// already holds oc, is an internal error.
ocode *objAppend(ocode *olist, ocode *oc);
// Inserts a label without symbol, at the element's position, right before
// the element and returns it (the new first element when the element was
// first).
ocode *objInsertLabel(ocode *element);
// Frees every element of the list.
void objFree(ocode *list);

// The code list of one in-line assembly block (its first item): labels and
// instructions checked against the processor's instruction set, every record
// marked as made from in-line assembly, two-word instructions as two
// records. Lines in error are reported (1250, 1251, 1252) and, except for
// 1250, left out. Null when nothing is left.
ocode *objInlineAssembly(const hinst *items);
