/*
 * Turns a list of code elements into lines of text that the tests compare with EXPECT_EQ. Listing
 * walks the list and joins a two-word instruction into one line, leaving the instruction text to
 * s_instruction and each operand to s_operand. Positions walks the same list but reports every
 * element with its source line and file. Both read the list without changing or freeing it, so the
 * caller keeps ownership.
 */
#include "support.h"

#include <cstring>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"

static std::string s_operand(const ins *inst, const operand &op) {
    if (op.type == LITERAL_OP)
        return std::to_string(op.data.literal);
    std::string name = op.data.symbol.sym ? op.data.symbol.sym->name : "(null)";
    if (op.data.symbol.offset)
        name += "+" + std::to_string(op.data.symbol.offset);
    // The address part is shown for MOVLW, where it decides which byte is loaded; other
    // instructions show the plain name and offset.
    if (inst->opcode != MOVLW)
        return name;
    switch (op.reloct) {
    case RELOCT_LOW: return "low(" + name + ")";
    case RELOCT_HIGH: return "high(" + name + ")";
    case RELOCT_UPPER: return "upper(" + name + ")";
    case RELOCT_SCNSIZE_LOW: return "sizel(" + name + ")";
    case RELOCT_SCNSIZE_HIGH: return "sizeh(" + name + ")";
    case RELOCT_SCNEND_LOW: return "endl(" + name + ")";
    case RELOCT_SCNEND_HIGH: return "endh(" + name + ")";
    // An unlisted relocation shows its number, so it cannot pass for a known one.
    default: return name + "@" + std::to_string(op.reloct);
    }
}

static std::string s_instruction(const ins *inst) {
    std::string text = getInstName(static_cast<instruction_type>(inst->opcode));
    const char *separator = " ";
    for (const operand &op : inst->operand) {
        // Unused operands are passed over before the separator is added, so they leave no stray
        // comma.
        if (op.type != SYMBOL_OP && op.type != LITERAL_OP)
            continue;
        text += separator + s_operand(inst, op);
        separator = ",";
    }
    return text;
}

// Accepts null, so it can be asked about the element after the last one.
static bool s_is_word2(const ocode *e) {
    return e && e->type == OC_INST && e->data.inst.ins->opcode == WORD2;
}

Lines Listing(const ocode *list) {
    Lines lines;
    for (const ocode *e = list; e; e = e->next) {
        switch (e->type) {
        case OC_LABEL:
            lines.push_back("label");
            break;
        case OC_INST: {
            const ins *inst = e->data.inst.ins;
            std::string text = s_instruction(inst);
            if (inst->opcode == MOVFF || inst->opcode == LFSR || inst->opcode == CALL ||
                inst->opcode == GOTO) {
                if (s_is_word2(e->next)) {
                    // Moves on to the second word, so the loop does not list it again. For a MOVFF
                    // its operand 0 is the destination.
                    e = e->next;
                    if (inst->opcode == MOVFF)
                        text += "," + s_operand(e->data.inst.ins, e->data.inst.ins->operand[0]);
                } else {
                    text += " (no second word)";
                }
            }
            lines.push_back(text);
            break;
        }
        case OC_BRANCH: case OC_BZ: case OC_BNZ: case OC_BC: case OC_BNC: {
            static const char *const names[] = {"BRA", "BZ", "BNZ", "BC", "BNC"};
            // Relies on the five branch types having consecutive values in the order of names.
            std::string text = names[e->type - OC_BRANCH];
            if (e->data.branch.type == LITERAL_BRANCH)
                text += " " + std::to_string(e->data.branch.literal);
            else
                text += " (not literal)";
            lines.push_back(text);
            break;
        }
        default:
            // An unexpected element stays visible in the listing and makes the comparison fail.
            lines.push_back("element " + std::to_string(e->type));
            break;
        }
    }
    return lines;
}

Lines Positions(const ocode *list) {
    Lines lines;
    for (const ocode *e = list; e; e = e->next)
        lines.push_back(std::to_string(e->line) + " " + (e->file ? e->file : "(none)"));
    return lines;
}
