// Set-up shared by the frame, interrupt, temporaries and in-line assembly
// tests of both compilers (each test program compiles it with its own
// compiler's libraries): the register symbols of a compilation and a
// target-core processor, file-scope test variables, body instructions at a
// known position, and the interrupt routine fixture.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct ins;
struct interrupt_save_entry;
struct ocode;
struct symbol;

using Lines = std::vector<std::string>;

// The positions of the prologue or save code, of the body and of the rest.
extern const char kBeginFile[];
extern const char kBodyFile[];
extern const char kEndFile[];

// Idempotent: symbol table, basic types, register symbols, processor.
void SetUpCodegen();

// A data-memory array of size bytes, declared at file scope.
symbol *Variable(const char *name, int size, int range);

// Appends the instruction at kBodyFile:line.
ocode *Add(ocode *list, ins *inst, int line = 20);
// Appends MOVFF src,dst (two elements) at kBodyFile:line.
ocode *AddMovff(ocode *list, symbol *src, int src_offset, symbol *dst, int dst_offset, int line = 20);
// A body of one or two instructions at kBodyFile:20.
ocode *One(ins *inst);
ocode *Two(ins *first, ins *second);
// A one-byte variable for the operands of scanned bodies.
symbol *X();

Lines Join(std::initializer_list<Lines> parts);

// The register state of the interrupt routine tests: single-bank stack,
// LFSR usable; restored after each test.
class InterruptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The interrupt function's symbol; high_priority 1 is the "interrupt"
    // pragma, 0 "interruptlow".
    static symbol *Isr(int high_priority, interrupt_save_entry *saves = nullptr);
    // A save list in the given order (its first element is the item the
    // pragma named last).
    static interrupt_save_entry *Saves(std::vector<interrupt_save_entry> items);
};
