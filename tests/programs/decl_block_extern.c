/* An extern declaration in a block whose name an enclosing block declares
   without linkage (a local, a parameter, a static local) hides that name
   and refers to the file-scope object or function: after the block the
   local is seen again. An extern whose definition comes later in the unit
   is linked by its name. A file-scope array that no declaration sizes gets
   one element of its own at the end of the unit. */

int x = 7;
int p = 8;
int s = 9;
unsigned char called;

int tent[];
int after_tent;
int later[];
int later[3];

/* expect: x == 18 */
/* expect: p == 10 */
/* expect: s == 18 */
/* expect: late == 0x77 */
/* expect: called == 2 */
/* expect: from_local == 1 */
/* expect: from_inner == 2 */
/* expect: from_param == 40 */
/* expect: from_static == 3 */
/* expect: hit_after == 4 */
/* expect: tent[0] == 0x1234 */
/* expect: after_tent == 0x5A5A */
/* expect: later_size == 6 */
/* expect: later[2] == -3 */
int from_local, from_inner, from_param, from_static, hit_after, later_size;

void hit(void) { called++; }

static void with_param(int p)
{
    {
        extern int p;
        p += 2;
    }
    from_param = p;
}

void main(void)
{
    int x = 1;
    static int s = 3;
    int hit = 4;
    {
        extern int x;
        x = 5;
        {
            int x = 2;
            {
                extern int x;
                x += 13;
            }
            from_inner = x;
        }
    }
    {
        extern int s;
        s = s * 2;
    }
    {
        void hit(void);
        hit();
        hit();
    }
    {
        extern int late;
        late = 0x77;
    }
    from_local = x;
    from_static = s;
    hit_after = hit;
    with_param(40);
    after_tent = 0x5A5A;
    tent[0] = 0x1234;
    later_size = sizeof later;
    later[2] = -3;
}

int late;
