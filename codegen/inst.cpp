// Instruction records: creation, copying and the one-line text form that the
// code listings print.
#include "codegen/inst.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "support/cerror.h"

// Allocates instruction records on the heap and renders them as text. Copies start from a fresh
// allocation, so each has its own storage, while printing builds its line piece by piece in one
// static buffer.
ins *inst_create(void) {
    ins *inst = static_cast<ins *>(calloc(1, sizeof(ins)));
    if (!inst)
        post_error(101);
    return inst;
}

ins *inst_copy(const ins *inst) {
    ins *copy = inst_create();
    *copy = *inst;
    return copy;
}

// Between appends s_length stays below the buffer size and s_text is terminated at that index. Two
// inst_print results used in one expression show the same text.
static char s_text[INST_PRINT_BUFFER_SIZE];
static size_t s_length;

// Appends to s_text; whatever does not fit is dropped.
static void s_append(const char *format, ...) {
    if (s_length + 1 >= sizeof s_text)
        return;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(s_text + s_length, sizeof s_text - s_length, format, args);
    va_end(args);
    if (n < 0)
        return;
    s_length += static_cast<size_t>(n);
    // vsnprintf returns the full length even when it cuts: at length 250, ten more characters give
    // 260, though five fit, so the length goes back to 255.
    if (s_length >= sizeof s_text)
        s_length = sizeof s_text - 1;
}

const char *inst_print(const ins *inst) {
    const char *name = getInstName(inst->opcode);
    s_length = 0;
    s_text[0] = '\0';
    for (; *name && s_length + 1 < sizeof s_text; name++)
        s_text[s_length++] = static_cast<char>(tolower(static_cast<unsigned char>(*name)));
    s_text[s_length] = '\0';

    for (int slot = 0; slot < INS_OPERAND_COUNT; slot++) {
        const operand &op = inst->operand[slot];
        // The builders fill slots from 0 without gaps, so slot 0 follows the name directly.
        const char *separator = slot == 0 ? " " : ", ";
        if (op.type == LITERAL_OP) {
            // Only slot 0 is doubled: a CALL with literals 128 and 1 shows 256 and 1.
            long value = op.data.literal;
            // CALL and GOTO hold a program word address; show the byte address.
            if (slot == 0 && (inst->opcode == CALL || inst->opcode == GOTO))
                value *= 2;
            s_append("%s%ld", separator, value);
        } else if (op.type == SYMBOL_OP) {
            bool high = op.reloct == RELOCT_HIGH;
            bool upper = op.reloct == RELOCT_UPPER;
#if KORVASH_EXTENDED_MODE
            s_append("%s%s%s", separator, high ? "high( " : upper ? "upper( " : "",
                     op.data.symbol.sym->name);
#else
            const symbol *sym = op.data.symbol.sym;
            s_append("%s%s%s", separator, high ? "high( " : upper ? "upper( " : "",
                     sym && sym->name ? sym->name : "(--null--)");
#endif
            // A negative offset keeps its sign after the plus, as in "+ -2".
            if (op.data.symbol.offset != 0)
                s_append(" + %ld", static_cast<long>(op.data.symbol.offset));
            // Closed after the offset, so the byte selection covers the whole sum.
            if (high || upper)
                s_append(" )");
        }
    }
    return s_text;
}
