// Type descriptors: creation, copying, compatibility and member lookup.
#include "frontend/type.h"

#include <cstdlib>
#include <cstring>

#include "frontend/symtbl.h"
#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"

// Type descriptors live as long as the symbols and trees that share them,
// most to the end of the run; the few freed earlier are handed out again.
static pool s_types = pool_of(sizeof(type_node));

type_node *type_create(void) { return static_cast<type_node *>(pool_alloc(&s_types)); }

// A chain grows with the declarator (an array of 100,000 dimensions), so the
// copy walks it in a loop.
type_node *type_copy(const type_node *type) {
    type_node *first = nullptr;
    type_node **link = &first;
    for (; type; type = type->next) {
        type_node *copy = type_create();
        *copy = *type;
        *link = copy;
        link = &copy->next;
    }
    *link = nullptr;
    return first;
}

void type_free(type_node *type) {
    while (type) {
        type_node *next = type->next;
        pool_free(&s_types, type);
        type = next;
    }
}

type_node *type_reference(type_node *type) {
    type_node *p = type_create();
    p->type = POINTER_TYPE;
    p->qualifiers = TQ_CONST;
    p->location = RAM_LOC;
    p->range = FAR_RANGE;
    p->next = type;
    return p;
}

bool is_type_function(const type_node *type) {
    return type && type->type == FUNCTION_TYPE;
}

type_node *type_function_return_type(const type_node *ftype) {
    KORVASH_ASSERT(is_type_function (ftype));
    KORVASH_ASSERT(ftype->next != NULL);
    return type_copy(ftype->next);
}

bool is_type_scalar(const type_node *type) {
    if (!type)
        return false;
    if (type->type == POINTER_TYPE)
        return true;
    return type->type == BASIC_TYPE && type->data.basic.base >= BT_CHAR &&
           type->data.basic.base <= BT_DOUBLE;
}

static const char *s_member_name(const member_record *m) {
    return m->name ? m->name : "";
}

static bool s_are_definitions_compatible(const tag_definition *a, const tag_definition *b) {
    if (a->type != b->type)
        return false;
    if (a->type == ENUM_TAG)
        return are_types_compatible(a->data.en.type, b->data.en.type, 0);
    const type_node *pa = a->data.su.parent, *pb = b->data.su.parent;
    if ((pa || pb) && !(pa && pb && are_types_compatible(pa, pb, 0)))
        return false;
    // Members are compared in step up to the end of the shorter list.
    const member_record *ma = a->data.su.members, *mb = b->data.su.members;
    for (; ma && mb; ma = ma->next, mb = mb->next) {
        if (strcmp(s_member_name(ma), s_member_name(mb)) != 0)
            return false;
        if (!are_types_compatible(ma->type, mb->type, 1))
            return false;
        if (ma->is_bitfield != mb->is_bitfield)
            return false;
        if (ma->is_bitfield &&
            (ma->bit_offset != mb->bit_offset || ma->bit_width != mb->bit_width))
            return false;
    }
    return true;
}

static bool s_are_sue_compatible(const type_node *a, const type_node *b) {
    const tag_record *ta = a->data.sue.tag, *tb = b->data.sue.tag;
    if (!ta || !tb || !ta->type || !tb->type)
        return ta == tb;
    return s_are_definitions_compatible(ta->type, tb->type);
}

// The parameters of two function types; their return types are compared by
// the caller's walk down the chain.
static bool s_are_parameters_compatible(const type_node *a, const type_node *b) {
    if (!(a->modifiers & TM_PROTOTYPED) || !(b->modifiers & TM_PROTOTYPED))
        return true;
    const param_node *pa = a->data.function.params, *pb = b->data.function.params;
    for (; pa && pb; pa = pa->next, pb = pb->next) {
        if (!are_types_compatible(pa->type, pb->type, 1) || pa->sclass != pb->sclass)
            return false;
    }
    if (pa || pb)
        return false;
    return (a->modifiers & TM_VARIADIC) == (b->modifiers & TM_VARIADIC);
}

// Walks the two chains in step, as long as a declarator makes them; it
// recurses only into what is nested for real (parameters, members, an enum's
// type), which the parser's levels bound.
bool are_types_compatible(const type_node *a, const type_node *b, int strict) {
    stack_check();
    for (;; a = a->next, b = b->next, strict = 1) {
        if (a == b)
            return true;
        if (!a || !b)
            return false;
        if (a->type != b->type)
            return false;
        bool compatible;
        bool deeper = false;
        switch (a->type) {
        case BASIC_TYPE: {
            const uint8_t bits = TM_SIGNED | TM_SHORT | TM_LONG;
            compatible = a->data.basic.base == b->data.basic.base &&
                         (a->modifiers & bits) == (b->modifiers & bits);
            break;
        }
        case SUE_TYPE: compatible = s_are_sue_compatible(a, b); break;
        case POINTER_TYPE:
        case ARRAY_TYPE: compatible = true; deeper = true; break;
        case FUNCTION_TYPE: compatible = s_are_parameters_compatible(a, b); deeper = true; break;
        default: KORVASH_ASSERT(0); return false;
        }
        if (compatible && strict) {
            const uint8_t bits = TQ_CONST | TQ_VOLATILE;
            compatible = a->location == b->location && a->range == b->range &&
                         (a->qualifiers & bits) == (b->qualifiers & bits);
        }
        if (!compatible || !deeper)
            return compatible;
    }
}

// The definition of a struct or union tag that a type names, or null.
static const tag_definition *s_su_definition(const type_node *type) {
    if (!type || type->type != SUE_TYPE || !type->data.sue.tag)
        return nullptr;
    const tag_definition *def = type->data.sue.tag->type;
    if (!def || (def->type != STRUCT_TAG && def->type != UNION_TAG))
        return nullptr;
    return def;
}

// Members of an anonymous struct or union count as direct members; then the
// bases are searched in turn, in a loop, since a chain of bases is as long as
// the input makes it.
member_record *type_lookup_su_member(const tag_definition *definition, const char *name) {
    stack_check();
    if (!definition || (definition->type != STRUCT_TAG && definition->type != UNION_TAG))
        return nullptr;
    for (; definition; definition = s_su_definition(definition->data.su.parent)) {
        for (member_record *m = definition->data.su.members; m; m = m->next) {
            if (m->name) {
                if (strcmp(m->name, name) == 0)
                    return m;
            } else if (const tag_definition *inner = s_su_definition(m->type)) {
                if (member_record *found = type_lookup_su_member(inner, name))
                    return found;
            }
        }
    }
    return nullptr;
}
