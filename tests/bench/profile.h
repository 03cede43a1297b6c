// Where a program's cycles go: the listing of every instruction a run
// executed, with its executions and cycles, grouped under the program
// symbol (function or label) it follows, and the cycles per function.
// bench-run --profile prints it; it serves speed work, nothing checks it.
#pragma once
#include <string>
#include <vector>

#include "tests/bench/core.h"
#include "tests/bench/loader.h"

namespace bench {

std::string profile_listing(const Core &core, const Loader &loader, const std::vector<Core::WordProfile> &per_word);

}  // namespace bench
