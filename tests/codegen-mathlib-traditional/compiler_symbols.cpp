// The symbol table, basic types and register symbols of one non-extended
// compilation, which the listing fixture (tests/common/codegen_listing.h)
// sets up once per program.
#include "codegen/gensymbols.h"
#include "frontend/symtbl.h"
#include "tests/bench/objbuild.h"
#include "translate/trnlayer.h"

namespace bench {

void init_compiler_symbols() {
    if (WREGsym)
        return;
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
}

}  // namespace bench
