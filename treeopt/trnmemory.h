// What the statements of a unit may change in data memory, for constant
// propagation (translate/trnconstprop.cpp) to follow values stored into
// objects of static storage.
#pragma once

#include <cstdint>
#include <vector>

struct pcodell_t;
struct stmt;
struct symbol;

// The place an address names.
enum trn_place_kind {
    TRN_PLACE_UNKNOWN,  // anywhere in data memory
    TRN_PLACE_OBJECT,   // somewhere inside one object
    TRN_PLACE_EXACT,    // a byte offset in one object
};

struct trn_place {
    trn_place_kind kind = TRN_PLACE_UNKNOWN;
    const symbol *object = nullptr;
    int32_t offset = 0;
};

// An object of static storage in data memory whose stored values may be
// followed: a global or static (not a parameter or its alias), no part of
// it volatile, its size known.
bool trnTrackedObject(const symbol *sym);

// What an operator may change in data memory (the operator table at the top
// of treeopt/trnmemory.cpp, the one place that says it): every change and
// effect the passes follow derives from it.
enum trn_change_kind {
    TRN_CHANGES_NOTHING,   // computes, reads, names or branches
    TRN_CHANGES_TARGET,    // stores into, steps or copies to its left operand's place
    TRN_CHANGES_CALLEE,    // what the function it calls and that function's callees change
    TRN_CHANGES_BLOCK,     // the bytes from the address its operand gives, to a length not followed
    TRN_CHANGES_ANYTHING,  // anything: in-line assembly, and an operator the table does not name
};
trn_change_kind trnNodeChanges(int opcode);

// Bytes an indirection reads or writes.
int trnAccessBytes(const pcodell_t *indirection);

// Whether an indirection is of data memory (program memory is not written
// by a store of data memory, nor the reverse).
bool trnDataIndirection(const pcodell_t *indirection);

// What a pass knows of the pointers an address reads: the place a read of
// one points at.
struct trn_pointer_oracle {
    virtual bool pointer_place(const pcodell_t *read, trn_place *place) const = 0;

protected:
    ~trn_pointer_oracle() = default;
};

// The place an address tree names.
trn_place trnPlaceOf(const pcodell_t *address, const trn_pointer_oracle *known = nullptr);

// What a tree may change in data memory: places and whole objects, or all.
struct trn_changes {
    bool all = false;
    std::vector<trn_place> places;  // EXACT ones carry sizes
    std::vector<int32_t> sizes;
};

// Adds what the node itself may change (not its operands), by its kind.
void trnNodeChangesOf(const pcodell_t *node, trn_changes &out, const trn_pointer_oracle *known = nullptr);

// Adds what the tree may change, except the store `skip` itself (its
// operands count).
void trnTreeChanges(const pcodell_t *tree, const pcodell_t *skip, trn_changes &out,
                    const trn_pointer_oracle *known = nullptr);

// Reads the unit's functions: the objects each changes, with those of its
// callees in the unit; a call through a pointer, of a function the unit
// does not define or one with in-line assembly changes all.
void trnSummariseUnit(const stmt *list);
void trnForgetUnit();

// Whether the function may call itself: through the unit's call graph, or
// through a call (its own or a callee's) through a pointer or of a function
// the unit does not define, which may come back; true when the unit does
// not define it.
bool trnFunctionRecursive(const symbol *function);
