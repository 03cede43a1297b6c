// Data-flow analysis of one function: the references each record makes,
// the maps that number them, reaching definitions and def-use chains.
#include "optimise/opt18-dfa.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <queue>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codegen/gen18tmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-mode.h"
#include "support/compiler_assert.h"

// ---- the tree of symbol bytes ----

int symref_compare(const symref_node *node, const symbol *sym, int32_t offset)
{
  if (node->sym != sym)
    return std::less<const symbol *>()(node->sym, sym) ? -1 : 1;
  if (node->offset != offset)
    return node->offset < offset ? -1 : 1;
  return 0;
}

static symref_node *s_find_node(symref_node *tree, const symbol *sym, int32_t offset)
{
  while (tree) {
    int order = symref_compare(tree, sym, offset);
    if (order == 0)
      return tree;
    tree = order > 0 ? tree->left : tree->right;
  }
  return nullptr;
}

// The nodes of a map's tree by key. The tree takes its nodes as they come,
// and the bytes of a function's temporaries come in ascending order, which
// makes it a chain that each search walks down (thousands of temporaries
// in a deep expression): the index finds a node, and the place of a new
// one, without that walk, and leaves the tree as the walk would build it.
struct symref_key_less {
  bool operator()(const std::pair<const symbol *, int32_t> &a, const std::pair<const symbol *, int32_t> &b) const
  {
    if (a.first != b.first)
      return std::less<const symbol *>()(a.first, b.first);
    return a.second < b.second;
  }
};
struct symref_order {
  std::map<std::pair<const symbol *, int32_t>, symref_node *, symref_key_less> nodes;
};

static symref_node *s_byte_node(const bitset_map *map, const symbol *sym, int32_t offset)
{
  if (map->byte_order == nullptr)
    return s_find_node(map->symref_map, sym, offset);
  auto it = map->byte_order->nodes.find({sym, offset});
  return it == map->byte_order->nodes.end() ? nullptr : it->second;
}

// Adds the node where a walk down the tree puts it: the right child of the
// key's predecessor when that is free, else the left child of its successor
// (of two neighbours in key order one lies below the other, and the lower
// one has the free place between them).
static symref_node *s_add_byte_node(bitset_map *map, symbol *sym, int32_t offset, bitset *set)
{
  if (map->byte_order == nullptr) {
    map->byte_order = new symref_order;
    KORVASH_ASSERT(map->symref_map == nullptr);
  }
  symref_node *node = static_cast<symref_node *>(calloc(1, sizeof(symref_node)));
  KORVASH_ASSERT(node);
  node->sym = sym;
  node->offset = offset;
  node->refs = set;
  auto &nodes = map->byte_order->nodes;
  auto successor = nodes.lower_bound({sym, offset});
  if (nodes.empty())
    map->symref_map = node;
  else if (successor != nodes.begin() && std::prev(successor)->second->right == nullptr)
    std::prev(successor)->second->right = node;
  else {
    KORVASH_ASSERT(successor != nodes.end() && successor->second->left == nullptr);
    successor->second->left = node;
  }
  nodes.emplace_hint(successor, std::make_pair(std::make_pair(static_cast<const symbol *>(sym), offset), node));
  return node;
}

bitset *symref_btree_find(symref_node *tree, const symbol *sym, int32_t offset)
{
  symref_node *node = s_find_node(tree, sym, offset);
  return node ? node->refs : nullptr;
}

symref_node *symref_btree_add(symref_node *tree, symbol *sym, int32_t offset, bitset *set)
{
  symref_node *node = static_cast<symref_node *>(calloc(1, sizeof(symref_node)));
  KORVASH_ASSERT(node);
  node->sym = sym;
  node->offset = offset;
  node->refs = set;
  if (tree == nullptr)
    return node;
  symref_node *at = tree;
  for (;;) {
    symref_node **child = symref_compare(at, sym, offset) > 0 ? &at->left : &at->right;
    if (*child == nullptr) {
      *child = node;
      return tree;
    }
    at = *child;
  }
}

// Hands the tree's nodes to release one by one, in a loop: a node with a
// left child is rotated below it first, so that no stack deeper than one
// node is needed however unbalanced the tree (a byte tree grows one side
// where the bytes come in order).
template <typename Release>
static void s_release_tree(symref_node *tree, Release release)
{
  while (tree) {
    if (symref_node *left = tree->left) {
      tree->left = left->right;
      left->right = tree;
      tree = left;
      continue;
    }
    symref_node *right = tree->right;
    release(tree);
    tree = right;
  }
}

void symref_btree_free(symref_node *tree)
{
  s_release_tree(tree, [](symref_node *node) {
    free_bitset(node->refs);
    free(node);
  });
}

// ---- maps ----

// Maps given back by free_bitset_map, empty but with their kind sets' arrays
// and their references' chunk, and the sets of their bytes, emptied with
// their arrays, for the next function's analysis.
static std::vector<bitset_map *> s_spare_maps;
static std::vector<bitset *> s_spare_byte_sets;

static bitset *s_new_byte_set(void)
{
  if (s_spare_byte_sets.empty())
    return alloc_bitset();
  bitset *set = s_spare_byte_sets.back();
  s_spare_byte_sets.pop_back();
  s_clear_bitset(set);
  return set;
}

// Frees the tree's nodes and keeps their sets.
static void s_free_byte_tree(symref_node *tree)
{
  s_release_tree(tree, [](symref_node *node) {
    s_spare_byte_sets.push_back(node->refs);
    free(node);
  });
}

bitset_map *alloc_bitset_map(void)
{
  if (!s_spare_maps.empty()) {
    bitset_map *map = s_spare_maps.back();
    s_spare_maps.pop_back();
    return map;
  }
  bitset_map *map = static_cast<bitset_map *>(calloc(1, sizeof(bitset_map)));
  KORVASH_ASSERT(map);
  for (bitset *&set : map->cc)
    set = alloc_bitset();
  map->ptr_refs = alloc_bitset();
  map->call_refs = alloc_bitset();
  return map;
}

// The room of the array at its first growth; it doubles at each next one,
// so that a function of a million references is not copied a thousand times.
static const uint32_t REF_ARRAY_FIRST_ROOM = 128;

uint32_t s_add_to_map(bitset_map *map, dfa_ref *ref)
{
  if (map->nrefs == map->ref_room) {
    map->ref_room = map->ref_room ? 2 * map->ref_room : REF_ARRAY_FIRST_ROOM;
    map->ref = static_cast<dfa_ref **>(realloc(map->ref, map->ref_room * sizeof(dfa_ref *)));
    KORVASH_ASSERT(map->ref);
  }
  map->ref[map->nrefs] = ref;
  return map->nrefs++;
}

void free_bitset_map(bitset_map *map)
{
  if (map == nullptr)
    return;
  arena_reset(&map->refs_memory);
  while (map->chains) {
    dfa_chain_chunk *next = map->chains->next;
    free(map->chains);
    map->chains = next;
  }
  free(map->ref);
  map->ref = nullptr;
  map->nrefs = map->ref_room = 0;
  for (bitset *set : map->cc)
    s_clear_bitset(set);
  s_clear_bitset(map->ptr_refs);
  s_clear_bitset(map->call_refs);
  s_free_byte_tree(map->symref_map);
  map->symref_map = nullptr;
  if (map->byte_order)
    map->byte_order->nodes.clear();
  map->nbytes = 0;
  map->blocks = nullptr;
  s_spare_maps.push_back(map);
}

// Frees a map given back, for good.
static void s_destroy_bitset_map(bitset_map *map)
{
  arena_release(&map->refs_memory);
  for (bitset *set : map->cc)
    free_bitset(set);
  free_bitset(map->ptr_refs);
  free_bitset(map->call_refs);
  delete map->byte_order;
  free(map);
}

// ---- recorders ----

enum ref_role { AS_DEF, AS_USE };

// Numbers a new reference of the kind, sets its bit in the kind set (when
// there is one) and, for a use, pushes it on the record's use list.
static dfa_ref *s_record(bitset_map *map, ref_role role, int32_t type, bitset *kind_set, basic_block *block,
                         ocode *inst)
{
  dfa_ref *ref = static_cast<dfa_ref *>(arena_alloc(&map->refs_memory, sizeof(dfa_ref)));
  ref->type = type;
  ref->block = block;
  ref->ref_inst = inst;
  uint32_t number = s_add_to_map(map, ref);
  if (kind_set)
    s_set_bit(kind_set, number);
  if (role == AS_USE) {
    ref->next = inst->uses;
    inst->uses = ref;
  }
  return ref;
}

static void s_add_cc(bitset_map *map, ref_role role, int flag, basic_block *block, ocode *inst)
{
  bitset *kind_set = flag >= 0 && flag < DFA_FLAG_COUNT ? map->cc[flag] : nullptr;
  s_record(map, role, CC_REF, kind_set, block, inst)->flag = flag;
}

void s_add_cc_def(bitset_map *map, int flag, basic_block *block, ocode *inst) { s_add_cc(map, AS_DEF, flag, block, inst); }
void s_add_cc_use(bitset_map *map, int flag, basic_block *block, ocode *inst) { s_add_cc(map, AS_USE, flag, block, inst); }
void s_add_pointer_def(bitset_map *map, basic_block *block, ocode *inst)
{
  s_record(map, AS_DEF, PTR_REF, map->ptr_refs, block, inst);
}
void s_add_pointer_use(bitset_map *map, basic_block *block, ocode *inst)
{
  s_record(map, AS_USE, PTR_REF, map->ptr_refs, block, inst);
}
void s_add_call_def(bitset_map *map, basic_block *block, ocode *inst)
{
  s_record(map, AS_DEF, CALL_REF, map->call_refs, block, inst);
}
void s_add_call_use(bitset_map *map, basic_block *block, ocode *inst)
{
  s_record(map, AS_USE, CALL_REF, map->call_refs, block, inst);
}

// One byte of a symbol, numbered in the tree set of that byte.
static void s_add_symref(bitset_map *map, ref_role role, symbol *sym, int32_t offset, basic_block *block,
                         ocode *inst)
{
  symref_node *node = s_byte_node(map, sym, offset);
  if (node == nullptr) {
    node = s_add_byte_node(map, sym, offset, s_new_byte_set());
    node->key = map->nbytes++;
  }
  dfa_ref *ref = s_record(map, role, SYM_REF, node->refs, block, inst);
  ref->sym = sym;
  ref->offset = offset;
}

// The bytes 0 .. count-1 of a register.
static void s_add_register(bitset_map *map, ref_role role, symbol *reg, int count, basic_block *block, ocode *inst)
{
  for (int32_t byte = 0; byte < count; byte++)
    s_add_symref(map, role, reg, byte, block, inst);
}

// The flags in the order Z, C, DC, OV, N.
static void s_add_all_flags(bitset_map *map, ref_role role, basic_block *block, ocode *inst)
{
  static const int order[] = {FLAG_Z, FLAG_C, FLAG_DC, FLAG_OV, FLAG_N};
  for (int flag : order)
    s_add_cc(map, role, flag, block, inst);
}

// How a register reaches memory through FSR n.
enum pointer_access {
  NOT_POINTER,
  STEPPING,  // POSTINCn, POSTDECn, PREINCn: the access changes FSR n
  INDIRECT,  // INDFn
  PLUS_W,    // PLUSWn: FSR n plus WREG
};

struct pointer_register {
  pointer_access access;
  int fsr;  // 0, 1 or 2
};

static pointer_register s_pointer_register(const symbol *sym)
{
  symbol *const *fsr_regs[3][5] = {
      {&POSTINC0sym, &POSTDEC0sym, &PREINC0sym, &INDF0sym, &PLUSW0sym},
      {&POSTINC1sym, &POSTDEC1sym, &PREINC1sym, &INDF1sym, &PLUSW1sym},
      {&POSTINC2sym, &POSTDEC2sym, &PREINC2sym, &INDF2sym, &PLUSW2sym},
  };
  static const pointer_access kinds[5] = {STEPPING, STEPPING, STEPPING, INDIRECT, PLUS_W};
  if (sym == nullptr)
    return {NOT_POINTER, 0};
  for (int fsr = 0; fsr < 3; fsr++)
    for (int k = 0; k < 5; k++)
      if (*fsr_regs[fsr][k] == sym)
        return {kinds[k], fsr};
  return {NOT_POINTER, 0};
}

static symbol *s_fsr_low(int fsr)
{
  switch (fsr) {
  case 0:
    return FSR0Lsym;
  case 1:
    return FSR1Lsym;
  case 2:
    return FSR2Lsym;
  }
  KORVASH_ASSERT(0);
}

// The address bytes that an access through FSR n reads: FSR n, and for
// FSR2 (the frame pointer) also FSR1, the stack pointer.
static void s_add_address_uses(bitset_map *map, int fsr, basic_block *block, ocode *inst)
{
  if (fsr == 2)
    s_add_register(map, AS_USE, FSR1Lsym, 2, block, inst);
  s_add_register(map, AS_USE, s_fsr_low(fsr), 2, block, inst);
}

void s_add_symbol_def(bitset_map *map, symbol *sym, int32_t offset, basic_block *block, ocode *inst)
{
  if (sym == STATUSsym) {
    KORVASH_ASSERT(offset == 0);
    s_add_all_flags(map, AS_DEF, block, inst);
    return;
  }
  pointer_register reg = s_pointer_register(sym);
  switch (reg.access) {
  case STEPPING:
    s_add_register(map, AS_DEF, s_fsr_low(reg.fsr), 2, block, inst);
    s_add_pointer_def(map, block, inst);
    return;
  case INDIRECT:
  case PLUS_W:
    s_add_pointer_def(map, block, inst);
    return;
  case NOT_POINTER:
    s_add_symref(map, AS_DEF, sym, offset, block, inst);
    return;
  }
}

void s_add_symbol_use(bitset_map *map, symbol *sym, int32_t offset, basic_block *block, ocode *inst)
{
  if (sym == STATUSsym) {
    KORVASH_ASSERT(offset == 0);
    s_add_all_flags(map, AS_USE, block, inst);
    return;
  }
  pointer_register reg = s_pointer_register(sym);
  switch (reg.access) {
  case STEPPING:
  case INDIRECT:
    s_add_address_uses(map, reg.fsr, block, inst);
    s_add_pointer_use(map, block, inst);
    return;
  case PLUS_W:
    if (reg.fsr == 0) {
      s_add_address_uses(map, 0, block, inst);
      s_add_symref(map, AS_USE, WREGsym, 0, block, inst);
      s_add_pointer_use(map, block, inst);
    } else {
      // PLUSW1 and PLUSW2: the address bytes, then everything INDFn records.
      s_add_address_uses(map, reg.fsr, block, inst);
      s_add_symbol_use(map, reg.fsr == 1 ? INDF1sym : INDF2sym, 0, block, inst);
      s_add_symref(map, AS_USE, WREGsym, 0, block, inst);
    }
    return;
  case NOT_POINTER:
    s_add_symref(map, AS_USE, sym, offset, block, inst);
    return;
  }
}

// FSR n as a stepping read changes it; nothing for any other register.
static void s_add_stepped_fsr_def(bitset_map *map, symbol *sym, int32_t offset, bool check_offset,
                                  basic_block *block, ocode *inst)
{
  pointer_register reg = s_pointer_register(sym);
  if (reg.access != STEPPING)
    return;
  if (check_offset)
    KORVASH_ASSERT(offset == 0);
  s_add_register(map, AS_DEF, s_fsr_low(reg.fsr), 2, block, inst);
}

void s_add_pointer_references(bitset_map *map, symbol *sym, int32_t offset, basic_block *block, ocode *inst)
{
  s_add_stepped_fsr_def(map, sym, offset, true, block, inst);
}

void s_add_movff_src_def(bitset_map *map, symbol *sym, int32_t offset, basic_block *block, ocode *inst)
{
  s_add_stepped_fsr_def(map, sym, offset, false, block, inst);
}

void s_add_indirect_use(bitset_map *map, symbol *sym, int32_t, basic_block *block, ocode *inst)
{
  pointer_register reg = s_pointer_register(sym);
  if (reg.access == NOT_POINTER)
    return;
  s_add_address_uses(map, reg.fsr, block, inst);
  if (reg.access == PLUS_W)
    s_add_symref(map, AS_USE, WREGsym, 0, block, inst);
}

// ---- operands ----

static const operand &s_operand(const ocode *record, int slot) { return record->data.inst.ins->operand[slot]; }

static int32_t s_literal(const ocode *record, int slot)
{
  KORVASH_ASSERT(s_operand(record, slot).type == LITERAL_OP);
  return s_operand(record, slot).data.literal;
}

// 1 for the frame-indexed form [FSR2+k] of operand 0, 0 for a symbol;
// anything else is an internal error. access is the slot of the access bit.
// Without the extended set operand 0 is always a symbol.
static int s_is_indexed(const ocode *record, int access)
{
  const operand &f = s_operand(record, 0);
  if (opt_names_file_register(f))
    return 0;
  const operand &a = s_operand(record, access);
  KORVASH_ASSERT(f.type == LITERAL_OP && a.type == LITERAL_OP && a.data.literal == 0);
  return 1;
}

static symbol *s_file_sym(const ocode *record) { return s_operand(record, 0).data.symbol.sym; }
static int32_t s_file_offset(const ocode *record) { return s_operand(record, 0).data.symbol.offset; }

// The second word of a two-word instruction.
static ocode *s_second_word(ocode *record)
{
  ocode *word2 = record->next;
  KORVASH_ASSERT(word2 && word2->type == OC_INST);
  return word2;
}

// A flag number from a bit operand.
static int s_flag_bit(int32_t bit)
{
  KORVASH_ASSERT(bit >= 0 && bit < DFA_FLAG_COUNT);
  return bit;
}

// 0, 1 or 2 from the FSR-number operand.
static int s_fsr_number(const ocode *record, int slot)
{
  int32_t n = s_literal(record, slot);
  KORVASH_ASSERT(n >= 0 && n <= 2);
  return n;
}

// The map, the record whose references are being recorded and what its
// instruction does.
struct record_context {
  bitset_map *map;
  basic_block *block;
  ocode *record;
  const instruction_effects &effects;
};

// The d bit; 1 (the file register) for an instruction without one.
static int s_destination(const record_context &c)
{
  return c.effects.operands.dest >= 0 ? s_literal(c.record, c.effects.operands.dest) : 1;
}

// A bit instruction on STATUS: it reaches one flag.
static bool s_is_status_bit(const record_context &c)
{
  return c.effects.operands.bit >= 0 && opt_names_file_register(s_operand(c.record, 0)) &&
         s_file_sym(c.record) == STATUSsym && s_file_offset(c.record) == 0;
}

static int s_status_bit(const record_context &c) { return s_flag_bit(s_literal(c.record, c.effects.operands.bit)); }

// Without the extended set its instructions record nothing.
static bool s_records_nothing(const ocode *record)
{
  return !opt_extended_mode && opt_is_extended_instruction(record->data.inst.ins->opcode);
}

// ---- definitions of one record ----

static void s_def_reg(const record_context &c, symbol *reg, int bytes)
{
  s_add_register(c.map, AS_DEF, reg, bytes, c.block, c.record);
}

static void s_def_flag(const record_context &c, int flag) { s_add_cc_def(c.map, flag, c.block, c.record); }

// The file register written: a symbol byte, or through the frame pointer.
static void s_def_file(const record_context &c)
{
  if (s_is_indexed(c.record, c.effects.operands.access))
    s_add_pointer_def(c.map, c.block, c.record);
  else
    s_add_symbol_def(c.map, s_file_sym(c.record), s_file_offset(c.record), c.block, c.record);
}

// What a read of the file register changes: a stepped FSR.
static void s_def_read_side_effect(const record_context &c)
{
  if (!s_is_indexed(c.record, c.effects.operands.access))
    s_add_pointer_references(c.map, s_file_sym(c.record), s_file_offset(c.record), c.block, c.record);
}

// The file register changed (a bit instruction on STATUS changes its flag),
// or only read, where a read through POSTINCn and the like steps the FSR.
// MOVF f,F leaves the byte it names as it was; through the frame pointer it
// is taken as a write of memory.
static void s_def_file_operand(const record_context &c)
{
  const instruction_effects &e = c.effects;
  if (e.file == FILE_USE_NONE)
    return;
  if (e.full_address) {  // MOVFF's source
    s_add_movff_src_def(c.map, s_file_sym(c.record), s_file_offset(c.record), c.block, c.record);
    return;
  }
  const int d = s_destination(c);
  if (e.file == FILE_USE_COPY && d == 1 && s_is_indexed(c.record, e.operands.access))
    s_add_pointer_def(c.map, c.block, c.record);
  else if (!effects_changes_file(e, d))
    s_def_read_side_effect(c);
  else if (s_is_status_bit(c))
    s_def_flag(c, s_status_bit(c));
  else
    s_def_file(c);
}

// The bytes of the registers in the set, and the flags, defined or used.
static void s_add_registers(const record_context &c, ref_role role, uint32_t set)
{
  if (set & EFFECT_W)
    s_add_register(c.map, role, WREGsym, 1, c.block, c.record);
  for (int flag : {FLAG_Z, FLAG_C, FLAG_DC, FLAG_OV, FLAG_N})
    if (set & (1u << flag))
      s_add_cc(c.map, role, flag, c.block, c.record);
  const struct {
    uint32_t effect;
    symbol *reg;
    int bytes;
  } registers[] = {
      {EFFECT_BSR, BSRsym, 1}, {EFFECT_PROD, PRODLsym, 2}, {EFFECT_TBLPTR, TBLPTRLsym, 3},
      {EFFECT_TABLAT, TABLATsym, 1}, {EFFECT_FSR2, FSR2Lsym, 2},
  };
  if (set & EFFECT_FSR)
    s_add_register(c.map, role, s_fsr_low(s_fsr_number(c.record, c.effects.operands.fsr)), 2, c.block, c.record);
  for (const auto &r : registers)
    if (set & r.effect)
      s_add_register(c.map, role, r.reg, r.bytes, c.block, c.record);
}

// The registers written. Loading or stepping an FSR, or a write through
// FSR2, changes what the pointer registers reach: a pointer definition. The
// return stack counts as PUSH and POP leave it: a call is a call definition,
// and what a return leaves (the fast return's restore among it) is its
// caller's.
static void s_def_registers(const record_context &c)
{
  const instruction_effects &e = c.effects;
  const uint32_t writes = effects_writes(e, s_destination(c), 0);
  s_add_registers(c, AS_DEF, writes);
  if (writes & (EFFECT_FSR | EFFECT_FSR2 | EFFECT_FRAME))
    s_add_pointer_def(c.map, c.block, c.record);
  if (e.flow == FLOW_CALL) {
    s_add_call_def(c.map, c.block, c.record);
  } else if ((writes & EFFECT_STACK) && e.flow == FLOW_NEXT) {
    s_def_reg(c, TOSsym, 3);
    s_def_reg(c, STKPTRsym, 1);
  }
}

ocode *s_build_definitions(bitset_map *map, basic_block *block, ocode *record)
{
  ocode *next = record->next;
  if (record->type != OC_INST || s_records_nothing(record))
    return next;
  const int opcode = record->data.inst.ins->opcode;
  KORVASH_ASSERT(opcode != CLRWDT);  // compiled code never holds one
  const record_context c{map, block, record, effects_of(opcode)};
  if (c.effects.second_word == SECOND_WORD_FILE) {
    ocode *word2 = s_second_word(record);
    s_add_symbol_def(map, s_file_sym(word2), s_file_offset(word2), block, record);
  }
  s_def_file_operand(c);
  s_def_registers(c);
  return c.effects.second_word == SECOND_WORD_NONE ? next : s_second_word(record)->next;
}

// ---- uses of one record ----

static void s_use_reg(const record_context &c, symbol *reg, int bytes)
{
  s_add_register(c.map, AS_USE, reg, bytes, c.block, c.record);
}

static void s_use_flag(const record_context &c, int flag) { s_add_cc_use(c.map, flag, c.block, c.record); }

// How the file register itself is read.
enum file_read {
  READ_VALUE,           // s_add_symbol_use
  READ_VALUE_NOT_WREG,  // the same, but WREG (already used) records nothing
  READ_ADDRESS,         // written only: the pointer registers it goes through
};

// The BSR when banked, then the register; [FSR2+k] reads FSR2 and memory.
static void s_use_file(const record_context &c, file_read read)
{
  const int access = c.effects.operands.access;
  if (s_is_indexed(c.record, access)) {
    s_use_reg(c, FSR2Lsym, 2);
    s_add_pointer_use(c.map, c.block, c.record);
    return;
  }
  const operand &a = s_operand(c.record, access);
  if (a.type == LITERAL_OP && a.data.literal == 1)
    s_use_reg(c, BSRsym, 1);
  symbol *sym = s_file_sym(c.record);
  int32_t offset = s_file_offset(c.record);
  if (read == READ_ADDRESS)
    s_add_indirect_use(c.map, sym, offset, c.block, c.record);
  else if (read == READ_VALUE || sym != WREGsym)
    s_add_symbol_use(c.map, sym, offset, c.block, c.record);
}

static void s_build_branch_uses(const record_context &c)
{
  const ocode_bit_test &test = c.record->data.branch.data;
  switch (c.record->type) {
  case OC_BZ:
  case OC_BNZ:
    s_use_flag(c, FLAG_Z);
    return;
  case OC_BC:
  case OC_BNC:
    s_use_flag(c, FLAG_C);
    return;
  case OC_BOV:
  case OC_BNOV:
    s_use_flag(c, FLAG_OV);
    return;
  case OC_BN:
  case OC_BNN:
    s_use_flag(c, FLAG_N);
    return;
  case OC_BTFBS:
  case OC_BTFBC:
    if (opt_bit_test_names_symbol(test)) {
      if (test.sym == STATUSsym && test.offset == 0) {
        s_use_flag(c, s_flag_bit(test.bit));
      } else {
        s_add_symbol_use(c.map, test.sym, test.offset, c.block, c.record);
        if (test.access == 1)
          s_use_reg(c, BSRsym, 1);
      }
      return;
    }
    // The frame byte [FSR2+k]; the offset query rejects any other kind.
    (void)opt_bit_test_frame_offset(test);
    s_use_reg(c, FSR2Lsym, 2);
    s_add_pointer_use(c.map, c.block, c.record);
    return;
  default:  // OC_BRANCH
    return;
  }
}

// The file register read (a bit test of STATUS reads its flag), or only
// written: the pointer registers the write goes through. MOVFF names its
// source by its full address, without a bank.
static void s_use_file_operand(const record_context &c)
{
  const instruction_effects &e = c.effects;
  if (e.file == FILE_USE_NONE)
    return;
  if (e.full_address)
    s_add_symbol_use(c.map, s_file_sym(c.record), s_file_offset(c.record), c.block, c.record);
  else if (!effects_reads_file(e))
    s_use_file(c, READ_ADDRESS);
  else if (e.file == FILE_USE_READ && s_is_status_bit(c))
    s_use_flag(c, s_status_bit(c));
  else
    s_use_file(c, (e.reads & EFFECT_W) ? READ_VALUE_NOT_WREG : READ_VALUE);
}

// The registers read. The frame is read as through INDF2. The return
// stack, PCLATH and PCLATU, program memory and the fast call's and return's
// shadows are not followed: a call is a call use.
static void s_use_registers(const record_context &c)
{
  s_add_registers(c, AS_USE, c.effects.reads);
  if (c.effects.reads & EFFECT_FRAME)
    s_add_symbol_use(c.map, INDF2sym, 0, c.block, c.record);
  if (c.effects.flow == FLOW_CALL)
    s_add_call_use(c.map, c.block, c.record);
}

// Records the uses of one instruction; returns the record after it and the
// second word it skips.
static ocode *s_build_instruction_uses(const record_context &c)
{
  ocode *record = c.record;
  ocode *next = record->next;
  if (s_records_nothing(record))
    return next;
  s_use_file_operand(c);
  if (c.effects.second_word == SECOND_WORD_FILE) {
    ocode *word2 = s_second_word(record);
    s_add_indirect_use(c.map, s_file_sym(word2), s_file_offset(word2), c.block, record);
  }
  s_use_registers(c);
  return c.effects.second_word == SECOND_WORD_NONE ? next : s_second_word(record)->next;
}

void s_build_uses(bitset_map *map, basic_block *block)
{
  ocode *record = block->bblock;
  while (record) {
    record->uses = nullptr;
    const int type = record->type == OC_INST ? record->data.inst.ins->opcode : 0;
    const record_context c{map, block, record, effects_of(type)};
    if (record->type == OC_INST) {
      record = s_build_instruction_uses(c);
      continue;
    }
    if (record->type >= OC_BRANCH && record->type <= OC_BTFBC)
      s_build_branch_uses(c);
    record = record->next;
  }
}

// ---- storage that no pointer reaches ----

std::array<immutable_sym, num_immutable_syms> immutable_syms(void)
{
  return {{
      {tmp_get_sym(), 256},
      {BSRsym, 1},
      {WREGsym, 1},
      {PRODLsym, 2},
      {FSR0Lsym, 2},
      {FSR1Lsym, 2},
      {FSR2Lsym, 2},
      {TBLPTRLsym, 3},
      {PCLATHsym, 1},
      {PCLATUsym, 1},
      {PCLsym, 1},
  }};
}

// ---- the analysis of one function ----

bitset_map *opt_bitmap_defs(basic_block *first)
{
  bitset_map *map = alloc_bitset_map();
  map->blocks = first;
  for (basic_block *b = first; b; b = b->next) {
    if (b->bblock == nullptr)
      continue;
    ocode_enumerate(b->bblock);
    for (ocode *r = b->bblock; r;)
      r = s_build_definitions(map, b, r);
  }
  return map;
}

namespace {

// The storage of a definition, numbered densely: a flag is its flag number,
// a symbol byte DFA_FLAG_COUNT plus its number in the tree. Pointer and call
// definitions may write anything: no storage.
constexpr uint32_t NO_STORAGE = UINT32_MAX;

struct storage_index {
  uint32_t count = 0;                // storages
  std::vector<uint32_t> of_def;      // per definition number
  std::vector<char> pointer_visible; // per storage: a pointer may reach it
  std::vector<char> temporary;       // per storage: a byte of the temporaries' block
};

uint32_t s_byte_storage(const bitset_map *defs, const symbol *sym, int32_t offset)
{
  const symref_node *node = s_byte_node(defs, sym, offset);
  return node ? DFA_FLAG_COUNT + node->key : NO_STORAGE;
}

uint32_t s_flag_storage(intptr_t flag) { return flag >= 0 && flag < DFA_FLAG_COUNT ? flag : NO_STORAGE; }

storage_index s_storage_index(const bitset_map *defs)
{
  storage_index index;
  index.count = DFA_FLAG_COUNT + defs->nbytes;
  index.of_def.resize(defs->nrefs, NO_STORAGE);
  for (uint32_t i = 0; i < defs->nrefs; i++) {
    const dfa_ref *def = defs->ref[i];
    if (def->type == SYM_REF) {
      index.of_def[i] = s_byte_storage(defs, def->sym, def->offset);
    } else if (def->type == CC_REF) {
      index.of_def[i] = s_flag_storage(def->flag);
      KORVASH_ASSERT(index.of_def[i] != NO_STORAGE);
    } else {
      KORVASH_ASSERT(def->type == PTR_REF || def->type == CALL_REF);
    }
  }
  index.pointer_visible.assign(index.count, 1);
  for (const immutable_sym &entry : immutable_syms())
    for (int32_t byte = 0; byte < entry.bytes; byte++) {
      uint32_t storage = s_byte_storage(defs, entry.sym, byte);
      if (storage != NO_STORAGE)
        index.pointer_visible[storage] = 0;
    }
  index.temporary.assign(index.count, 0);
  const symbol *block = tmp_get_sym();
  for (uint32_t i = 0; i < defs->nrefs; i++)
    if (defs->ref[i]->type == SYM_REF && defs->ref[i]->sym == block && index.of_def[i] != NO_STORAGE)
      index.temporary[index.of_def[i]] = 1;
  return index;
}

// The definitions of storage that reach the current point of a walk through
// a block, per storage in ascending order. A record's definitions are
// numbered together, in the order of the blocks and their records, so the
// walk takes them from the map as it steps over each record.
class reach_walk {
public:
  reach_walk(const bitset_map *defs, const storage_index &storage)
      : defs_(defs), storage_(storage), per_storage_(storage.count), listed_(storage.count, 0),
        emptied_at_(storage.count, 0)
  {
  }

  // Starts at a block's first record with the definitions of the set.
  void start(const std::vector<uint32_t> &in)
  {
    for (uint32_t s : filled_) {
      per_storage_[s].clear();
      listed_[s] = 0;
    }
    filled_.clear();
    for (uint32_t def : in)
      append(def);
  }

  // The definitions of the record at the walk's next definition number.
  std::pair<uint32_t, uint32_t> defs_of(const ocode *record) const
  {
    uint32_t end = next_;
    while (end < defs_->nrefs && defs_->ref[end]->ref_inst == record)
      end++;
    return {next_, end};
  }

  // Steps past the record: the storage it defines loses the definitions
  // that reached so far, then all the record's definitions reach.
  void step(const ocode *record)
  {
    auto [first, end] = defs_of(record);
    steps_++;
    for (uint32_t i = first; i < end; i++) {
      uint32_t s = storage_.of_def[i];
      if (s != NO_STORAGE && emptied_at_[s] != steps_) {
        emptied_at_[s] = steps_;
        per_storage_[s].clear();
      }
    }
    for (uint32_t i = first; i < end; i++)
      append(i);
    next_ = end;
  }

  // Every definition has been stepped over.
  bool finished() const { return next_ == defs_->nrefs; }
  const std::vector<uint32_t> &reaching_of(uint32_t storage) const { return per_storage_[storage]; }

  // The reaching definitions of the storages that pass the filter, ascending.
  template <typename Filter>
  void reaching(Filter keep, std::vector<uint32_t> &out) const
  {
    out.clear();
    for (uint32_t s : filled_)
      if (keep(s))
        out.insert(out.end(), per_storage_[s].begin(), per_storage_[s].end());
    std::sort(out.begin(), out.end());
  }

private:
  void append(uint32_t def)
  {
    uint32_t s = storage_.of_def[def];
    if (s == NO_STORAGE)
      return;
    if (!listed_[s]) {
      listed_[s] = 1;
      filled_.push_back(s);
    }
    per_storage_[s].push_back(def);
  }

  const bitset_map *defs_;
  const storage_index &storage_;
  std::vector<std::vector<uint32_t>> per_storage_;
  std::vector<uint32_t> filled_;      // storages with a list since the start
  std::vector<char> listed_;          // per storage: in filled_
  std::vector<uint32_t> emptied_at_;  // per storage: the last step that emptied its list
  uint32_t steps_ = 0;
  uint32_t next_ = 0;  // the first definition not yet stepped over
};

// The blocks in layout order with the storages each defines.
struct block_kills {
  std::vector<basic_block *> blocks;
  std::vector<std::vector<uint32_t>> kills;
};

}  // namespace

// Sets given back by opt_release_dataflow, kept with their arrays for the
// next function's blocks.
static std::vector<defset *> s_spare_defsets;

static defset *s_new_defset(void)
{
  if (s_spare_defsets.empty())
    return new defset();
  defset *set = s_spare_defsets.back();
  s_spare_defsets.pop_back();
  set->numbers.clear();
  return set;
}

void opt_release_spare_sets(void)
{
  for (bitset_map *map : s_spare_maps)
    s_destroy_bitset_map(map);
  s_spare_maps.clear();
  s_spare_maps.shrink_to_fit();
  for (bitset *set : s_spare_byte_sets)
    free_bitset(set);
  s_spare_byte_sets.clear();
  s_spare_byte_sets.shrink_to_fit();
  for (defset *set : s_spare_defsets)
    delete set;
  s_spare_defsets.clear();
  s_spare_defsets.shrink_to_fit();
}

// The block's place in the blocks, which numbered it.
static uint32_t s_layout_number(const std::vector<basic_block *> &blocks, const basic_block *b)
{
  uint32_t p = b->layout_number;
  KORVASH_ASSERT(p < blocks.size() && blocks[p] == b);
  return p;
}

// A block's gen holds the definitions that reach its end from within it;
// the storages it defines kill every other definition of them.
static block_kills s_annotate_blocks(basic_block *first, const bitset_map *defs, const storage_index &storage)
{
  block_kills result;
  reach_walk walk(defs, storage);
  std::vector<uint32_t> killed_at(storage.count, UINT32_MAX);
  for (basic_block *b = first; b; b = b->next) {
    uint32_t position = result.blocks.size();
    b->layout_number = position;
    result.blocks.push_back(b);
    std::vector<uint32_t> &kills = result.kills.emplace_back();
    b->gen = s_new_defset();
    b->in = s_new_defset();
    b->out = s_new_defset();
    walk.start({});
    for (ocode *r = b->bblock; r; r = r->next) {
      auto [first_def, end] = walk.defs_of(r);
      for (uint32_t i = first_def; i < end; i++) {
        uint32_t s = storage.of_def[i];
        if (s != NO_STORAGE && killed_at[s] != position) {
          killed_at[s] = position;
          kills.push_back(s);
        }
      }
      walk.step(r);
    }
    walk.reaching([](uint32_t) { return true; }, b->gen->numbers);
  }
  KORVASH_ASSERT(walk.finished());
  return result;
}

// Whether the block is a lone unconditional branch: it defines, kills and
// uses nothing, so what reaches its end is what reaches its start. Tail
// merging leaves runs of them, each branching to the next (one per case of
// a switch whose cases share a tail): their sets would grow along the run.
static bool s_is_conduit(const basic_block *b, const std::vector<uint32_t> &kills)
{
  return b->bblock == b->eblock && b->bblock->type == OC_BRANCH && kills.empty() && b->gen->numbers.empty() &&
         b->succ && b->succ->next == nullptr;
}

// The fixpoint takes the blocks from a queue, the first in layout order
// first: a block's in becomes the union of its predecessors' outs, its out
// its gen and what of its in it does not kill; when its out changes its
// successors are queued again. Taking the earliest block settles a loop
// before the blocks after it are taken again, so each block is taken about
// as often as the loops around it need. A lone branch holds no sets: the
// blocks after it look through it to the blocks before it, and a change
// before it queues the blocks after it.
static void s_compute_block_reaching_refs(const block_kills &flow, const storage_index &storage)
{
  auto position = [&flow](const basic_block *b) { return s_layout_number(flow.blocks, b); };
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<uint32_t>> queue;
  std::vector<char> queued(flow.blocks.size(), 1), conduit(flow.blocks.size(), 0);
  for (uint32_t i = 0; i < flow.blocks.size(); i++) {
    conduit[i] = s_is_conduit(flow.blocks[i], flow.kills[i]);
    if (!conduit[i])
      queue.push(i);
  }
  // A lone branch has one successor, so the lone branches ahead of a block
  // form one path: where it ends, the first block on it that is not a lone
  // branch (none for a loop of them), is found once for all its members,
  // and a change does not walk the rest of a run of thousands of them.
  constexpr uint32_t NO_BLOCK = UINT32_MAX;
  std::vector<uint32_t> run_end(flow.blocks.size(), NO_BLOCK);
  {
    std::vector<char> state(flow.blocks.size(), 0);  // 1: on the path being followed, 2: known
    std::vector<uint32_t> path;
    for (uint32_t i = 0; i < flow.blocks.size(); i++) {
      if (!conduit[i] || state[i])
        continue;
      path.clear();
      uint32_t k = i;
      while (conduit[k] && state[k] == 0) {
        state[k] = 1;
        path.push_back(k);
        k = position(flow.blocks[k]->succ->node);
      }
      uint32_t end = !conduit[k] ? k : state[k] == 2 ? run_end[k] : NO_BLOCK;
      for (uint32_t j : path) {
        run_end[j] = end;
        state[j] = 2;
      }
    }
  }
  // Visits the blocks next to block `at` (its successors when `forward`,
  // else its predecessors), runs of lone branches seen through; a walk marks
  // the lone branches it met with its number.
  std::vector<uint32_t> met(flow.blocks.size(), 0), pending;
  uint32_t walk = 0;
  auto beyond_conduits = [&](uint32_t at, bool forward, auto &&visit) {
    if (forward) {
      for (blockset *n = flow.blocks[at]->succ; n; n = n->next) {
        uint32_t k = position(n->node);
        if (!conduit[k])
          visit(k);
        else if (run_end[k] != NO_BLOCK)
          visit(run_end[k]);
      }
      return;
    }
    ++walk;
    pending.assign(1, at);
    while (!pending.empty()) {
      basic_block *b = flow.blocks[pending.back()];
      pending.pop_back();
      for (blockset *n = forward ? b->succ : b->pred; n; n = n->next) {
        uint32_t k = position(n->node);
        if (!conduit[k]) {
          visit(k);
        } else if (met[k] != walk) {
          met[k] = walk;
          pending.push_back(k);
        }
      }
    }
  };
  std::vector<basic_block *> sources;  // the blocks whose outs make an in
  std::vector<uint32_t> killed_at(storage.count, UINT32_MAX);
  std::vector<uint32_t> in, merged, kept, out;
  while (!queue.empty()) {
    uint32_t at = queue.top();
    queue.pop();
    queued[at] = 0;
    basic_block *b = flow.blocks[at];
    // The union of the sources' sets: merged pairwise while there are few,
    // gathered and sorted once where many meet (a switch's join has a
    // predecessor per case), which merging one at a time made quadratic.
    sources.clear();
    beyond_conduits(at, false, [&](uint32_t k) { sources.push_back(flow.blocks[k]); });
    in.clear();
    if (sources.size() <= 8) {
      for (basic_block *p : sources) {
        const std::vector<uint32_t> &pred_out = p->out->numbers;
        merged.clear();
        std::set_union(in.begin(), in.end(), pred_out.begin(), pred_out.end(), std::back_inserter(merged));
        in.swap(merged);
      }
    } else {
      for (basic_block *p : sources)
        in.insert(in.end(), p->out->numbers.begin(), p->out->numbers.end());
      std::sort(in.begin(), in.end());
      in.erase(std::unique(in.begin(), in.end()), in.end());
    }
    b->in->numbers.swap(in);
    for (uint32_t s : flow.kills[at])
      killed_at[s] = at;
    kept.clear();
    for (uint32_t def : b->in->numbers)
      if (killed_at[storage.of_def[def]] != at)
        kept.push_back(def);
    out.clear();
    const std::vector<uint32_t> &gen = b->gen->numbers;
    std::set_union(kept.begin(), kept.end(), gen.begin(), gen.end(), std::back_inserter(out));
    for (uint32_t s : flow.kills[at])
      killed_at[s] = UINT32_MAX;
    if (out == b->out->numbers)
      continue;
    b->out->numbers.swap(out);
    beyond_conduits(at, true, [&](uint32_t k) {
      if (!queued[k]) {
        queued[k] = 1;
        queue.push(k);
      }
    });
  }
}

void opt_reaching_defs(basic_block *first, bitset_map *defs)
{
  storage_index storage = s_storage_index(defs);
  s_compute_block_reaching_refs(s_annotate_blocks(first, defs, storage), storage);
}

bitset_map *opt_bitmap_uses(basic_block *first)
{
  bitset_map *map = alloc_bitset_map();
  map->blocks = first;
  for (basic_block *b = first; b; b = b->next)
    s_build_uses(map, b);
  return map;
}

// Pushes the definition at the head of the use's chain; the link comes
// from the uses map.
static void s_link(bitset_map *uses, dfa_ref *use, dfa_ref *def)
{
  dfa_chain_chunk *chunk = uses->chains;
  if (chunk == nullptr || chunk->used == std::size(chunk->links)) {
    chunk = static_cast<dfa_chain_chunk *>(malloc(sizeof(dfa_chain_chunk)));
    KORVASH_ASSERT(chunk);
    chunk->next = uses->chains;
    chunk->used = 0;
    uses->chains = chunk;
  }
  dfa_chain *c = &chunk->links[chunk->used++];
  c->def = def;
  c->next = use->chain;
  use->chain = c;
}

// A direct call of a function compiled from C in this unit: it reads none
// of the temporaries its caller wrote (a routine of the procedural
// abstraction, made of the caller's own code, may).
static bool s_calls_c_function(const ocode *call)
{
  const ins *inst = call->data.inst.ins;
  if (inst->opcode != CALL && inst->opcode != RCALL)
    return false;
  const operand &target = inst->operand[0];
  return target.type == SYMBOL_OP && target.data.symbol.sym && tmp_is_noted_function(target.data.symbol.sym);
}

// A byte or flag use sees the reaching definitions of its storage, a use
// through a pointer those of every storage a pointer reaches, a call those
// of every storage (but the temporaries, for a call of a C function); the
// chain ends up highest number first.
static void s_chain_use(bitset_map *uses, dfa_ref *use, const bitset_map *defs, const storage_index &storage, const reach_walk &walk,
                        std::vector<uint32_t> &scratch)
{
  switch (use->type) {
  case SYM_REF:
  case CC_REF: {
    uint32_t s = use->type == SYM_REF ? s_byte_storage(defs, use->sym, use->offset) : s_flag_storage(use->flag);
    if (s != NO_STORAGE)
      for (uint32_t i : walk.reaching_of(s))
        s_link(uses, use, defs->ref[i]);
    return;
  }
  case PTR_REF:
    walk.reaching([&](uint32_t s) { return storage.pointer_visible[s] != 0; }, scratch);
    break;
  case CALL_REF:
    if (s_calls_c_function(use->ref_inst))
      walk.reaching([&](uint32_t s) { return !storage.temporary[s]; }, scratch);
    else
      walk.reaching([](uint32_t) { return true; }, scratch);
    break;
  }
  for (uint32_t i : scratch)
    s_link(uses, use, defs->ref[i]);
}

void opt_build_chains(bitset_map *defs, bitset_map *uses)
{
  storage_index storage = s_storage_index(defs);
  reach_walk walk(defs, storage);
  std::vector<uint32_t> scratch;
  uint32_t next_use = 0;
  for (basic_block *b = defs->blocks; b; b = b->next) {
    walk.start(b->in->numbers);
    for (ocode *r = b->bblock; r; r = r->next) {
      for (; next_use < uses->nrefs && uses->ref[next_use]->ref_inst == r; next_use++)
        s_chain_use(uses, uses->ref[next_use], defs, storage, walk, scratch);
      walk.step(r);
    }
  }
  KORVASH_ASSERT(walk.finished() && next_use == uses->nrefs);
}

void opt_release_dataflow(basic_block *first, bitset_map *defs, bitset_map *uses)
{
  for (basic_block *b = first; b; b = b->next) {
    defset **sets[] = {&b->gen, &b->in, &b->out};
    for (defset **set : sets) {
      if (*set)
        s_spare_defsets.push_back(*set);
      *set = nullptr;
    }
    for (ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
      r->uses = nullptr;
  }
  free_bitset_map(defs);
  free_bitset_map(uses);
}

// ---- reaching definitions asked for use by use ----

namespace {

// A definition of a storage in a block: the record's number in its block.
struct reach_occurrence {
  uint32_t storage;
  int32_t index;
  uint32_t def;
};

}  // namespace

struct reach_queries {
  const bitset_map *defs;
  storage_index storage;
  std::vector<basic_block *> blocks;  // layout order, each block's layout_number its place
  // Per block (first_occurrence[p] .. first_occurrence[p + 1]) its
  // definitions of storage, by storage, then by record, then by number.
  std::vector<uint32_t> first_occurrence;
  std::vector<reach_occurrence> occurrences;
  // Per block, a bit per storage: asked for at the block's start.
  uint32_t words = 0;
  std::vector<uint64_t> entered;
  std::vector<uint32_t> representative;  // per storage: one of its definitions
  std::vector<std::pair<uint32_t, uint32_t>> pending;  // (block, storage) entries still to follow
  std::vector<uint32_t> seen;  // per block: the last exact query that reached it
  uint32_t exact_queries = 0;
};

reach_queries *opt_reach_queries(const bitset_map *defs)
{
  auto *q = new reach_queries;
  q->defs = defs;
  q->storage = s_storage_index(defs);
  q->representative.assign(q->storage.count, UINT32_MAX);
  for (uint32_t i = defs->nrefs; i-- > 0;)
    if (q->storage.of_def[i] != NO_STORAGE)
      q->representative[q->storage.of_def[i]] = i;
  uint32_t next_def = 0;
  for (basic_block *b = defs->blocks; b; b = b->next) {
    uint32_t p = q->blocks.size();
    q->blocks.push_back(b);
    b->layout_number = p;
    q->first_occurrence.push_back(q->occurrences.size());
    // The definitions are numbered in the order of the blocks.
    for (; next_def < defs->nrefs && defs->ref[next_def]->block == b; next_def++) {
      uint32_t s = q->storage.of_def[next_def];
      if (s != NO_STORAGE)
        q->occurrences.push_back({s, defs->ref[next_def]->ref_inst->index, next_def});
    }
    std::sort(q->occurrences.begin() + q->first_occurrence.back(), q->occurrences.end(),
              [](const reach_occurrence &a, const reach_occurrence &b) {
                if (a.storage != b.storage)
                  return a.storage < b.storage;
                if (a.index != b.index)
                  return a.index < b.index;
                return a.def < b.def;
              });
  }
  KORVASH_ASSERT(next_def == defs->nrefs);
  q->first_occurrence.push_back(q->occurrences.size());
  q->words = (q->storage.count + 63) / 64;
  q->entered.assign(static_cast<size_t>(q->words) * q->blocks.size(), 0);
  q->seen.assign(q->blocks.size(), 0);
  return q;
}

void opt_free_reach_queries(reach_queries *queries) { delete queries; }

// The block's definitions of the storage in records before the one numbered
// `before` (INT32_MAX: the whole block): [first, end), the last record's at
// the end; first == end when there are none.
static std::pair<const reach_occurrence *, const reach_occurrence *> s_block_defs_before(const reach_queries *q,
                                                                                       uint32_t block,
                                                                                       uint32_t storage,
                                                                                       int32_t before)
{
  const reach_occurrence *begin = q->occurrences.data() + q->first_occurrence[block];
  const reach_occurrence *end = q->occurrences.data() + q->first_occurrence[block + 1];
  const reach_occurrence *lo = std::lower_bound(
      begin, end, storage, [](const reach_occurrence &o, uint32_t s) { return o.storage < s; });
  const reach_occurrence *hi = std::lower_bound(lo, end, std::make_pair(storage, before),
                                                [](const reach_occurrence &o, std::pair<uint32_t, int32_t> key) {
                                                  return o.storage < key.first ||
                                                         (o.storage == key.first && o.index < key.second);
                                                });
  return {lo, hi};
}

// The last record before `before` in the block that defines the storage,
// or null.
static ocode *s_last_definer(const reach_queries *q, uint32_t block, uint32_t storage, int32_t before)
{
  auto [first, end] = s_block_defs_before(q, block, storage, before);
  return first == end ? nullptr : q->defs->ref[end[-1].def]->ref_inst;
}

// The storage asked for at the block's start: the last definer of it in
// each predecessor, or that predecessor's start; each (block, storage)
// entry is followed once.
static void s_reach_entry(reach_queries *q, uint32_t block, uint32_t storage, const reach_visit &visit)
{
  auto enter = [q](uint32_t b, uint32_t s) {
    uint64_t &word = q->entered[static_cast<size_t>(b) * q->words + s / 64];
    uint64_t bit = uint64_t(1) << (s % 64);
    if (word & bit)
      return false;
    word |= bit;
    return true;
  };
  if (!enter(block, storage))
    return;
  q->pending.assign(1, {block, storage});
  while (!q->pending.empty()) {
    auto [b, s] = q->pending.back();
    q->pending.pop_back();
    for (blockset *n = q->blocks[b]->pred; n; n = n->next) {
      uint32_t p = s_layout_number(q->blocks, n->node);
      if (ocode *definer = s_last_definer(q, p, s, INT32_MAX))
        visit(definer, q->blocks[p]);
      else if (enter(p, s))
        q->pending.push_back({p, s});
    }
  }
}

// The storage asked for before the record numbered `before` of the block.
static void s_reach_storage(reach_queries *q, uint32_t block, int32_t before, uint32_t storage,
                            const reach_visit &visit)
{
  if (ocode *definer = s_last_definer(q, block, storage, before))
    visit(definer, q->blocks[block]);
  else
    s_reach_entry(q, block, storage, visit);
}

void opt_reach_use(reach_queries *q, const dfa_ref *use, const reach_visit &visit)
{
  uint32_t block = s_layout_number(q->blocks, use->block);
  int32_t before = use->ref_inst->index;
  switch (use->type) {
  case SYM_REF:
  case CC_REF: {
    uint32_t s = use->type == SYM_REF ? s_byte_storage(q->defs, use->sym, use->offset) : s_flag_storage(use->flag);
    if (s != NO_STORAGE)
      s_reach_storage(q, block, before, s, visit);
    return;
  }
  case PTR_REF:
    for (uint32_t s = 0; s < q->storage.count; s++)
      if (q->storage.pointer_visible[s])
        s_reach_storage(q, block, before, s, visit);
    return;
  case CALL_REF: {
    bool c_function = s_calls_c_function(use->ref_inst);
    for (uint32_t s = 0; s < q->storage.count; s++)
      if (!c_function || !q->storage.temporary[s])
        s_reach_storage(q, block, before, s, visit);
    return;
  }
  }
}

void opt_reach_block_entry(reach_queries *q, basic_block *block, const reach_keep &keep, const reach_visit &visit)
{
  uint32_t b = s_layout_number(q->blocks, block);
  for (uint32_t s = 0; s < q->storage.count; s++)
    if (q->representative[s] != UINT32_MAX && keep(q->defs->ref[q->representative[s]]))
      s_reach_entry(q, b, s, visit);
}

void opt_reach_block_end(reach_queries *q, basic_block *block, const reach_keep &keep, const reach_visit &visit)
{
  uint32_t b = s_layout_number(q->blocks, block);
  for (uint32_t s = 0; s < q->storage.count; s++)
    if (q->representative[s] != UINT32_MAX && keep(q->defs->ref[q->representative[s]]))
      s_reach_storage(q, b, INT32_MAX, s, visit);
}

void opt_reach_byte_at(reach_queries *q, basic_block *block, const ocode *record, const symbol *sym,
                       int32_t offset, std::vector<const dfa_ref *> &out)
{
  out.clear();
  uint32_t s = s_byte_storage(q->defs, sym, offset);
  if (s == NO_STORAGE)
    return;
  // The definitions of the last record before `before` that defines it.
  auto last_record_defs = [&](uint32_t b, int32_t before) {
    auto [first, end] = s_block_defs_before(q, b, s, before);
    if (first == end)
      return false;
    const reach_occurrence *at = end;
    while (at != first && at[-1].index == end[-1].index)
      at--;
    for (; at != end; at++)
      out.push_back(q->defs->ref[at->def]);
    return true;
  };
  uint32_t start = s_layout_number(q->blocks, block);
  if (last_record_defs(start, record->index))
    return;
  uint32_t query = ++q->exact_queries;
  std::vector<uint32_t> pending{start};
  while (!pending.empty()) {
    uint32_t b = pending.back();
    pending.pop_back();
    for (blockset *n = q->blocks[b]->pred; n; n = n->next) {
      uint32_t p = s_layout_number(q->blocks, n->node);
      if (q->seen[p] == query)
        continue;
      q->seen[p] = query;
      if (!last_record_defs(p, INT32_MAX))
        pending.push_back(p);
    }
  }
}
