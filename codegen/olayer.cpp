// The object layer: element makers forwarding to the code-list
// constructors, and the list operations of code generation.
#include "codegen/olayer.h"

#include "support/compiler_assert.h"

ocode *objInst(ins *inst, int line, const char *file) { return ocodeInst(inst, line, file); }
ocode *objLabel(symbol *label, int line, const char *file) { return ocodeLabel(label, line, file); }
ocode *objNop(void) { return ocodeNop(); }
ocode *objBeginFunct(symbol *function, int line, const char *file) {
    return ocodeBFunct(function, line, file);
}
ocode *objEndFunct(symbol *function, int line, const char *file) {
    return ocodeEFunct(function, line, file);
}

ocode *objBranchLiteral(int32_t n, int line, const char *file) { return ocodeBranchLiteral(n, line, file); }
ocode *objBZLiteral(int32_t n, int line, const char *file) { return ocodeBZLiteral(n, line, file); }
ocode *objBNZLiteral(int32_t n, int line, const char *file) { return ocodeBNZLiteral(n, line, file); }
ocode *objBCLiteral(int32_t n, int line, const char *file) { return ocodeBCLiteral(n, line, file); }
ocode *objBNCLiteral(int32_t n, int line, const char *file) { return ocodeBNCLiteral(n, line, file); }
ocode *objBVLiteral(int32_t n, int line, const char *file) { return ocodeBVLiteral(n, line, file); }
ocode *objBNVLiteral(int32_t n, int line, const char *file) { return ocodeBNVLiteral(n, line, file); }
ocode *objBNLiteral(int32_t n, int line, const char *file) { return ocodeBNLiteral(n, line, file); }
ocode *objBNNLiteral(int32_t n, int line, const char *file) { return ocodeBNNLiteral(n, line, file); }

ocode *objBranchSymbol(symbol *target, int line, const char *file) {
    return ocodeBranchSymbol(target, line, file);
}
ocode *objBZSymbol(symbol *target, int line, const char *file) { return ocodeBZSymbol(target, line, file); }
ocode *objBNZSymbol(symbol *target, int line, const char *file) { return ocodeBNZSymbol(target, line, file); }
ocode *objBCSymbol(symbol *target, int line, const char *file) { return ocodeBCSymbol(target, line, file); }
ocode *objBNCSymbol(symbol *target, int line, const char *file) { return ocodeBNCSymbol(target, line, file); }
ocode *objBNSymbol(symbol *target, int line, const char *file) { return ocodeBNSymbol(target, line, file); }

ocode *objBTFBSLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                       const char *file) {
    return ocodeBTFBSLiteral(sym, offset, access, bit, n, line, file);
}
ocode *objBTFBCLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                       const char *file) {
    return ocodeBTFBCLiteral(sym, offset, access, bit, n, line, file);
}
ocode *objBTFBSSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                      const char *file) {
    return ocodeBTFBSSymbol(sym, offset, access, bit, target, line, file);
}
ocode *objBTFBCSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                      const char *file) {
    return ocodeBTFBCSymbol(sym, offset, access, bit, target, line, file);
}
ocode *objBTFBSLiteral_idx(int k, int bit, int32_t n, int line, const char *file) {
    return ocodeBTFBSLiteral_idx(k, bit, n, line, file);
}
ocode *objBTFBCLiteral_idx(int k, int bit, int32_t n, int line, const char *file) {
    return ocodeBTFBCLiteral_idx(k, bit, n, line, file);
}
ocode *objBTFBSSymbol_idx(int k, int bit, symbol *target, int line, const char *file) {
    return ocodeBTFBSSymbol_idx(k, bit, target, line, file);
}
ocode *objBTFBCSymbol_idx(int k, int bit, symbol *target, int line, const char *file) {
    return ocodeBTFBCSymbol_idx(k, bit, target, line, file);
}

ocode *objPushTemps(int line, const char *file) { return ocodePushTemps(line, file); }
ocode *objPopTemps(int line, const char *file) { return ocodePopTemps(line, file); }

ocode *objAppend(ocode *olist, ocode *oc) {
    if (!oc)
        return olist;
    if (!olist)
        return oc;
    KORVASH_ASSERT(olist != oc);
    // Lists keep no reference to their end: walk to it, making sure oc is
    // not already part of olist.
    ocode *last = olist;
    for (; last->next; last = last->next)
        KORVASH_ASSERT(last->next != oc);
    last->next = oc;
    oc->prev = last;
    return olist;
}

ocode *objInsertLabel(ocode *element) {
    KORVASH_ASSERT(!element->prev || element->prev->next == element);
    KORVASH_ASSERT(!element->next || element->next->prev == element);
    ocode *label = ocodeLabel(nullptr, element->line, element->file);
    label->prev = element->prev;
    label->next = element;
    if (element->prev)
        element->prev->next = label;
    element->prev = label;
    return label;
}

void objFree(ocode *list) {
    while (list) {
        ocode *next = list->next;
        ocodeFree(list);
        list = next;
    }
}
