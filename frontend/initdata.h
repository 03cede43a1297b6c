// Initial-data records: the bytes of an object with static storage (values
// and address bytes) or the initializing statements of an auto object.
#pragma once
#include <cstdint>

struct symbol;
struct pcodell_t;

// The object file records the size of a data object in 16 bits: a larger
// object is refused when it is written (error 1520), and its initial data is
// never built.
constexpr int32_t INITDATA_MAX_OBJECT_BYTES = 0xFFFF;

enum {
    VALUE_INITIALIZER = 0,       // one byte of the object
    ADDRESS_INITIALIZER = 1,     // byte byte_number of the address of sym + offset
    EXPRESSION_INITIALIZER = 2,  // one initializing statement of an auto object
};

// Allocated zeroed; chained through next in byte (or execution) order.
struct initial_data {
    int32_t kind;
    uint8_t value;      // VALUE_INITIALIZER
    symbol *sym;        // ADDRESS_INITIALIZER
    int32_t offset;     // ADDRESS_INITIALIZER, read as a signed 16-bit value
    int32_t byte_number;  // ADDRESS_INITIALIZER: 0 low, 1 high, 2 upper
    pcodell_t *tree;    // EXPRESSION_INITIALIZER
    initial_data *next;
};
