// Runs the lexer over texts in memory and collects the pragma records and
// the diagnostics that the directives produce.
#pragma once
#include <string>
#include <vector>

#include "frontend/pragma.h"

struct LexResult {
  std::vector<pragma_record> pragmas;  // one per PRAGMA token
  std::vector<int> tokens;             // every token, PRAGMA included
  std::string output;                  // what the reporter printed
};

// Lexes text to its end, as main's parser would, for the given processor:
// a code, generic when generic is set. The device's configuration table is
// loaded as at compiler start.
LexResult LexPragmas(const std::string &text, int processor_code = 255, bool generic = false);

// The message numbers in reporter output, in order ("[1013]" -> 1013).
std::vector<int> MessageNumbers(const std::string &output);

// Restores every configuration byte of the device to its defaults.
void ResetConfigBytes(int processor_code);
