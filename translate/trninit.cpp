// Initializers of static and auto objects.
#include "translate/trninit.h"

#include <cstdlib>

#include "frontend/const.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/floatrep.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "translate/trnassign.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnunary.h"

static void *s_allocate(size_t size) {
    void *p = calloc(1, size);
    if (!p)
        post_error(101);
    return p;
}

// ---------------------------------------------------------------------------
// Items

static initializer_item *s_item(int kind) {
    initializer_item *item = static_cast<initializer_item *>(s_allocate(sizeof *item));
    item->kind = kind;
    return item;
}

initializer_item *trnInitializerValue(pcodell_t *expression) {
    initializer_item *item = s_item(INIT_VALUE);
    item->expression = expression;
    item->line = expression->line;
    item->file = expression->file;
    return item;
}

// Appends b to a through a's end hint, so that a list of n initializers is
// built in n steps.
static initializer_item *s_join(initializer_item *a, initializer_item *b) {
    if (!a)
        return b;
    initializer_item *last = a->last ? a->last : a;
    while (last->next)
        last = last->next;
    last->next = b;
    a->last = b ? (b->last ? b->last : b) : last;
    return a;
}

initializer_item *trnInitializerList(initializer_item *latest, initializer_item *earlier,
                                     int braced) {
    initializer_item *joined = s_join(earlier, latest);
    if (!braced)
        return joined;
    initializer_item *begin = s_item(INIT_LIST_BEGIN);
    initializer_item *end = s_item(INIT_LIST_END);
    begin->next = s_join(joined, end);
    begin->last = end;
    return begin;
}

static bool s_at(initializer_item **cursor, int kind) { return *cursor && (*cursor)->kind == kind; }

static void s_step(initializer_item **cursor) {
    if (*cursor)
        *cursor = (*cursor)->next;
}

// Skips the items of the open list up to its list end, and over it.
static void s_skip_to_list_end(initializer_item **cursor) {
    int depth = 0;
    while (*cursor) {
        int kind = (*cursor)->kind;
        s_step(cursor);
        if (kind == INIT_LIST_BEGIN)
            depth++;
        else if (kind == INIT_LIST_END && depth-- == 0)
            return;
    }
}

// Expects the list end of a list whose begin was stepped over: steps over it,
// or reports the values before it and skips them.
static void s_close_list(initializer_item **cursor) {
    if (s_at(cursor, INIT_LIST_END)) {
        s_step(cursor);
        return;
    }
    post_error(1218);
    s_skip_to_list_end(cursor);
}

// ---------------------------------------------------------------------------
// Records

static initial_data *s_record(int kind) {
    initial_data *r = static_cast<initial_data *>(s_allocate(sizeof *r));
    r->kind = kind;
    return r;
}

static initial_data *s_value_byte(uint8_t value) {
    initial_data *r = s_record(VALUE_INITIALIZER);
    r->value = value;
    return r;
}

// Appends a chain to the records at *head, keeping *tail on the last one.
struct record_chain {
    initial_data *head = nullptr;
    initial_data *tail = nullptr;

    void append(initial_data *more) {
        if (!more)
            return;
        if (tail)
            tail->next = more;
        else
            head = more;
        tail = more;
        while (tail->next)
            tail = tail->next;
    }
    void zeros(int count) {
        for (int i = 0; i < count; i++)
            append(s_value_byte(0));
    }
};

static initial_data *s_zero_bytes(int count) {
    record_chain chain;
    chain.zeros(count);
    return chain.head;
}

// ---------------------------------------------------------------------------
// Types

static tag_record *s_tag(const type_node *type) {
    return type && type->type == SUE_TYPE ? type->data.sue.tag : nullptr;
}

static bool s_is_tag(const type_node *type, int kind) {
    tag_record *tag = s_tag(type);
    return tag && tag->kind == kind;
}

static bool s_is_struct(const type_node *type) { return s_is_tag(type, STRUCT_TAG); }
static bool s_is_array(const type_node *type) { return type && type->type == ARRAY_TYPE; }

static const tag_definition *s_definition(const type_node *type) {
    tag_record *tag = s_tag(type);
    KORVASH_ASSERT(tag && tag->type);
    return tag->type;
}

symbol *trn_string_literal_symbol(const pcodell_t *expression) {
    if (!expression || !isPcodellIdentifier(expression))
        return nullptr;
    symbol *sym = expression->data.expr.var.sym;
    return sym && sym->literal ? sym : nullptr;
}

static bool s_is_string_item(initializer_item *item) {
    return item && item->kind == INIT_VALUE && trn_string_literal_symbol(item->expression);
}

// ---------------------------------------------------------------------------
// Auto targets

// An lvalue's copy, read as an operand of indexing or member access.
static pcodell_t *s_operand(const pcodell_t *target) {
    return trnLvalueToRvalue(pcodell_copy(target), target->line, target->file);
}

static pcodell_t *s_member_target(const pcodell_t *target, const member_record *member) {
    return trnMemberAccess(s_operand(target), member->name, 1, target->line, target->file);
}

static pcodell_t *s_element_target(const pcodell_t *target, int index) {
    return trnIndex(s_operand(target), ll_new_unsigned_const(static_cast<uint32_t>(index),
                                                              target->line, target->file),
                    target->line, target->file);
}

// One statement that stores the bytes from the address of an lvalue on.
static initial_data *s_block_initialization(pcodell_t *lvalue, initial_data *bytes) {
    int line = lvalue->line;
    const char *file = lvalue->file;
    pcodell_t *node = pcodell_create(I_INITX, trnReference(lvalue, line, file), nullptr, line,
                                     file);
    node->data.init = bytes;
    initial_data *r = s_record(EXPRESSION_INITIALIZER);
    r->tree = node;
    return r;
}

// ---------------------------------------------------------------------------
// Addresses

static bool s_is_integer_constant(const pcodell_t *t) {
    return is_pcodell_constant(t) && t->data.expr.cnst.value.kind != CONST_FLOAT;
}

int s_is_address_expression(const pcodell_t *tree) {
    stack_check();
    if (!tree)
        return 0;
    if (isPcodellIdentifier(tree) || isPcodellMemberAccess(tree))
        return 1;
    if ((tree->opcode == I_cop16 || tree->opcode == I_cop24) && tree->data.expr.cop == B_ADD)
        return (s_is_integer_constant(tree->left) && s_is_address_expression(tree->right)) ||
               (s_is_integer_constant(tree->right) && s_is_address_expression(tree->left));
    if (tree->opcode == I_SUB16 || tree->opcode == I_SUB24)
        return s_is_integer_constant(tree->right) && s_is_address_expression(tree->left);
    return 0;
}

static int32_t s_signed_value(const pcodell_t *constant) {
    return get_signed_constant_value(constant->data.expr.cnst.value);
}

int s_resolve_constant_address(symbol **sym, int32_t *offset, const pcodell_t *tree) {
    stack_check();
    if (isPcodellIdentifier(tree)) {
        *sym = tree->data.expr.var.sym;
        *offset = 0;
        return 1;
    }
    if (tree->opcode == I_cop16 || tree->opcode == I_cop24) {
        KORVASH_ASSERT(tree->data.expr.cop == B_ADD);
        bool left_constant = s_is_integer_constant(tree->left);
        const pcodell_t *constant = left_constant ? tree->left : tree->right;
        if (!s_resolve_constant_address(sym, offset, left_constant ? tree->right : tree->left))
            return 0;
        *offset += s_signed_value(constant);
        return 1;
    }
    if (tree->opcode == I_SUB16 || tree->opcode == I_SUB24) {
        KORVASH_ASSERT(is_pcodell_constant(tree->right));
        if (!s_resolve_constant_address(sym, offset, tree->left))
            return 0;
        *offset -= s_signed_value(tree->right);
        return 1;
    }
    KORVASH_ASSERT(isPcodellMemberAccess(tree));
    // The structure is either named directly or reached through an
    // indirection of its address; any other base has no object below it.
    const pcodell_t *base = tree->left;
    if (base && isPcodellIndirection(base))
        base = base->left;
    if (!base || !s_is_address_expression(base) || !s_resolve_constant_address(sym, offset, base)) {
        post_error(1214);
        return 0;
    }
    *offset += tree->data.expr.member.offset;
    return 1;
}

// ---------------------------------------------------------------------------
// Scalars

// The records of the scalar's one value, converted to its type.
static initial_data *s_scalar_records(type_node *type, initializer_item *item, int automatic,
                                      pcodell_t *target) {
    item->expression = ll_cast(item->expression, type, item->line, item->file);
    pcodell_t *value = item->expression;
    initial_data *result = nullptr;
    int size = ll_sizeof_type(type);
    if (automatic) {
        result = s_record(EXPRESSION_INITIALIZER);
        result->tree = trnAssign(target, value, 0, item->line, item->file);
    } else if (is_pcodell_constant(value)) {
        const_value c = value->data.expr.cnst.value;
        uint32_t bits = c.kind == CONST_FLOAT ? get_float_representation(c.value.float32)
                                              : get_unsigned_constant_value(c);
        record_chain chain;
        for (int i = 0; i < size; i++)
            chain.append(s_value_byte(static_cast<uint8_t>(bits >> (8 * i))));
        result = chain.head;
    } else {
        const pcodell_t *address = value;
        while (address && is_opcode_cast(address->opcode))
            address = address->left;
        symbol *sym = nullptr;
        int32_t offset = 0;
        if (!s_is_address_expression(address)) {
            post_error(trn_divides_by_zero(value) ? 1104 : 1214);
        } else if (s_resolve_constant_address(&sym, &offset, address)) {
            int address_size = ll_sizeof_type(address->type);
            record_chain chain;
            for (int i = 0; i < size; i++) {
                if (i >= address_size) {
                    chain.append(s_value_byte(0));
                    continue;
                }
                initial_data *r = s_record(ADDRESS_INITIALIZER);
                r->sym = sym;
                r->offset = offset;
                r->byte_number = i;
                chain.append(r);
            }
            result = chain.head;
        }
    }
    return result;
}

static initial_data *s_initialize_scalar(type_node *type, initializer_item **cursor,
                                         int automatic, pcodell_t *target) {
    bool braced = s_at(cursor, INIT_LIST_BEGIN);
    if (braced)
        s_step(cursor);
    if (!s_at(cursor, INIT_VALUE)) {
        // No value where the scalar's one is due (such as nested braces).
        post_error(1214);
        if (braced)
            s_skip_to_list_end(cursor);
        return nullptr;
    }
    initializer_item *item = *cursor;
    initial_data *result = nullptr;
    // No conversion makes a scalar of a structure or union: the value is
    // refused as its assignment is.
    if (trn_is_struct_or_union(item->expression->type))
        post_error(1131);
    else
        result = s_scalar_records(type, item, automatic, target);
    s_step(cursor);
    if (braced)
        s_close_list(cursor);
    return result;
}

// ---------------------------------------------------------------------------
// Structures and unions

static const uint8_t s_width_mask[9] = {0, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};

static bool s_list_goes_on(initializer_item **cursor, bool braced) {
    if (s_at(cursor, INIT_LIST_END))
        return false;
    return braced || *cursor != nullptr;
}

// A zero byte opens each byte of bit-fields; other members are zero bytes of
// their size.
static int s_zero_size(const member_record *m) {
    if (m->is_bitfield)
        return m->bit_offset == 0 ? 1 : 0;
    return ll_sizeof_type(m->type);
}

// A member or an array element whose type is an array of unknown size holds
// the one element that its size gives it: it is initialized as an array of
// one element, and its type (shared by every object of the structure, or by
// every element) keeps its unknown size.
static initial_data *s_initialize_part(type_node *type, initializer_item **cursor,
                                       int automatic, pcodell_t *target) {
    if (!s_is_array(type) || type->data.array.count >= 1)
        return s_initializer(type, cursor, automatic, target);
    type_node one = *type;
    one.data.array.count = 1;
    return s_initializer(&one, cursor, automatic, target);
}

static initial_data *s_initialize_struct(type_node *type, initializer_item **cursor,
                                         int automatic, pcodell_t *target) {
    const member_record *member = s_definition(type)->data.su.members;
    bool braced = s_at(cursor, INIT_LIST_BEGIN);
    if (braced)
        s_step(cursor);
    record_chain chain;
    bool failed = false;
    for (; member && s_list_goes_on(cursor, braced); member = member->next) {
        if (!member->name) {
            if (!automatic)
                chain.zeros(s_zero_size(member));
            continue;
        }
        pcodell_t *part = automatic ? s_member_target(target, member) : nullptr;
        initial_data *records = s_initialize_part(member->type, cursor, automatic, part);
        if (!records) {
            failed = true;
            continue;
        }
        if (automatic || !member->is_bitfield) {
            chain.append(records);
            continue;
        }
        if (records->kind != VALUE_INITIALIZER || records->next) {
            post_error(1214);  // an address does not fit a bit-field
            failed = true;
            continue;
        }
        uint8_t bits = static_cast<uint8_t>((records->value & s_width_mask[member->bit_width])
                                            << member->bit_offset);
        if (member->bit_offset == 0 || !chain.tail) {
            records->value = bits;
            chain.append(records);
        } else {
            chain.tail->value |= bits;
            free(records);
        }
    }
    if (braced) {
        if (s_at(cursor, INIT_LIST_END)) {
            s_step(cursor);
        } else {
            post_error(1218);
            s_skip_to_list_end(cursor);
            return failed ? nullptr : chain.head;
        }
    }
    if (automatic) {
        for (; member && member->is_bitfield; member = member->next) {
            if (!member->name)
                continue;
            initializer_item *zero =
                trnInitializerValue(ll_new_unsigned_const(0, target->line, target->file));
            initializer_item *at = zero;
            chain.append(s_initializer(member->type, &at, 1, s_member_target(target, member)));
        }
        if (member) {
            int count = 0;
            for (const member_record *m = member; m; m = m->next)
                count += s_zero_size(m);
            chain.append(s_block_initialization(s_member_target(target, member),
                                                s_zero_bytes(count)));
        }
    } else {
        for (; member; member = member->next)
            chain.zeros(s_zero_size(member));
    }
    return failed ? nullptr : chain.head;
}

static initial_data *s_initialize_union(type_node *type, initializer_item **cursor,
                                        int automatic, pcodell_t *target) {
    const tag_definition *definition = s_definition(type);
    // The first declared member; the member list is sorted by name.
    type_node *member_type = definition->data.su.first_member_type;
    bool braced = s_at(cursor, INIT_LIST_BEGIN);
    if (!member_type) {
        // Only unnamed bit-fields: nothing takes the value.
        post_error(1218);
        s_step(cursor);
        if (braced)
            s_skip_to_list_end(cursor);
        return nullptr;
    }
    pcodell_t *part = nullptr;
    if (automatic) {
        part = pcodell_copy(target);
        part->type = type_copy(member_type);
    }
    if (braced)
        s_step(cursor);
    initial_data *records = s_initialize_part(member_type, cursor, automatic, part);
    if (braced)
        s_close_list(cursor);
    if (!records)
        return nullptr;
    record_chain chain;
    chain.append(records);
    if (!automatic)
        chain.zeros(definition->size - ll_sizeof_type(member_type));
    return chain.head;
}

static initial_data *s_initialize_enum(type_node *type, initializer_item **cursor, int automatic,
                                       pcodell_t *target) {
    return s_initializer(s_definition(type)->data.en.type, cursor, automatic, target);
}

// ---------------------------------------------------------------------------
// Arrays

static initial_data *s_initialize_string(type_node *type, initializer_item **cursor,
                                         int automatic, pcodell_t *target) {
    initializer_item *item = *cursor;
    symbol *literal = trn_string_literal_symbol(item->expression);
    s_step(cursor);
    if (ll_sizeof_type(type->next) != 1) {
        post_error(1216);
        return nullptr;
    }
    // This use copies the characters; it does not refer to the literal.
    literal->ref_count--;
    int length = literal->literal_length;
    int count = type->data.array.count;
    if (count < 1) {
        count = length + 1;
        type->data.array.count = count;
    } else if (count < length + 1) {
        post_error(2073);
    }
    record_chain chain;
    for (int i = 0; i < count; i++)
        chain.append(s_value_byte(i < length ? static_cast<uint8_t>(literal->literal[i]) : 0));
    if (!automatic)
        return chain.head;
    return s_block_initialization(pcodell_copy(target), chain.head);
}

static initial_data *s_initialize_array(type_node *type, initializer_item **cursor,
                                        int automatic, pcodell_t *target) {
    type_node *element = type->next;
    int element_size = ll_sizeof_type(element);
    initializer_item *item = *cursor;
    // {"text"} for an array of bytes is the literal alone.
    if (element_size == 1 && item && item->kind == INIT_LIST_BEGIN && s_is_string_item(item->next) &&
        item->next->next && item->next->next->kind == INIT_LIST_END) {
        item->next->next = item->next->next->next;
        *cursor = item = item->next;
    }
    if (s_is_string_item(item))
        return s_initialize_string(type, cursor, automatic, target);

    int count = type->data.array.count;
    bool unsized = count < 1;
    bool braced = s_at(cursor, INIT_LIST_BEGIN);
    if (braced)
        s_step(cursor);
    record_chain chain;
    bool failed = false;
    int n = 0;
    while ((unsized || n < count) && s_list_goes_on(cursor, braced)) {
        pcodell_t *part = automatic ? s_element_target(target, n) : nullptr;
        initial_data *records = s_initialize_part(element, cursor, automatic, part);
        if (!records)
            failed = true;
        chain.append(records);
        n++;
    }
    if (unsized) {
        type->data.array.count = n;
        count = n;
        if (braced && s_at(cursor, INIT_LIST_END))
            s_step(cursor);
    } else if (braced) {
        if (!s_at(cursor, INIT_LIST_END)) {
            post_error(1218);
            s_skip_to_list_end(cursor);
            return failed ? nullptr : chain.head;
        }
        s_step(cursor);
    }
    if (n < count) {
        initial_data *zeros = s_zero_bytes(element_size * (count - n));
        if (automatic)
            chain.append(s_block_initialization(s_element_target(target, n), zeros));
        else
            chain.append(zeros);
    }
    return failed ? nullptr : chain.head;
}

initial_data *s_initializer(type_node *type, initializer_item **cursor, int automatic,
                            pcodell_t *target) {
    if (s_is_struct(type))
        return s_initialize_struct(type, cursor, automatic, target);
    if (s_is_tag(type, UNION_TAG))
        return s_initialize_union(type, cursor, automatic, target);
    if (s_is_tag(type, ENUM_TAG))
        return s_initialize_enum(type, cursor, automatic, target);
    if (s_is_array(type))
        return s_initialize_array(type, cursor, automatic, target);
    KORVASH_ASSERT(is_type_scalar(type));
    return s_initialize_scalar(type, cursor, automatic, target);
}

// ---------------------------------------------------------------------------
// Declarations

stmt *ll_process_initializers(symbol *sym, initializer_item *items) {
    stmt *result = stmtCreate(ll_nop_statement(sym->line, sym->file));
    if (!items)
        return result;
    int sclass = sym->data.var.sclass;
    int automatic = sclass == SC_OVERLAY || sclass == AUTO;
    pcodell_t *target = automatic ? trnIdent(sym->name, 1, 0, sym->line, sym->file) : nullptr;
    type_node *type = sym->data.var.type;
    bool single_value = items->kind == INIT_VALUE && !items->next;
    bool whole_value = single_value && trn_is_struct_or_union(items->expression->type);
    // An automatic structure or union may take one value of a structure or
    // union type: it is the assignment of that value, which reports a value
    // of another type.
    if (automatic && whole_value && trn_is_struct_or_union(type)) {
        stmtAppend(result, stmtCreate(trnAssign(target, items->expression, 0, items->line,
                                                items->file)));
        return result;
    }
    bool single_string = single_value && s_is_string_item(items);
    // A structure or an array needs a list (an array of bytes may take a
    // string literal); a static union, whose value must be constant, cannot
    // take a whole value.
    if (((s_is_struct(type) || s_is_array(type)) && items->kind != INIT_LIST_BEGIN &&
         !(s_is_array(type) && single_string)) ||
        (whole_value && s_is_tag(type, UNION_TAG))) {
        post_error(1213);
        return result;
    }
    // An object past the object file's limit is refused later however it
    // is initialised (static and overlay objects when written, 1520; an
    // auto object passes every frame limit, 1300): its bytes or statements,
    // one per element, are not built.
    if (ll_sizeof_type(type) > INITDATA_MAX_OBJECT_BYTES) {
        if (target)
            pcodellFreeTree(target);
        return result;
    }
    initializer_item *cursor = items;
    initial_data *records = s_initializer(type, &cursor, automatic, target);
    if (cursor)
        post_error(1218);
    if (!automatic) {
        sym->data.var.init = records;
        return result;
    }
    for (initial_data *r = records; r; r = r->next) {
        KORVASH_ASSERT(r->kind == EXPRESSION_INITIALIZER);
        stmtAppend(result, stmtCreate(r->tree));
    }
    return result;
}

stmt *trnProcessInitializers(symbol *sym, initializer_item *items) {
    trn_mark_object_definition(sym, items != nullptr);
    stmt *result = ll_process_initializers(sym, items);
    trn_place_object(sym, items != nullptr);
    return result;
}
