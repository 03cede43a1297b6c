/* Address constants: addresses of data and program-memory objects (near and
   far) stored into pointers and initialised into them, and constant offsets
   folded in either order. */

int data_array[4] = { 1, 2, 3, 4 };
long data_long = 0x0A0B0C0D;
rom int near_table[3] = { 100, 200, 300 };
far rom char far_text[4] = { 'a', 'b', 'c', 'd' };

int *data_ptr;
int *data_ptr_offset;
rom int *near_ptr;
far rom char *far_ptr;
int *init_ptr = &data_array[2];
int read_offset, read_swapped, read_init, near_read, near_swapped;
char far_read, long_byte, minus_one;
int below;

void main(void)
{
    data_ptr = data_array;
    data_ptr_offset = &data_array[3];
    read_offset = *data_ptr_offset;     /* expect: read_offset == 4 */
    read_swapped = *(1 + data_array);   /* expect: read_swapped == 2 */
    read_init = *init_ptr;              /* expect: read_init == 3 */
    near_ptr = &near_table[1];
    near_read = *near_ptr;              /* expect: near_read == 200 */
    near_swapped = *(2 + near_table);   /* expect: near_swapped == 300 */
    far_ptr = far_text + 2;
    far_read = *far_ptr;                /* expect: far_read == 0x63 */
    *(data_array + 2) = 33;             /* expect: data_array[2] == 33 */
    long_byte = ((char *)&data_long)[1];          /* expect: long_byte == 0x0C */
    below = (&data_array[3])[-1];                 /* expect: below == 33 */
    minus_one = ((char *)&data_long + 3)[-1];     /* expect: minus_one == 0x0B */
}
