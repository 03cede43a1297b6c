// The order in which a function's passes run once its statements are built.
#include "treeopt/treepasses.h"

#include "ir/pcodell.h"
#include "translate/trnpasses.h"
#include "treeopt/trnconstdiv.h"
#include "treeopt/trnframeorder.h"
#include "treeopt/trnnarrow.h"
#include "treeopt/trnselfupdate.h"
#include "treeopt/trnsplitcond.h"
#include "treeopt/trnstrength.h"
#include "treeopt/trnvolstep.h"

namespace {

// A function's statements through the passes that rewrite them.
stmt *s_finish_function(const symbol *function, stmt *declarations, stmt *body, bool too_deep) {
    if (too_deep) {
        // Code generation will not run; the passes would recurse too deep.
        // Given no statements, the last two only drop what they noted of
        // the function.
        trnReduceLoopProducts(function, nullptr);
#if !KORVASH_EXTENDED_MODE
        trnOrderFrame(function, nullptr);
#endif
        return stmtJoin(declarations, body);
    }
    trn_read_volatile_steps_once(declarations, body);
    for (stmt *list : {declarations, body}) {
        trn_split_conditional_stores(list);
        trn_rewrite_self_updates(list);
        trn_divide_by_constants(list);
    }
    stmt *code = trnReduceLoopProducts(function, stmtJoin(declarations, body));
#if !KORVASH_EXTENDED_MODE
    trnOrderFrame(function, code);
#endif
    return code;
}

}  // namespace

void treeopt_join_translator(void) {
    trn_passes.narrowed = trn_narrowed;
    trn_passes.small_object_offset = trn_small_object_offset;
    trn_passes.member_offset_into_base = trn_member_offset_into_base;
    trn_passes.note_loop = trnNoteLoop;
    trn_passes.note_frame_local = trnNoteFrameLocal;
    trn_passes.finish_function = s_finish_function;
}
