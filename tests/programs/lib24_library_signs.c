/* 24-bit products, quotients and remainders through the math library, with
   the operands in data memory, in the frame and mixed: a signed remainder
   takes the dividend's sign whatever the divisor's (the library's remainder
   is negated after the call when the divisor's top bit is set, also when it
   is 0 or its low byte is 0), a zero divisor gives all ones and leaves the
   dividend as the remainder, MIN / -1 wraps to MIN with remainder 0, and a
   product keeps its low 24 bits. */

#define NS 10
#define NU 6

const rom short long s_left[NS] = {0x000064, -0x000064, -0x000064, 0x123456, -0x800000, -0x000001, -0x020500, -0x010000, 0x7FFFFF, -0x123456};
const rom short long s_right[NS] = {-0x000007, 0x000007, -0x000007, 0x000000, -0x000001, -0x800000, -0x010100, -0x000100, -0x000002, 0x000000};
const rom unsigned short long u_left[NU] = {0xFFFFFF, 0xFFFFFF, 0x800000, 0x123456, 0x000005, 0xFEDCBA};
const rom unsigned short long u_right[NU] = {0x000000, 0x800000, 0x000003, 0x010100, 0xFFFFFF, 0x0000FF};

short long sa, sb, s_quot[NS], s_rem[NS], s_prod[NS];
short long s_quot_frame[NS], s_rem_frame[NS], s_prod_frame[NS], s_rem_mixed[NS], s_quot_mixed[NS];
unsigned short long ua, ub, u_quot[NU], u_rem[NU], u_prod[NU];
unsigned short long u_quot_frame[NU], u_rem_frame[NU], u_prod_frame[NU], u_rem_mixed[NU], u_quot_mixed[NU];

/* A row of each table: the operands in data memory, both in the frame, and
   one in the frame and the other in data memory (REM_MIXED, QUOT_MIXED). */
#define FRAME_CASES(NAME, P, T, REM_MIXED, QUOT_MIXED)        \
    static void NAME(unsigned char i, T a, T b)               \
    {                                                         \
        P##_quot_frame[i] = a / b;                            \
        P##_rem_frame[i] = a % b;                             \
        P##_prod_frame[i] = a * b;                            \
        P##_rem_mixed[i] = REM_MIXED;                         \
        P##_quot_mixed[i] = QUOT_MIXED;                       \
    }

#define TABLE_CASES(P, N, FRAME)                              \
    for (i = 0; i < N; i++) {                                 \
        P##a = P##_left[i];                                   \
        P##b = P##_right[i];                                  \
        P##_quot[i] = P##a / P##b;                            \
        P##_rem[i] = P##a % P##b;                             \
        P##_prod[i] = P##a * P##b;                            \
        FRAME(i, P##a, P##b);                                 \
    }

FRAME_CASES(signed_frame, s, short long, a % sb, sa / b)
FRAME_CASES(unsigned_frame, u, unsigned short long, ua % b, a / ub)

void main(void)
{
    unsigned char i;
    TABLE_CASES(s, NS, signed_frame)
    TABLE_CASES(u, NU, unsigned_frame)
}

/* 0x000064 and -0x000007 */
/* expect: s_quot[0]:24 == -14 */   /* expect: s_rem[0]:24 == 2 */   /* expect: s_prod[0]:24 == -700 */
/* expect: s_quot_frame[0]:24 == -14 */   /* expect: s_rem_frame[0]:24 == 2 */   /* expect: s_prod_frame[0]:24 == -700 */
/* expect: s_rem_mixed[0]:24 == 2 */   /* expect: s_quot_mixed[0]:24 == -14 */
/* -0x000064 and 0x000007 */
/* expect: s_quot[1]:24 == -14 */   /* expect: s_rem[1]:24 == -2 */   /* expect: s_prod[1]:24 == -700 */
/* expect: s_quot_frame[1]:24 == -14 */   /* expect: s_rem_frame[1]:24 == -2 */   /* expect: s_prod_frame[1]:24 == -700 */
/* expect: s_rem_mixed[1]:24 == -2 */   /* expect: s_quot_mixed[1]:24 == -14 */
/* -0x000064 and -0x000007 */
/* expect: s_quot[2]:24 == 14 */   /* expect: s_rem[2]:24 == -2 */   /* expect: s_prod[2]:24 == 700 */
/* expect: s_quot_frame[2]:24 == 14 */   /* expect: s_rem_frame[2]:24 == -2 */   /* expect: s_prod_frame[2]:24 == 700 */
/* expect: s_rem_mixed[2]:24 == -2 */   /* expect: s_quot_mixed[2]:24 == 14 */
/* 0x123456 and 0x000000 */
/* expect: s_quot[3]:24 == -1 */   /* expect: s_rem[3]:24 == 1193046 */   /* expect: s_prod[3]:24 == 0 */
/* expect: s_quot_frame[3]:24 == -1 */   /* expect: s_rem_frame[3]:24 == 1193046 */   /* expect: s_prod_frame[3]:24 == 0 */
/* expect: s_rem_mixed[3]:24 == 1193046 */   /* expect: s_quot_mixed[3]:24 == -1 */
/* -0x800000 and -0x000001 */
/* expect: s_quot[4]:24 == -8388608 */   /* expect: s_rem[4]:24 == 0 */   /* expect: s_prod[4]:24 == -8388608 */
/* expect: s_quot_frame[4]:24 == -8388608 */   /* expect: s_rem_frame[4]:24 == 0 */   /* expect: s_prod_frame[4]:24 == -8388608 */
/* expect: s_rem_mixed[4]:24 == 0 */   /* expect: s_quot_mixed[4]:24 == -8388608 */
/* -0x000001 and -0x800000 */
/* expect: s_quot[5]:24 == 0 */   /* expect: s_rem[5]:24 == -1 */   /* expect: s_prod[5]:24 == -8388608 */
/* expect: s_quot_frame[5]:24 == 0 */   /* expect: s_rem_frame[5]:24 == -1 */   /* expect: s_prod_frame[5]:24 == -8388608 */
/* expect: s_rem_mixed[5]:24 == -1 */   /* expect: s_quot_mixed[5]:24 == 0 */
/* -0x020500 and -0x010100 */
/* expect: s_quot[6]:24 == 2 */   /* expect: s_rem[6]:24 == -768 */   /* expect: s_prod[6]:24 == 327680 */
/* expect: s_quot_frame[6]:24 == 2 */   /* expect: s_rem_frame[6]:24 == -768 */   /* expect: s_prod_frame[6]:24 == 327680 */
/* expect: s_rem_mixed[6]:24 == -768 */   /* expect: s_quot_mixed[6]:24 == 2 */
/* -0x010000 and -0x000100 */
/* expect: s_quot[7]:24 == 256 */   /* expect: s_rem[7]:24 == 0 */   /* expect: s_prod[7]:24 == 0 */
/* expect: s_quot_frame[7]:24 == 256 */   /* expect: s_rem_frame[7]:24 == 0 */   /* expect: s_prod_frame[7]:24 == 0 */
/* expect: s_rem_mixed[7]:24 == 0 */   /* expect: s_quot_mixed[7]:24 == 256 */
/* 0x7FFFFF and -0x000002 */
/* expect: s_quot[8]:24 == -4194303 */   /* expect: s_rem[8]:24 == 1 */   /* expect: s_prod[8]:24 == 2 */
/* expect: s_quot_frame[8]:24 == -4194303 */   /* expect: s_rem_frame[8]:24 == 1 */   /* expect: s_prod_frame[8]:24 == 2 */
/* expect: s_rem_mixed[8]:24 == 1 */   /* expect: s_quot_mixed[8]:24 == -4194303 */
/* -0x123456 and 0x000000 */
/* expect: s_quot[9]:24 == -1 */   /* expect: s_rem[9]:24 == -1193046 */   /* expect: s_prod[9]:24 == 0 */
/* expect: s_quot_frame[9]:24 == -1 */   /* expect: s_rem_frame[9]:24 == -1193046 */   /* expect: s_prod_frame[9]:24 == 0 */
/* expect: s_rem_mixed[9]:24 == -1193046 */   /* expect: s_quot_mixed[9]:24 == -1 */
/* 0xFFFFFF and 0x000000 */
/* expect: u_quot[0]:24 == 0xffffff */   /* expect: u_rem[0]:24 == 0xffffff */   /* expect: u_prod[0]:24 == 0x0 */
/* expect: u_quot_frame[0]:24 == 0xffffff */   /* expect: u_rem_frame[0]:24 == 0xffffff */   /* expect: u_prod_frame[0]:24 == 0x0 */
/* expect: u_rem_mixed[0]:24 == 0xffffff */   /* expect: u_quot_mixed[0]:24 == 0xffffff */
/* 0xFFFFFF and 0x800000 */
/* expect: u_quot[1]:24 == 0x1 */   /* expect: u_rem[1]:24 == 0x7fffff */   /* expect: u_prod[1]:24 == 0x800000 */
/* expect: u_quot_frame[1]:24 == 0x1 */   /* expect: u_rem_frame[1]:24 == 0x7fffff */   /* expect: u_prod_frame[1]:24 == 0x800000 */
/* expect: u_rem_mixed[1]:24 == 0x7fffff */   /* expect: u_quot_mixed[1]:24 == 0x1 */
/* 0x800000 and 0x000003 */
/* expect: u_quot[2]:24 == 0x2aaaaa */   /* expect: u_rem[2]:24 == 0x2 */   /* expect: u_prod[2]:24 == 0x800000 */
/* expect: u_quot_frame[2]:24 == 0x2aaaaa */   /* expect: u_rem_frame[2]:24 == 0x2 */   /* expect: u_prod_frame[2]:24 == 0x800000 */
/* expect: u_rem_mixed[2]:24 == 0x2 */   /* expect: u_quot_mixed[2]:24 == 0x2aaaaa */
/* 0x123456 and 0x010100 */
/* expect: u_quot[3]:24 == 0x12 */   /* expect: u_rem[3]:24 == 0x2256 */   /* expect: u_prod[3]:24 == 0x8a5600 */
/* expect: u_quot_frame[3]:24 == 0x12 */   /* expect: u_rem_frame[3]:24 == 0x2256 */   /* expect: u_prod_frame[3]:24 == 0x8a5600 */
/* expect: u_rem_mixed[3]:24 == 0x2256 */   /* expect: u_quot_mixed[3]:24 == 0x12 */
/* 0x000005 and 0xFFFFFF */
/* expect: u_quot[4]:24 == 0x0 */   /* expect: u_rem[4]:24 == 0x5 */   /* expect: u_prod[4]:24 == 0xfffffb */
/* expect: u_quot_frame[4]:24 == 0x0 */   /* expect: u_rem_frame[4]:24 == 0x5 */   /* expect: u_prod_frame[4]:24 == 0xfffffb */
/* expect: u_rem_mixed[4]:24 == 0x5 */   /* expect: u_quot_mixed[4]:24 == 0x0 */
/* 0xFEDCBA and 0x0000FF */
/* expect: u_quot[5]:24 == 0xffdc */   /* expect: u_rem[5]:24 == 0x96 */   /* expect: u_prod[5]:24 == 0xdddd46 */
/* expect: u_quot_frame[5]:24 == 0xffdc */   /* expect: u_rem_frame[5]:24 == 0x96 */   /* expect: u_prod_frame[5]:24 == 0xdddd46 */
/* expect: u_rem_mixed[5]:24 == 0x96 */   /* expect: u_quot_mixed[5]:24 == 0xffdc */
