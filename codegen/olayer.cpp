// The object layer: element makers forwarding to the code-list
// constructors, and the list operations of code generation.
#include "codegen/olayer.h"

#include <cstdlib>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "device/teshproc.h"
#include "frontend/asm.h"
#include "options/options.h"
#include "support/cerror.h"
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

// ---- in-line assembly -----------------------------------------------------------

static const char *const s_operand_ordinal[] = {"one", "two", "three"};

// Whether a symbol may stand in slot 1 although the slot itself is not
// relocated: the second word of the instruction encodes operand two and has
// a relocation of its own (LFSR, MOVFF, MOVSF).
static bool s_relocated_by_second_word(int type, int set, int slot) {
    return slot == 1 && hasWord2(type, set) && getWord2Arg(type, set) == 2 &&
           getWord2Reloct(type, set) != -1;
}

// Fills the operand slots of the record from the item's operands. False
// (reported as 1251) when the item has fewer or more operands than the
// instruction.
static bool s_fill_operands(ins *inst, const hinst *item, int set) {
    const hinst_operand *op = item->operands;
    for (int slot = 0; slot < 3; slot++) {
        bool has = hasOperand(inst->opcode, set, slot) != 0;
        if (!op) {
            if (has) {
                post_error(1251, item->text);
                return false;
            }
            return true;
        }
        if (!has) {
            post_error(1251, item->text);
            return false;
        }
        operand &dst = inst->operand[slot];
        if (!op->symbol) {
            dst.type = LITERAL_OP;
            dst.data.literal = op->offset;
        } else {
            int reloct = getOperandReloct(inst->opcode, set, slot);
            if (reloct != -1 || s_relocated_by_second_word(inst->opcode, set, slot)) {
                dst.type = SYMBOL_OP;
                dst.data.symbol.sym = op->symbol;
                dst.data.symbol.offset = op->offset;
                dst.reloct = static_cast<int16_t>(reloct);
            } else {
                post_error(1250, item->text, s_operand_ordinal[slot]);
                dst.type = LITERAL_OP;
                dst.data.literal = 0;
            }
        }
        op = op->next;
    }
    if (op) {
        post_error(1251, item->text);
        return false;
    }
    return true;
}

// The WORD2 record of a two-word instruction: a copy of the operand the
// second word encodes. A literal is split between the two words.
static ins *s_second_word(ins *inst, int set) {
    int arg = getWord2Arg(inst->opcode, set);
    KORVASH_ASSERT(arg >= 1 && arg <= 3);
    ins *second = inst_create();
    second->from_inline_asm = 1;
    second->opcode = WORD2;
    operand &copy = second->operand[0];
    copy = inst->operand[arg - 1];
    if (copy.type == SYMBOL_OP) {
        copy.reloct = static_cast<int16_t>(getWord2Reloct(inst->opcode, set));
    } else if (copy.type == LITERAL_OP) {
        uint32_t value = static_cast<uint32_t>(copy.data.literal);
        switch (inst->opcode) {
        case LFSR:
            // A 12-bit data address: bits 8..11 in the first word.
            copy.data.literal = static_cast<int32_t>(value & 0xFF);
            inst->operand[1].data.literal = static_cast<int32_t>((value >> 8) & 0xF);
            break;
        case GOTO:
        case CALL:
            // A byte address becomes a program word address split 8 / 12 bits.
            inst->operand[0].data.literal = static_cast<int32_t>(value >> 1);
            copy.data.literal = static_cast<int32_t>(value >> 9);
            break;
        default:
            break;
        }
    }
    return second;
}

ocode *objInlineAssembly(const hinst *items) {
    int processor = GetProcessor();
    int set = getInstSet(processor);
    ocode *list = nullptr;
    for (const hinst *item = items; item; item = item->next) {
        yylineno = item->line;
        if (item->type == LABEL_HINST) {
            list = objAppend(list, objLabel(item->label, item->line, item->file));
            continue;
        }
        KORVASH_ASSERT(item->type == INST_HINST);
        instruction_type type;
#if KORVASH_EXTENDED_MODE
        if (!mnemonic2type(item->text, &type, set, 1)) {
#else
        // The extended-mode-only instructions are no instructions here.
        if (!mnemonic2type(item->text, &type, set, 0)) {
#endif
            post_error(1252, item->text, getVornProcName(processor));
            continue;
        }
        ins *inst = inst_create();
        inst->from_inline_asm = 1;
        inst->opcode = type;
        if (!s_fill_operands(inst, item, set)) {
            free(inst);
            continue;
        }
        list = objAppend(list, objInst(inst, item->line, item->file));
        if (hasWord2(type, set))
            list = objAppend(list, objInst(s_second_word(inst, set), item->line, item->file));
#if KORVASH_EXTENDED_MODE
        if (type == ADDFSR || type == SUBFSR) {
            // FSR number 3 is the return form: ADDULNK, SUBULNK.
            KORVASH_ASSERT(inst->operand[0].type == LITERAL_OP);
            if ((inst->operand[0].data.literal & 3) == 3) {
                inst->opcode = type == ADDFSR ? ADDULNK : SUBULNK;
                inst->operand[0] = inst->operand[1];
                inst->operand[1] = operand{};
            }
        }
#endif
    }
    return list;
}
