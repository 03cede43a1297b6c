// Where the tree-level passes (treeopt/) join the translation. They rewrite
// trees with the translator's own builders, so they sit above it; the
// translator reaches them only through this record, which the program fills
// in (treeopt_join_translator()) before it translates anything.
#pragma once

struct pcodell_t;
struct stmt;
struct symbol;
struct type_node;

struct trn_tree_passes {
    // A narrowing conversion of e to the integer type target done on its
    // operands, or nullptr where it does not apply.
    pcodell_t *(*narrowed)(pcodell_t *e, const type_node *target, int line, const char *file);
    // pointer + integer within a small named object computed in 8 bits;
    // false where it does not apply.
    bool (*small_object_offset)(pcodell_t **pointer, pcodell_t **integer, int line,
                                const char *file);
    // A member's offset joined to the address of an element of a named
    // object; false where it does not apply.
    bool (*member_offset_into_base)(pcodell_t *object, int offset, int line, const char *file);
    // A loop of the function being translated: its top and its break label.
    void (*note_loop)(const symbol *top, const symbol *break_label);
    // An automatic local given its place in the frame.
    void (*note_frame_local)(symbol *local);
    // The function's statements once built, its frame still open: the
    // rewritten list. Where a tree is too deep for the passes (too_deep),
    // they only drop what they noted of the function.
    stmt *(*finish_function)(const symbol *function, stmt *declarations, stmt *body,
                             bool too_deep);
};

// Filled in by the program; trnTranslateAST refuses to start without it.
// A builder called on its own while it is empty builds its trees as written.
extern trn_tree_passes trn_passes;

pcodell_t *trn_pass_narrowed(pcodell_t *e, const type_node *target, int line, const char *file);
bool trn_pass_small_object_offset(pcodell_t **pointer, pcodell_t **integer, int line,
                                  const char *file);
bool trn_pass_member_offset_into_base(pcodell_t *object, int offset, int line, const char *file);
void trn_pass_note_loop(const symbol *top, const symbol *break_label);
void trn_pass_note_frame_local(symbol *local);
stmt *trn_pass_finish_function(const symbol *function, stmt *declarations, stmt *body,
                               bool too_deep);

// Whether every entry of the record is filled in.
bool trn_passes_joined(void);
