// Procedural abstraction: the keys and the dictionary of repeated
// sequences, then whole passes over hand-built sections shown as listings
// before and after.
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "fixture.h"
#include "optimise/opt18-pa.h"
#include "optimise/opt18-padict.h"
#include "optimise/opt18-pafreq.h"
#include "optimise/opt18.h"
#include "translate/trnlayer.h"

namespace {

struct PaEnvironment : testing::Environment {
  void SetUp() override {
    sym_begin_module();
    trnInitialize();
  }
};
testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new PaEnvironment);

// One code section under construction. Runs are sequences of distinct
// records (MOVLW k and MOVWF x+k by turns), so that two runs of one length
// and base are equal and nothing else is.
struct section_code {
  opt_symbols syms;
  list_builder code;
  std::string name;
  sym_section section{};
  symbol marker{};
  symbol *x = syms.variable("x");
  symbol *y = syms.variable("y");
  symbol *z = syms.variable("z");
  std::map<std::string, symbol *> functions;

  explicit section_code(const char *section_name = ".code_t") : name(section_name) {
    section.kind = SCN_CODE;
    section.name = name.data();
    marker.type = SYM_SECTION;
    marker.data.marker.section = &section;
  }
  ~section_code() { free_list(code.head); }

  symbol *function(const char *fname) {
    symbol *&f = functions[fname];
    if (f == nullptr)
      f = syms.function(fname);
    return f;
  }
  void begin(const char *fname) { code.add(ocodeBFunct(function(fname), 1, "t.c")); }
  void end(const char *fname) { code.add(ocodeEFunct(function(fname), 9, "t.c")); }
  void run(int length, int base = 0) {
    for (int k = base; k < base + length; ++k)
      code.inst(k % 2 ? i18_MOVWF(x, k) : i18_MOVLW(k));
  }
  // A record unlike any other of the section.
  void other(int u) { code.inst(i18_opWF(ADDWF, y, u, 1)); }
  void ret() { code.inst(i18_RETURN(0)); }
  ocode *label(const char *lname = nullptr) {
    return code.add(ocodeLabel(lname ? syms.label(lname) : nullptr, 2, "t.c"));
  }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  // A function of one block: the run, a distinct record, RETURN.
  void function_with_run(const char *fname, int length, int u) {
    begin(fname);
    run(length);
    other(u);
    ret();
    end(fname);
  }

  int pass() { return perform_procedural_abstraction(&marker, code.head); }

  // Listing without the position column; the procedures' names become P0,
  // P1, ... in their order of appearance.
  std::string listing() const {
    return rename_procedures(listing_without_positions(code.head));
  }
  static std::string rename_procedures(const std::string &text) {
    static const std::regex name("__pa_[0-9]+");
    std::map<std::string, std::string> names;
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), name), e; m != e; ++m) {
      std::string found = m->str();
      if (!names.count(found))
        names[found] = "P" + std::to_string(names.size());
      out.append(from, text.cbegin() + m->position());
      out += names[found];
      from = text.cbegin() + m->position() + m->length();
    }
    out.append(from, text.cend());
    return out;
  }
  // The procedures appended to the section, in order.
  std::vector<symbol *> procedures() const {
    std::vector<symbol *> found;
    for (const ocode *r = code.head; r; r = r->next)
      if (r->type == OC_BFUNCT && std::string(r->data.funct.sym->name).rfind("__pa_", 0) == 0)
        found.push_back(r->data.funct.sym);
    return found;
  }
};

// The listing of a section's functions written out; each string is one
// record's text as the listing shows it.
std::string lines(std::initializer_list<const char *> records) {
  std::string out;
  for (const char *r : records)
    out += std::string(r) + "\n";
  return out;
}

const char *const RUN6[] = {"movlw 0", "movwf x + 1, 1", "movlw 2", "movwf x + 3, 1", "movlw 4", "movwf x + 5, 1"};

std::string run_text(int length) {
  std::string out;
  for (int k = 0; k < length; ++k)
    out += std::string(RUN6[k]) + "\n";
  return out;
}

// ---- interchangeable records ------------------------------------------------------

struct compare_case {
  const char *name;
  std::function<ins *(section_code &)> a, b;
  bool same;
};

TEST(PaKeys, InstructionsAreInterchangeableOnlyWithEqualOperands) {
  const compare_case cases[] = {
      {"same literal", [](section_code &) { return i18_MOVLW(1); }, [](section_code &) { return i18_MOVLW(1); }, true},
      {"other literal", [](section_code &) { return i18_MOVLW(1); }, [](section_code &) { return i18_MOVLW(2); }, false},
      {"other opcode", [](section_code &) { return i18_MOVLW(1); }, [](section_code &) { return i18_ADDLW(1); }, false},
      {"other symbol", [](section_code &s) { return i18_MOVWF(s.x, 0); }, [](section_code &s) { return i18_MOVWF(s.y, 0); },
       false},
      {"other offset", [](section_code &s) { return i18_MOVWF(s.x, 0); }, [](section_code &s) { return i18_MOVWF(s.x, 1); },
       false},
      {"other relocation", [](section_code &s) { return i18_LADDRL(s.x, 0); },
       [](section_code &s) { return i18_LADDRH(s.x, 0); }, false},
      {"other destination bit", [](section_code &s) { return i18_opWF(ADDWF, s.x, 0, 0); },
       [](section_code &s) { return i18_opWF(ADDWF, s.x, 0, 1); }, false},
      {"second words of other destinations", [](section_code &s) { return i18_MOVFF2(s.x, 0, s.y, 0); },
       [](section_code &s) { return i18_MOVFF2(s.x, 0, s.z, 0); }, false},
      {"equal second words", [](section_code &s) { return i18_CALL2(s.x, 0); },
       [](section_code &s) { return i18_CALL2(s.x, 0); }, true},
  };
  for (const compare_case &c : cases) {
    SCOPED_TRACE(c.name);
    section_code s;
    ocode *a = s.code.inst(c.a(s));
    ocode *b = s.code.inst(c.b(s));
    EXPECT_EQ(s_pa_compare_instructions(a, b) == 0, c.same);
    EXPECT_EQ(s_pa_compare_instructions(b, a) == 0, c.same);
    s_pa_assign_keys(s.code.head);  // keys found by content agree
    EXPECT_EQ(a->pa_key == b->pa_key, c.same);
  }
}

TEST(PaKeys, BranchesAreInterchangeableWithTheSameTargetAndTest) {
  section_code s;
  ocode *l1 = s.label();
  ocode *l2 = s.label();
  auto bit_test = [&](int kind, ocode *target, int bit, int access, symbol *sym) {
    ocode *b = s.branch(kind, target);
    b->data.branch.data.src_type = SRC_SYM;
    b->data.branch.data.sym = sym;
    b->data.branch.data.bit = bit;
    b->data.branch.data.access = access;
    return b;
  };
  auto frame_test = [&](ocode *target, int k, int access = 0) {
    ocode *b = s.branch(OC_BTFBC, target);
    b->data.branch.data.src_type = SRC_IDX;
    b->data.branch.data.k = k;
    b->data.branch.data.access = access;
    return b;
  };
  const struct {
    const char *name;
    ocode *a, *b;
    bool same;
  } cases[] = {
      {"same target", s.branch(OC_BZ, l1), s.branch(OC_BZ, l1), true},
      {"other target", s.branch(OC_BZ, l1), s.branch(OC_BZ, l2), false},
      {"other condition", s.branch(OC_BZ, l1), s.branch(OC_BNZ, l1), false},
      {"same bit test", bit_test(OC_BTFBS, l1, 3, 1, s.x), bit_test(OC_BTFBS, l1, 3, 1, s.x), true},
      {"other bit", bit_test(OC_BTFBS, l1, 3, 1, s.x), bit_test(OC_BTFBS, l1, 4, 1, s.x), false},
      {"other access", bit_test(OC_BTFBS, l1, 3, 1, s.x), bit_test(OC_BTFBS, l1, 3, 0, s.x), false},
      {"other register", bit_test(OC_BTFBS, l1, 3, 1, s.x), bit_test(OC_BTFBS, l1, 3, 1, s.y), false},
      {"same frame byte", frame_test(l1, 2), frame_test(l1, 2), true},
      {"same frame byte, other access", frame_test(l1, 2, 0), frame_test(l1, 2, 1), true},
      {"other frame byte", frame_test(l1, 2), frame_test(l1, 3), false},
      {"instruction and branch", s.code.inst(i18_NOP()), s.branch(OC_BRANCH, l1), false},
  };
  s_pa_assign_keys(s.code.head);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s_pa_compare_instructions(c.a, c.b) == 0, c.same);
    EXPECT_EQ(c.a->pa_key == c.b->pa_key, c.same);  // keys found by content agree
  }
}

TEST(PaKeys, EqualRecordsShareTheKeyOfTheNearestEarlierOne) {
  section_code s;
  ocode *l = s.label();
  ocode *a = s.code.inst(i18_MOVLW(1));
  ocode *b = s.code.inst(i18_MOVLW(2));
  ocode *c = s.code.inst(i18_MOVLW(1));
  ocode *l2 = s.label();
  ocode *d = s.code.inst(i18_MOVLW(2));
  s_pa_assign_keys(s.code.head);
  std::set<int32_t> keys = {l->pa_key, a->pa_key, b->pa_key, l2->pa_key};
  EXPECT_EQ(keys.size(), 4u);  // labels take keys of their own
  EXPECT_EQ(c->pa_key, a->pa_key);
  EXPECT_EQ(d->pa_key, b->pa_key);
  EXPECT_GT(a->pa_key, 0);
  // A record made later takes the key of an equal one, or one never issued.
  ocode *e = s.code.inst(i18_MOVLW(2));
  ocode *f = s.code.inst(i18_MOVLW(9));
  s_pa_assign_key(e);
  s_pa_assign_key(f);
  EXPECT_EQ(e->pa_key, b->pa_key);
  EXPECT_GT(f->pa_key, l2->pa_key);
}

// ---- the dictionary ------------------------------------------------------------

// The dictionary of a section: blocks, keys, items; released on destruction.
struct dictionary_of {
  basic_block *blocks;
  pa_dictionary_item *items;
  int block_id = 0;
  explicit dictionary_of(section_code &s) {
    blocks = s_pa_calculate_basic_blocks(s.code.head, &block_id);
    s_pa_assign_keys(s.code.head);
    items = s_pa_create_dictionary(blocks);
  }
  ~dictionary_of() {
    s_pa_free_dictionary(&items);
    opt_free_blocks(blocks);
  }
  const pa_dictionary_item *longest() const { return items; }
};

int count_occurrences(const pa_dictionary_item *item) {
  int n = 0;
  for (const pa_occurrence *o = item->occurrences; o; o = o->next)
    n += !o->overlaps;
  return n;
}

// No two unmarked occurrences of one item share a record.
void expect_unmarked_disjoint(const pa_dictionary_item *items) {
  for (const pa_dictionary_item *item = items; item; item = item->next) {
    std::set<const ocode *> seen;
    for (const pa_occurrence *o = item->occurrences; o; o = o->next) {
      if (o->overlaps)
        continue;
      for (const ocode *r = o->first;; r = r->next) {
        EXPECT_TRUE(seen.insert(r).second) << "item of length " << item->length;
        if (r == o->last)
          break;
      }
    }
  }
}

TEST(PaDictionary, ThreeOccurrencesFoundInPairsMakeOneItem) {
  section_code s;
  s.function_with_run("_f", 6, 1);
  s.function_with_run("_g", 6, 2);
  s.function_with_run("_h", 6, 3);
  dictionary_of d(s);
  ASSERT_TRUE(d.longest());
  EXPECT_EQ(d.longest()->length, 6);
  EXPECT_EQ(d.longest()->occurrence_count, 3);
  EXPECT_EQ(count_occurrences(d.longest()), 3);
  EXPECT_TRUE(d.longest()->next == nullptr || d.longest()->next->length < 6);
  expect_unmarked_disjoint(d.items);
}

TEST(PaDictionary, ItemsRunLongestFirst) {
  section_code s;
  s.function_with_run("_f", 8, 1);
  s.function_with_run("_g", 8, 2);
  dictionary_of d(s);
  // Blocks of 10 records give the starts 0 to 6: runs of 8 down to 3
  // records (the start at 6 leaves a run of 2).
  std::vector<long> lengths;
  for (const pa_dictionary_item *i = d.items; i; i = i->next)
    lengths.push_back(i->length);
  EXPECT_EQ(lengths, (std::vector<long>{8, 7, 6, 5, 4, 3}));
}

TEST(PaDictionary, ABlockOfThreeRecordsOffersNoStart) {
  section_code s;
  for (const char *f : {"_a", "_b", "_c", "_d", "_e", "_f"}) {
    s.begin(f);
    s.run(2);
    s.ret();
    s.end(f);
  }
  dictionary_of d(s);
  EXPECT_EQ(d.items, nullptr);
}

TEST(PaDictionary, RepeatedRecordGivesDisjointCountedOccurrences) {
  section_code s;
  s.begin("_f");
  for (int k = 0; k < 12; ++k)
    s.code.inst(i18_MOVLW(7));
  s.ret();
  s.end("_f");
  dictionary_of d(s);
  ASSERT_TRUE(d.items);
  for (const pa_dictionary_item *i = d.items; i; i = i->next)
    EXPECT_EQ(i->occurrence_count, count_occurrences(i));
  expect_unmarked_disjoint(d.items);
}

TEST(PaDictionary, FunctionsWithInlineAssemblyAndFixedRecordsTakeNoPart) {
  section_code s;
  s.function_with_run("_f", 6, 1);
  s.function("_asm")->flags |= SYM_HAS_INLINE_ASM;
  s.function_with_run("_asm", 6, 2);
  s.function_with_run("_g", 6, 3);
  s.code.tail->prev->prev->prev->is_immutable = 1;  // inside _g's run
  s.function_with_run("_h", 6, 4);
  s.code.tail->prev->prev->prev->data.inst.ins->from_inline_asm = 1;
  dictionary_of d(s);
  EXPECT_EQ(d.items, nullptr);
}

TEST(PaDictionary, SavingIsWordsLessCallsLessReturn) {
  const struct {
    long length;
    int count;
    long saving;
  } cases[] = {{5, 2, 0}, {6, 2, 1}, {3, 4, 0}, {3, 5, 1}, {4, 4, 3}, {2, 9, -3}};
  for (const auto &c : cases) {
    pa_dictionary_item item{};
    item.length = c.length;
    item.occurrence_count = c.count;
    EXPECT_EQ(s_pa_saving(&item), c.saving) << c.length << " x " << c.count;
  }
}

TEST(PaDictionary, PartnersPerStartShareThePairBudget) {
  s_pa_set_work_bound({1000, 8});
  const struct {
    size_t starts, partners;
  } cases[] = {{0, 1000}, {1, 1000}, {100, 10}, {125, 8}, {126, 8}, {1000, 8}};
  for (const auto &c : cases)
    EXPECT_EQ(s_pa_partners_per_start(c.starts), c.partners) << c.starts << " starts";
  s_pa_set_work_bound(PA_DEFAULT_WORK_BOUND);
  // The largest bench programs have sections of about 4700 starts whose
  // starts meet up to 615 partners: the default leaves them whole.
  EXPECT_GE(s_pa_partners_per_start(5000), 615u);
}

// One function of the same 4-record statement many times over matches
// itself at every distance. The occurrences the dictionary gathers grow
// with the repeats, not with their square, and a profitable item is still
// found.
TEST(PaDictionary, RepeatedCodeGathersOccurrencesInProportion) {
  auto occurrences = [](int repeats, long *best_saving) {
    section_code s;
    s.begin("_f");
    for (int k = 0; k < repeats; ++k)
      s.run(4);
    s.ret();
    s.end("_f");
    dictionary_of d(s);
    size_t total = 0;
    for (const pa_dictionary_item *i = d.items; i; i = i->next)
      for (const pa_occurrence *o = i->occurrences; o; o = o->next)
        ++total;
    expect_unmarked_disjoint(d.items);
    d.items = s_pa_sort_dictionary_by_instructions_saved(d.items);
    *best_saving = d.items ? s_pa_saving(d.items) : 0;
    return total;
  };
  long small_saving = 0, large_saving = 0;
  size_t small = occurrences(200, &small_saving), large = occurrences(800, &large_saving);
  EXPECT_LE(large, 4 * small + 4 * small / 4) << small << " then " << large;
  EXPECT_LE(large, 800 * 4 * s_pa_work_bound().items_per_start);
  EXPECT_GT(small_saving, 0);
  EXPECT_GT(large_saving, 0);
}

// Forty functions hold the same 6-record run: 5 starts each, and every
// start has a partner of its key in each later function. The last start of
// each run goes on with the function's own record, so only the first four
// are compared: 3120 pairs in all.
TEST(PaDictionary, BoundedPairsStillGatherEveryOccurrence) {
  const struct {
    const char *name;
    pa_work_bound bound;
    size_t pairs;
  } cases[] = {
      {"default: not reached", PA_DEFAULT_WORK_BOUND, 4 * (40 * 39 / 2)},
      // 200 starts share 600 pairs: 3 each, raised to the minimum of 4; the
      // starts of the last four functions have fewer partners than that.
      {"reached", {600, 4}, 4 * (4 * 36 + 3 + 2 + 1)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s_pa_set_work_bound(c.bound);
    section_code s;
    for (int f = 0; f < 40; ++f)
      s.function_with_run(("_f" + std::to_string(f)).c_str(), 6, f);
    dictionary_of d(s);
    s_pa_set_work_bound(PA_DEFAULT_WORK_BOUND);
    EXPECT_EQ(s_pa_pairs_compared(), c.pairs);
    ASSERT_TRUE(d.longest());
    EXPECT_EQ(d.longest()->length, 6);
    EXPECT_EQ(d.longest()->occurrence_count, 40);
    EXPECT_EQ(count_occurrences(d.longest()), 40);
    expect_unmarked_disjoint(d.items);
  }
}

// The dictionary as text: per item its length and count, then each
// occurrence (block id, first and last record index, mark) in list order.
std::string dictionary_text(const pa_dictionary_item *items) {
  std::string out;
  for (const pa_dictionary_item *i = items; i; i = i->next) {
    out += std::to_string(i->length) + " x" + std::to_string(i->occurrence_count) + ":";
    for (const pa_occurrence *o = i->occurrences; o; o = o->next)
      out += " B" + std::to_string(o->block->id) + "[" + std::to_string(o->first->index) + "-" +
             std::to_string(o->last->index) + (o->overlaps ? "]*" : "]");
    out += "\n";
  }
  return out;
}

// Code of many blocks from a small alphabet, fixed by the seed: runs
// of a few instructions that recur with variations, two-word instructions,
// calls, returns, and branches (conditional and not) back and forward.
void scrambled_code(section_code &s, unsigned seed) {
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int f = 0; f < 12; ++f) {
    std::string name = "_r" + std::to_string(f);
    s.begin(name.c_str());
    std::vector<ocode *> labels{s.label()}, forward;
    for (int k = 0; k < 60; ++k) {
      switch (next(16)) {
      case 0: {
        int to = static_cast<int>(next(2));
        s.code.inst2(i18_MOVFF(s.x, 0, s.y, to), i18_MOVFF2(s.x, 0, s.y, to));
        break;
      }
      case 1:
        s.code.inst2(i18_CALL(s.function("_r0"), 0, 0), i18_CALL2(s.function("_r0"), 0));
        break;
      case 2:
        labels.push_back(s.label());
        break;
      case 3:
        forward.push_back(s.branch(next(2) ? OC_BZ : OC_BRANCH, labels[next(static_cast<unsigned>(labels.size()))]));
        break;
      case 4:
        forward.push_back(s.branch(OC_BNZ, nullptr));
        break;
      case 5:
        s.ret();
        break;
      default:
        s.run(2 + static_cast<int>(next(3)), static_cast<int>(next(3)));
      }
    }
    ocode *end = s.label();
    for (ocode *b : forward)
      if (b->data.branch.label == nullptr)
        b->data.branch.label = end;
    s.ret();
    s.end(name.c_str());
  }
}

// The table of starts by their first three keys must give the dictionary of
// comparing every pair of equal first keys, pair for pair in the same order,
// with the bound on partners reached or not.
TEST(PaDictionary, IndexedSearchFindsWhatTheExhaustiveOneFinds) {
  auto runs_then_branches = [](section_code &s) {
    // Equal runs that end in branches to one label and to another: a
    // branch matches only one of the same target.
    s.begin("_f");
    ocode *top = s.label("T");
    for (int u = 0; u < 6; ++u) {
      s.other(u);
      s.run(6);
      ocode *b = s.branch(OC_BRANCH, nullptr);
      b->data.branch.label = u % 3 ? top : nullptr;
    }
    ocode *bottom = s.label("B");
    s.ret();
    s.end("_f");
    for (ocode *r = s.code.head; r; r = r->next)
      if (r->type == OC_BRANCH && r->data.branch.label == nullptr)
        r->data.branch.label = bottom;
  };
  auto repeated = [](section_code &s) {
    // One record many times, then one run back to back: the runs of a pair
    // stop where the other begins.
    s.begin("_f");
    for (int k = 0; k < 14; ++k)
      s.code.inst(i18_MOVLW(7));
    for (int k = 0; k < 5; ++k)
      s.run(6);
    s.ret();
    s.end("_f");
  };
  auto long_repeats = [](section_code &s) {
    // Runs of 30 records back to back, and again in a second function: the
    // equal keys of a pair go on far past where the pair's run must stop.
    for (int f = 0; f < 2; ++f) {
      std::string name = "_g" + std::to_string(f);
      s.begin(name.c_str());
      for (int k = 0; k < 7 - 2 * f; ++k) {
        s.run(30);
        if (k == 4)
          s.other(f);
      }
      s.ret();
      s.end(name.c_str());
    }
  };
  auto forty = [](section_code &s) {
    for (int f = 0; f < 40; ++f)
      s.function_with_run(("_f" + std::to_string(f)).c_str(), 6, f % 7);
  };
  const struct {
    const char *name;
    std::function<void(section_code &)> build;
    pa_work_bound bound;
  } cases[] = {
      {"runs ending in branches", runs_then_branches, PA_DEFAULT_WORK_BOUND},
      {"a repeated record and runs back to back", repeated, PA_DEFAULT_WORK_BOUND},
      {"a repeated record, partners bounded", repeated, {30, 2}},
      {"long repeats", long_repeats, PA_DEFAULT_WORK_BOUND},
      {"long repeats, partners bounded", long_repeats, {300, 2}},
      {"forty functions", forty, PA_DEFAULT_WORK_BOUND},
      {"forty functions, partners bounded", forty, {600, 3}},
      {"scrambled code", [](section_code &s) { scrambled_code(s, 1); }, PA_DEFAULT_WORK_BOUND},
      {"scrambled code, partners bounded", [](section_code &s) { scrambled_code(s, 1); }, {2000, 5}},
      {"other scrambled code, partners bounded", [](section_code &s) { scrambled_code(s, 7); }, {500, 2}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    section_code s;
    c.build(s);
    int block_id = 0;
    basic_block *blocks = s_pa_calculate_basic_blocks(s.code.head, &block_id);
    s_pa_assign_keys(s.code.head);
    s_pa_set_exhaustive_search(1);
    pa_dictionary_item *unbounded = s_pa_create_dictionary(blocks);
    s_pa_set_work_bound(c.bound);
    pa_dictionary_item *every_pair = s_pa_create_dictionary(blocks);
    size_t every_pair_count = s_pa_pairs_compared();
    s_pa_set_exhaustive_search(0);
    pa_dictionary_item *indexed = s_pa_create_dictionary(blocks);
    s_pa_set_work_bound(PA_DEFAULT_WORK_BOUND);
    EXPECT_NE(dictionary_text(every_pair), "");
    EXPECT_EQ(dictionary_text(indexed), dictionary_text(every_pair));
    EXPECT_LE(s_pa_pairs_compared(), every_pair_count);
    // A bound that is reached leaves out matches, so the order of the
    // partners counts.
    bool bounded = c.bound.pair_budget != PA_DEFAULT_WORK_BOUND.pair_budget;
    EXPECT_EQ(dictionary_text(every_pair) != dictionary_text(unbounded), bounded);
    for (pa_dictionary_item *d : {unbounded, every_pair, indexed})
      s_pa_free_dictionary(&d);
    opt_free_blocks(blocks);
  }
}

// Items of the given lengths and counts, allocated as the dictionary does.
pa_dictionary_item *make_items(const std::vector<std::pair<long, int>> &shapes) {
  pa_dictionary_item *head = nullptr, **tail = &head;
  for (const auto &[length, count] : shapes) {
    auto *item = static_cast<pa_dictionary_item *>(calloc(1, sizeof(pa_dictionary_item)));
    item->length = length;
    item->occurrence_count = count;
    *tail = item;
    tail = &item->next;
  }
  return head;
}

std::vector<std::pair<long, int>> shapes_of(const pa_dictionary_item *items) {
  std::vector<std::pair<long, int>> out;
  for (; items; items = items->next)
    out.push_back({items->length, items->occurrence_count});
  return out;
}

TEST(PaDictionary, SortPutsGreaterSavingFirstThenLongerStably) {
  // Savings: (6,2) 1, (3,5) 1, (10,2) 5, (4,4) 3, (7,2) 2, (6,2) 1, (5,3) 3.
  std::vector<std::pair<long, int>> shapes = {{6, 2}, {3, 5}, {10, 2}, {4, 4}, {7, 2}, {6, 2}, {5, 3}};
  pa_dictionary_item *items = make_items(shapes);
  pa_dictionary_item *second_six = items->next->next->next->next->next;
  items = s_pa_sort_dictionary_by_instructions_saved(items);
  EXPECT_EQ(shapes_of(items),
            (std::vector<std::pair<long, int>>{{10, 2}, {5, 3}, {4, 4}, {7, 2}, {6, 2}, {6, 2}, {3, 5}}));
  // Equal items keep their order.
  EXPECT_NE(items->next->next->next->next, second_six);
  EXPECT_EQ(items->next->next->next->next->next, second_six);
  int before = s_pa_dictionary_entries();
  items = s_pa_remove_unprofitable_items_from_dictionary(items);
  EXPECT_EQ(s_pa_dictionary_entries(), before);  // nothing unprofitable
  // An unprofitable item cuts off itself and everything after it.
  pa_dictionary_item *tail = items;
  while (tail->next)
    tail = tail->next;
  tail->next = make_items({{5, 2}, {9, 2}});
  items = s_pa_remove_unprofitable_items_from_dictionary(items);
  EXPECT_EQ(shapes_of(items).size(), 7u);
  EXPECT_EQ(s_pa_dictionary_entries(), before - 2);
  while (items) {
    pa_dictionary_item *next = items->next;
    free(items);
    items = next;
  }
}

// ---- whole passes ---------------------------------------------------------------

struct pass_case {
  const char *name;
  std::function<void(section_code &)> build;
  int made;  // what the pass returns
  std::string after;
};

void run_pass_cases(const std::vector<pass_case> &cases) {
  for (const pass_case &c : cases) {
    SCOPED_TRACE(c.name);
    section_code s;
    c.build(s);
    int entries = s_pa_dictionary_entries();
    EXPECT_EQ(s.pass(), c.made);
    EXPECT_EQ(s.listing(), c.after);
    EXPECT_EQ(s_pa_dictionary_entries(), entries);
    EXPECT_EQ(ocode_enumerate(s.code.head) > 0, true);  // links are consistent
  }
}

const std::string CALL_P0 = lines({"call P0, 0", "word2 P0"});

std::string procedure(const std::string &body, const char *name = "P0") {
  return std::string("OC_BFUNCT: ") + name + "\n" + body + "OC_EFUNCT: " + name + "\n";
}

TEST(PaPass, ProfitAndSequenceLength) {
  run_pass_cases({
      {"6 records twice: a call each and a RETURN appended",
       [](section_code &s) {
         s.begin("_f");
         s.run(6);
         s.other(1);
         s.run(6);
         s.ret();
         s.end("_f");
       },
       1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "addwf y + 1, 1, 1\n" + CALL_P0 + "return 0\nOC_EFUNCT: _f\n" +
           procedure(run_text(6) + "return 0\n")},
      {"5 records twice save nothing",
       [](section_code &s) {
         s.begin("_f");
         s.run(5);
         s.other(1);
         s.run(5);
         s.ret();
         s.end("_f");
       },
       0, "OC_BFUNCT: _f\n" + run_text(5) + "addwf y + 1, 1, 1\n" + run_text(5) + "return 0\nOC_EFUNCT: _f\n"},
      {"3 records five times",
       [](section_code &s) {
         s.begin("_f");
         for (int u = 1; u <= 5; ++u) {
           s.run(3);
           s.other(u);
         }
         s.ret();
         s.end("_f");
       },
       1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "addwf y + 1, 1, 1\n" + CALL_P0 + "addwf y + 2, 1, 1\n" + CALL_P0 +
           "addwf y + 3, 1, 1\n" + CALL_P0 + "addwf y + 4, 1, 1\n" + CALL_P0 + "addwf y + 5, 1, 1\n" +
           "return 0\nOC_EFUNCT: _f\n" + procedure(run_text(3) + "return 0\n")},
      {"3 records four times save nothing",
       [](section_code &s) {
         s.begin("_f");
         for (int u = 1; u <= 4; ++u) {
           s.run(3);
           s.other(u);
         }
         s.ret();
         s.end("_f");
       },
       0,
       "OC_BFUNCT: _f\n" + run_text(3) + "addwf y + 1, 1, 1\n" + run_text(3) + "addwf y + 2, 1, 1\n" + run_text(3) +
           "addwf y + 3, 1, 1\n" + run_text(3) + "addwf y + 4, 1, 1\nreturn 0\nOC_EFUNCT: _f\n"},
      {"4 records ending in RETURN four times: jumps, no RETURN added",
       [](section_code &s) {
         for (const char *f : {"_a", "_b", "_c", "_d"}) {
           s.begin(f);
           s.run(3);
           s.ret();
           s.end(f);
         }
       },
       1,
       "OC_BFUNCT: _a\nOC_BRANCH NULL\nOC_EFUNCT: _a\nOC_BFUNCT: _b\nOC_BRANCH NULL\nOC_EFUNCT: _b\n"
       "OC_BFUNCT: _c\nOC_BRANCH NULL\nOC_EFUNCT: _c\nOC_BFUNCT: _d\nOC_BRANCH NULL\nOC_EFUNCT: _d\n" +
           procedure("OC_LABEL\nOC_LABEL\nOC_LABEL\nOC_LABEL\n" + run_text(3) + "return 0\n")},
      {"back to back in one block: each run stops where the other begins",
       [](section_code &s) {
         s.begin("_f");
         s.run(6);
         s.run(6);
         s.ret();
         s.end("_f");
       },
       1, "OC_BFUNCT: _f\n" + CALL_P0 + CALL_P0 + "return 0\nOC_EFUNCT: _f\n" + procedure(run_text(6) + "return 0\n")},
  });
}

// Two blocks of the same function, each a 6-record run and then a branch of
// the given kind to the function's RETURN.
void runs_then_branch(section_code &s, int kind) {
  s.begin("_f");
  ocode *first = nullptr, *second = nullptr;
  s.run(6);
  first = s.branch(kind, nullptr);
  s.other(1);
  s.run(6);
  second = s.branch(kind, nullptr);
  s.other(2);
  ocode *target = s.label("L");
  s.ret();
  s.end("_f");
  for (ocode *b : {first, second}) {
    b->data.branch.label = target;
    b->data.branch.data.src_type = SRC_SYM;
    b->data.branch.data.sym = s.x;
    b->data.branch.data.bit = 3;
  }
}

TEST(PaPass, HowARunEnds) {
  run_pass_cases({
      {"a conditional branch at the end stays behind",
       [](section_code &s) { runs_then_branch(s, OC_BZ); }, 1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "OC_BZ NULL\naddwf y + 1, 1, 1\n" + CALL_P0 +
           "OC_BZ NULL\naddwf y + 2, 1, 1\nOC_LABEL\nOC_LABEL\nreturn 0\nOC_EFUNCT: _f\n" +
           procedure(run_text(6) + "return 0\n")},
      {"a bit test at the end stays behind",
       [](section_code &s) { runs_then_branch(s, OC_BTFBS); }, 1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "OC_BTFBS x+0, 3, 0 --> NULL\naddwf y + 1, 1, 1\n" + CALL_P0 +
           "OC_BTFBS x+0, 3, 0 --> NULL\naddwf y + 2, 1, 1\nOC_LABEL\nOC_LABEL\nreturn 0\nOC_EFUNCT: _f\n" +
           procedure(run_text(6) + "return 0\n")},
      {"an unconditional branch at the end goes with the run, which is jumped to",
       [](section_code &s) { runs_then_branch(s, OC_BRANCH); }, 1,
       "OC_BFUNCT: _f\nOC_BRANCH NULL\naddwf y + 1, 1, 1\nOC_BRANCH NULL\naddwf y + 2, 1, 1\nOC_LABEL\nreturn 0\n"
       "OC_EFUNCT: _f\n" +
           procedure("OC_LABEL\nOC_LABEL\n" + run_text(6) + "OC_BRANCH NULL\n")},
  });
}

// Two runs that go on with a two-word instruction whose first words are
// equal and second words are not.
void runs_then_two_words(section_code &s, const std::function<void(section_code &, int)> &two_words) {
  s.begin("_f");
  s.run(6);
  two_words(s, 0);
  s.other(1);
  s.run(6);
  two_words(s, 1);
  s.ret();
  s.end("_f");
}

TEST(PaPass, ARunNeverEndsInsideATwoWordInstruction) {
  auto movff = [](section_code &s, int n) { s.code.inst2(i18_MOVFF(s.x, 0, s.y, n), i18_MOVFF2(s.x, 0, s.y, n)); };
  auto lfsr = [](section_code &s, int n) {
    ins *second = i18_LFSR2(s.z, 0, 0);
    second->operand[0].data.symbol.offset = n;  // the same first word
    s.code.inst2(i18_LFSR(s.z, 0, 0), second);
  };
  run_pass_cases({
      {"MOVFF", [&](section_code &s) { runs_then_two_words(s, movff); }, 1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "movff x\nword2 y\naddwf y + 1, 1, 1\n" + CALL_P0 +
           "movff x\nword2 y + 1\nreturn 0\nOC_EFUNCT: _f\n" + procedure(run_text(6) + "return 0\n")},
      {"LFSR", [&](section_code &s) { runs_then_two_words(s, lfsr); }, 1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "lfsr 0, z\nword2 z\naddwf y + 1, 1, 1\n" + CALL_P0 +
           "lfsr 0, z\nword2 z + 1\nreturn 0\nOC_EFUNCT: _f\n" + procedure(run_text(6) + "return 0\n")},
  });
}

// A skip ends its block and what it skips stays where it is: only runs
// wholly before the skip or after the skipped instruction are abstracted.
TEST(PaPass, ASkipKeepsWhatItSkips) {
  auto twice = [](section_code &s, const std::function<void()> &body) {
    s.begin("_f");
    for (int u = 1; u <= 2; ++u) {
      body();
      s.other(u);
    }
    s.ret();
    s.end("_f");
  };
  run_pass_cases({
      {"a run before a skip leaves the skip behind",
       [&](section_code &s) { twice(s, [&] { s.run(6); s.code.inst(i18_BTFSC(s.z, 0, 3)); }); }, 1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "btfsc z, 3, 1\naddwf y + 1, 1, 1\n" + CALL_P0 +
           "btfsc z, 3, 1\naddwf y + 2, 1, 1\nreturn 0\nOC_EFUNCT: _f\n" + procedure(run_text(6) + "return 0\n")},
      {"the first record of a run after a skip stays under it",
       [&](section_code &s) { twice(s, [&] { s.code.inst(i18_TSTFSZ(s.z, 0)); s.run(7); }); }, 1,
       "OC_BFUNCT: _f\ntstfsz z, 1\nmovlw 0\n" + CALL_P0 + "addwf y + 1, 1, 1\ntstfsz z, 1\nmovlw 0\n" + CALL_P0 +
           "addwf y + 2, 1, 1\nreturn 0\nOC_EFUNCT: _f\n" +
           procedure(lines({RUN6[1], RUN6[2], RUN6[3], RUN6[4], RUN6[5], "movlw 6"}) + "return 0\n")},
      {"a skipped two-word instruction stays whole",
       [&](section_code &s) {
         twice(s, [&] {
           s.code.inst(i18_opWF(DECFSZ, s.z, 0, 1));
           s.code.inst2(i18_MOVFF(s.z, 1, s.y, 0), i18_MOVFF2(s.z, 1, s.y, 0));
           s.run(6);
         });
       },
       1,
       "OC_BFUNCT: _f\ndecfsz z, 1, 1\nmovff z + 1\nword2 y\n" + CALL_P0 +
           "addwf y + 1, 1, 1\ndecfsz z, 1, 1\nmovff z + 1\nword2 y\n" + CALL_P0 +
           "addwf y + 2, 1, 1\nreturn 0\nOC_EFUNCT: _f\n" + procedure(run_text(6) + "return 0\n")},
  });
}

TEST(PaPass, ACalledSequenceHoldsNoCall) {
  // With the call inside, every level of a recursion through the sequence
  // would take two return-stack entries.
  auto call_in_run = [](section_code &s, bool leaves) {
    for (const char *f : {"_f", "_g"}) {
      s.begin(f);
      s.run(3, 10);
      s.code.inst2(i18_CALL(s.function("_f"), 0, 0), i18_CALL2(s.function("_f"), 0));
      s.run(leaves ? 1 : 6);
      if (leaves)
        s.ret();
      else
        s.other(f[1]);
      if (!leaves)
        s.ret();
      s.end(f);
    }
  };
  const std::string before_call = lines({"movlw 10", "movwf x + 11, 1", "movlw 12", "call _f, 0", "word2 _f"});
  run_pass_cases({
      {"called: the run starts after the call",
       [&](section_code &s) { call_in_run(s, false); }, 1,
       "OC_BFUNCT: _f\n" + before_call + CALL_P0 + "addwf y + 102, 1, 1\nreturn 0\nOC_EFUNCT: _f\n" +
           "OC_BFUNCT: _g\n" + before_call + CALL_P0 + "addwf y + 103, 1, 1\nreturn 0\nOC_EFUNCT: _g\n" +
           procedure(run_text(6) + "return 0\n")},
      {"jumped to: the call goes with the run",
       [&](section_code &s) { call_in_run(s, true); }, 1,
       "OC_BFUNCT: _f\nOC_BRANCH NULL\nOC_EFUNCT: _f\nOC_BFUNCT: _g\nOC_BRANCH NULL\nOC_EFUNCT: _g\n" +
           procedure("OC_LABEL\nOC_LABEL\n" + before_call + "movlw 0\nreturn 0\n")},
  });
}

TEST(PaPass, BlocksThatTakeNoPart) {
  run_pass_cases({
      {"a function with in-line assembly keeps its code and labels",
       [](section_code &s) {
         s.function_with_run("_f", 6, 1);
         s.function("_asm")->flags |= SYM_HAS_INLINE_ASM;
         s.begin("_asm");
         s.label("inside");
         s.run(6);
         s.other(2);
         s.run(6);
         s.ret();
         s.end("_asm");
       },
       0,
       "OC_BFUNCT: _f\n" + run_text(6) + "addwf y + 1, 1, 1\nreturn 0\nOC_EFUNCT: _f\nOC_BFUNCT: _asm\n"
       "OC_LABEL: inside\n" + run_text(6) + "addwf y + 2, 1, 1\n" + run_text(6) + "return 0\nOC_EFUNCT: _asm\n"},
      {"a run is cut by a branch target",
       [](section_code &s) {
         s.function_with_run("_f", 6, 1);
         s.begin("_g");
         s.run(3);
         ocode *l = s.label("L");
         s.run(3, 3);
         s.other(2);
         s.branch(OC_BNZ, l);
         s.ret();
         s.end("_g");
       },
       0,
       "OC_BFUNCT: _f\n" + run_text(6) + "addwf y + 1, 1, 1\nreturn 0\nOC_EFUNCT: _f\nOC_BFUNCT: _g\n" + run_text(3) +
           "OC_LABEL\n" + lines({RUN6[3], RUN6[4], RUN6[5]}) + "addwf y + 2, 1, 1\nOC_BNZ NULL\nreturn 0\n"
           "OC_EFUNCT: _g\n"},
      {"a branch to the start of a run reaches the call",
       [](section_code &s) {
         s.function_with_run("_f", 6, 1);
         s.begin("_g");
         s.other(2);
         ocode *bnz = s.branch(OC_BNZ, nullptr);
         s.other(3);
         bnz->data.branch.label = s.label("L");
         s.run(6);
         s.ret();
         s.end("_g");
       },
       1,
       "OC_BFUNCT: _f\n" + CALL_P0 + "addwf y + 1, 1, 1\nreturn 0\nOC_EFUNCT: _f\nOC_BFUNCT: _g\naddwf y + 2, 1, 1\n"
       "OC_BNZ NULL\naddwf y + 3, 1, 1\nOC_LABEL\n" + CALL_P0 + "return 0\nOC_EFUNCT: _g\n" +
           procedure(run_text(6) + "return 0\n")},
  });
}

// A function whose 6-record run stands inside a loop of the given shape,
// with a run of 6 records after the loop when `run_after`.
void run_in_loop(section_code &s, const char *fname, const std::string &shape, bool run_after) {
  s.begin(fname);
  s.other(7);
  ocode *head = shape == "entered at its test" ? nullptr : s.label();
  if (shape == "self") {  // the run's block branches back to itself
    s.run(6);
    s.branch(OC_BNZ, head);
  } else if (shape == "two blocks") {  // the run, a test, and a way back
    s.run(6);
    ocode *out = s.branch(OC_BZ, nullptr);
    s.other(8);
    s.branch(OC_BRANCH, head);
    out->data.branch.label = s.label();
  } else {  // "entered at its test": a jump to the test after the run
    ocode *to_test = s.branch(OC_BRANCH, nullptr);
    ocode *body = s.label();
    s.run(6);
    to_test->data.branch.label = s.label();
    s.other(9);
    s.branch(OC_BNZ, body);
  }
  if (run_after)
    s.run(6, 0);
  s.ret();
  s.end(fname);
}

// A run of 6 words saves 4 by a call, 16 cycles' worth, and its call costs
// 4 cycles on each of a loop's 8 turns: it stays in line.
TEST(PaPass, AShortRunInsideALoopStaysInLine) {
  for (const char *shape : {"self", "two blocks", "entered at its test"}) {
    SCOPED_TRACE(shape);
    // The run in the loop of _g and in straight-line code of _f: nothing moves.
    section_code alone;
    alone.function_with_run("_f", 6, 1);
    run_in_loop(alone, "_g", shape, false);
    std::string before = alone.listing();
    EXPECT_EQ(alone.pass(), 0);
    EXPECT_EQ(alone.listing(), before);
    EXPECT_TRUE(alone.procedures().empty());

    // After the loop the same run is straight-line code again: _f's run and
    // the one after the loop become calls, the loop's own stays.
    section_code after;
    after.function_with_run("_f", 6, 1);
    run_in_loop(after, "_g", shape, true);
    EXPECT_EQ(after.pass(), 1);
    ASSERT_EQ(after.procedures().size(), 1u);
    std::string text = after.listing();
    std::string g = text.substr(text.find("OC_BFUNCT: _g"));
    g = g.substr(0, g.find("OC_EFUNCT: _g"));
    EXPECT_NE(g.find(run_text(6)), std::string::npos) << text;
    EXPECT_NE(g.find(CALL_P0), std::string::npos) << text;
  }
}

// A loop around what `body` writes: "counted" turns while a test holds and
// then falls out, "endless" branches back unconditionally.
void loop(section_code &s, const std::string &kind, const std::function<void()> &body) {
  ocode *head = s.label();
  body();
  s.branch(kind == "endless" ? OC_BRANCH : OC_BNZ, head);
}

// The text of one function of the listing.
std::string function_text(const std::string &listing, const std::string &fname) {
  std::string text = listing.substr(listing.find("OC_BFUNCT: " + fname + "\n"));
  return text.substr(0, text.find("OC_EFUNCT: " + fname + "\n"));
}

struct run_case {
  const char *name;
  std::function<void(section_code &)> build;  // writes _g, which holds the run
  int length;
  bool moves;  // the run of _g and that of the straight-line _f become calls
};

// The run of `length` records in straight-line code of _f and where the
// case puts it in _g: both become calls when the one in _g is worth its
// call, else neither (one occurrence saves nothing).
void run_run_cases(const std::vector<run_case> &cases) {
  for (const run_case &c : cases) {
    SCOPED_TRACE(c.name);
    section_code s;
    s.function_with_run("_f", c.length, 1);
    c.build(s);
    EXPECT_EQ(s.pass(), c.moves ? 1 : 0);
    std::string text = s.listing();
    EXPECT_EQ(function_text(text, "_f").find(CALL_P0) != std::string::npos, c.moves) << text;
    EXPECT_EQ(function_text(text, "_g").find(run_text(std::min(c.length, 6))) == std::string::npos, c.moves) << text;
  }
}

// How often the block holding each marked record runs, by the estimate.
std::vector<long> runs_at(section_code &s, const std::vector<const ocode *> &marks) {
  int block_id = 0;
  basic_block *blocks = s_pa_calculate_basic_blocks(s.code.head, &block_id);
  s_pa_estimate_block_runs(blocks);
  std::vector<long> runs;
  for (const ocode *m : marks)
    for (const basic_block *b = blocks; b; b = b->next)
      for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
        if (r == m)
          runs.push_back(b->pa_runs);
  opt_free_blocks(blocks);
  return runs;
}

TEST(PaFrequency, BlocksRunByTheLoopsWithAWayOutAroundThemAndByTheirCallers) {
  auto mark = [](section_code &s, int u) {
    s.other(u);
    return static_cast<const ocode *>(s.code.tail);
  };
  struct frequency_case {
    const char *name;
    std::function<std::vector<const ocode *>(section_code &)> build;  // the marks
    std::vector<long> runs;
  };
  const std::vector<frequency_case> cases = {
      {"straight-line, a counted loop, one within it",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_g");
         m.push_back(mark(s, 1));
         loop(s, "counted", [&] {
           m.push_back(mark(s, 2));
           loop(s, "counted", [&] { m.push_back(mark(s, 3)); });
           m.push_back(mark(s, 4));
         });
         m.push_back(mark(s, 5));
         s.ret();
         s.end("_g");
         return m;
       },
       {1, PA_LOOP_TURNS, PA_LOOP_TURNS * PA_LOOP_TURNS, PA_LOOP_TURNS, 1}},
      {"an endless loop counts no turns, a counted one within it a firmware's",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_g");
         loop(s, "endless", [&] {
           m.push_back(mark(s, 1));
           loop(s, "counted", [&] { m.push_back(mark(s, 2)); });
         });
         s.ret();
         s.end("_g");
         return m;
       },
       {1, PA_FIRMWARE_LOOP_TURNS}},
      {"beside an endless loop every loop of the section turns a firmware's turns",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_f");
         loop(s, "counted", [&] {
           m.push_back(mark(s, 1));
           loop(s, "counted", [&] { m.push_back(mark(s, 2)); });
         });
         s.ret();
         s.end("_f");
         s.begin("_g");
         loop(s, "endless", [&] { m.push_back(mark(s, 3)); });
         s.end("_g");
         return m;
       },
       {PA_FIRMWARE_LOOP_TURNS, PA_FIRMWARE_LOOP_TURNS * PA_FIRMWARE_LOOP_TURNS, 1}},
      {"a loop left by a return only",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_g");
         loop(s, "endless", [&] {
           m.push_back(mark(s, 1));
           ocode *stay = s.branch(OC_BZ, nullptr);
           s.ret();
           stay->data.branch.label = s.label();
         });
         s.end("_g");
         return m;
       },
       {PA_LOOP_TURNS}},
      {"five loops deep runs the most the estimate gives",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_g");
         std::function<void(int)> nest = [&](int k) {
           if (k == 0) {
             m.push_back(mark(s, 1));
             return;
           }
           loop(s, "counted", [&] {
             s.other(10 + k);
             nest(k - 1);
           });
         };
         nest(5);
         s.ret();
         s.end("_g");
         return m;
       },
       {PA_MOST_RUNS}},
      {"callees run as often as their most frequent caller, a long one by its own loops",
       [&](section_code &s) {
         std::vector<const ocode *> m;
         s.begin("_short");
         m.push_back(mark(s, 1));
         loop(s, "counted", [&] { m.push_back(mark(s, 2)); });
         s.ret();
         s.end("_short");
         s.begin("_long");
         m.push_back(mark(s, 3));
         for (int u = 10; u < 10 + PA_LONG_FUNCTION_WORDS; ++u)
           s.other(u);
         s.ret();
         s.end("_long");
         s.begin("_g");
         for (const char *f : {"_short", "_long"})
           s.code.inst2(i18_CALL(s.function(f), 0, 0), i18_CALL2(s.function(f), 0));
         loop(s, "counted", [&] {
           for (const char *f : {"_short", "_long"})
             s.code.inst2(i18_CALL(s.function(f), 0, 0), i18_CALL2(s.function(f), 0));
         });
         s.ret();
         s.end("_g");
         return m;
       },
       {PA_LOOP_TURNS, PA_LOOP_TURNS * PA_LOOP_TURNS, 1}},
  };
  for (const frequency_case &c : cases) {
    SCOPED_TRACE(c.name);
    section_code s;
    std::vector<const ocode *> marks = c.build(s);
    EXPECT_EQ(runs_at(s, marks), c.runs);
  }
}

// A call costs 4 cycles a turn, and a word is worth 4: a run of L words
// moves out of a loop of PA_LOOP_TURNS turns from L - 2 = PA_LOOP_TURNS on,
// out of a loop within a loop from L - 2 = PA_LOOP_TURNS squared on. A loop
// with no way out is no loop, and the loops beside it are a firmware's, of 4
// turns: L - 2 = 4 on.
TEST(PaPass, ALongRunInALoopMovesWhenItsWordsPayForItsCalls) {
  auto in = [](const std::vector<const char *> &kinds, int length) {
    return [kinds, length](section_code &s) {
      s.begin("_g");
      s.other(7);
      std::function<void(size_t)> nest = [&](size_t k) {
        if (k == kinds.size()) {
          s.run(length);
          s.other(20);
          return;
        }
        loop(s, kinds[k], [&] {
          s.other(static_cast<int>(30 + k));
          nest(k + 1);
        });
      };
      nest(0);
      s.ret();
      s.end("_g");
    };
  };
  run_run_cases({
      {"turns + 1 records in a counted loop stay", in({"counted"}, PA_LOOP_TURNS + 1), PA_LOOP_TURNS + 1,
       false},
      {"turns + 2 records in a counted loop move", in({"counted"}, PA_LOOP_TURNS + 2), PA_LOOP_TURNS + 2, true},
      {"16 records in a counted loop within a counted loop stay", in({"counted", "counted"}, 16), 16, false},
      {"16 records in a counted loop within an endless one move", in({"endless", "counted"}, 16), 16, true},
      {"6 records in a counted loop within an endless one move", in({"endless", "counted"}, 6), 6, true},
      {"5 records in a counted loop within an endless one stay", in({"endless", "counted"}, 5), 5, false},
      {"3 records in an endless loop, five times over, move",
       [](section_code &s) {
         s.begin("_g");
         loop(s, "endless", [&] {
           for (int u = 2; u <= 5; ++u) {
             s.run(3);
             s.other(u);
           }
         });
         s.ret();
         s.end("_g");
       },
       3, true},
  });
}

// The functions a loop calls run as often as the loop, and those they call
// in turn; a long function runs as often as its own loops make it.
TEST(PaPass, AFunctionRunsAsOftenAsTheLoopsThatCallIt) {
  for (const char *shape : {"counted", "counted through another", "endless", "counted, long"}) {
    SCOPED_TRACE(shape);
    const std::string kind = shape;
    section_code s;
    s.function_with_run("_f", 6, 1);
    s.begin("_h");
    s.run(6);
    if (kind == "counted, long")
      for (int u = 10; u < 140; ++u)
        s.other(u);
    s.ret();
    s.end("_h");
    s.begin("_k");
    s.code.inst2(i18_CALL(s.function("_h"), 0, 0), i18_CALL2(s.function("_h"), 0));
    s.ret();
    s.end("_k");
    s.begin("_g");
    symbol *callee = s.function(kind == "counted through another" ? "_k" : "_h");
    loop(s, kind == "endless" ? "endless" : "counted",
         [&] { s.code.inst2(i18_CALL(callee, 0, 0), i18_CALL2(callee, 0)); });
    s.ret();
    s.end("_g");
    const bool moves = kind == "endless" || kind == "counted, long";
    EXPECT_EQ(s.pass(), moves ? 1 : 0);
    std::string text = s.listing();
    EXPECT_EQ(function_text(text, "_h").find(run_text(6)) == std::string::npos, moves) << text;
  }
}

TEST(PaPass, OfTwoItemsSharingRecordsOnlyTheFirstIsAbstracted) {
  section_code s;
  // a..g in _f and _g, e..k in _f and _h: both 7 records, saving 2 each.
  s.begin("_f");
  s.run(11);
  s.ret();
  s.end("_f");
  s.begin("_g");
  s.run(7);
  s.other(1);
  s.ret();
  s.end("_g");
  s.begin("_h");
  s.run(7, 4);
  s.other(2);
  s.ret();
  s.end("_h");
  EXPECT_EQ(s.pass(), 1);
  ASSERT_EQ(s.procedures().size(), 1u);
  const std::string tail = lines({"movwf x + 7, 1", "movlw 8", "movwf x + 9, 1", "movlw 10"});
  EXPECT_EQ(s.listing(), "OC_BFUNCT: _f\n" + CALL_P0 + tail + "return 0\nOC_EFUNCT: _f\nOC_BFUNCT: _g\n" + CALL_P0 +
                             "addwf y + 1, 1, 1\nreturn 0\nOC_EFUNCT: _g\nOC_BFUNCT: _h\n" +
                             lines({"movlw 4", "movwf x + 5, 1", "movlw 6"}) + tail +
                             "addwf y + 2, 1, 1\nreturn 0\nOC_EFUNCT: _h\n" +
                             procedure(run_text(6) + "movlw 6\nreturn 0\n"));
}

TEST(PaPass, APassWithoutProfitLeavesItsMarks) {
  section_code s;
  s.begin("_f");
  s.label("top");
  ocode *l = s.label("L");
  s.run(2);
  s.branch(OC_BZ, l);
  ocode *l2 = s.label("L2");
  s.branch(OC_BRANCH, l2);
  s.ret();
  s.end("_f");
  EXPECT_EQ(s.pass(), 0);
  EXPECT_NE(s.code.head->pa_key, 0);
  // The labels are gone; each branch has a fresh one before its target.
  EXPECT_EQ(s.listing(), "OC_BFUNCT: _f\nOC_LABEL\n" + run_text(2) + "OC_BZ NULL\nOC_LABEL\nOC_BRANCH NULL\n"
                                                                          "return 0\nOC_EFUNCT: _f\n");
  for (const ocode *r = s.code.head; r; r = r->next)
    if (r->type == OC_BZ || r->type == OC_BRANCH) {
      EXPECT_EQ(r->data.branch.type, LABEL_BRANCH);
      // The BRANCH went to a label right before itself.
      EXPECT_EQ(r->data.branch.label->next, r->type == OC_BZ ? s.code.head->next->next : r);
    }
  // The keys stay: a second pass finds the first record keyed already.
  int32_t key = s.code.head->pa_key;
  EXPECT_EQ(s.pass(), 0);
  EXPECT_EQ(s.code.head->pa_key, key);
}

TEST(PaPass, ProceduresAreNumberedAcrossSectionsAndPlacedInTheirOwn) {
  section_code one(".code_one"), two(".code_two");
  for (section_code *s : {&one, &two}) {
    s->function_with_run("_f", 6, 1);
    s->function_with_run("_g", 6, 2);
  }
  EXPECT_EQ(one.pass(), 1);
  EXPECT_EQ(two.pass(), 1);
  ASSERT_EQ(one.procedures().size(), 1u);
  ASSERT_EQ(two.procedures().size(), 1u);
  symbol *p = one.procedures()[0], *q = two.procedures()[0];
  unsigned long n = std::stoul(p->name + 5);
  EXPECT_EQ(std::string(q->name), "__pa_" + std::to_string(n + 1));
  for (const auto &[sym, section] : {std::pair{p, ".code_one"}, std::pair{q, ".code_two"}}) {
    EXPECT_EQ(sym->linkage, LINK_INTERNAL);
    EXPECT_EQ(sym->data.var.sclass, SC_STATIC);
    EXPECT_TRUE(sym->varlocate_flags & VARLOCATE_SECTION);
    EXPECT_STREQ(sym->varlocate_section, section);
    ASSERT_TRUE(sym->data.var.type);
    EXPECT_EQ(sym->data.var.type->type, FUNCTION_TYPE);
    EXPECT_NE(sym->data.var.type, default_function_type);  // a copy
    EXPECT_TRUE(sym->bf_marker && sym->ef_marker);
    EXPECT_EQ(sym->bfunct_ocode->data.funct.sym, sym);
  }
  // A second pass over the first section: the body is matched no more.
  EXPECT_EQ(one.pass(), 0);
}

// ---- the dumps -------------------------------------------------------------------

// Keys printed in a match become their distance from `base`.
std::string relative_keys(const std::string &text, int32_t base) {
  static const std::regex key("(^|\n) *([0-9]+): ");
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), key), e; m != e; ++m) {
    out.append(from, text.cbegin() + m->position());
    out += (*m)[1].str() + "k" + std::to_string(std::stol((*m)[2].str()) - base) + ": ";
    from = text.cbegin() + m->position() + m->length();
  }
  out.append(from, text.cend());
  return out;
}

TEST(PaDump, TopaPrintsBlocksMatchesProceduresAndTheListsBeforeAndAfter) {
  section_code s;
  s.begin("_f");
  s.label("L");
  s.run(6);
  s.other(1);
  s.run(6);
  s.ret();
  s.end("_f");
  int saved = dump_procedural_abstraction;
  dump_procedural_abstraction = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(s.pass(), 1);
  std::string text = trim_lines(testing::internal::GetCapturedStdout());
  dump_procedural_abstraction = saved;
  text = relative_keys(section_code::rename_procedures(text), s.code.head->pa_key);
  const std::string rule = "========================================================\n";
  std::string run;
  for (int k = 0; k < 6; ++k)
    run += std::string("(   1): ") + RUN6[k] + "\n";
  std::string keyed_run;
  for (int k = 0; k < 6; ++k)
    keyed_run += "k" + std::to_string(k + 1) + ": (   1): " + RUN6[k] + "\n";  // the label went first
  const std::string expected =
      "\n\nBEFORE PROCEDURAL ABSTRACTION\n\n"
      "(   1): OC_BFUNCT: _f\n(   2): OC_LABEL: L\n" + run + "(   1): addwf y + 1, 1, 1\n" + run +
      "(   1): return 0\n(   9): OC_EFUNCT: _f\n\n\n"
      // Block ids: 0 the begin, 1 the body, 2 the end (as the leader after
      // the RETURN); 3 was taken by the end again and dropped.
      "BLOCK 0\n" + rule + "(   1): OC_BFUNCT: _f\n" + rule + "\n"
      "BLOCK 1\n" + rule + run + "(   1): addwf y + 1, 1, 1\n" + run + "(   1): return 0\n" + rule + "\n"
      "BLOCK 2\n" + rule + "(   9): OC_EFUNCT: _f\n" + rule + "\n"
      "6 Matching instructions (Blocks #1 #1)\n"
      "********** MATCH 0\n" + keyed_run +
      "********** MATCH 1\n" + keyed_run + "\n"
      "BLOCK 4\n" + rule + "(   1): OC_BFUNCT: P0\n" + rule + "\n"
      "BLOCK 5\n" + rule + run + "(   1): return 0\n" + rule + "\n"
      "BLOCK 6\n" + rule + "(   1): OC_EFUNCT: P0\n" + rule + "\n"
      "\n\nAFTER PROCEDURAL ABSTRACTION\n\n"
      "(   1): OC_BFUNCT: _f\n(   1): call P0, 0\n(   1): word2 P0\n(   1): addwf y + 1, 1, 1\n"
      "(   1): call P0, 0\n(   1): word2 P0\n(   1): return 0\n(   9): OC_EFUNCT: _f\n"
      "(   1): OC_BFUNCT: P0\n" + run + "(   1): return 0\n(   1): OC_EFUNCT: P0\n\n\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
