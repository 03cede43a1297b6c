// Which data bytes belong to volatile objects.
#include "optimise/opt18-volatile.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-facts.h"
#include "optimise/opt18-mode.h"
#include "support/list.h"
#include "support/wrapint.h"
#include "translate/trn18.h"

// The size of an object of a type that is no array, 0 where it is not
// complete.
static int32_t s_element_size(const type_node *type)
{
  switch (type->type) {
  case BASIC_TYPE:
    return type->data.basic.base >= BT_CHAR && type->data.basic.base <= BT_DOUBLE ? ll_sizeof_type(type) : 0;
  case SUE_TYPE:
    return type->data.sue.tag && type->data.sue.tag->type ? type->data.sue.tag->type->size : 0;
  case POINTER_TYPE:
    return type->next && type->next->location && type->next->range ? ll_sizeof_type(type) : 0;
  default:
    return 0;
  }
}

// The size of an object of the type, 0 where it is not complete.
static int32_t s_known_size(const type_node *type)
{
  // The dimensions of an array, outermost first, multiply the size of its
  // element (a dimension not given counts once); a loop, since a
  // declaration may give any number of them.
  int32_t count = 1;
  for (; type && type->type == ARRAY_TYPE; type = type->next)
    if (type->data.array.count)
      count = wrap_mul(count, type->data.array.count);
  if (type == nullptr)
    return 0;
  return wrap_mul(count, s_element_size(type));
}

// The byte of the element that byte *byte of an array of the type falls in,
// through its dimensions down to an element that is no array or a volatile
// one: the element's type, null where an element's size is not known.
// Linear in the dimensions: the size of each dimension's element is
// computed once, from the innermost outwards.
static const type_node *s_element_byte(const type_node *type, int32_t *byte)
{
  std::vector<const type_node *> dimensions;
  for (; type->type == ARRAY_TYPE && !(type->qualifiers & TQ_VOLATILE); type = type->next) {
    dimensions.push_back(type);
    if (type->next == nullptr)
      return nullptr;
  }
  std::vector<int32_t> element_sizes(dimensions.size());
  int32_t size = s_known_size(type);
  for (size_t i = dimensions.size(); i-- > 0;) {
    element_sizes[i] = size;
    if (dimensions[i]->data.array.count)
      size = wrap_mul(size, dimensions[i]->data.array.count);
  }
  for (int32_t element : element_sizes) {
    if (element <= 0)
      return nullptr;
    *byte %= element;
  }
  return type;
}

// Whether byte `offset` of an object of the type lies in a volatile object:
// the type itself, an element (every element alike) or a member covering
// the byte (in a union, any of them). The types to look at, with the byte
// in each, are kept on a stack of their own: arrays of any number of
// dimensions and structures nested to any depth take no stack of the
// program's.
static bool s_type_byte_is_volatile(const type_node *type, int32_t offset)
{
  // A scalar, the most asked about, needs no stack.
  if (type && type->type != ARRAY_TYPE && type->type != SUE_TYPE)
    return offset >= 0 && (type->qualifiers & TQ_VOLATILE);
  std::vector<std::pair<const type_node *, int32_t>> pending = {{type, offset}};
  while (!pending.empty()) {
    auto [at, byte] = pending.back();
    pending.pop_back();
    if (at == nullptr || byte < 0)
      continue;
    if (at->type == ARRAY_TYPE && !(at->qualifiers & TQ_VOLATILE)) {
      at = s_element_byte(at, &byte);
      if (at == nullptr)
        continue;
    }
    if (at->qualifiers & TQ_VOLATILE)
      return true;
    if (at->type != SUE_TYPE || at->data.sue.tag == nullptr)
      continue;
    const tag_definition *definition = at->data.sue.tag->type;
    if (definition == nullptr || definition->type == ENUM_TAG)
      continue;
    // Later members are pushed first, so that they are looked at in order.
    std::vector<std::pair<const type_node *, int32_t>> covering;
    for (const member_record *m = definition->data.su.members; m; m = m->next) {
      const int32_t start = m->offset;
      if (byte >= start && byte < start + s_known_size(m->type))
        covering.push_back({m->type, byte - start});
    }
    pending.insert(pending.end(), covering.rbegin(), covering.rend());
  }
  return false;
}

bool opt_is_volatile_byte(const symbol *sym, int32_t offset)
{
  return sym && sym->type == VARIABLE && s_type_byte_is_volatile(sym->data.var.type, offset);
}

bool opt_is_plain_byte(const symbol *sym, int32_t offset)
{
  return !opt_is_volatile_byte(sym, offset) && !opt_is_indirect_register(sym);
}

bool opt_read_is_observable(const symbol *sym, int32_t offset)
{
  if (sym == nullptr)
    return false;
  // The frame's and the stack's windows, volatile as registers: which byte
  // they reach is the frame's question.
  for (const symbol *window : {INDF1sym, INDF2sym, PLUSW1sym, PLUSW2sym})
    if (window && sym == window)
      return false;
  const symbol *observable[] = {
      INDF0sym,    PLUSW0sym,   POSTINC0sym, POSTDEC0sym, PREINC0sym,  POSTINC1sym,
      POSTDEC1sym, PREINC1sym,  POSTINC2sym, POSTDEC2sym, PREINC2sym,
  };
  for (const symbol *s : observable)
    if (s && s == sym)
      return true;
  return opt_is_volatile_byte(sym, offset);
}

bool frame_volatiles::contains(int32_t offset) const
{
  return std::binary_search(offsets.begin(), offsets.end(), offset);
}

// ---- the frames of the module's functions ----------------------------------------

namespace {

// The volatile frame bytes of every function, and the state of the master
// symbol list they were read from: the index is read again when the list
// has changed.
struct frame_index {
  list_stamp stamp;
  std::unordered_map<const symbol *, std::vector<int32_t>> functions;
};

frame_index s_index;

// The automatic objects and parameters lie between a function's begin and
// end markers; a prototype's parameters have no frame.
void s_read_frames(frame_index &index)
{
  index.functions.clear();
  const symbol *function = nullptr;
  for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
    const symbol *item = *static_cast<symbol **>(p);
    if (item == nullptr)
      continue;
    if (item->type == SYM_FUNCTION_BEGIN) {
      function = item->data.marker.sym;
      continue;
    }
    if (item->type == SYM_FUNCTION_END) {
      function = nullptr;
      continue;
    }
    if (function == nullptr || item->type != VARIABLE || item->data.var.sclass != AUTO ||
        (item->flags & SYM_PROTOTYPE_PARAM))
      continue;
    const int32_t size = s_known_size(item->data.var.type);
    for (int32_t byte = 0; byte < size; ++byte)
      if (s_type_byte_is_volatile(item->data.var.type, byte))
        index.functions[function].push_back(item->data.var.offset + byte);
  }
  for (auto &entry : index.functions) {
    std::sort(entry.second.begin(), entry.second.end());
    entry.second.erase(std::unique(entry.second.begin(), entry.second.end()), entry.second.end());
  }
}

}  // namespace

void opt_forget_frame_index(void) { s_index = frame_index{}; }

frame_volatiles opt_frame_volatiles(const ocode *bfunct)
{
  if (bfunct == nullptr || bfunct->type != OC_BFUNCT || master_symbol_list == nullptr)
    return {};
  const list_stamp now = list_stamp_of(master_symbol_list);
  if (!list_stamp_equal(s_index.stamp, now)) {
    s_read_frames(s_index);
    s_index.stamp = now;
  }
  auto found = s_index.functions.find(bfunct->data.funct.sym);
  return found == s_index.functions.end() ? frame_volatiles{} : frame_volatiles{found->second};
}

bool opt_bit_test_is_observable(const ocode_bit_test &test, const frame_volatiles &frame)
{
  if (!opt_bit_test_names_symbol(test))
    return frame.contains(opt_bit_test_frame_offset(test));
  if ((INDF2sym && test.sym == INDF2sym) || (PLUSW2sym && test.sym == PLUSW2sym))
    return !frame.empty();
  return opt_read_is_observable(test.sym, test.offset);
}
