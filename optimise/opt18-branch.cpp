// Branch resolution by worst-case distance.
#include "optimise/opt18-branch.h"

#include <cstdlib>
#include <cstring>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-mode.h"
#include "support/compiler_assert.h"

static int s_is_pseudo(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }
static int s_is_conditional_pseudo(const ocode *r) { return r->type >= OC_BZ && r->type <= OC_BTFBC; }

int opt_invert_branch_kind(int kind)
{
  switch (kind) {
  case OC_BZ: return OC_BNZ;
  case OC_BNZ: return OC_BZ;
  case OC_BC: return OC_BNC;
  case OC_BNC: return OC_BC;
  case OC_BOV: return OC_BNOV;
  case OC_BNOV: return OC_BOV;
  case OC_BN: return OC_BNN;
  case OC_BNN: return OC_BN;
  case OC_BTFBS: return OC_BTFBC;
  case OC_BTFBC: return OC_BTFBS;
  }
  KORVASH_ASSERT(!"no inverse for the branch");
}

// The pseudo branch kind of a real branch instruction.
static int s_pseudo_kind_of(int opcode)
{
  switch (opcode) {
  case BZ: return OC_BZ;
  case BNZ: return OC_BNZ;
  case BC: return OC_BC;
  case BNC: return OC_BNC;
  case BOV: return OC_BOV;
  case BNOV: return OC_BNOV;
  case BN: return OC_BN;
  case BNN: return OC_BNN;
  case BRA:
  case GOTO: return OC_BRANCH;
  }
  KORVASH_ASSERT(!"branch instruction without pseudo form");
}

ocode *s_find_literal_branch_target(ocode *branch)
{
  KORVASH_ASSERT(s_is_pseudo(branch) && branch->data.branch.type == LITERAL_BRANCH);
  int n = branch->data.branch.literal;
  int forward = n > 0;
  if (n < 0)
    n = -n;
  ocode *r = branch;
  while (n > 0) {
    KORVASH_ASSERT(r);
    KORVASH_ASSERT(r->type != (forward ? OC_EFUNCT : OC_BFUNCT));
    if (r->type == OC_INST || s_is_pseudo(r))
      --n;
    r = forward ? r->next : r->prev;
  }
  KORVASH_ASSERT(r);
  return r;
}

ocode *s_do_convert_literal_branch(ocode *branch)
{
  ocode *label = opt_insert_label(s_find_literal_branch_target(branch));
  branch->data.branch.type = LABEL_BRANCH;
  branch->data.branch.label = label;
  return label;
}

void s_convert_literal_branches(ocode *list)
{
  for (ocode *r = list; r; r = r->next) {
    if (s_is_pseudo(r)) {
      if (r->data.branch.type == LITERAL_BRANCH)
        s_do_convert_literal_branch(r);
      continue;
    }
    if (r->type != OC_INST || r->data.inst.ins->from_inline_asm || !is_branch(r) || is_skip_conditional(r))
      continue;
    ins *inst = r->data.inst.ins;
    int kind = s_pseudo_kind_of(inst->opcode);
    if (inst->opcode == GOTO) {
      KORVASH_ASSERT(r->next && r->next->type == OC_INST && r->next->data.inst.ins->opcode == WORD2);
      remove_instruction(r->next);
    }
    operand op = inst->operand[0];
    free(inst);
    memset(&r->data, 0, sizeof r->data);
    r->type = kind;
    r->data.branch.resolved = NOT_RESOLVED;
    if (op.type == SYMBOL_OP) {
      KORVASH_ASSERT(op.data.symbol.offset == 0);
      r->data.branch.type = SYMBOL_BRANCH;
      r->data.branch.sym = op.data.symbol.sym;
    } else {
      r->data.branch.type = LITERAL_BRANCH;
      r->data.branch.literal = op.data.literal + 1;
      s_do_convert_literal_branch(r);
    }
  }
}

int s_max_instruction_size(const ocode *record)
{
  if (record->type == OC_INST)
    return 1;
  if (!s_is_pseudo(record))
    return 0;
  switch (record->data.branch.resolved) {
  case NOT_RESOLVED: return record->type == OC_BRANCH ? 2 : 3;
  case RESOLVED_BRA:
  case RESOLVED_BCOND: return 1;
  case RESOLVED_BRACOND:
  case RESOLVED_GOTO: return 2;
  case RESOLVED_GOTOCOND: return 3;
  }
  KORVASH_ASSERT(!"resolved form out of range");
}

// A branch to a symbol that is no label is taken as out of every reach.
static constexpr int FAR_DISTANCE = 65535;

static int s_is_far_symbol_branch(const ocode *record)
{
  if (record->type == OC_INST || record->data.branch.type != SYMBOL_BRANCH)
    return 0;
  KORVASH_ASSERT(record->data.branch.sym);
  return record->data.branch.sym->type != SYM_LABEL;
}

// The record a pseudo branch or a CALL goes to, but for a far symbol.
static const ocode *s_branch_target(const ocode *record)
{
  if (record->type == OC_INST) {
    KORVASH_ASSERT(record->data.inst.ins->opcode == CALL);
    const operand &op = record->data.inst.ins->operand[0];
    KORVASH_ASSERT(op.type == SYMBOL_OP && op.data.symbol.sym);
    return op.data.symbol.sym->bfunct_ocode;
  }
  KORVASH_ASSERT(s_is_pseudo(record));
  if (record->data.branch.type == SYMBOL_BRANCH)
    return record->data.branch.sym->label_ocode;
  KORVASH_ASSERT(record->data.branch.type == LABEL_BRANCH);
  return record->data.branch.label;
}

int s_max_distance_to_branch_target(const ocode *record, int limit)
{
  if (s_is_far_symbol_branch(record))
    return FAR_DISTANCE;
  const ocode *target = s_branch_target(record);
  KORVASH_ASSERT(target);
  int distance = 0;
  if (target->index > record->index) {
    distance = 1;
    const ocode *r = record->next;
    for (;; r = r->next) {
      KORVASH_ASSERT(r);
      distance += s_max_instruction_size(r);
      if (r == target || distance > limit)
        break;
    }
  } else if (target->index < record->index) {
    for (const ocode *r = target; r != record && distance <= limit; r = r->next) {
      KORVASH_ASSERT(r);
      distance += s_max_instruction_size(r);
    }
  }
  return distance;
}

branch_distances::branch_distances(ocode *list)
{
  for (const ocode *r = list; r; r = r->next) {
    KORVASH_ASSERT(r->index == static_cast<int32_t>(records_.size()));
    records_.push_back(r);
    sizes_.push_back(s_max_instruction_size(r));
  }
  // Each node holds the sizes of its own range; it passes the sum on to the
  // node whose range covers it next.
  tree_.assign(sizes_.size() + 1, 0);
  for (size_t k = 1; k < tree_.size(); ++k) {
    tree_[k] += sizes_[k - 1];
    size_t up = k + (k & -k);
    if (up < tree_.size())
      tree_[up] += tree_[k];
  }
}

bool branch_distances::holds(const ocode *record) const
{
  return record->index >= 0 && static_cast<size_t>(record->index) < records_.size() &&
         records_[static_cast<size_t>(record->index)] == record;
}

void branch_distances::add(size_t index, int delta)
{
  sizes_[index] += delta;
  for (size_t k = index + 1; k < tree_.size(); k += k & -k)
    tree_[k] += delta;
}

int branch_distances::sum_before(size_t index) const
{
  int sum = 0;
  for (size_t k = index; k > 0; k -= k & -k)
    sum += tree_[k];
  return sum;
}

void branch_distances::resize(const ocode *record)
{
  KORVASH_ASSERT(holds(record));
  size_t at = static_cast<size_t>(record->index);
  add(at, s_max_instruction_size(record) - sizes_[at]);
}

void branch_distances::drop(int32_t index)
{
  KORVASH_ASSERT(index >= 0 && static_cast<size_t>(index) < records_.size() && records_[index]);
  size_t at = static_cast<size_t>(index);
  records_[at] = nullptr;
  add(at, -sizes_[at]);
}

int branch_distances::distance(const ocode *record, int limit) const
{
  if (s_is_far_symbol_branch(record))
    return FAR_DISTANCE;
  const ocode *target = s_branch_target(record);
  if (!target || !holds(target) || !holds(record))
    return s_max_distance_to_branch_target(record, limit);
  size_t from = static_cast<size_t>(record->index), to = static_cast<size_t>(target->index);
  // Forward: the branch counts one word, then every record up to the target
  // inclusive; backward: the target up to the branch exclusive.
  if (to > from)
    return 1 + sum_before(to + 1) - sum_before(from + 1);
  return to < from ? sum_before(from) - sum_before(to) : 0;
}

static int s_target_is_after(const ocode *branch)
{
  const ocode *target = branch->data.branch.type == LABEL_BRANCH ? branch->data.branch.label
                                                                 : branch->data.branch.sym->label_ocode;
  return target && target->index > branch->index;
}

static int s_same_section(const symbol *a, const symbol *b)
{
  return (a->varlocate_flags & VARLOCATE_SECTION) && (b->varlocate_flags & VARLOCATE_SECTION) &&
         a->varlocate_section && b->varlocate_section && strcmp(a->varlocate_section, b->varlocate_section) == 0;
}

// Whether a CALL may become RCALL once its callee is near: it names a
// function of the caller's section, outside in-line assembly.
static int s_may_become_rcall(const ocode *call, const symbol *function)
{
  KORVASH_ASSERT(function);
  const ins *inst = call->data.inst.ins;
  if (inst->from_inline_asm || inst->operand[0].type != SYMBOL_OP)
    return 0;
  const symbol *callee = inst->operand[0].data.symbol.sym;
  return callee && callee->bfunct_ocode && s_same_section(callee, function);
}

// The records the first phase may decide, in list order: the unresolved
// pseudo branches and the calls that may become RCALL. Nothing else changes
// in that phase, so its passes look at these alone.
static std::vector<ocode *> s_undecided_records(ocode *list)
{
  std::vector<ocode *> undecided;
  const symbol *function = nullptr;
  for (ocode *r = list; r; r = r->next) {
    if (r->type == OC_BFUNCT)
      function = r->data.funct.sym;
    else if (r->type == OC_EFUNCT)
      function = nullptr;
    if (s_is_pseudo(r) ? r->data.branch.resolved == NOT_RESOLVED
                       : r->type == OC_INST && r->data.inst.ins->opcode == CALL && s_may_become_rcall(r, function))
      undecided.push_back(r);
  }
  return undecided;
}

// Decides the pseudo branch when its short form surely reaches; 1 when it did.
static int s_resolve_short(ocode *r, branch_distances &distances)
{
  int d = distances.distance(r, BRA_REACH);
  if (r->type == OC_BRANCH) {
    if (d <= BRA_REACH)
      r->data.branch.resolved = RESOLVED_BRA;
  } else if (r->type == OC_BTFBS || r->type == OC_BTFBC) {
    if (d == 2 && s_target_is_after(r))
      r->data.branch.resolved = RESOLVED_BCOND;
  } else if (d <= BCOND_REACH) {
    r->data.branch.resolved = RESOLVED_BCOND;
  }
  if (r->data.branch.resolved == NOT_RESOLVED)
    return 0;
  distances.resize(r);
  return 1;
}

// Makes the call RCALL when its callee surely is in reach; 1 when it did.
static int s_shorten_call(ocode *r, branch_distances &distances)
{
  if (distances.distance(r, BRA_REACH) > BRA_REACH)
    return 0;
  ins *inst = r->data.inst.ins;
  inst->opcode = RCALL;
  inst->operand[0].reloct = RELOCT_BRA_RCALL;
  ocode *second = r->next;
  KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
  int32_t at = second->index;
  if (remove_instruction(second) == 0)
    distances.drop(at);
  return 1;
}

// One pass of the first phase over the undecided records, which keeps the
// ones still undecided; 1 when something was decided.
static int s_resolve_short_pass(std::vector<ocode *> &undecided, branch_distances &distances)
{
  size_t kept = 0;
  for (ocode *r : undecided)
    if (!(s_is_pseudo(r) ? s_resolve_short(r, distances) : s_shorten_call(r, distances)))
      undecided[kept++] = r;
  int changed = kept < undecided.size();
  undecided.resize(kept);
  return changed;
}

// The relative branch instruction of a flag-condition kind.
static ins *s_bcond(int kind, int32_t n)
{
  switch (kind) {
  case OC_BZ: return i18_BZ(n);
  case OC_BNZ: return i18_BNZ(n);
  case OC_BC: return i18_BC(n);
  case OC_BNC: return i18_BNC(n);
  case OC_BOV: return i18_BOV(n);
  case OC_BNOV: return i18_BNOV(n);
  case OC_BN: return i18_BN(n);
  case OC_BNN: return i18_BNN(n);
  }
  KORVASH_ASSERT(!"not a flag-condition branch");
}

// The skip that jumps over the next word when the tested bit is as the kind
// says: OC_BTFBS skips when set, OC_BTFBC when clear.
static ins *s_skip(int kind, const ocode_bit_test &t)
{
  if (!opt_bit_test_names_symbol(t)) {
    int k = opt_bit_test_frame_offset(t);
    return kind == OC_BTFBS ? i18_BTFSS_idx(k, t.bit) : i18_BTFSC_idx(k, t.bit);
  }
  return kind == OC_BTFBS ? i18_BTFSS(t.sym, t.offset, t.bit) : i18_BTFSC(t.sym, t.offset, t.bit);
}

// The first word of a test of the given kind that branches (or skips) n words.
static ins *s_condition(int kind, const ocode_bit_test &t, int32_t n)
{
  if (kind == OC_BTFBS || kind == OC_BTFBC) {
    return s_skip(kind, t);
  }
  return s_bcond(kind, n);
}

// The symbol a far branch names; labels referred to this way are kept.
static symbol *s_goto_symbol(ocode *r)
{
  ocode_branch &b = r->data.branch;
  if (b.type == SYMBOL_BRANCH) {
    if (b.sym->type == SYM_LABEL && b.sym->label_ocode)
      b.sym->label_ocode->data.label.used_in_relocation = 1;
    return b.sym;
  }
  KORVASH_ASSERT(b.type == LABEL_BRANCH);
  ocode *label = b.label;
  symbol *sym = sym_temp_label(label->line, label->file);
  label->data.label.sym = sym;
  sym->label_ocode = label;
  label->data.label.used_in_relocation = 1;
  return sym;
}

// The symbol a BRACOND names: a label gets one when it has none.
static void s_name_near_target(ocode *r)
{
  ocode_branch &b = r->data.branch;
  if (b.type != LABEL_BRANCH || b.label->data.label.sym)
    return;
  symbol *sym = sym_temp_label(b.label->line, b.label->file);
  b.label->data.label.sym = sym;
  sym->label_ocode = b.label;
}

static void s_make_inst(ocode *r, ins *inst)
{
  memset(&r->data, 0, sizeof r->data);
  r->type = OC_INST;
  r->data.inst.ins = inst;
}

static ocode *s_insert_inst(ocode *at, ins *inst)
{
  ocode *r = ocodeInst(inst, at->line, at->file);
  opt_insert_after(at, r);
  return r;
}

static int s_forward(const ocode *r)
{
  const ocode_branch &b = r->data.branch;
  const ocode *target = b.type == LABEL_BRANCH ? b.label : (b.sym->type == SYM_LABEL ? b.sym->label_ocode : nullptr);
  return target && target->index > r->index;
}

// Turns one decided pseudo branch into its instructions. Its worst-case
// size is the size of what it becomes, so the distances taken before any
// branch was turned stay those of the list.
static void s_emit_branch(ocode *r, const branch_distances &distances)
{
  int kind = r->type;
  ocode_branch b = r->data.branch;
  switch (b.resolved) {
  case RESOLVED_BRA: {
    KORVASH_ASSERT(kind == OC_BRANCH);
    int d = distances.distance(r);
    s_make_inst(r, i18_BRA(s_forward(r) ? d - 1 : -d - 1));
    break;
  }
  case RESOLVED_BCOND: {
    int d = distances.distance(r);
    int32_t n = s_forward(r) ? d - 1 : -d - 1;
    if (kind == OC_BTFBS || kind == OC_BTFBC) {
      KORVASH_ASSERT(n == 1);
      s_make_inst(r, s_skip(kind, b.data));
    } else {
      s_make_inst(r, s_bcond(kind, n));
    }
    break;
  }
  case RESOLVED_BRACOND: {
    KORVASH_ASSERT(s_is_conditional_pseudo(r));
    int d = distances.distance(r);
    int32_t n = s_forward(r) ? d - 1 : -d - 2;
    s_name_near_target(r);
    s_make_inst(r, s_condition(opt_invert_branch_kind(kind), b.data, 1));
    s_insert_inst(r, i18_BRA(n));
    break;
  }
  case RESOLVED_GOTO: {
    KORVASH_ASSERT(kind == OC_BRANCH);
    symbol *sym = s_goto_symbol(r);
    s_make_inst(r, i18_GOTO(sym, 0));
    s_insert_inst(r, i18_GOTO2(sym, 0));
    break;
  }
  case RESOLVED_GOTOCOND: {
    KORVASH_ASSERT(s_is_conditional_pseudo(r));
    symbol *sym = s_goto_symbol(r);
    s_make_inst(r, s_condition(opt_invert_branch_kind(kind), b.data, 2));
    ocode *g = s_insert_inst(r, i18_GOTO(sym, 0));
    s_insert_inst(g, i18_GOTO2(sym, 0));
    break;
  }
  default:
    KORVASH_ASSERT(!"resolved form out of range");
  }
}

int opt_function_has_inline_asm(const symbol *function)
{
  return function && (function->flags & SYM_HAS_INLINE_ASM) ? 1 : 0;
}

void s_resolve_branches(ocode *list)
{
  ocode_enumerate(list);
  branch_distances distances(list);
  std::vector<ocode *> undecided = s_undecided_records(list);
  while (s_resolve_short_pass(undecided, distances)) {
  }
  for (int changed = 1; changed;) {
    changed = 0;
    for (ocode *r : undecided)
      if (s_is_conditional_pseudo(r) && r->data.branch.resolved == NOT_RESOLVED &&
          distances.distance(r, BRA_REACH) <= BRA_REACH) {
        r->data.branch.resolved = RESOLVED_BRACOND;
        distances.resize(r);
        changed = 1;
      }
  }
  // A far branch keeps the worst-case size it had unresolved.
  for (ocode *r = list; r; r = r->next)
    if (s_is_pseudo(r) && r->data.branch.resolved == NOT_RESOLVED)
      r->data.branch.resolved = r->type == OC_BRANCH ? RESOLVED_GOTO : RESOLVED_GOTOCOND;
  for (ocode *r = list; r; r = r->next)
    if (s_is_pseudo(r))
      s_emit_branch(r, distances);

  int inline_asm = 0;
  for (ocode *r = list; r;) {
    ocode *next = r->next;
    if (r->type == OC_EFUNCT)
      inline_asm = 0;
    else if (r->type == OC_BFUNCT)
      inline_asm = opt_function_has_inline_asm(r->data.funct.sym);
    else if (r->type == OC_LABEL) {
      if (inline_asm && r->data.label.sym)
        r->data.label.used_in_relocation = 1;
      else if (!r->data.label.used_in_relocation)
        remove_instruction(r);
    }
    r = next;
  }
}
