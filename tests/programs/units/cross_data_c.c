/* The third unit of units_cross_data.c. */
extern char table[4];
rom int rom_steps[3] = {100, 200, 300};
far long total = 0x10000;

int add_twice(int v) { return v + v; }

unsigned char peek_table(unsigned char i) { return table[i] + rom_steps[i]; }
