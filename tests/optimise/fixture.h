// Hand-built code lists for the optimiser's passes, and their listings.
#pragma once

#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"

// Symbols owned by the fixture: labels, functions and variables.
struct opt_symbols {
  struct entry {
    type_node type{};
    symbol sym{};
    std::string name;
  };
  std::deque<entry> entries;

  symbol *make(const char *name, int kind, int range = FAR_RANGE) {
    entry &e = entries.emplace_back();
    e.name = name;
    e.type.range = range;
    e.sym.type = kind;
    e.sym.name = e.name.data();
    if (kind == VARIABLE)
      e.sym.data.var.type = &e.type;
    return &e.sym;
  }
  symbol *label(const char *name) { return make(name, SYM_LABEL); }
  symbol *function(const char *name) { return make(name, SYM_FUNCTION_BEGIN); }
  symbol *variable(const char *name, int range = FAR_RANGE) { return make(name, VARIABLE, range); }
};

// Appends elements to a list in order.
struct list_builder {
  ocode *head = nullptr;
  ocode *tail = nullptr;
  ocode *add(ocode *element) {
    element->prev = tail;
    if (tail)
      tail->next = element;
    else
      head = element;
    tail = element;
    return element;
  }
  ocode *inst(ins *i) { return add(ocodeInst(i, 1, "t.c")); }
  // Both words of a two-word instruction.
  void inst2(ins *first, ins *second) {
    inst(first);
    inst(second);
  }
};

inline void free_list(ocode *list) {
  while (list) {
    ocode *next = list->next;
    ocodeFree(list);
    list = next;
  }
}

// Printed text with the padding at line ends taken off.
inline std::string trim_lines(const std::string &text) {
  std::string out;
  size_t pending = 0;
  for (char c : text) {
    if (c == ' ') {
      ++pending;
      continue;
    }
    if (c != '\n')
      out.append(pending, ' ');
    pending = 0;
    out += c;
  }
  return out;
}

// The listing of a code list, one printOcode line per element.
inline std::string listing_of(const ocode *list) {
  testing::internal::CaptureStdout();
  for (const ocode *e = list; e; e = e->next)
    printOcode(e, 1);
  return trim_lines(testing::internal::GetCapturedStdout());
}

// The listing without its position column; with body_only the function
// markers are left out, with labels_as_l every label shows as "L".
inline std::string listing_without_positions(const ocode *list, bool body_only = false,
                                             bool labels_as_l = false) {
  std::string text = listing_of(list), out;
  for (size_t at = 0; at < text.size();) {
    size_t eol = text.find('\n', at);
    std::string line = text.substr(at, eol - at + 1);
    line = line.substr(line.find(')') + 3);
    at = eol + 1;
    if (body_only && (line.rfind("OC_BFUNCT", 0) == 0 || line.rfind("OC_EFUNCT", 0) == 0))
      continue;
    out += labels_as_l && line.rfind("OC_LABEL", 0) == 0 ? "L\n" : line;
  }
  return out;
}
