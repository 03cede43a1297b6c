// Bank selection per byte of an object that may cross a bank boundary.
#pragma once

struct ocode;

// Selects the bank of each byte that an instruction of the code list
// reaches through BSR, where the byte's object may cross a bank boundary.
void opt_select_banks_per_byte(ocode *list);
