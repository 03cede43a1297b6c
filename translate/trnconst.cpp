// Constant expressions of declarations. The subtree is translated by a
// recursive walk that calls the expression translators directly; the value
// comes from their folding. Operands are not converted to rvalues (only a
// callee decays), so sizeof of an array name is the array's size.
#include "translate/trnconst.h"

#include "frontend/const.h"
#include "frontend/pcodehl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"
#include "translate/trnexpr.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trntype.h"
#include "translate/trnunit.h"

// Turns a pcodehl tree into a pcodell tree from the leaves up, then insists that the root came out
// constant. s_constant_expression is the checked entry: it runs s_build_constant_expression on the
// whole tree and looks at the outcome once, at the root. Operands are translated before their
// operator, except that a conditional translates only the alternative it selects and a call leaves
// its arguments out.
static const char *s_text(const pcodehl *node, int word) {
    return reinterpret_cast<const char *>(node->value[word]);
}

// Used after an error is posted, so that the caller still receives a constant node to work with.
static pcodell_t *s_substitute_one(int line, const char *file) {
    const_value one;
    one.kind = CONST_CHAR;
    one.value.int32 = 1;
    return trnConstant(one, line, file);
}

// Leaves and unary operators have null children, which come back as null operands; the opcode
// decides which operands are used.
pcodell_t *s_build_constant_expression(const pcodehl *node) {
    // Runs at every level because recursion depth follows the nesting of the expression.
    stack_check();
    if (!node)
        return nullptr;
    const int line = node->line;
    const char *file = node->file;
    pcodell_t *left = s_build_constant_expression(node->left);

    if (node->opcode == H_CALL) {
        if (left && is_type_function(left->type))
            left = trnLvalueToRvalue(left, line, file);
        // The argument subtree in node->right is not walked; an empty operation takes its place.
        return trn_call(left, trnNop(line, file), line, file);
    }
    if (node->opcode == H_COND) {
        const pcodehl *alternatives = node->right;
        // H_CONDSEP holds the second operand on its left and the third on its right. The switch
        // below has no case for it, so it must be taken apart here.
        KORVASH_ASSERT(alternatives && alternatives->opcode == H_CONDSEP);
        if (!is_pcodell_constant(left)) {
            // Only a constant condition can choose an alternative here.
            post_error(1219);
            // The walk continues with 1, so (n ? 8 : 4) + 2 with a variable n folds to 3 and the
            // root check posts no second message.
            return s_substitute_one(line, file);
        }
        // Selecting before translating keeps the other alternative out: 1 ? 4 : 1 / 0 yields 4 and
        // the division is never built.
        if (isPcodellZero(left))
            return s_build_constant_expression(alternatives->right);
        return s_build_constant_expression(alternatives->left);
    }

    // Unlike the alternatives above, the right operand of && and || is translated before the
    // operator sees the left one.
    pcodell_t *right = s_build_constant_expression(node->right);
    switch (node->opcode) {
    case H_ADD: return trnAdd(left, right, 0, line, file);
    case H_SUB: return trnSub(left, right, line, file);
    case H_MUL: return trnMul(left, right, line, file);
    case H_DIV: return trnDiv(left, right, line, file);
    case H_MOD: return trnMod(left, right, line, file);
    // Operators with side effects are translated too, since an operand of sizeof may contain them,
    // as in sizeof(i++).
    case H_PREINC: return trnPreIncrement(left, line, file);
    case H_PSTINC: return trnPostIncrement(left, line, file);
    case H_PREDEC: return trnPreDecrement(left, line, file);
    case H_PSTDEC: return trnPostDecrement(left, line, file);
    case H_MINUS: return trnUnaryMinus(left, line, file);
    case H_PLUS: return left;
    case H_INDIR: return trnIndir(left, line, file);
    case H_REF: return trnReference(left, line, file);
    case H_INDEX: return trnIndex(left, right, line, file);
    case H_EQ: return trnEqual(left, right, line, file);
    case H_NE: return trnNotEqual(left, right, line, file);
    case H_LT: return trnLessThan(left, right, line, file);
    case H_GT: return trnGreaterThan(left, right, line, file);
    case H_LTE: return trnLessThanEqual(left, right, line, file);
    case H_GTE: return trnGreaterThanEqual(left, right, line, file);
    case H_LNOT: return trnLogicalNot(left, line, file);
    case H_LAND: return trnLogicalAnd(left, right, line, file);
    case H_LOR: return trn_logical_or(left, right, line, file);
    case H_BNOT: return trnBitwiseNot(left, line, file);
    case H_BAND: return trnBitwiseAnd(left, right, line, file);
    case H_BOR: return trnBitwiseOr(left, right, line, file);
    case H_BXOR: return trnBitwiseXor(left, right, line, file);
    case H_SHR: return trnShiftRight(left, right, line, file);
    case H_SHL: return trnShiftLeft(left, right, line, file);
    case H_ASSIGN: return trnAssign(left, right, 0, line, file);
    case H_MULA: return trnMulAssign(left, right, line, file);
    case H_DIVA: return trnDivAssign(left, right, line, file);
    case H_MODA: return trnModAssign(left, right, line, file);
    case H_ADDA: return trnAddAssign(left, right, line, file);
    case H_SUBA: return trnSubAssign(left, right, line, file);
    case H_SHLA: return trnShiftLeft_assign(left, right, line, file);
    case H_SHRA: return trnShiftRight_assign(left, right, line, file);
    case H_ANDA: return trnAndAssign(left, right, line, file);
    case H_ORA: return trnOrAssign(left, right, line, file);
    case H_XORA: return trnXorAssign(left, right, line, file);
    // The left operand has been translated, but its tree is dropped: (1, 5) gives 5.
    case H_COMMA: return right;
    case H_MEMBER: return trnMemberAccess(left, s_text(node, 0), static_cast<int>(node->value[1]),
                                          line, file);
    case H_IDENT: return trnIdent(s_text(node, 0), 1, 0, line, file);
    // Word 0 is the constant's kind and word 1 its value, narrowed to 32 bits.
    case H_CNST: {
        const_value c;
        c.kind = static_cast<int32_t>(node->value[0]);
        c.value.int32 = static_cast<int32_t>(node->value[1]);
        return trnConstant(c, line, file);
    }
    case H_STRING:
        return trnStringLiteral(s_text(node, 0), static_cast<int>(node->value[1]), line, file);
    case H_SIZEOFEXPR: return trnSizeofExpression(left, line, file);
    case H_SIZEOFTYPE:
        return trn_sizeof_type(reinterpret_cast<typehl *>(node->value[0]), line, file);
    case H_CAST:
        return trnCast(left,
                       trnResolveType(reinterpret_cast<const typehl *>(node->value[0]), line, file),
                       line, file);
    // The null becomes an operand of the enclosing operator, or at the root counts as not
    // constant.
    default: post_error(100, "unhandled opcode in constant expression"); return nullptr;
    }
}

pcodell_t *s_constant_expression(const pcodehl *node) {
    pcodell_t *result = s_build_constant_expression(node);
    if (result && is_pcodell_constant(result))
        return result;
    // A null result also lands here. Division by zero has its own message, 1104; everything else
    // that did not fold gets 1219.
    post_error(trn_divides_by_zero(result) ? 1104 : 1219);
    return s_substitute_one(node ? node->line : 0, node ? node->file : "");
}
