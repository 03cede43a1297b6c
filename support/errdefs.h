// The numbered message catalogue.
#pragma once
#include <cstddef>
#include <cstdint>

struct message_definition {
    uint32_t number;
    const char *text;  // printf format
    const char *help;  // may be null
};

#define MESSAGE_TABLE_SZ 211
extern const message_definition message_table[MESSAGE_TABLE_SZ];

void retrieve_message(int number, char *buffer, size_t size);
void show_message_list(void);
void show_message_help(int number);
