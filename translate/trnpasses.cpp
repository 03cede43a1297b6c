// The record through which the translator calls the tree-level passes.
#include "translate/trnpasses.h"

#include "ir/pcodell.h"

// Zero-initialised, so every entry is null until the program fills it in, and the wrappers below
// test for that.
trn_tree_passes trn_passes = {};

// One missing entry makes this false. An entry added to the record has to be added here as well,
// or its absence goes unnoticed.
bool trn_passes_joined(void) {
    return trn_passes.narrowed && trn_passes.small_object_offset &&
           trn_passes.member_offset_into_base && trn_passes.note_loop &&
           trn_passes.note_frame_local && trn_passes.finish_function;
}

// An empty entry answers nullptr, the same as a pass that does not apply, so callers need a single
// fallback.
pcodell_t *trn_pass_narrowed(pcodell_t *e, const type_node *target, int line, const char *file) {
    return trn_passes.narrowed ? trn_passes.narrowed(e, target, line, file) : nullptr;
}

bool trn_pass_small_object_offset(pcodell_t **pointer, pcodell_t **integer, int line,
                                  const char *file) {
    // With the entry empty, the short circuit gives false and neither operand is touched.
    return trn_passes.small_object_offset &&
           trn_passes.small_object_offset(pointer, integer, line, file);
}

bool trn_pass_member_offset_into_base(pcodell_t *object, int offset, int line, const char *file) {
    return trn_passes.member_offset_into_base &&
           trn_passes.member_offset_into_base(object, offset, line, file);
}

void trn_pass_note_loop(const symbol *top, const symbol *break_label) {
    if (trn_passes.note_loop) trn_passes.note_loop(top, break_label);
}

void trn_pass_note_frame_local(symbol *local) {
    if (trn_passes.note_frame_local) trn_passes.note_frame_local(local);
}

stmt *trn_pass_finish_function(const symbol *function, stmt *declarations, stmt *body,
                               bool too_deep) {
    if (trn_passes.finish_function)
        return trn_passes.finish_function(function, declarations, body, too_deep);
    // Without a pass the lists are joined unchanged, declarations ahead of the body, and too_deep
    // plays no part.
    return stmtJoin(declarations, body);
}
