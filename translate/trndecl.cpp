// Declarations: the storage class and linkage of each declarator, the checks
// against an earlier declaration of the same name, and entry into the
// symbol table (which also appends objects to the master symbol list).
#include "translate/trndecl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "frontend/basetypes.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trnfunction.h"

static int s_static_activation_records;

int trnResolveSclass(const typehl *words) {
    int sclass = SC_NONE;
    bool seen = false;
    for (const typenodehl *w = words ? words->head : nullptr; w; w = w->next) {
        int next;
        switch (w->code) {
        case D_EXTERN: next = SC_EXTERN; break;
        case D_STATIC: next = SC_STATIC; break;
        case D_REGISTER:
        case D_AUTO: next = AUTO; break;
        case D_OVERLAY: next = SC_OVERLAY; break;
        case D_TYPEDEF: post_error(100, "unhandled typedef declaration"); continue;
        default: continue;
        }
        if (seen)
            post_error(1160);
        seen = true;
        sclass = next;
    }
    return sclass;
}

// A parameter of array type becomes a pointer to its element, one of
// function type a pointer to the function; neither pointer is const.
static type_node *s_adjust_parameter_type(type_node *type) {
    if (type->type == ARRAY_TYPE) {
        type_node *element = type_copy(type->next);
        type_node *pointer = type_reference(element);
        pointer->location = element->location;
        pointer->range = element->range;
        pointer->qualifiers &= static_cast<uint8_t>(~TQ_CONST);
        return pointer;
    }
    if (type->type == FUNCTION_TYPE) {
        type_node *pointer = type_reference(type);
        pointer->location = RAM_LOC;
        pointer->range = FAR_RANGE;
        pointer->qualifiers &= static_cast<uint8_t>(~TQ_CONST);
        return pointer;
    }
    return type;
}

// The class after the parameter rules: away from file scope a function
// cannot be static (2072) and an object keeps its class; otherwise auto is
// refused (2072), and a function without class is extern.
static int s_finish_sclass(const char *name, int sclass, bool function, int file_scope) {
    if (!file_scope) {
        if (function && sclass == SC_STATIC) {
            post_error(2072, name);
            sclass = SC_NONE;
        } else if (!function) {
            return sclass;
        }
    }
    if (sclass == AUTO) {
        post_error(2072, name);
        sclass = SC_NONE;
    }
    if (function && sclass == SC_NONE)
        sclass = SC_EXTERN;
    return sclass;
}

#if KORVASH_EXTENDED_MODE
static int s_process_sclass(const char *name, int sclass, const type_node *type, int file_scope,
                            int param, int proto) {
    const bool function = is_type_function(type);
    if (!file_scope && sclass == SC_NONE && !function)
        sclass = AUTO;
    if (param && sclass == SC_STATIC) {
        if (proto)
            post_error(2101, name);
        sclass = AUTO;
    } else if (param && sclass == SC_OVERLAY) {
        if (proto)
            post_error(2100, name);
        sclass = AUTO;
    }
    return s_finish_sclass(name, sclass, function, file_scope);
}
#else
// A declaration without class takes the default local class away from file
// scope (a parameter static where that default is overlay); an overlay
// parameter becomes static; functions are extern unless static at file scope.
// A definition's parameters were declared in its prototype just before, so
// only the prototype's declaration warns.
static int s_process_sclass(const char *name, int sclass, const type_node *type, int file_scope,
                            int param, int proto) {
    const bool function = is_type_function(type);
    if (sclass == SC_NONE && !file_scope && !function) {
        sclass = default_local_storage_class;
        if (param && sclass == SC_OVERLAY)
            sclass = SC_STATIC;
    }
    if (param && sclass == SC_OVERLAY) {
        if (proto)
            post_error(2071, name);
        sclass = SC_STATIC;
    }
    return s_finish_sclass(name, sclass, function, file_scope);
}
#endif

static int s_determine_linkage(const symbol *previous, int sclass, const type_node *type,
                               int file_scope) {
    if (file_scope && sclass == SC_STATIC)
        return LINK_INTERNAL;
    if (sclass == SC_EXTERN)
        return previous && previous->linkage == LINK_INTERNAL ? LINK_INTERNAL : LINK_EXTERNAL;
    if (file_scope && !is_type_function(type) && sclass == SC_NONE)
        return LINK_EXTERNAL;
    return LINK_NONE;
}

// false when the new declaration must be rejected.
static bool s_check_redeclaration(const char *name, const symbol *previous, int linkage) {
    switch (linkage) {
    case LINK_NONE:
        if (sym_lookup_sym(name, 1) == previous) {
            post_error(1505, name);
            return false;
        }
        return true;
    case LINK_EXTERNAL:
    case LINK_INTERNAL:
        if (previous->linkage == linkage)
            return true;
        if (previous->linkage == LINK_NONE) {
            post_error(1505, name);
            return false;
        }
        post_error(1508, name);
        return false;
    default: KORVASH_ASSERT(0); return false;
    }
}

// Whether two array sizes written along the derivations that both types
// share disagree (an unknown size agrees with any).
static bool s_array_sizes_differ(const type_node *a, const type_node *b) {
    for (; a && b && a->type == b->type; a = a->next, b = b->next) {
        if (a->type == ARRAY_TYPE) {
            if (a->data.array.count > 0 && b->data.array.count > 0 &&
                a->data.array.count != b->data.array.count)
                return true;
        } else if (a->type != POINTER_TYPE) {
            return false;
        }
    }
    return false;
}

// Completes a type object from a compatible one of the same name: an array
// of unknown size takes the other's size, an unprototyped function the
// other's parameters.
static void s_complete_type(type_node *target, const type_node *source) {
    if (!target || !source || target->type != source->type)
        return;
    if (target->type == ARRAY_TYPE && target->data.array.count == 0) {
        target->data.array.count = source->data.array.count;
    } else if (target->type == FUNCTION_TYPE && !(target->modifiers & TM_PROTOTYPED)) {
        target->data.function.params = source->data.function.params;
        const uint8_t bits = TM_PROTOTYPED | TM_VARIADIC;
        target->modifiers =
            static_cast<uint8_t>((target->modifiers & ~bits) | (source->modifiers & bits));
    }
}

// Checks the new type against the earlier one, then completes each from the
// other, so that whichever the symbol keeps is the composite: the earlier
// type object may be referred to already, and the new one replaces it.
// A special function register that the compiler declared itself may be
// declared again with or without the volatile qualifier, as device headers
// do: it is volatile once any declaration says so.
static void s_process_redeclaration(symbol *previous, type_node *type) {
    type_node *old = previous->data.var.type;
    const bool is_register = gen_is_register_symbol(previous);
    const uint8_t written = type->qualifiers;
    if (is_register)
        type->qualifiers =
            static_cast<uint8_t>((written & ~TQ_VOLATILE) | (old->qualifiers & TQ_VOLATILE));
    if (!are_types_compatible(old, type, 1) || s_array_sizes_differ(old, type))
        post_error(1109, previous->name);
    if (is_register)
        type->qualifiers = static_cast<uint8_t>(written | (old->qualifiers & TQ_VOLATILE));
    s_complete_type(old, type);
    s_complete_type(type, old);
}

// The first extern declaration of each name made in a block where no
// declaration with linkage was visible: its block is closed when a later
// declaration of the object or function comes, which must still agree with
// it in type (1109) and linkage (1508). The declarations stay symbols of
// their own, linked by their name.
static std::unordered_map<std::string, const symbol *> s_block_externs;

static void s_check_block_externs(const symbol *sym, int file_scope) {
    auto found = s_block_externs.find(sym->name);
    if (found == s_block_externs.end()) {
        if (!file_scope)
            s_block_externs.emplace(sym->name, sym);
        return;
    }
    const symbol *earlier = found->second;
    if (!are_types_compatible(earlier->data.var.type, sym->data.var.type, 1) ||
        s_array_sizes_differ(earlier->data.var.type, sym->data.var.type))
        post_error(1109, sym->name);
    else if (earlier->linkage != sym->linkage)
        post_error(1508, sym->name);
}

// The declared symbol, null when the redeclaration is refused: the earlier
// symbol of the name when the two have linkage (its type checked and
// completed, its type, class and linkage replaced; entered again unless the
// declaration is extern), else a new one, entered in the current scope. A
// main with linkage must be a void function (1157).
static symbol *s_enter_declaration(const char *name, type_node *type, int sclass, int file_scope,
                                   int line, const char *file) {
    symbol *previous = sym_lookup_sym(name, 0);
    // An extern declaration in a block whose name an enclosing block declares
    // without linkage hides that local: it has external linkage and names the
    // file-scope object or function of the name, if there is one (a static
    // one is inconsistent linkage, 1508).
    const bool hides_local = !file_scope && sclass == SC_EXTERN && previous &&
                             previous->linkage == LINK_NONE && !sym_lookup_sym(name, 1);
    if (hides_local) {
        previous = sym_lookup_sym(name, 2);
        if (previous && previous->linkage == LINK_NONE)
            previous = nullptr;
    }
    const int linkage =
        hides_local ? LINK_EXTERNAL : s_determine_linkage(previous, sclass, type, file_scope);
    if (previous && !s_check_redeclaration(name, previous, linkage))
        return nullptr;

    if (strcmp(name, "main") == 0 && is_type_function(type) && linkage != LINK_INTERNAL &&
        !are_types_compatible(type, void_function_type, 1))
        post_error(1157);

    if (previous && linkage != LINK_NONE) {
        s_process_redeclaration(previous, type);
        previous->data.var.type = type;
        previous->data.var.sclass = sclass;
        previous->linkage = linkage;
        if (sclass != SC_EXTERN)
            sym_declare_symbol(previous, file_scope, line, file);
        else if (hides_local)
            sym_show_in_scope(previous);
        return previous;
    }
    symbol *sym = sym_create_symbol(name, type, linkage, sclass);
    if (linkage != LINK_NONE)
        s_check_block_externs(sym, file_scope);
    sym_declare_symbol(sym, file_scope, line, file);
    return sym;
}

#if KORVASH_EXTENDED_MODE
// false when the declaration must be rejected.
static bool s_process_declaration(symbol *sym, const type_node *type, int param, int file_scope) {
    bool ok = true;
    const bool function = is_type_function(type);
    if (function && sym->data.var.sclass == SC_OVERLAY) {
        post_error(1304, sym->name);
        sym->data.var.sclass = SC_NONE;
        ok = false;
    }
    if (param && sym->data.var.sclass == SC_EXTERN) {
        post_error(1509, sym->name);
        ok = false;
    }
    if (!file_scope && !function && sym->data.var.sclass == SC_OVERLAY) {
        post_error(2100, sym->name);
        sym->data.var.sclass = AUTO;
    }
    if (param && type->location == ROM_LOC) {
        post_error(1173, sym->name);
        ok = false;
    }
    if (!file_scope && !function && type->location == ROM_LOC &&
        sym->data.var.sclass != SC_STATIC) {
        post_error(1174, sym->name);
        ok = false;
    }
    return ok;
}

static void s_process_parameter(symbol *sym, int proto) {
    KORVASH_ASSERT(sym->data.var.sclass == AUTO);
    if (proto)
        sym->flags |= SYM_PROTOTYPE_PARAM;
    else
        sym->flags &= static_cast<uint8_t>(~SYM_PROTOTYPE_PARAM);
    sym->data.var.type = s_adjust_parameter_type(sym->data.var.type);
    // A definition's parameters wait for their frame offsets until the body
    // starts; a prototype's are only counted there.
    if (!proto)
        trn_push_parameter(sym);
}

symbol *trn_declare_sym(const char *name, type_node *type, int sclass, int proto_param,
                        int param, int line, const char *file) {
    KORVASH_ASSERT(name && type);
    if (param || (trnInFunction() && !trnInFunctionBody()))
        param = 1;
    const int file_scope = !trnInFunction() && !proto_param;
    if (param)
        type = s_adjust_parameter_type(type);

    sclass = s_process_sclass(name, sclass, type, file_scope, param, proto_param);
    if (sclass == AUTO) {
        if (type->range == NEAR_RANGE && proto_param)
            post_error(2102, name);
        type->range = FAR_RANGE;
    }

    // A prototype's parameters go into the prototype's scope from their
    // declarators on, so that a later parameter's declarator can name them
    // (an array size of sizeof an earlier parameter); they are not written.
    symbol *sym = s_enter_declaration(name, type, sclass, file_scope, line, file);
    if (!sym)
        return nullptr;

    if (!s_process_declaration(sym, type, param, file_scope))
        return nullptr;
    s_process_function(sym);
    if (param)
        s_process_parameter(sym, proto_param);
    return sym;
}
#else
// 1 when an error was reported; the symbol keeps its class.
static int s_process_declaration(symbol *sym, const type_node *type, int param, int file_scope) {
    int result = 0;
    const bool function = is_type_function(type);
    const int sclass = sym->data.var.sclass;
    if (function && sclass == SC_OVERLAY) {
        post_error(1506, sym->name);
        result = 1;
    }
    if (param && sclass == SC_EXTERN) {
        post_error(1509, sym->name);
        result = 1;
    }
    if (!function && sclass == SC_OVERLAY && type->range == NEAR_RANGE) {
        post_error(1507, sym->name);
        result = 1;
    }
    if (param && type->location == ROM_LOC) {
        post_error(1173, sym->name);
        result = 1;
    }
    if (file_scope)
        return result;
    if (!function && type->location == ROM_LOC && sclass != SC_STATIC) {
        post_error(1174, sym->name);
        result = 1;
    }
    if (!function && sclass == SC_OVERLAY) {
        symbol *current = trn_current_function();
        KORVASH_ASSERT(current);
        current->has_overlay_locals = 1;
    }
    return result;
}

symbol *trn_declare_sym(const char *name, type_node *type, int sclass, int proto_param,
                        int param, int line, const char *file) {
    KORVASH_ASSERT(name && type);
    const int definition_param = trnInFunction() && !trnInFunctionBody() && !proto_param;
    const int parameter = definition_param || param || proto_param;
    const int file_scope = !trnInFunction() && !proto_param;
    if (definition_param || param)
        type = s_adjust_parameter_type(type);

    sclass = s_process_sclass(name, sclass, type, file_scope, parameter, proto_param);

    // Parameters of prototypes go into the prototype's scope, and so into the
    // master symbol list, like any other declaration.
    symbol *sym = s_enter_declaration(name, type, sclass, file_scope, line, file);
    if (!sym)
        return nullptr;

    if (s_process_declaration(sym, type, parameter, file_scope))
        return nullptr;
    if (s_process_function(sym, line, file))
        return nullptr;
    if (parameter && s_process_parameter(sym, proto_param, line, file))
        return nullptr;
    return sym;
}
#endif

// ---------------------------------------------------------------------------
// Definitions of objects

void trn_mark_object_definition(symbol *sym, int initialized) {
    int sclass = sym->data.var.sclass;
    if (sym_get_nesting_level() == 0) {
        if (initialized) {
            if (sym->flags & SYM_INITIALIZED)
                post_error(1504, sym->name);
            else
                sym->flags |= SYM_INITIALIZED;
        } else if (sclass == SC_NONE || sclass == SC_STATIC) {
            sym->flags |= SYM_TENTATIVE;
        }
    } else if (sclass == SC_EXTERN && initialized) {
        post_error(1510, sym->name);
    }
}

// Places the symbol in the data section it belongs to.
static void s_place(symbol *sym, char *section) {
    sym->varlocate_flags |= VARLOCATE_SECTION;
    free(sym->varlocate_section);
    sym->varlocate_section = section;
}

static char *s_data_section(const symbol *sym) {
    return sym->data.var.init ? sym_get_current_idata_scn_name()
                              : sym_get_current_udata_scn_name();
}

#if KORVASH_EXTENDED_MODE
// An overlay variable outside a function: reported, then placed as one of
// this class.
static const int s_file_overlay_error = 1304;
static const int s_file_overlay_class = SC_NONE;
#else
static const int s_file_overlay_error = 1155;
static const int s_file_overlay_class = SC_STATIC;
#endif

void trn_place_object(symbol *sym, int initialized) {
    int sclass = sym->data.var.sclass;
    type_node *type = sym->data.var.type;
    // An object of a block or of internal linkage is defined here: an array
    // without size needs an initializer to give it one. A file-scope object
    // of external linkage gets one element at the end of the unit instead.
    if (!initialized && type && type->type == ARRAY_TYPE && type->data.array.count < 1 &&
        sclass != SC_EXTERN && (sym_get_nesting_level() > 0 || sclass == SC_STATIC))
        post_error(1516);
    if (type && type->location == RAM_LOC && !(sym->enum_flags & SYM_ENUM_CONSTANT)) {
        switch (sclass) {
        case SC_NONE:
        case SC_STATIC: s_place(sym, s_data_section(sym)); break;
        case SC_EXTERN:
        case AUTO: break;
        case SC_OVERLAY:
            if (trnInFunction()) {
                symbol *function = trn_current_function();
                KORVASH_ASSERT(function);
                s_place(sym, sym_make_act_rec_scn_name(function->name));
            } else {
                post_error(s_file_overlay_error, sym->name);
                sym->data.var.sclass = s_file_overlay_class;
                s_place(sym, s_data_section(sym));
            }
            break;
        default: KORVASH_ASSERT(!"storage class"); break;
        }
    }
    if (trnInFunctionBody() && sym->data.var.sclass == AUTO)
        trn_allocate_auto_local(sym);
}

symbol *trn_declare_temporary(const char *prefix, type_node *type, int line, const char *file) {
    if (!trnInFunctionBody()) {
        type_free(type);
        return nullptr;
    }
    static int s_counter = 0;
    char name[48];
    snprintf(name, sizeof name, "___%s%05d", prefix, s_counter++);
    symbol *sym = trn_declare_sym(name, type, SC_NONE, 0, 0, line, file);
    if (sym) {
        trn_mark_object_definition(sym, 0);
        trn_place_object(sym, 0);
    }
    return sym;
}

symbol *trn_declare_value_temporary(const char *prefix, const type_node *type, int line,
                                    const char *file) {
    type_node *copy = type_copy(type);
    copy->location = RAM_LOC;
    copy->range = FAR_RANGE;
    copy->qualifiers = static_cast<uint8_t>(copy->qualifiers & ~(TQ_CONST | TQ_VOLATILE));
    return trn_declare_temporary(prefix, copy, line, file);
}

stmt *trnDeclareType(type_node *type) {
    for (type_node *t = type; t; t = t->next) {
        if (t->type != SUE_TYPE)
            continue;
        const tag_record *tag = t->data.sue.tag;
        if (tag && tag->type && (tag->kind == STRUCT_TAG || tag->kind == UNION_TAG))
            KORVASH_ASSERT(t->next == NULL);
        break;
    }
    return nullptr;
}

int trnSetStaticActivationRecords(int flag) {
    s_static_activation_records = flag ? 1 : 0;
    return s_static_activation_records;
}

int areActivationRecordsStatic(void) { return s_static_activation_records; }
