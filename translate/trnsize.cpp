// The size of a type on the target: basic types by their words, pointers by
// the memory and range of what they point to, aggregates by their layout.
#include "translate/trnsize.h"

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"
#include "support/wrapint.h"

int ll_sizeof_type(const type_node *type) {
    stack_check();
    KORVASH_ASSERT(type);
    switch (type->type) {
    case BASIC_TYPE:
        switch (type->data.basic.base) {
        case BT_VOID: return 0;
        case BT_CHAR: return 1;
        case BT_INT:
            if ((type->modifiers & (TM_SHORT | TM_LONG)) == (TM_SHORT | TM_LONG))
                return 3;
            return (type->modifiers & TM_LONG) ? 4 : 2;
        case BT_FLOAT:
        case BT_DOUBLE: return 4;
        default: KORVASH_ASSERT(0); return 0;
        }
    case SUE_TYPE:
        KORVASH_ASSERT(type->data.sue.tag && type->data.sue.tag->type);
        return type->data.sue.tag->type->size;
    case POINTER_TYPE: {
        const type_node *pointee = type->next;
        KORVASH_ASSERT(pointee && pointee->location && pointee->range);
        if (pointee->location == RAM_LOC)
            return 2;
        return pointee->range == NEAR_RANGE ? 2 : 3;
    }
    case ARRAY_TYPE: {
        int element = ll_sizeof_type(type->next);
        // Wrapping: a dimension near the 32-bit limit must not overflow the host.
        return type->data.array.count ? wrap_mul(element, type->data.array.count) : element;
    }
    case FUNCTION_TYPE: return type->range == NEAR_RANGE ? 2 : 3;
    default: KORVASH_ASSERT(0); return 0;
    }
}
