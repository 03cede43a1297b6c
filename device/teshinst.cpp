// Queries over the instruction-set rows of the four cores. The rows come from
// device/instructions.dat (generated tables, teshinst_rows.h); every member of
// a core is the same table-driven operation applied to that core's rows.
#include "device/teshinst.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "device/teshinst_rows.h"
#include "support/compiler_assert.h"

// ---- Rows ----

[[noreturn]] static void s_fail(const char *what) { _assert(what, __FILE__, __LINE__); }

// The row that decodes the word (the matching row with the most fixed bits),
// or null. Rows are ordered by fixed bits, so the first match is that row.
static const teshinst_row *s_match(const teshinst_core &core, uint16_t word) {
  uint16_t w = word & core.word_mask;
  for (int i = 0; i < core.nrows; i++)
    if ((w & core.rows[i].mask) == core.rows[i].pattern)
      return &core.rows[i];
  return nullptr;
}

static const teshinst_row &s_decode(const teshinst_core &core, uint16_t word) {
  const teshinst_row *row = s_match(core, word);
  if (!row)
    s_fail("word matches no instruction of the core");
  return *row;
}

static const teshinst_row &s_row(const teshinst_core &core, instruction_type type) {
  if (type < 0 || type > INSTRUCTION_TYPE_COUNT || core.index[type] < 0)
    s_fail("instruction type has no row in the core");
  return core.rows[core.index[type]];
}

static int s_which(int which) {
  if (which < 0 || which > 2)
    s_fail("operand index 0 to 2");
  return which;
}

static unsigned s_fieldMask(const teshinst_row &row, int n) {
  return (1u << row.width[n]) - 1;
}

// ---- Table-driven operations ----

static unsigned s_getOperand(const teshinst_core &core, uint16_t word, int n) {
  const teshinst_row &row = s_decode(core, word);
  if (row.width[n] == 0)
    return 0;
  return (word >> row.lo[n]) & s_fieldMask(row, n);
}

static void s_setOperand(const teshinst_core &core, uint16_t *word, uint16_t value, int n) {
  const teshinst_row &row = s_decode(core, *word);
  if (row.width[n] == 0)
    return;
  unsigned field = s_fieldMask(row, n);
  *word = (uint16_t)((*word & ~(field << row.lo[n])) | ((value & field) << row.lo[n]));
}

static void s_setInstType(const teshinst_core &core, uint16_t *word, instruction_type type) {
  const teshinst_row &row = s_row(core, type);
  *word = (uint16_t)((*word & ~row.mask) | row.pattern);
}

static int s_mnemonic2type(const teshinst_core &core, const char *text,
                           instruction_type *type, int extended) {
  for (int i = 0; i < core.nrows; i++) {
    const teshinst_row &row = core.rows[i];
    if (row.extended && !extended)
      continue;
    if (strcasecmp(text, row.name) == 0) {
      *type = row.type;
      return 1;
    }
  }
  return 0;
}

static int s_isOpcodeValid(const teshinst_core &core, uint16_t word, int extended) {
  const teshinst_row *row = s_match(core, word);
  return row && (extended || !row->extended);
}

// ---- Members ----

#define TESHINST_DEFINE_MEMBERS(FAMILY)                                                  \
  instruction_type getInstType_##FAMILY(uint16_t word) {                                 \
    return s_decode(teshinst_core_##FAMILY, word).type;                                  \
  }                                                                                      \
  unsigned getOperandOne_##FAMILY(uint16_t word) {                                       \
    return s_getOperand(teshinst_core_##FAMILY, word, 0);                                \
  }                                                                                      \
  unsigned getOperandTwo_##FAMILY(uint16_t word) {                                       \
    return s_getOperand(teshinst_core_##FAMILY, word, 1);                                \
  }                                                                                      \
  unsigned getOperandThree_##FAMILY(uint16_t word) {                                     \
    return s_getOperand(teshinst_core_##FAMILY, word, 2);                                \
  }                                                                                      \
  unsigned getOperand_##FAMILY(uint16_t word, int which) {                               \
    return s_getOperand(teshinst_core_##FAMILY, word, s_which(which));                   \
  }                                                                                      \
  void setInstType_##FAMILY(uint16_t *word, instruction_type type) {                     \
    s_setInstType(teshinst_core_##FAMILY, word, type);                                   \
  }                                                                                      \
  void setOperandOne_##FAMILY(uint16_t *word, uint16_t value) {                          \
    s_setOperand(teshinst_core_##FAMILY, word, value, 0);                                \
  }                                                                                      \
  void setOperandTwo_##FAMILY(uint16_t *word, uint16_t value) {                          \
    s_setOperand(teshinst_core_##FAMILY, word, value, 1);                                \
  }                                                                                      \
  void setOperandThree_##FAMILY(uint16_t *word, uint16_t value) {                        \
    s_setOperand(teshinst_core_##FAMILY, word, value, 2);                                \
  }                                                                                      \
  int hasOperandOne_##FAMILY(instruction_type type) {                                    \
    return s_row(teshinst_core_##FAMILY, type).letter[0] != 0;                           \
  }                                                                                      \
  int hasOperandTwo_##FAMILY(instruction_type type) {                                    \
    return s_row(teshinst_core_##FAMILY, type).letter[1] != 0;                           \
  }                                                                                      \
  int hasOperandThree_##FAMILY(instruction_type type) {                                  \
    return s_row(teshinst_core_##FAMILY, type).letter[2] != 0;                           \
  }                                                                                      \
  int hasOperand_##FAMILY(instruction_type type, int which) {                            \
    return s_row(teshinst_core_##FAMILY, type).letter[s_which(which)] != 0;              \
  }                                                                                      \
  int hasWord2_##FAMILY(instruction_type type) {                                         \
    return s_row(teshinst_core_##FAMILY, type).word2_arg > 0;                            \
  }                                                                                      \
  int getOperandOneReloct_##FAMILY(instruction_type type) {                              \
    return s_row(teshinst_core_##FAMILY, type).reloc[0];                                 \
  }                                                                                      \
  int getOperandTwoReloct_##FAMILY(instruction_type type) {                              \
    return s_row(teshinst_core_##FAMILY, type).reloc[1];                                 \
  }                                                                                      \
  int getOperandThreeReloct_##FAMILY(instruction_type type) {                            \
    return s_row(teshinst_core_##FAMILY, type).reloc[2];                                 \
  }                                                                                      \
  int getOperandReloct_##FAMILY(instruction_type type, int which) {                      \
    return s_row(teshinst_core_##FAMILY, type).reloc[s_which(which)];                    \
  }                                                                                      \
  int getWord2Reloct_##FAMILY(instruction_type type) {                                   \
    return s_row(teshinst_core_##FAMILY, type).reloc_word2;                              \
  }                                                                                      \
  int getWord2Arg_##FAMILY(instruction_type type) {                                      \
    return s_row(teshinst_core_##FAMILY, type).word2_arg;                                \
  }

TESHINST_DEFINE_MEMBERS(ZELTMARO)
TESHINST_DEFINE_MEMBERS(ZELTVESK)
TESHINST_DEFINE_MEMBERS(ZELTBIRN)
TESHINST_DEFINE_MEMBERS(ZELTCORE)

int mnemonic2type_ZELTMARO(const char *text, instruction_type *type) {
  return s_mnemonic2type(teshinst_core_ZELTMARO, text, type, 0);
}
int mnemonic2type_ZELTVESK(const char *text, instruction_type *type) {
  return s_mnemonic2type(teshinst_core_ZELTVESK, text, type, 0);
}
int mnemonic2type_ZELTBIRN(const char *text, instruction_type *type) {
  return s_mnemonic2type(teshinst_core_ZELTBIRN, text, type, 0);
}
int mnemonic2type_ZELTCORE(const char *text, instruction_type *type, int extended) {
  return s_mnemonic2type(teshinst_core_ZELTCORE, text, type, extended);
}

int isOpcodeValid_ZELTMARO(uint16_t word) { return s_isOpcodeValid(teshinst_core_ZELTMARO, word, 0); }
int isOpcodeValid_ZELTVESK(uint16_t word) { return s_isOpcodeValid(teshinst_core_ZELTVESK, word, 0); }
int isOpcodeValid_ZELTBIRN(uint16_t word) { return s_isOpcodeValid(teshinst_core_ZELTBIRN, word, 0); }
int isOpcodeValid_ZELTCORE(uint16_t word, int extended) {
  return s_isOpcodeValid(teshinst_core_ZELTCORE, word, extended);
}

// ---- Written form ----

static unsigned s_field(const teshinst_row &row, uint16_t word, int n) {
  return (word >> row.lo[n]) & s_fieldMask(row, n);
}

static void s_write(written_instruction *out, char letter, written_form form, unsigned width,
                    uint32_t value) {
  out->operand[out->count++] = {letter, form, (unsigned char)width, value};
}

static void s_writeField(written_instruction *out, const teshinst_row &row, uint16_t word, int n) {
  s_write(out, row.letter[n], WRITTEN_NUMBER, row.width[n], s_field(row, word, n));
}

// Decodes the word and starts its written form.
static const teshinst_row &s_startWritten(const teshinst_core &core, uint16_t word,
                                          written_instruction *out) {
  const teshinst_row &row = s_decode(core, word);
  *out = written_instruction{};
  out->type = row.type;
  out->words = 1;
  return row;
}

// The fields of the row in operand order, each as its unsigned value.
static void s_writeFields(written_instruction *out, const teshinst_row &row, uint16_t word) {
  for (int n = 0; n < 3; n++)
    if (row.width[n])
      s_writeField(out, row, word, n);
}

static void s_writtenPlain(const teshinst_core &core, uint16_t word, written_instruction *out) {
  s_writeFields(out, s_startWritten(core, word, out), word);
}

// Index of the row's operand with the given field letter, or -1.
static int s_operandWith(const teshinst_row &row, char letter) {
  for (int n = 0; n < 3; n++)
    if (row.letter[n] == letter)
      return n;
  return -1;
}

// A relative branch: the field read as a signed number of words, from the
// address of the next word, in unsigned 32-bit arithmetic.
static uint32_t s_branchTarget(const teshinst_row &row, uint16_t word, uint32_t address) {
  unsigned width = row.width[0];
  uint32_t n = s_field(row, word, 0);
  if (n & (1u << (width - 1)))
    n -= 1u << width;
  return address + 2 + 2 * n;
}

static void s_writtenZeltcore(uint32_t address, uint16_t word, uint16_t word2, int extended,
                              written_instruction *out) {
  const teshinst_row &row = s_startWritten(teshinst_core_ZELTCORE, word, out);
  bool second = (word2 & 0xF000) == 0xF000;
  if (row.word2_arg > 0 && second)
    out->words = 2;
  const written_form given = second ? WRITTEN_NUMBER : WRITTEN_MISSING;
  unsigned k = s_field(row, word, 0);
  switch (row.type) {
  case CALL:
  case GOTO:
    // The target's program-word address: bits 7-0 in the first word, 19-8 in the second.
    s_write(out, 'k', given, 21, second ? 2u * ((word2 & 0xFFFu) * 256 + k) : 0);
    if (row.type == CALL)
      s_writeField(out, row, word, 1);
    return;
  case LFSR:
    s_writeField(out, row, word, 0);
    s_write(out, 'k', given, 12, second ? s_field(row, word, 1) * 256u + (word2 & 0xFFu) : 0);
    return;
  case MOVFF:
  case MOVSF:
  case MOVSS:
    s_write(out, row.letter[0], row.type == MOVFF ? WRITTEN_NUMBER : WRITTEN_INDEXED, row.width[0], k);
    if (!second)
      s_write(out, 'w', WRITTEN_MISSING, 0, 0);
    else if (row.type == MOVSS)
      s_write(out, 'w', WRITTEN_INDEXED, 7, word2 & 0x7Fu);
    else
      s_write(out, 'w', WRITTEN_NUMBER, 12, word2 & 0xFFFu);
    return;
  default:
    break;
  }
  if (row.letter[0] == 'n') {
    s_write(out, 'n', WRITTEN_NUMBER, 32, s_branchTarget(row, word, address));
    return;
  }
  int access = s_operandWith(row, 'a');
  if (access >= 0 && extended && s_field(row, word, access) == 0 && k <= 0x5F) {
    // Indexed literal offset addressing: [f], the access operand left out.
    s_write(out, 'f', WRITTEN_INDEXED, row.width[0], k);
    for (int n = 1; n < access; n++)
      s_writeField(out, row, word, n);
    return;
  }
  s_writeFields(out, row, word);
}

// ---- Text ----

static constexpr size_t s_TEXT_SIZE = 80;

// The padded mnemonic, then each operand: a number "0x%lx", an indexed one
// in brackets, a missing one "???", every one but the first after a comma.
static const char *s_text(char *buf, const written_instruction &w, unsigned char *words_used) {
  snprintf(buf, s_TEXT_SIZE, "%-10s", getInstName(w.type));
  for (int i = 0; i < w.count; i++) {
    const written_operand &op = w.operand[i];
    size_t used = strlen(buf);
    const char *comma = i ? "," : "";
    if (op.form == WRITTEN_MISSING)
      snprintf(buf + used, s_TEXT_SIZE - used, "%s???", comma);
    else
      snprintf(buf + used, s_TEXT_SIZE - used, op.form == WRITTEN_INDEXED ? "%s[0x%lx]" : "%s0x%lx",
               comma, (unsigned long)op.value);
  }
  *words_used = w.words;
  return buf;
}

#define TESHINST_DEFINE_DISASM(FAMILY)                                                   \
  const char *disasm_##FAMILY(uint32_t address, uint16_t word, uint16_t word2,           \
                              unsigned char *words_used) {                               \
    static char buf[s_TEXT_SIZE];                                                        \
    written_instruction w;                                                               \
    s_writtenPlain(teshinst_core_##FAMILY, word, &w);                                    \
    return s_text(buf, w, words_used);                                                   \
  }

TESHINST_DEFINE_DISASM(ZELTMARO)
TESHINST_DEFINE_DISASM(ZELTVESK)
TESHINST_DEFINE_DISASM(ZELTBIRN)

const char *disasm_ZELTCORE(uint32_t address, uint16_t word, uint16_t word2,
                            unsigned char *words_used, int extended) {
  static char buf[s_TEXT_SIZE];
  written_instruction w;
  s_writtenZeltcore(address, word, word2, extended, &w);
  return s_text(buf, w, words_used);
}

// ---- Dispatchers ----

[[noreturn]] static void s_badSet() { s_fail("instruction set 1 to 4"); }

#define S_DISPATCH(set, query, ...)                                                      \
  switch (set) {                                                                         \
  case ZELTMARO_SET:                                                                     \
    return query##_ZELTMARO(__VA_ARGS__);                                                \
  case ZELTVESK_SET:                                                                     \
    return query##_ZELTVESK(__VA_ARGS__);                                                \
  case ZELTBIRN_SET:                                                                     \
    return query##_ZELTBIRN(__VA_ARGS__);                                                \
  case ZELTCORE_SET:                                                                     \
    return query##_ZELTCORE(__VA_ARGS__);                                                \
  default:                                                                               \
    s_badSet();                                                                          \
  }

// The same, passing the extended flag to set 4 only.
#define S_DISPATCH_EXTENDED(set, extended, query, ...)                                   \
  switch (set) {                                                                         \
  case ZELTMARO_SET:                                                                     \
    return query##_ZELTMARO(__VA_ARGS__);                                                \
  case ZELTVESK_SET:                                                                     \
    return query##_ZELTVESK(__VA_ARGS__);                                                \
  case ZELTBIRN_SET:                                                                     \
    return query##_ZELTBIRN(__VA_ARGS__);                                                \
  case ZELTCORE_SET:                                                                     \
    return query##_ZELTCORE(__VA_ARGS__, extended);                                      \
  default:                                                                               \
    s_badSet();                                                                          \
  }

const char *getInstName(instruction_type type) {
  if (type < 1 || type > INSTRUCTION_TYPE_COUNT)
    s_fail("instruction type 1 to 106");
  return teshinst_names[type];
}

instruction_type getInstType(uint16_t word, instruction_set set) { S_DISPATCH(set, getInstType, word) }
unsigned getOperandOne(uint16_t word, instruction_set set) { S_DISPATCH(set, getOperandOne, word) }
unsigned getOperandTwo(uint16_t word, instruction_set set) { S_DISPATCH(set, getOperandTwo, word) }
unsigned getOperandThree(uint16_t word, instruction_set set) { S_DISPATCH(set, getOperandThree, word) }
unsigned getOperand(uint16_t word, instruction_set set, int which) {
  S_DISPATCH(set, getOperand, word, which)
}
void setInstType(uint16_t *word, instruction_type type, instruction_set set) {
  S_DISPATCH(set, setInstType, word, type)
}
void setOperandOne(uint16_t *word, uint16_t value, instruction_set set) {
  S_DISPATCH(set, setOperandOne, word, value)
}
void setOperandTwo(uint16_t *word, uint16_t value, instruction_set set) {
  S_DISPATCH(set, setOperandTwo, word, value)
}
void setOperandThree(uint16_t *word, uint16_t value, instruction_set set) {
  S_DISPATCH(set, setOperandThree, word, value)
}
int hasOperandOne(instruction_type type, instruction_set set) { S_DISPATCH(set, hasOperandOne, type) }
int hasOperandTwo(instruction_type type, instruction_set set) { S_DISPATCH(set, hasOperandTwo, type) }
int hasOperandThree(instruction_type type, instruction_set set) {
  S_DISPATCH(set, hasOperandThree, type)
}
int hasOperand(instruction_type type, instruction_set set, int which) {
  S_DISPATCH(set, hasOperand, type, which)
}
int hasWord2(instruction_type type, instruction_set set) { S_DISPATCH(set, hasWord2, type) }
int getOperandOneReloct(instruction_type type, instruction_set set) {
  S_DISPATCH(set, getOperandOneReloct, type)
}
int getOperandTwoReloct(instruction_type type, instruction_set set) {
  S_DISPATCH(set, getOperandTwoReloct, type)
}
int getOperandThreeReloct(instruction_type type, instruction_set set) {
  S_DISPATCH(set, getOperandThreeReloct, type)
}
int getOperandReloct(instruction_type type, instruction_set set, int which) {
  S_DISPATCH(set, getOperandReloct, type, which)
}
int getWord2Reloct(instruction_type type, instruction_set set) { S_DISPATCH(set, getWord2Reloct, type) }
int getWord2Arg(instruction_type type, instruction_set set) { S_DISPATCH(set, getWord2Arg, type) }

int mnemonic2type(const char *text, instruction_type *type, instruction_set set, int extended) {
  S_DISPATCH_EXTENDED(set, extended, mnemonic2type, text, type)
}

int isOpcodeValid(uint16_t word, instruction_set set, int extended) {
  S_DISPATCH_EXTENDED(set, extended, isOpcodeValid, word)
}

const char *disasm(uint32_t address, uint16_t word, uint16_t word2, unsigned char *words_used,
                   instruction_set set, int extended) {
  S_DISPATCH_EXTENDED(set, extended, disasm, address, word, word2, words_used)
}

void disasmOperands(uint32_t address, uint16_t word, uint16_t word2, instruction_set set,
                    int extended, written_instruction *out) {
  switch (set) {
  case ZELTMARO_SET:
    return s_writtenPlain(teshinst_core_ZELTMARO, word, out);
  case ZELTVESK_SET:
    return s_writtenPlain(teshinst_core_ZELTVESK, word, out);
  case ZELTBIRN_SET:
    return s_writtenPlain(teshinst_core_ZELTBIRN, word, out);
  case ZELTCORE_SET:
    return s_writtenZeltcore(address, word, word2, extended, out);
  default:
    s_badSet();
  }
}
