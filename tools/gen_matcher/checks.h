// The checks of the grammar: what holds for any part of it (and the tables
// derived on the way), the facts of the whole grammar, the report of what is
// missing and the per-rule list that the coverage script reads.
#pragma once

#include <string>

#include "grammar.h"

// Also splits a conditional cost "k if C else P"; false when it is not one.
bool sSplitConditional(const std::string &cost, std::string &k, std::string &c, std::string &p);
// Checks that hold for any subset of the grammar, and derives the tables.
void sCheckConsistent(Grammar &g);
// Facts of the whole grammar.
void sCheckComplete(Grammar &g);
void sReport(const Grammar &g);
// One line per rule: "NUMBER FILE written|pending", pending when the rule
// has no action yet or a hook of it is not written.
bool sWriteRuleList(const Grammar &g, const std::string &path);
// Whether the number lies in a %block of the grammar.
bool sInBlock(const Grammar &g, int number);
// Whether some hook of the rule still stands for an action not written yet.
bool sRulePending(const Rule &r);
