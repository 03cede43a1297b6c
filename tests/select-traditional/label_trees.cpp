// label_trees OPTIONS... FILE.c: compiles FILE.c with korvash-traditional's
// front end and translation (options as for the compiler), then labels every
// statement tree of the unit with the non-extended grammar and follows the
// chosen derivation from stmt down to every leaf, as the reducer would,
// without running any action. Prints one line per node that cannot be
// derived as the nonterminal its parent's rule needs, then
// "trees=T unreduced=U". Exit status: 0 when every tree derives, 1 when
// some node does not, 2 when the unit did not translate.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "driver/cmdline.h"
#include "driver/main.h"
#include "driver/preprocess.h"
#include "frontend/cparse.h"
#include "frontend/scan.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "support/cerror.h"
#include "translate/ptrans.h"
#include "treeopt/treepasses.h"


namespace {

int s_unreduced = 0;

// Follows the rule chosen for goal at node, and below it the rules chosen
// for its leaves.
void sDerive(pcodell_t *node, int goal, int depth) {
    int rule = _rule(node->state, goal);
    if (rule == 0) {
        printf("%d: %s cannot be derived as %s\n", node->line, pcodell_get_opcode_name(node->opcode),
               _ntname[goal]);
        s_unreduced++;
        return;
    }
    pcodell_t *kids[256];
    _kids(node, rule, kids);
    const short *nts = _nts[rule];
    for (int i = 0; nts[i]; i++) sDerive(kids[i], nts[i], depth + 1);
}

}  // namespace

int main(int argc, char **argv) {
    cmd_init(argc, (const char **)argv, 0);
    if (cmd_parse_args() != 1 || _source_file_name == nullptr) return 2;
    _initialize_compiler(_source_file_name, _error_file_name, _object_file_name, processor);
    char **pargv = preprocessor_build_argv(PRELVASH_PATH, "-d__TRADITIONAL18__");
    int status = preprocessor_run(PRELVASH_PATH, pargv);
    preprocessor_free_argv(pargv);
    if (status != 0 || error_init(efile) != 0) return 2;
    yyin = fopen(pfile, "r");
    if (yyin == nullptr) return 2;
    yyinitparse();
    int trees = 0;
    if (setjmp(abortbuf) == 0) {
        yyparse();
        treeopt_join_translator();
        stmt *list = get_error_count() == 0 ? trnTranslateAST(hl_get_ast()) : nullptr;
        if (get_error_count() != 0) {
            remove(pfile);
            return 2;
        }
        for (stmt *s = list; s; s = s->next) {
            if (!s->tree || s->tree->opcode == I_SECTION) continue;
            _label(s->tree);
            sDerive(s->tree, brg_nt_stmt, 0);
            trees++;
        }
    } else {
        remove(pfile);
        return 2;
    }
    fclose(yyin);
    remove(pfile);
    printf("trees=%d unreduced=%d\n", trees, s_unreduced);
    return s_unreduced ? 1 : 0;
}
