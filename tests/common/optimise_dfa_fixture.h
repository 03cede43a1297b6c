// Base of the tests of the data-flow analysis, for both compilers: fixture
// symbols in place of the register globals, a code list taken as one block,
// the definitions and uses maps of it, and the text of their references.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-dfa.h"
#include "tests/optimise/fixture.h"

// The register globals, replaced by fixture symbols for one test.
struct RegisterGlobals {
  struct slot {
    symbol **global;
    const char *name;
    symbol *saved;
  };
  std::vector<slot> slots = {
      {&BSRsym, "BSR", nullptr},         {&STATUSsym, "STATUS", nullptr},     {&WREGsym, "WREG", nullptr},
      {&FSR0Lsym, "FSR0L", nullptr},     {&FSR1Lsym, "FSR1L", nullptr},       {&FSR2Lsym, "FSR2L", nullptr},
      {&INDF0sym, "INDF0", nullptr},     {&INDF1sym, "INDF1", nullptr},       {&INDF2sym, "INDF2", nullptr},
      {&POSTINC0sym, "POSTINC0", nullptr}, {&POSTINC1sym, "POSTINC1", nullptr}, {&POSTINC2sym, "POSTINC2", nullptr},
      {&POSTDEC0sym, "POSTDEC0", nullptr}, {&POSTDEC1sym, "POSTDEC1", nullptr}, {&POSTDEC2sym, "POSTDEC2", nullptr},
      {&PREINC0sym, "PREINC0", nullptr}, {&PREINC1sym, "PREINC1", nullptr},   {&PREINC2sym, "PREINC2", nullptr},
      {&PLUSW0sym, "PLUSW0", nullptr},   {&PLUSW1sym, "PLUSW1", nullptr},     {&PLUSW2sym, "PLUSW2", nullptr},
      {&PRODLsym, "PRODL", nullptr},     {&TBLPTRLsym, "TBLPTRL", nullptr},   {&TABLATsym, "TABLAT", nullptr},
      {&TOSsym, "TOS", nullptr},         {&STKPTRsym, "STKPTR", nullptr},     {&PCLsym, "PCL", nullptr},
      {&PCLATHsym, "PCLATH", nullptr},   {&PCLATUsym, "PCLATU", nullptr},
  };
  explicit RegisterGlobals(opt_symbols &syms) {
    for (slot &s : slots) {
      s.saved = *s.global;
      *s.global = syms.variable(s.name, NEAR_RANGE);
    }
  }
  ~RegisterGlobals() {
    for (slot &s : slots)
      *s.global = s.saved;
  }
};

inline const char *const flag_names[] = {"C", "DC", "Z", "OV", "N"};

inline std::string describe(const dfa_ref *ref) {
  switch (ref->type) {
  case SYM_REF:
    return std::string(ref->sym->name) + "+" + std::to_string(ref->offset);
  case CC_REF:
    return flag_names[ref->flag];
  case PTR_REF:
    return "ptr";
  case CALL_REF:
    return "call";
  }
  return "?";
}

// The references of a map in number order, separated by spaces.
inline std::string describe(const bitset_map *map) {
  std::string text;
  for (uint32_t i = 0; i < map->nrefs; i++)
    text += (i ? " " : "") + describe(map->ref[i]);
  return text;
}

struct DfaTest : testing::Test {
  opt_symbols syms;
  RegisterGlobals regs{syms};
  symbol *x = syms.variable("x");  // banked: access 1
  symbol *y = syms.variable("y", NEAR_RANGE);
  list_builder code;
  basic_block block{};  // the one block of the single-record tests
  std::vector<bitset_map *> maps;

  bitset_map *new_map() { return maps.emplace_back(alloc_bitset_map()); }
  // The definitions of the list as one block.
  bitset_map *definitions() {
    block.bblock = code.head;
    bitset_map *map = new_map();
    for (ocode *r = code.head; r;)
      r = s_build_definitions(map, &block, r);
    return map;
  }
  bitset_map *uses_of_block() {
    block.bblock = code.head;
    bitset_map *map = new_map();
    s_build_uses(map, &block);
    return map;
  }
  ~DfaTest() override {
    for (bitset_map *map : maps)
      free_bitset_map(map);
    free_list(code.head);
  }
};

// One row of a table of records: what it builds, and the text of the
// definitions and of the uses it records.
struct RefCase {
  const char *name;
  std::function<void(DfaTest &)> build;
  const char *defs;
  const char *uses;
};

inline void PrintTo(const RefCase &c, std::ostream *os) { *os << c.name; }

inline void add(DfaTest &t, ins *i) { t.code.inst(i); }
