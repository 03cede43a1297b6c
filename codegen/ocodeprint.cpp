// The code listing printer.
#include "codegen/ocodeprint.h"

#include <cstdio>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "frontend/symtbl.h"
#include "support/compiler_assert.h"

// Names of the pseudo-branch kinds OC_BRANCH .. OC_BTFBC.
static const char *const s_branch_names[] = {
    "OC_BRANCH", "OC_BZ", "OC_BNZ", "OC_BC",  "OC_BNC",   "OC_BOV",
    "OC_BNOV",   "OC_BN", "OC_BNN", "OC_BTFBS", "OC_BTFBC",
};

// Passing a null pointer to %s is undefined, hence the substitute text.
static const char *s_name_or_null(const symbol *sym) { return sym ? sym->name : "NULL"; }

// The block's number is the first member of the optimiser's block record.
static int s_block_number(const basic_block *block) {
    // The record is an incomplete type here, so the number is read through the pointer itself.
    // Moving another member to the front of the block would print wrong numbers without any
    // compile error; the block must not be null.
    return *reinterpret_cast<const int32_t *>(block);
}

// The target of a pseudo branch after `prefix` (" " for the plain kinds,
// "--> " for the bit tests); false for a target kind that is none of the four.
static bool s_print_target(const ocode_branch &branch, const char *prefix) {
    switch (branch.type) {
    case LITERAL_BRANCH:
        printf("%s%ld", prefix, static_cast<long>(branch.literal));
        return true;
    case SYMBOL_BRANCH:
        printf("%s%s", prefix, s_name_or_null(branch.sym));
        return true;
    case LABEL_BRANCH:
        // Both a missing label element and a label without symbol, as objInsertLabel makes, appear
        // as NULL.
        printf("%s%s", prefix, s_name_or_null(branch.label ? branch.label->data.label.sym : nullptr));
        return true;
    case BLOCK_BRANCH:
        printf("%sblock #%d", prefix, s_block_number(branch.block));
        return true;
    default:
        // Nothing has been printed at this point, so the caller can put its own placeholder.
        return false;
    }
}

static void s_print_bit_test(const ocode *element) {
    const ocode_branch &branch = element->data.branch;
    // The index depends on the name table keeping the order of the kinds: OC_BTFBS is 14, and 14 -
    // 5 = 9 picks its name.
    printf("%s ", s_branch_names[element->type - OC_BRANCH]);
    // Checked before the operands, so an invalid target kind replaces the whole test by xxxx and
    // not just the target.
    if (branch.type < LITERAL_BRANCH || branch.type > BLOCK_BRANCH) {
        printf("xxxx");
        return;
    }
    const ocode_bit_test &test = branch.data;
#if KORVASH_EXTENDED_MODE
    // The bit is printed before the access value, the reverse of the record's order. Symbol flags,
    // offset 2, access 1, bit 3 and literal target 4 give "OC_BTFBS flags+2, 3, 1 --> 4".
    if (test.src_type == SRC_SYM)
        printf("%s+%d, %d, %d ", s_name_or_null(test.sym), static_cast<int>(test.offset),
               static_cast<int>(test.bit), static_cast<int>(test.access));
    else if (test.src_type == SRC_IDX)
        printf("[%d], %d ", static_cast<int>(test.k), static_cast<int>(test.bit));
    else
        KORVASH_ASSERT(!"bit test of an unknown source kind");
#else
    // The tested register is always a symbol here.
    printf("%s+%d, %d, %d ", s_name_or_null(test.sym), static_cast<int>(test.offset),
           static_cast<int>(test.bit), static_cast<int>(test.access));
#endif
    // The result can be ignored because the target kind was checked above.
    s_print_target(branch, "--> ");
}

int printOcode(const ocode *element, uint8_t newline) {
    int words = 0;
    long line = element->line;
    switch (element->type) {
    case OC_NOP:
        printf("(%4ld): OC_NOP", line);
        break;
    case OC_LABEL:
        if (element->data.label.sym)
            printf("(%4ld): OC_LABEL: %s", line, element->data.label.sym->name);
        else
            printf("(%4ld): OC_LABEL", line);
        break;
    case OC_BFUNCT:
        printf("(%4ld): OC_BFUNCT: %s", line, s_name_or_null(element->data.funct.sym));
        break;
    case OC_EFUNCT:
        printf("(%4ld): OC_EFUNCT: %s", line, s_name_or_null(element->data.funct.sym));
        break;
    case OC_INST:
        // The text is padded to 25 columns, so whatever a caller adds after it without a newline
        // lines up. A WORD2 element counts here too, which makes a two-word instruction add up to
        // 2.
        printf("(%4ld): %-25s", line, inst_print(element->data.inst.ins));
        words = 1;
        break;
    case OC_BRANCH: case OC_BZ: case OC_BNZ: case OC_BC: case OC_BNC:
    case OC_BOV: case OC_BNOV: case OC_BN: case OC_BNN:
        printf("(%4ld): %s", line, s_branch_names[element->type - OC_BRANCH]);
        if (!s_print_target(element->data.branch, " "))
            printf(" xxxx");
        words = 1;
        break;
    case OC_BTFBS: case OC_BTFBC:
        printf("(%4ld): ", line);
        s_print_bit_test(element);
        words = 1;
        break;
    case OC_FUNCTION: case OC_PUSHTEMPS: case OC_POPTEMPS:
        // Markers are resolved before any listing is made.
        KORVASH_ASSERT(!"function or temporaries marker in a listing");
        break;
    default:
        // Leaves before the newline: an unknown kind prints nothing at all.
        return 0;
    }
    if (newline)
        putchar('\n');
    return words;
}
