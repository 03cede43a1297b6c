/* Three units: data, an initialised array, far and program-memory data,
   functions and function pointers defined in one unit and used from the
   others, each reference a relocation the loader resolves across units. */
/* units: units/cross_data_b.c units/cross_data_c.c */

extern int counter;
extern char table[4];
extern rom int rom_steps[3];
extern far long total;
int add_twice(int v);
void install(void);
extern unsigned char (*pick)(unsigned char i);

void (*hook)(void);
unsigned char hooked;
int r_twice;
unsigned char r_pick;

void count(void)
{
    hooked++;
    counter += 10;
}

void main(void)
{
    unsigned char i;
    install();
    hook();
    for (i = 0; i < 3; i++)
        total += rom_steps[i] + table[i];
    r_twice = add_twice(counter);
    r_pick = pick(2);
}
/* expect: counter == 15 */
/* expect: hooked == 1 */
/* expect: total == 66142 */
/* expect: r_twice == 30 */
/* expect: r_pick == 47 */
/* expect: table[3] == 4 */
