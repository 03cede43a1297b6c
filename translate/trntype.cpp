// Type resolution. The words of one declaration run from the outermost
// derivation to the specifiers; a small automaton checks their order while
// the chain is built, the pending memory, range and qualifier words attach to
// the next node made, and struct, union and enum words define or refer to
// tags. Structs are laid out without padding; bit-fields share a byte while
// they fit in it.
#include "translate/trntype.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "frontend/basetypes.h"
#include "frontend/const.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnconst.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnunary.h"

// Automaton states.
enum {
    ST_START = 0,     // start, or after a pointer word
    ST_BASIC = 1,     // a basic type is begun
    ST_TAGGED = 2,    // struct, union or enum seen
    ST_FUNCTION = 3,  // after a function word
};

struct s_resolver {
    type_node *head;
    type_node *last;      // innermost node so far
    type_node *function;  // the function node while in ST_FUNCTION
    int location;         // pending memory word
    int range;            // pending range word
    uint8_t qualifiers;   // pending const and volatile
    bool base_seen;       // a base or modifier word since the last derivation
    bool sign_seen;       // signed or unsigned written
    int state;
    int line;
    const char *file;
};

// The tag definitions made so far, with the word list each was made from: a
// declaration with several declarators resolves the same words once per
// declarator, which is one definition, not a redefinition.
struct s_definition_source {
    const tag_record *tag;
    const void *source;
    s_definition_source *next;
};
static s_definition_source *s_sources;

// Set while the parameter list of a prototype is being resolved.
static int sInPrototypeFlag;

static void s_remember_source(const tag_record *tag, const void *source) {
    s_definition_source *entry =
        static_cast<s_definition_source *>(calloc(1, sizeof(s_definition_source)));
    if (!entry)
        post_error(101);
    entry->tag = tag;
    entry->source = source;
    entry->next = s_sources;
    s_sources = entry;
}

static bool s_defined_from(const tag_record *tag, const void *source) {
    for (const s_definition_source *e = s_sources; e; e = e->next)
        if (e->tag == tag)
            return e->source == source;
    return false;
}

static void *s_alloc(size_t size) {
    void *p = calloc(1, size);
    if (!p)
        post_error(101);
    return p;
}

static char *s_strdup(const char *text) {
    char *copy = strdup(text);
    if (!copy)
        post_error(101);
    return copy;
}

static bool s_is_integral(const type_node *type) {
    return type && type->type == BASIC_TYPE &&
           (type->data.basic.base == BT_CHAR || type->data.basic.base == BT_INT);
}

// The value of an integral constant, read signed or unsigned as its type says.
static int64_t s_constant_number(const pcodell_t *node) {
    const_value c = ll_get_constant_value(node);
    if (node->type && (node->type->modifiers & TM_SIGNED))
        return get_signed_constant_value(c);
    return get_unsigned_constant_value(c);
}

#if KORVASH_EXTENDED_MODE
static int s_default_range(int location) {
    return location == RAM_LOC ? FAR_RANGE : get_default_rom_range();
}
#else
static int s_default_range(int location) { return trnGetDefaultRange(location); }
#endif

// ---- the automaton ----------------------------------------------------------

static bool sTransitionOk(int state, int kind) {
    KORVASH_ASSERT(kind <= D_ENUM);
    switch (kind) {
    case D_CHAR:
    case D_INT:
    case D_FLOAT:
    case D_DOUBLE:
    case D_VOID:
    case D_UNSIGNED:
    case D_SIGNED:
    case D_SHORT:
    case D_LONG: return state == ST_START || state == ST_BASIC || state == ST_FUNCTION;
    case D_POINTER:
    case D_STRUCT:
    case D_UNION:
    case D_ENUM: return state == ST_START || state == ST_FUNCTION;
    case D_ARRAY:
    case D_FUNCTION: return state == ST_START;
    default: return true;  // qualifiers, memory, range and storage-class words
    }
}

static void sAddTypename(type_node *basic, int kind) {
    int base = 0;
    switch (kind) {
    case D_CHAR: base = BT_CHAR; break;
    case D_INT: base = BT_INT; break;
    case D_FLOAT:
    case D_DOUBLE: base = BT_FLOAT; break;
    case D_VOID: base = BT_VOID; break;
    case D_SIGNED: basic->modifiers |= TM_SIGNED; return;
    case D_UNSIGNED:
        if (basic->modifiers & TM_SIGNED) {
            post_error(1162);
            basic->modifiers &= static_cast<uint8_t>(~TM_SIGNED);
        }
        return;
    case D_SHORT: basic->modifiers |= TM_SHORT; return;
    case D_LONG: basic->modifiers |= TM_LONG; return;
    default: KORVASH_ASSERT(0); return;
    }
    if (basic->data.basic.base != 0)
        post_error(1161);
    basic->data.basic.base = base;
}

static void s_append(s_resolver *r, type_node *node) {
    if (r->last)
        r->last->next = node;
    else
        r->head = node;
    r->last = node;
}

// Leaving the function state: the function node takes the pending range (or
// the default range of program memory); a pending ram word is an error.
static void s_close_function(s_resolver *r, bool drop_qualifiers) {
    r->function->range = r->range ? r->range : s_default_range(ROM_LOC);
    if (r->location == RAM_LOC)
        post_error(1163);
    r->location = NO_LOC;
    r->range = NO_RANGE;
    if (drop_qualifiers)
        r->qualifiers = 0;
    r->function = nullptr;
}

// The pending memory, range and qualifiers applied to a node.
static void s_apply_pending(const s_resolver *r, type_node *node) {
    node->location = r->location ? r->location : RAM_LOC;
    node->range = r->range ? r->range : s_default_range(node->location);
    node->qualifiers = r->qualifiers;
}

// ---- function words: the parameters of a prototype ------------------------

static param_node *s_declare_parameters(const param_record *params, type_node *function,
                                        int line, const char *file) {
    param_node *first = nullptr, *last = nullptr;
    int position = 0;
    const int was_in_prototype = sInPrototypeFlag;
    sInPrototypeFlag = 1;
    sym_begin_prototype();
    for (const param_record *p = params; p; p = p->next) {
        if (p->is_ellipsis) {
            function->modifiers |= TM_VARIADIC;
            break;
        }
        position++;
        type_node *type = trnResolveType(p->type, line, file);
        KORVASH_ASSERT(type != NULL);
        const int sclass = trnResolveSclass(p->type);
        char generated[64];
        const char *name;
        if (p->declarator) {
            name = reinterpret_cast<const char *>(p->declarator->value[0]);
        } else {
            snprintf(generated, sizeof generated, "__%s_%d", "parameter", position);
            name = generated;
        }
        symbol *sym = trn_declare_sym(name, type, sclass, 1, 1, line, file);
        param_node *node = static_cast<param_node *>(s_alloc(sizeof(param_node)));
        node->type = sym ? sym->data.var.type : type;
#if KORVASH_EXTENDED_MODE
        node->sclass = sym ? sym->data.var.sclass : AUTO;
#else
        node->sclass = sym ? sym->data.var.sclass : default_local_storage_class;
#endif
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
    }
    sym_end_prototype();
    sInPrototypeFlag = was_in_prototype;
    return first;
}

// ---- struct and union --------------------------------------------------------

static member_record *sDefineSUMember(int is_union, const char *name, const typehl *words,
                                      const pcodehl *width_expr, int byte_offset, int bit_offset,
                                      int line, const char *file) {
    type_node *type = trnResolveType(words, line, file);
    KORVASH_ASSERT(type != NULL);
    if (trn_check_illegal_tag_reference(type))
        type = type_copy(char_type);
    if (!is_union && !name && !width_expr) {
        post_error(1169);
        type = type_copy(char_type);
    }
    if (is_type_function(type)) {
        post_error(1156, name ? name : "");
        type = type_reference(type);
    }

    member_record *m = static_cast<member_record *>(s_alloc(sizeof(member_record)));
    m->name = name ? s_strdup(name) : nullptr;
    m->type = type;

    if (width_expr && !s_is_integral(type)) {
        post_error(1170);
        width_expr = nullptr;
    }
    if (width_expr) {
        pcodell_t *folded = s_constant_expression(width_expr);
        KORVASH_ASSERT(is_pcodell_constant (folded));
        int64_t width;
        if (!s_is_integral(folded->type)) {
            post_error(1170);
            width = 8;
        } else {
            width = s_constant_number(folded);
            if (width > 8) {
                post_error(1171);
                width = 8;
            } else if (width < 0 || (width == 0 && name)) {
                // Only an unnamed bit-field may be empty, and no width is
                // negative.
                post_error(1170);
                width = 8;
            }
        }
        pcodellFreeTree(folded);
        // A bit-field is a char; a full byte is a plain char member.
        type->data.basic.base = BT_CHAR;
        type->modifiers &= static_cast<uint8_t>(~TM_LONG);
        if (width == 8) {
            m->offset = byte_offset + (bit_offset ? 1 : 0);
            return m;
        }
        if (bit_offset + width > 8) {
            byte_offset++;
            bit_offset = 0;
        }
        type->is_bitfield = 1;
        type->bit_offset = bit_offset;
        type->bit_width = static_cast<int32_t>(width);
        m->offset = byte_offset;
        m->is_bitfield = 1;
        m->bit_offset = bit_offset;
        m->bit_width = static_cast<int32_t>(width);
        return m;
    }
    m->offset = byte_offset + (bit_offset ? 1 : 0);
    return m;
}

// Unnamed members first, then by name.
static int sMemberCompare(const member_record *a, const member_record *b) {
    if (!a->name || !b->name)
        return (a->name ? 1 : 0) - (b->name ? 1 : 0);
    return strcmp(a->name, b->name);
}

// A stable sort, so that members of one name keep their order.
static void s_sort_members(tag_definition *def) {
    std::vector<member_record *> members;
    for (member_record *m = def->data.su.members; m; m = m->next)
        members.push_back(m);
    std::stable_sort(members.begin(), members.end(),
                     [](const member_record *a, const member_record *b) { return sMemberCompare(a, b) < 0; });
    member_record *sorted = nullptr, **end = &sorted;
    for (member_record *m : members) {
        *end = m;
        end = &m->next;
    }
    *end = nullptr;
    def->data.su.members = sorted;
}

// The largest size in bytes the compiler holds for a type (its sizes are
// 32-bit signed): a larger array or structure is error 1522.
static const int64_t s_max_type_bytes = INT32_MAX;

static tag_definition *s_define_su(int is_union, const typehl *members, int line,
                                   const char *file) {
    tag_definition *def = static_cast<tag_definition *>(s_alloc(sizeof(tag_definition)));
    def->type = is_union ? UNION_TAG : STRUCT_TAG;
    member_record *last = nullptr;
    int byte_offset = 0, bit_offset = 0, size = 0;
    // The names of the members so far; a name is looked for inside the
    // unnamed members only once there is one.
    std::unordered_set<std::string_view> names;
    bool has_unnamed = false;
    for (const typenodehl *w = members ? members->head : nullptr; w; w = w->next) {
        KORVASH_ASSERT(w->code == D_MEMBER);
        const char *name = w->data.mem.name;
        if (name && (names.count(name) || (has_unnamed && type_lookup_su_member(def, name)))) {
            post_error(1513, name);
            continue;
        }
        member_record *m = sDefineSUMember(is_union, name, w->data.mem.type, w->data.mem.width,
                                           is_union ? 0 : byte_offset, is_union ? 0 : bit_offset,
                                           line, file);
        if (m->is_bitfield && m->bit_width == 0) {
            // An empty bit-field is no member: it only ends the byte that
            // bit-fields before it began.
            if (!is_union && bit_offset) {
                byte_offset++;
                bit_offset = 0;
            }
            continue;
        }
        if (last)
            last->next = m;
        else
            def->data.su.members = m;
        last = m;
        if (m->name)
            names.insert(m->name);
        else
            has_unnamed = true;
        const int member_size = ll_sizeof_type(m->type);
        if (is_union) {
            // An unnamed bit-field takes no part in initialization.
            if (!def->data.su.first_member_type && (m->name || !m->is_bitfield))
                def->data.su.first_member_type = m->type;
            if (member_size > size)
                size = member_size;
        } else if (m->is_bitfield) {
            bit_offset = m->bit_offset + m->bit_width;
            byte_offset = m->offset;
        } else if (m->offset + int64_t{member_size} > s_max_type_bytes) {
            // The structure would pass the compiler's sizes: the member
            // takes no room, so that every offset stays in range.
            post_error(1522, static_cast<long>(s_max_type_bytes));
            bit_offset = 0;
            byte_offset = m->offset;
        } else {
            bit_offset = 0;
            byte_offset = m->offset + member_size;
        }
    }
    if (is_union) {
        def->size = size;
        s_sort_members(def);
    } else {
        if (bit_offset && byte_offset == s_max_type_bytes) {
            post_error(1522, static_cast<long>(s_max_type_bytes));
            bit_offset = 0;
        }
        def->size = byte_offset + (bit_offset ? 1 : 0);
    }
    return def;
}

static tag_definition *sDefineSUEtype(int kind, const typehl *members, int line,
                                      const char *file) {
    KORVASH_ASSERT(kind == STRUCT_TAG || kind == UNION_TAG);
    return s_define_su(kind == UNION_TAG, members, line, file);
}

// The tag of a struct or union word: a definition in the current scope, or
// a reference through all scopes (an unknown tag is declared incomplete).
static tag_record *s_struct_tag(const typenodehl *word, int line, const char *file) {
    const int kind = word->code == D_UNION ? UNION_TAG : STRUCT_TAG;
    const char *name = word->data.su.name;
    KORVASH_ASSERT(name != NULL);
    const typehl *members = word->data.su.members;
    if (!members) {
        tag_record *tag = sym_lookup_tag(name, 0);
        return tag ? tag : sym_declare_tag(name, kind);
    }
    if (word->data.su.base)
        post_error(100, "inheritence not implemented yet");

    tag_record *tag = sym_lookup_tag(name, 1);
    if (tag && s_defined_from(tag, members))
        return tag;
    if (tag && (tag->type || tag->kind != kind)) {
        post_error(1504, name);
        return tag;
    }
    tag_definition *def = sDefineSUEtype(kind, members, line, file);
    // The members may have referred to the tag, declaring it incomplete.
    tag = sym_lookup_tag(name, 1);
    if (tag && (tag->type || tag->kind != kind)) {
        post_error(1504, name);
        return tag;
    }
    if (!tag)
        tag = sym_declare_tag(name, kind);
    tag->type = def;
    s_remember_source(tag, members);
    return tag;
}

// ---- enum ----------------------------------------------------------------

static bool s_kind_is_signed(int kind) {
    return kind == CONST_CHAR || kind == CONST_INT || kind == CONST_SHORT_LONG ||
           kind == CONST_LONG || kind == CONST_FLOAT;
}

static int64_t s_read_with_sign(const_value c) {
    if (s_kind_is_signed(c.kind))
        return get_signed_constant_value(c);
    return get_unsigned_constant_value(c);
}

// The narrowest constant kind for the values of an enumeration.
static int s_enum_kind(int64_t largest, int64_t smallest) {
    int high;
    if (largest & 0x80000000LL)
        high = CONST_ULONG;
    else if (largest > 0xFFFFFF)
        high = CONST_LONG;
    else if (largest > 0x7FFFFF)
        high = CONST_USHORT_LONG;
    else if (largest > 0xFFFF)
        high = CONST_SHORT_LONG;
    else if (largest > 0x7FFF)
        high = CONST_UINT;
    else if (largest > 0xFF)
        high = CONST_INT;
    else if (largest >= 0x80)
        high = CONST_UCHAR;
    else
        high = CONST_CHAR;
    if (smallest >= 0)
        return high;
    int low;
    if (smallest < -0x800000)
        low = CONST_LONG;
    else if (smallest < -0x8000)
        low = CONST_SHORT_LONG;
    else if (smallest <= -129)
        low = CONST_INT;
    else
        low = CONST_CHAR;
    if (high == CONST_ULONG) {
        post_error(2069);
        return CONST_ULONG;
    }
    int kind = high > low ? high : low;
    if (kind == CONST_UCHAR || kind == CONST_UINT || kind == CONST_USHORT_LONG)
        kind++;
    return kind;
}

static tag_definition *sDefineEnum(const enumerator_record *list) {
    tag_definition *def = static_cast<tag_definition *>(s_alloc(sizeof(tag_definition)));
    def->type = ENUM_TAG;
    enum_cell *last = nullptr;
    const_value running;
    running.kind = CONST_CHAR;
    running.value.int32 = 0;
    for (const enumerator_record *e = list; e; e = e->next) {
        const_value value = running;
        if (e->value) {
            pcodell_t *folded = s_constant_expression(e->value);
            KORVASH_ASSERT(is_pcodell_constant (folded));
            if (!s_is_integral(folded->type))
                post_error(1219);
            value = ll_get_constant_value(folded);
            pcodellFreeTree(folded);
        }
        symbol *sym = sym_lookup_sym(e->name, 1);
        if (!sym) {
            sym = sym_create_symbol(e->name, nullptr, LINK_INTERNAL, SC_STATIC);
            sym->enum_flags |= SYM_ENUM_CONSTANT;
            sym_declare_symbol(sym, 0, NO_LINENO);
            sym->enum_value = value;
            running = value;
        } else if (sym->enum_flags & SYM_ENUM_CONSTANT) {
            if (get_signed_constant_value(sym->enum_value) != get_signed_constant_value(value))
                post_error(1172, e->name);
            running = sym->enum_value;
        } else {
            // Another kind of symbol keeps its own type: the enumerator is
            // not added to the definition.
            post_error(1109, e->name);
            const_inc(&running);
            continue;
        }
        enum_cell *cell = static_cast<enum_cell *>(s_alloc(sizeof(enum_cell)));
        cell->sym = sym;
        if (last)
            last->next = cell;
        else
            def->data.en.list = cell;
        last = cell;
        const_inc(&running);
    }

    int64_t largest = 0, smallest = 0;
    for (const enum_cell *c = def->data.en.list; c; c = c->next) {
        const int64_t v = s_read_with_sign(c->sym->enum_value);
        if (v >= 0 && v > largest)
            largest = v;
        if (v < 0 && v < smallest)
            smallest = v;
    }
    const int kind = s_enum_kind(largest, smallest);
    for (enum_cell *c = def->data.en.list; c; c = c->next) {
        do_convert_constant_type(&c->sym->enum_value, kind);
        c->sym->data.var.type = ll_get_constant_type(c->sym->enum_value.kind);
    }
    def->data.en.type = def->data.en.list ? ll_get_constant_type(def->data.en.list->sym->enum_value.kind)
                                          : type_copy(int_type);
    def->size = ll_sizeof_type(def->data.en.type);
    return def;
}

// The integer type of an enum word (a definition or a reference).
static const type_node *s_enum_type(const typenodehl *node) {
    KORVASH_ASSERT(node->data.en.name);
    const char *name = node->data.en.name;
    const enumerator_record *list = node->data.en.list;
    if (!list) {
        tag_record *tag = sym_lookup_tag(name, 0);
        if (!tag || tag->kind != ENUM_TAG || !tag->type) {
            post_error(1168, name);
            return int_type;
        }
        return tag->type->data.en.type;
    }
    tag_record *tag = sym_lookup_tag(name, 1);
    if (tag && s_defined_from(tag, list))
        return tag->type->data.en.type;
    if (tag) {
        post_error(1504, name);
        return tag->kind == ENUM_TAG && tag->type ? tag->type->data.en.type : int_type;
    }
    tag_definition *def = sDefineEnum(list);
    tag = sym_declare_tag(name, ENUM_TAG);
    tag->type = def;
    s_remember_source(tag, list);
    return def->data.en.type;
}

// ---- the resolver -----------------------------------------------------------

// Array sizes: an integral constant above zero, else 1.
static int s_array_count(const pcodehl *size_expr) {
    pcodell_t *folded = s_constant_expression(size_expr);
    KORVASH_ASSERT(is_pcodell_constant (folded));
    int count;
    if (!s_is_integral(folded->type)) {
        post_error(1219);
        count = 1;
    } else {
        const int64_t value = s_constant_number(folded);
        if (value <= 0) {
            post_error(1516);
            count = 1;
        } else if (value > s_max_type_bytes) {
            post_error(1522, static_cast<long>(s_max_type_bytes));
            count = 1;
        } else {
            count = static_cast<int>(value);
        }
    }
    pcodellFreeTree(folded);
    return count;
}

static void s_word(s_resolver *r, const typenodehl *w) {
    switch (w->code) {
    case D_CHAR:
    case D_INT:
    case D_FLOAT:
    case D_DOUBLE:
    case D_VOID:
    case D_UNSIGNED:
    case D_SIGNED:
    case D_SHORT:
    case D_LONG:
        r->base_seen = true;
        if (w->code == D_SIGNED && r->sign_seen)
            post_error(1162);
        if (w->code == D_SIGNED || w->code == D_UNSIGNED)
            r->sign_seen = true;
        if (r->state == ST_FUNCTION)
            s_close_function(r, false);
        if (r->state != ST_BASIC) {
            type_node *basic = type_create();
            basic->type = BASIC_TYPE;
            s_append(r, basic);
            r->state = ST_BASIC;
        }
        sAddTypename(r->last, w->code);
        return;
    case D_CONST: r->qualifiers |= TQ_CONST; return;
    case D_VOLATILE: r->qualifiers |= TQ_VOLATILE; return;
    case D_ROM: r->location = ROM_LOC; return;
    case D_RAM: r->location = RAM_LOC; return;
    case D_NEAR: r->range = NEAR_RANGE; return;
    case D_FAR: r->range = FAR_RANGE; return;
    case D_POINTER: {
        r->base_seen = false;
        if (r->state == ST_FUNCTION)
            s_close_function(r, true);
        type_node *pointer = type_create();
        pointer->type = POINTER_TYPE;
        s_apply_pending(r, pointer);
        r->location = NO_LOC;
        r->range = NO_RANGE;
        r->qualifiers = 0;
        s_append(r, pointer);
        r->state = ST_START;
        return;
    }
    case D_ARRAY: {
        r->base_seen = false;
        type_node *array = type_create();
        array->type = ARRAY_TYPE;
        if (w->data.ar.size)
            array->data.array.count = s_array_count(w->data.ar.size);
        s_append(r, array);
        return;
    }
    case D_FUNCTION: {
        KORVASH_ASSERT(r->state == ST_START);
        r->base_seen = false;
        type_node *function = type_create();
        function->type = FUNCTION_TYPE;
        function->location = ROM_LOC;
        if (w->data.fn.flags & 1)
            function->modifiers |= TM_PROTOTYPED;
        s_append(r, function);
        if (w->data.fn.params)
            function->data.function.params =
                s_declare_parameters(w->data.fn.params, function, r->line, r->file);
        r->function = function;
        r->state = ST_FUNCTION;
        return;
    }
    case D_STRUCT:
    case D_UNION: {
        r->base_seen = true;
        if (r->state == ST_FUNCTION)
            s_close_function(r, true);
        r->state = ST_TAGGED;
        type_node *node = type_create();
        node->type = SUE_TYPE;
        node->data.sue.tag = s_struct_tag(w, r->line, r->file);
        s_apply_pending(r, node);
        s_append(r, node);
        return;
    }
    case D_ENUM: {
        if (r->state == ST_FUNCTION)
            s_close_function(r, true);
        type_node *node = type_copy(s_enum_type(w));
        s_apply_pending(r, node);
        s_append(r, node);
        r->state = ST_TAGGED;
        return;
    }
    default: return;  // storage-class words belong to the declaration
    }
}

// The innermost node below a run of arrays.
static type_node *s_array_element(type_node *array) {
    type_node *t = array;
    while (t && t->type == ARRAY_TYPE)
        t = t->next;
    return t;
}

// Each run of array nodes multiplies its element's size: a product past
// the compiler's sizes is error 1522 and the outermost count that passes it
// becomes 1. The counts of a run are read innermost first from the
// element's size, so a run of any length is one pass and one stack.
static void s_check_array_sizes(type_node *head) {
    std::vector<type_node *> run;
    for (type_node *t = head; t; t = t->next) {
        if (t->type == ARRAY_TYPE) {
            run.push_back(t);
            continue;
        }
        if (run.empty())
            continue;
        // An element of incomplete structure type or of function type is
        // reported elsewhere; its size is not known here.
        const bool known = t->type != FUNCTION_TYPE &&
                           (t->type != SUE_TYPE || (t->data.sue.tag && t->data.sue.tag->type));
        if (known) {
            int64_t size = ll_sizeof_type(t);
            for (size_t i = run.size(); i-- > 0;) {
                type_node *array = run[i];
                const int64_t count = array->data.array.count ? array->data.array.count : 1;
                if (size * count > s_max_type_bytes) {
                    post_error(1522, static_cast<long>(s_max_type_bytes));
                    array->data.array.count = 1;
                    continue;
                }
                size *= count;
            }
        }
        run.clear();
    }
}

static void s_finish(s_resolver *r) {
    if (r->state == ST_START || r->state == ST_FUNCTION) {
        if (r->state == ST_FUNCTION)
            s_close_function(r, false);
        type_node *basic = type_create();
        basic->type = BASIC_TYPE;
        s_append(r, basic);
    }
    type_node *last = r->last;
    if (last->type == BASIC_TYPE) {
        if (last->data.basic.base == 0) {
            if (!r->base_seen)
                post_error(2068);
            last->data.basic.base = BT_INT;
        }
        if (!r->sign_seen) {
            if (last->data.basic.base == BT_INT ||
                (last->data.basic.base == BT_CHAR && plain_char_signed_flag))
                last->modifiers |= TM_SIGNED;
        }
    }
    s_apply_pending(r, last);
    s_check_array_sizes(r->head);

    // Arrays live where their elements live and are never assignable; for
    // korvash-extended a pointer into data memory is always far. Arrays
    // first, so that a pointer to an array sees where the array lives.
    for (type_node *t = r->head; t != last; t = t->next) {
        if (t->type != ARRAY_TYPE)
            continue;
        const type_node *element = s_array_element(t);
        t->location = element->location;
        t->range = element->range;
        t->qualifiers = static_cast<uint8_t>((t->qualifiers & ~TQ_VOLATILE) |
                                             (element->qualifiers & TQ_VOLATILE) | TQ_CONST);
    }
#if KORVASH_EXTENDED_MODE
    for (type_node *t = r->head; t != last; t = t->next)
        if (t->type == POINTER_TYPE && t->next->location == RAM_LOC)
            t->next->range = FAR_RANGE;
#endif
}

type_node *trnResolveType(const typehl *words, int line, const char *file) {
    if (debug_trans_flag)
        hl_print_type(words);
    if (!words || !words->head)
        return nullptr;
    s_resolver r = {};
    r.line = line;
    r.file = file;
    for (const typenodehl *w = words->head; w; w = w->next) {
        if (!sTransitionOk(r.state, w->code)) {
            post_error(1166);
            return r.head;
        }
        s_word(&r, w);
    }
    s_finish(&r);
    return r.head;
}

type_node *trnResolveTagDeclaration(const typehl *words, int line, const char *file) {
    const typenodehl *word = words->head;
    const bool tag_alone = word && word == words->tail &&
                           (word->code == D_STRUCT || word->code == D_UNION) &&
                           !word->data.su.members;
    if (tag_alone && !sym_lookup_tag(word->data.su.name, 1))
        sym_declare_tag(word->data.su.name, word->code == D_UNION ? UNION_TAG : STRUCT_TAG);
    return trnResolveType(words, line, file);
}

pcodell_t *trn_sizeof_type(typehl *type, int line, const char *file) {
    type_node *resolved = trnResolveType(type, line, file);
    KORVASH_ASSERT(resolved);
    int size = trn_check_illegal_tag_reference(resolved) ? 1 : ll_sizeof_type(resolved);
    return trn_size_constant(size, line, file);
}
