// The labeller writer: the header and source of the bottom-up labeller with
// its rule, leaf, decode and hook tables.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "grammar.h"

struct Writer {
    Grammar &g;
    std::string ns;
    int max_rule = 0;
    std::vector<const Rule *> by_number;  // [0..max_rule]
    // Hook-2 table entries of the rules with an action: the function that
    // runs it (a rule whose generated code equals an earlier rule's names
    // that rule's function).
    std::vector<std::string> action_fn;  // [0..max_rule], "" none
};

void sWriteHeader(Writer &w, std::ostream &h);
void sWriteSource(Writer &w, std::ostream &o, const std::string &include_name);
std::string sEscape(const std::string &s);
