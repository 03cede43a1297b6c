// Cuts the compiler's own default data sections (udata and idata, where the
// statics of the unit go, the static locals of -scs among them) into
// sections that each fit one bank of 256 bytes.
//
// Why: code reaches every byte of a multi-byte object through one bank
// selection, and the banking pass takes two objects of one section to share
// a bank, both true only while no section is larger than a bank, which the
// linker then places within one bank. A unit with more data than that in
// its default sections would not link with linker scripts whose data
// regions are one bank each, and with regions that join banks an object of
// it could straddle a bank boundary. So, walking the master symbol list in
// source order, the objects of a default section fill a piece until the
// next one does not fit; it then begins the next piece, a section named
// after the default one with "_1", "_2", ... appended, whose marker is put
// into the list right before it. An object larger than a bank gets a piece
// of its own (code reaches such an object a byte at a time). Where the
// source enters the default section again, its marker is turned into one of
// the piece being filled. A unit whose default sections fit one bank keeps
// them whole and unchanged. Access sections, which lie in the access bank,
// are not cut.
#include "object/emitcut.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/compiler_assert.h"
#include "support/list.h"
#include "translate/trnsize.h"

namespace {

constexpr int64_t BANK_BYTES = 256;

// Whether the variable takes bytes of the udata or idata section that is
// current where the master list holds it, as the object writer places
// variables: a definition of static duration (not auto, overlay or extern),
// neither an enumeration constant nor a prototype's parameter, nor the
// alias through which a static parameter passes (it shares the parameter's
// bytes).
bool s_takes_data_bytes(const symbol *sym)
{
  const type_node *type = sym->data.var.type;
  if (type == nullptr || type->type == FUNCTION_TYPE || type->location != RAM_LOC)
    return false;
  const int sclass = sym->data.var.sclass;
  if (sclass == AUTO || sclass == SC_OVERLAY || sclass == SC_EXTERN)
    return false;
  if ((sym->enum_flags & SYM_ENUM_CONSTANT) || (sym->flags & SYM_PROTOTYPE_PARAM))
    return false;
#if !KORVASH_EXTENDED_MODE
  if (sym->flags & SYM_PARAM_ALIAS)
    return false;
#endif
  return sclass == SC_STATIC || (sym->flags & (SYM_TENTATIVE | SYM_INITIALIZED)) != 0;
}

// The bytes of an object, counted wide and held below any sum's overflow.
int64_t s_object_bytes(const type_node *type)
{
  const int64_t most = int64_t{1} << 40;
  int64_t count = 1;
  for (; type && type->type == ARRAY_TYPE; type = type->next)
    count = std::min(most, count * std::max<int64_t>(type->data.array.count, 1));
  const int64_t element = type ? ll_sizeof_type(type) : 0;
  return element <= 0 ? 0 : std::min(most, count * element);
}

// The filling of one default section's pieces.
struct section_cut {
  sym_section *whole = nullptr;  // the default section
  sym_section *piece = nullptr;  // the piece being filled
  int64_t bytes = 0;             // bytes of it so far
  int pieces = 0;                // pieces begun after the first
  bool current = false;          // the default section is current for its kind
};

// The next piece's marker, under the first free name.
symbol *s_next_piece(section_cut &cut)
{
  for (;;) {
    const std::string name = std::string(cut.whole->name) + "_" + std::to_string(++cut.pieces);
    if (symbol *marker = sym_make_section_marker(cut.whole, name.c_str()))
      return marker;
  }
}

void s_place_in_piece(symbol *sym, const sym_section *piece)
{
  free(sym->varlocate_section);
  sym->varlocate_section = strdup(piece->name);
  KORVASH_ASSERT(sym->varlocate_section);
  sym->varlocate_flags |= VARLOCATE_SECTION;
}

}  // namespace

void emit_cut_data_sections(void)
{
  if (master_symbol_list == nullptr)
    return;
  section_cut udata, idata;
  udata.whole = udata.piece = sym_get_default_data_section(SCN_UDATA);
  idata.whole = idata.piece = sym_get_default_data_section(SCN_IDATA);
  auto cut_of = [&](int kind) -> section_cut * {
    return kind == SCN_UDATA ? &udata : kind == SCN_IDATA ? &idata : nullptr;
  };
  std::unordered_set<const symbol *> placed;
  void *previous = nullptr;
  for (void *p = list_first(master_symbol_list); p; previous = p, p = list_next(p)) {
    symbol *item = *static_cast<symbol **>(p);
    if (item == nullptr)
      continue;
    if (item->type == SYM_SECTION) {
      sym_section *section = item->data.marker.section;
      section_cut *cut = section ? cut_of(section->kind) : nullptr;
      if (cut == nullptr)
        continue;
      cut->current = section == cut->whole || section == cut->piece;
      if (cut->current && section != cut->piece) {
        free(item->name);
        item->name = strdup(cut->piece->name);
        KORVASH_ASSERT(item->name);
        item->data.marker.section = cut->piece;
      }
      continue;
    }
    if (item->type != VARIABLE || !s_takes_data_bytes(item) || !placed.insert(item).second)
      continue;
    section_cut &cut = item->data.var.init ? idata : udata;
    if (!cut.current || cut.whole == nullptr || (cut.whole->attributes & SCN_ACCESS))
      continue;
    const int64_t size = s_object_bytes(item->data.var.type);
    if (cut.bytes > 0 && cut.bytes + size > BANK_BYTES) {
      symbol *marker = s_next_piece(cut);
      void *slot = list_inject_after_member(master_symbol_list, previous);
      KORVASH_ASSERT(slot);
      *static_cast<symbol **>(slot) = marker;
      cut.piece = marker->data.marker.section;
      cut.bytes = 0;
    }
    cut.bytes += size;
    if (cut.piece != cut.whole)
      s_place_in_piece(item, cut.piece);
  }
}
