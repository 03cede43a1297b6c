// The attribute stack and the helpers on its entries.
#include "select/attribstack.h"

#include "codegen/gen18tmp.h"
#include "codegen/ocode.h"

attrib_entry s_attrib_stack[sATTRIBSTACKSIZE];
attrib_entry *s_attrib_stack_tos = s_attrib_stack;

ocode *attrib_code_end(const attrib_entry &entry) {
    ocode *end = entry.ilist;
    if (entry.ilist_end_of == entry.ilist && entry.ilist_end) end = entry.ilist_end;
    if (end)
        while (end->next) end = end->next;
    return end;
}

void sAllocTempStorage(attrib_entry *entry, uint32_t n) {
    entry->loc_sym = tmp_get_sym();
    entry->loc_offset = (int32_t)tmp_alloc(n);
}
