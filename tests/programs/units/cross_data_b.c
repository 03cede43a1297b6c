/* The second unit of units_cross_data.c. */
int counter = 5;
char table[4] = {1, 2, 3, 4};
unsigned char (*pick)(unsigned char i);

void count(void);
extern void (*hook)(void);
unsigned char peek_table(unsigned char i);

/* pick starts out null, so nothing may call through it before this runs. */
void install(void)
{
    hook = count;
    pick = peek_table;
}
