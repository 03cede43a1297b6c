/* A pointer computed into the table pointer from a value that is itself
   read through it: every byte is read from the old address before the new
   one is written. Near and far pointers held in program memory, stepped,
   offset and used at once. */

rom const char s1[] = "abcdefgh";
rom const char *rom const tab[2] = { s1 + 3, s1 + 6 };
far rom char fs[] = "ABCDEFGH";
far rom char *far rom rp = fs + 2;
far rom char *far rom rq = fs + 4;
far rom char *far rom *rpp;
rom char *rom np = s1 + 1;
rom char *rom *npp;
int n = 1;
unsigned char k = 2;
short long step = 3;

char d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11;

void main(void) {
    d0 = *(tab[0] - n);        /* 'c' */
    d1 = *(tab[1] - k);        /* 'e' */
    rpp = &rp;
    d2 = *(*rpp)++;            /* 'C', rp -> 'D' */
    d3 = **rpp;                /* 'D' */
    d4 = *++(*rpp);            /* 'E' */
    d5 = *(*rpp)--;            /* 'E', rp -> 'D' */
    rpp = &rq;
    d6 = *--(*rpp);            /* 'D', rq -> 'D' */
    d7 = *(*rpp += 2);         /* 'F' */
    d8 = *(*rpp -= step);      /* 'C' */
    d9 = *(*rpp += step);      /* 'F' */
    npp = &np;
    d10 = *(*npp)++;           /* 'b' */
    d11 = *++(*npp);           /* 'd' */
}

/* expect: d0 == 99 */
/* expect: d1 == 101 */
/* expect: d2 == 67 */
/* expect: d3 == 68 */
/* expect: d4 == 69 */
/* expect: d5 == 69 */
/* expect: d6 == 68 */
/* expect: d7 == 70 */
/* expect: d8 == 67 */
/* expect: d9 == 70 */
/* expect: d10 == 98 */
/* expect: d11 == 100 */
