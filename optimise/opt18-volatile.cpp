// Which data bytes belong to volatile objects.
#include "optimise/opt18-volatile.h"

#include <algorithm>
#include <unordered_map>

#include "codegen/gensymbols.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "optimise/opt18-facts.h"
#include "optimise/opt18-mode.h"
#include "support/list.h"
#include "translate/trn18.h"

// The size of an object of the type, 0 where it is not complete.
static int32_t s_known_size(const type_node *type)
{
  if (type == nullptr)
    return 0;
  switch (type->type) {
  case BASIC_TYPE:
    return type->data.basic.base >= BT_CHAR && type->data.basic.base <= BT_DOUBLE ? ll_sizeof_type(type) : 0;
  case SUE_TYPE:
    return type->data.sue.tag && type->data.sue.tag->type ? type->data.sue.tag->type->size : 0;
  case POINTER_TYPE:
    return type->next && type->next->location && type->next->range ? ll_sizeof_type(type) : 0;
  case ARRAY_TYPE: {
    const int32_t element = s_known_size(type->next);
    return type->data.array.count ? element * type->data.array.count : element;
  }
  default:
    return 0;
  }
}

// Whether byte `offset` of an object of the type lies in a volatile object:
// the type itself, an element (every element alike) or a member covering
// the byte (in a union, any of them).
static bool s_type_byte_is_volatile(const type_node *type, int32_t offset)
{
  if (type == nullptr || offset < 0)
    return false;
  if (type->qualifiers & TQ_VOLATILE)
    return true;
  if (type->type == ARRAY_TYPE) {
    const int32_t size = s_known_size(type->next);
    return size > 0 && s_type_byte_is_volatile(type->next, offset % size);
  }
  if (type->type != SUE_TYPE || type->data.sue.tag == nullptr)
    return false;
  const tag_definition *definition = type->data.sue.tag->type;
  if (definition == nullptr || definition->type == ENUM_TAG)
    return false;
  for (const member_record *m = definition->data.su.members; m; m = m->next) {
    const int32_t start = m->offset;
    if (offset >= start && offset < start + s_known_size(m->type) &&
        s_type_byte_is_volatile(m->type, offset - start))
      return true;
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
  const list *source = nullptr;
  unsigned count = 0;
  const list_node *tail = nullptr;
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
  const list *source = master_symbol_list;
  if (s_index.source != source || s_index.count != source->count || s_index.tail != source->tail) {
    s_read_frames(s_index);
    s_index.source = source;
    s_index.count = source->count;
    s_index.tail = source->tail;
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
