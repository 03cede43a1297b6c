// Type descriptors: a C type is a chain of type_node records, outermost
// derivation first, each carrying the target's memory location and range.
#pragma once
#include <cstdint>

struct tag_record;
struct symbol;

// Node kinds.
enum {
    BASIC_TYPE = 0,
    SUE_TYPE = 1,  // struct, union (or an enum's tag)
    POINTER_TYPE = 2,
    ARRAY_TYPE = 3,
    FUNCTION_TYPE = 4,
};

// Where an object lives and how it is addressed (0: not set).
#define NO_LOC 0
#define RAM_LOC 100
#define ROM_LOC 101
#define NO_RANGE 0
#define FAR_RANGE 100
#define NEAR_RANGE 101

// Base codes of a basic node.
enum {
    BT_VOID = 1,
    BT_CHAR = 2,
    BT_INT = 3,
    BT_FLOAT = 4,
    BT_DOUBLE = 5,
};

// Qualifier bits.
#define TQ_CONST 0x01
#define TQ_VOLATILE 0x02

// Modifier bits of a basic node (short and long together: short long) ...
#define TM_SIGNED 0x01
#define TM_SHORT 0x02
#define TM_LONG 0x04
// ... and of a function node.
#define TM_PROTOTYPED 0x01
#define TM_VARIADIC 0x02

struct param_node;

struct type_node {
    int32_t type;      // node kind
    int32_t location;  // RAM_LOC, ROM_LOC or NO_LOC
    int32_t range;     // FAR_RANGE, NEAR_RANGE or NO_RANGE
    uint8_t qualifiers;
    union {
        struct {
            int32_t base;
        } basic;
        struct {
            tag_record *tag;
        } sue;
        struct {
            int32_t count;  // element count, 0 when not given
        } array;
        struct {
            param_node *params;  // prototyped functions only
        } function;
    } data;
    uint8_t modifiers;
    int32_t is_bitfield;  // this basic node is a bit-field member's type
    int32_t bit_offset;   // 0 to 7
    int32_t bit_width;    // 1 to 7
    type_node *next;      // element, pointee or return type
};

// One declared parameter of a prototyped function.
struct param_node {
    type_node *type;
    int32_t sclass;
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
    symbol *alias;  // static or overlay parameter of a function: its "__f:N" alias
#endif
    param_node *next;
};

// Tag kinds, also the kinds of the definitions.
enum {
    STRUCT_TAG = 0,
    UNION_TAG = 1,
    ENUM_TAG = 2,
};

// A struct or union member; name is null for an anonymous member.
struct member_record {
    char *name;
    type_node *type;
    int32_t offset;  // in bytes
    int32_t is_bitfield;
    int32_t bit_offset;
    int32_t bit_width;
    member_record *next;
};

// An enumeration constant of an enum definition, in declaration order.
struct enum_cell {
    symbol *sym;
    enum_cell *next;
};

// The definition that a complete tag refers to.
struct tag_definition {
    int32_t type;  // STRUCT_TAG, UNION_TAG or ENUM_TAG
    int32_t size;  // bytes
    union {
        struct {
            type_node *parent;            // always null: no inheritance
            type_node *first_member_type; // union: type of its first declared member
            member_record *members;
        } su;
        struct {
            enum_cell *list;
            type_node *type;  // the enumeration's integer type
        } en;
    } data;
};

// Out of memory: fatal message 101.
type_node *type_create(void);
type_node *type_copy(const type_node *type);
void type_free(type_node *type);
type_node *type_reference(type_node *type);
type_node *type_function_return_type(const type_node *ftype);
bool is_type_scalar(const type_node *type);
bool is_type_function(const type_node *type);
bool are_types_compatible(const type_node *a, const type_node *b, int strict);
member_record *type_lookup_su_member(const tag_definition *definition, const char *name);
