// Reading the operator list and the grammar files (rules, actions and
// directives) into the Grammar.
#pragma once

#include <string>

#include "grammar.h"

void sReadOperators(Grammar &g, const std::string &path);
// Reads the grammar file and, in place, the files it includes.
void sReadGrammar(Grammar &g, const std::string &path, int depth = 0);
