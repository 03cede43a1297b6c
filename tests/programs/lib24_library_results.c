/* A 24-bit product, quotient or remainder that the math library leaves in
   its registers, fed straight into +, -, &, | or ^ with a variable in data
   memory, the result stored in data memory: the carry and the borrow run
   through all three bytes. The results also feed a further product,
   quotient or remainder, as either operand, also after the + - & | ^ (whose
   result then waits in a temporary). */

short long sa, sb, qa, qb, ra, rb, v1, vm;
unsigned short long ua, ub, uqa, uqb, ura, urb, uv1, uvm;
short long r_sum_div, r_div_diff, r_sum_mul, r_diff_mod, r_chain_mul, r_chain_div, r_chain_div2, r_chain_mod, r_chain_mul2, r_p_add, r_q_add, r_r_add, r_p_sub, r_q_sub, r_r_sub, r_p_and, r_q_and, r_r_and, r_p_or, r_q_or, r_r_or, r_p_xor, r_q_xor, r_r_xor;
unsigned short long r_and_div, r_chain_umul, r_up_add, r_uq_sub, r_ur_xor, r_ur_sub, r_up_and;

void main(void)
{
    sa = 0x000101;
    sb = 0x0000FF;
    qa = 0x020000;
    qb = 0x000002;
    ra = -0x020500;
    rb = -0x010100;
    ua = 0x801000;
    ub = 0x001001;
    uqa = 0xFFFFFF;
    uqb = 0x000010;
    ura = 0xFFFFFF;
    urb = 0x100000;
    v1 = 0x000001;
    vm = 0x5A3C0F;
    uv1 = 0x000001;
    uvm = 0xC3A50F;
    r_p_add = sa * sb + v1;  /* expect: r_p_add:24 == 65536 */
    r_q_add = qa / qb + vm;  /* expect: r_q_add:24 == 5979151 */
    r_r_add = ra % rb + v1;  /* expect: r_r_add:24 == -767 */
    r_p_sub = sa * sb - vm;  /* expect: r_p_sub:24 == -5848080 */
    r_q_sub = qa / qb - v1;  /* expect: r_q_sub:24 == 65535 */
    r_r_sub = ra % rb - v1;  /* expect: r_r_sub:24 == -769 */
    r_p_and = sa * sb & vm;  /* expect: r_p_and:24 == 15375 */
    r_q_and = qa / qb & vm;  /* expect: r_q_and:24 == 0 */
    r_r_and = ra % rb & vm;  /* expect: r_r_and:24 == 5913600 */
    r_p_or = sa * sb | vm;  /* expect: r_p_or:24 == 5963775 */
    r_q_or = qa / qb | vm;  /* expect: r_q_or:24 == 5979151 */
    r_r_or = ra % rb | vm;  /* expect: r_r_or:24 == -753 */
    r_p_xor = sa * sb ^ vm;  /* expect: r_p_xor:24 == 5948400 */
    r_q_xor = qa / qb ^ vm;  /* expect: r_q_xor:24 == 5979151 */
    r_r_xor = ra % rb ^ vm;  /* expect: r_r_xor:24 == -5914353 */
    r_up_add = ua * ub + uvm;  /* expect: r_up_add:24 == 0x43b50f */
    r_uq_sub = uqa / uqb - uv1;  /* expect: r_uq_sub:24 == 0xffffe */
    r_ur_xor = ura % urb ^ uvm;  /* expect: r_ur_xor:24 == 0xcc5af0 */
    r_ur_sub = ura % urb - uvm;  /* expect: r_ur_sub:24 == 0x4c5af0 */
    r_up_and = ua * ub & uvm;  /* expect: r_up_and:24 == 0x800000 */
    r_chain_mul = sb * (qa / qb);      /* expect: r_chain_mul:24 == 0xFF0000 */
    r_chain_umul = uv1 * (uqa / uqb);  /* expect: r_chain_umul:24 == 0x0FFFFF */
    r_chain_div = (qa / qb) / sb;      /* expect: r_chain_div:24 == 257 */
    r_chain_div2 = sb / (qa / qb);     /* expect: r_chain_div2:24 == 0 */
    r_chain_mod = (ra % rb) % sb;      /* expect: r_chain_mod:24 == -3 */
    r_chain_mul2 = (sa * sb) * sa;     /* expect: r_chain_mul2:24 == 0xFEFF */
    r_sum_div = (sa * sb + v1) / qb;            /* expect: r_sum_div:24 == 32768 */
    r_div_diff = rb / (sa % sb - v1);           /* expect: r_div_diff:24 == -65792 */
    r_sum_mul = (qa / qb + v1) * rb;            /* expect: r_sum_mul:24 == 0xFEFF00 */
    r_diff_mod = (sa * sb - v1) % (qa / qb - rb);   /* expect: r_diff_mod:24 == 0xFFFE */
    r_and_div = (ura % urb ^ uvm) / (uqa / uqb & uvm);   /* expect: r_and_div:24 == 56 */
}
