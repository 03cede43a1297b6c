// The symbol table, basic types and register symbols of one compilation,
// entered once per program. Its own file so that a test built for the
// compiler without the extended instructions, which cannot link the bench
// library, compiles it with that compiler's libraries.
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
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
