// Call lists of korvash-traditional. The lists hang off their function
// symbols through a table keyed by the symbol's address; the symbols live
// for the whole run, and so do the lists.
#include "frontend/symcall.h"

#if !KORVASH_EXTENDED_MODE

#include <cstdlib>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/compiler_assert.h"
#include "support/hash.h"

namespace {

struct call_list_slot {
    const symbol *function;  // key
    call_entry *head;
};

hash_table *s_call_lists;

void s_free_entries(void *payload) {
    call_entry *entry = static_cast<call_list_slot *>(payload)->head;
    while (entry) {
        call_entry *next = entry->next;
        free(entry);
        entry = next;
    }
}

call_list_slot *s_find(const symbol *function) {
    if (!s_call_lists)
        return nullptr;
    return static_cast<call_list_slot *>(hash_find(s_call_lists, &function));
}

}  // namespace

void sym_add_call(symbol *caller, symbol *callee) {
    if (!caller)
        return;
    KORVASH_ASSERT(caller->type == VARIABLE);
    KORVASH_ASSERT(is_type_function(caller->data.var.type));
    KORVASH_ASSERT(!callee || callee->type == VARIABLE);
    KORVASH_ASSERT(!callee || is_type_function(callee->data.var.type));

    call_list_slot *slot = s_find(caller);
    for (call_entry *entry = slot ? slot->head : nullptr; entry; entry = entry->next) {
        KORVASH_ASSERT(entry->type == CALL_DIRECT || entry->type == CALL_INDIRECT);
        if (entry->type == CALL_DIRECT && callee && entry->callee == callee)
            return;
        if (entry->type == CALL_INDIRECT && !callee)
            return;
    }
    if (!s_call_lists) {
        s_call_lists = hash_create(sizeof(call_list_slot), sizeof(symbol *), 64);
        KORVASH_ASSERT(s_call_lists);
        hash_set_hash(s_call_lists, hash_pointer);
    }
    if (!slot) {
        const symbol *key = caller;
        slot = static_cast<call_list_slot *>(hash_add(s_call_lists, &key));
        KORVASH_ASSERT(slot);
    }
    auto *entry = static_cast<call_entry *>(calloc(1, sizeof(call_entry)));
    KORVASH_ASSERT(entry);
    entry->type = callee ? CALL_DIRECT : CALL_INDIRECT;
    entry->callee = callee;
    entry->next = slot->head;
    if (slot->head)
        slot->head->prev = entry;
    slot->head = entry;
}

call_entry *sym_call_list(const symbol *function) {
    call_list_slot *slot = s_find(function);
    return slot ? slot->head : nullptr;
}

void sym_free_call_lists(void) {
    hash_free(s_call_lists, s_free_entries);
    s_call_lists = nullptr;
}

#endif
