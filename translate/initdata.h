// Initial-data records: the bytes of an object with static storage (values
// and address bytes) or the initializing statements of an auto object.
#pragma once
#include <cstdint>

struct symbol;
struct pcodell_t;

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
