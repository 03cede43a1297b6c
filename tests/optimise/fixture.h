// Hand-built code lists for the optimiser's passes, and their listings.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "optimise/opt18-banking.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-volatile.h"
#include "support/list.h"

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

// A struct of bytes, each member one char, volatile where asked:
// volatile_members("vp") is { volatile char m0; char m1; }.
struct byte_struct {
  struct member {
    type_node type{};
    member_record record{};
  };
  tag_definition definition{};
  tag_record tag{};
  std::deque<member> members;

  explicit byte_struct(const char *pattern) {
    definition.type = STRUCT_TAG;
    tag.kind = STRUCT_TAG;
    tag.type = &definition;
    member_record **link = &definition.data.su.members;
    for (int32_t i = 0; pattern[i]; ++i) {
      member &m = members.emplace_back();
      m.type.data.basic.base = BT_CHAR;
      if (pattern[i] == 'v')
        m.type.qualifiers = TQ_VOLATILE;
      m.record.type = &m.type;
      m.record.offset = i;
      *link = &m.record;
      link = &m.record.next;
      definition.size = i + 1;
    }
  }
  // Gives the variable this struct as its type.
  void type_of(symbol *sym) {
    sym->data.var.type->type = SUE_TYPE;
    sym->data.var.type->data.sue.tag = &tag;
  }
};

// A function's automatic objects entered in the master symbol list as the
// front end enters them (between the function's begin and end markers), so
// that the optimiser finds which frame bytes are volatile; taken off the
// list again, with the optimiser's index of it, when the frame goes.
struct listed_frame {
  opt_symbols &syms;
  symbol *function;
  std::vector<void *> payloads;

  listed_frame(opt_symbols &s, symbol *fn) : syms(s), function(fn) {
    if (master_symbol_list == nullptr)
      master_symbol_list = list_create(sizeof(symbol *));
  }
  ~listed_frame() {
    for (void *p : payloads)
      list_delete(master_symbol_list, p);
    opt_forget_frame_index();
    opt_forget_data_index();
  }
  void append(symbol *item) {
    void *slot = list_append(master_symbol_list);
    *static_cast<symbol **>(slot) = item;
    payloads.push_back(slot);
  }
  // A one-byte automatic object (a parameter at a negative offset).
  void object(const char *name, int32_t offset, bool is_volatile) {
    symbol *begin = syms.make("bf", SYM_FUNCTION_BEGIN);
    begin->data.marker.sym = function;
    symbol *sym = syms.variable(name);
    sym->data.var.sclass = AUTO;
    sym->data.var.offset = offset;
    sym->data.var.type->data.basic.base = BT_CHAR;
    if (is_volatile)
      sym->data.var.type->qualifiers |= TQ_VOLATILE;
    symbol *end = syms.make("ef", SYM_FUNCTION_END);
    end->data.marker.sym = function;
    append(begin);
    append(sym);
    append(end);
  }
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

// Each edge of the blocks' graph is two nodes, one in either block's set,
// each the other's twin.
inline bool holds_node(const blockset *set, const blockset *node) {
  for (; set; set = set->next)
    if (set == node)
      return true;
  return false;
}

inline void expect_twinned_edges(const basic_block *first) {
  for (const basic_block *b = first; b; b = b->next) {
    SCOPED_TRACE("block #" + std::to_string(b->id));
    for (const blockset *s = b->succ; s; s = s->next) {
      ASSERT_NE(s->twin, nullptr);
      EXPECT_EQ(s->twin->twin, s);
      EXPECT_EQ(s->twin->node, b);
      EXPECT_TRUE(holds_node(s->node->pred, s->twin)) << "edge to #" << s->node->id;
    }
    for (const blockset *p = b->pred; p; p = p->next) {
      ASSERT_NE(p->twin, nullptr);
      EXPECT_EQ(p->twin->twin, p);
      EXPECT_EQ(p->twin->node, b);
      EXPECT_TRUE(holds_node(p->node->succ, p->twin)) << "edge from #" << p->node->id;
    }
  }
}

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
