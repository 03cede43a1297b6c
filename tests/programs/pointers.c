/* Reads and writes through pointers to data and to program memory, members
   through pointers, array elements by constant index and by pointer steps. */

struct pair { int first; long second; };

int value = 0x1357;
long big = 0x11223344;
int table[4] = { 10, 20, 30, 40 };
struct pair couple = { 0x0102, 0x03040506 };
rom int rom_table[3] = { 0x0A0B, 0x0C0D, 0x0E0F };
far rom long far_rom_value = 0x55AA55AA;

int read_value, written, element, rom_element;
long read_big, via_member, far_rom_read;
int *pointer_to_value;
int after_step;
unsigned char low_byte;

static void store_through(int *where, int what) { *where = what; }

static long second_of(struct pair *p) { return p->second; }

void main(void)
{
    int *p;
    rom int *r;
    far rom long *fr;
    unsigned char *bytes;
    pointer_to_value = &value;
    read_value = *pointer_to_value;   /* expect: read_value == 0x1357 */
    read_big = *&big;                 /* expect: read_big == 0x11223344 */
    store_through(&written, -7);      /* expect: written == -7 */
    p = table;
    p = p + 2;
    element = *p;                     /* expect: element == 30 */
    after_step = p[1];                /* expect: after_step == 40 */
    table[0] = table[3];              /* expect: table[0] == 40 */
    r = rom_table;
    rom_element = r[2];               /* expect: rom_element == 0x0E0F */
    fr = &far_rom_value;
    far_rom_read = *fr;               /* expect: far_rom_read == 0x55AA55AA */
    via_member = second_of(&couple);  /* expect: via_member == 0x03040506 */
    couple.first = couple.first + 1;  /* expect: couple+0:16 == 0x0103 */
    bytes = (unsigned char *)&big;
    low_byte = bytes[1];              /* expect: low_byte == 0x33 */
}
