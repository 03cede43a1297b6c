/*
 * Sets up the compiler's global state for tests and builds the symbols, instruction lists and
 * interrupt records they work on. SetUpCodegen has to run before symbols are made, since Variable
 * copies the basic char type and enters its result in the symbol table. That state lasts for the
 * whole program, while InterruptFixture sets the stack and LFSR flags anew around each test.
 */
#include "tests/common/frames_fixture.h"

#include <cstring>

#include "codegen/gen18.h"
#include "codegen/gen18hidden.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "options/options.h"
#include "support/cerror.h"
#include "tests/bench/objbuild.h"
#include "translate/trnlayer.h"
#include "translate/trnunit.h"

// Messages that the code under test posts name this file.
static const bool s_named_file = (strcpy(yyfilename, "t.c"), true);

const char kBeginFile[] = "begin.c";
const char kBodyFile[] = "body.c";
const char kEndFile[] = "end.c";

void SetUpCodegen() {
    static bool done = false;
    if (done)
        return;
    done = true;
    maxerror = 1000000;  // the in-line assembly tests report many errors
    bench::init_compiler_symbols();
    SetProcessor(TESHPROC_GENERIC_CODE);
}

// Builds an array node whose next is the char element type, so size counts bytes. Location and
// range are set on both nodes, so that the array and its element agree.
symbol *Variable(const char *name, int size, int range) {
    type_node *element = type_copy(char_type);
    element->location = RAM_LOC;
    element->range = range;
    type_node *array = type_create();
    array->type = ARRAY_TYPE;
    array->data.array.count = size;
    array->location = RAM_LOC;
    array->range = range;
    array->next = element;
    symbol *sym = sym_create_symbol(name, array, LINK_EXTERNAL, SC_EXTERN);
    sym_declare_symbol(sym, 1, NO_LINENO);
    return sym;
}

ocode *Add(ocode *list, ins *inst, int line) { return objAppend(list, objInst(inst, line, kBodyFile)); }

// MOVFF takes two instruction words, each its own list element; both get the same operands and
// line and must stay adjacent in this order.
ocode *AddMovff(ocode *list, symbol *src, int src_offset, symbol *dst, int dst_offset, int line) {
    list = Add(list, i18_MOVFF(src, src_offset, dst, dst_offset), line);
    return Add(list, i18_MOVFF2(src, src_offset, dst, dst_offset), line);
}

ocode *One(ins *inst) { return Add(nullptr, inst); }
ocode *Two(ins *first, ins *second) { return Add(Add(nullptr, first), second); }

// Created on the first call and then shared, so the name is declared only once; SetUpCodegen must
// have run by then.
symbol *X() {
    static symbol *x = Variable("x_scan", 1, FAR_RANGE);
    return x;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

void InterruptFixture::SetUp() {
    SetUpCodegen();
    // Each test starts a unit: no function compiled before it.
    o18ForgetFunctionChanges();
    stack_multi_bank_flag = 0;
    lfsr_valid = 1;
}

void InterruptFixture::TearDown() {
    stack_multi_bank_flag = 0;
    lfsr_valid = 0;
}

// The symbol and its record point at each other, so either leads to the other. A null saves stands
// for an empty save list.
symbol *InterruptFixture::Isr(int high_priority, interrupt_save_entry *saves) {
    interrupt_record *record = new interrupt_record{};
    record->high_priority = high_priority;
    record->saves = saves;
    record->tmp_section = const_cast<char *>("isr_tmp");
    symbol *f = sym_create_symbol("isr", nullptr, LINK_EXTERNAL, SC_NONE);
    f->interrupt_info = record;
    record->function = f;
    return f;
}

interrupt_save_entry *InterruptFixture::Saves(std::vector<interrupt_save_entry> items) {
    // Links copies of the items both ways in vector order, overwriting any next and prev the
    // caller had set. An empty vector gives null.
    interrupt_save_entry *first = nullptr, *last = nullptr;
    for (const interrupt_save_entry &item : items) {
        interrupt_save_entry *e = new interrupt_save_entry(item);
        e->next = nullptr;
        e->prev = last;
        (last ? last->next : first) = e;
        last = e;
    }
    return first;
}
