#line 1 "units_static_param_nesting.c"

#line 5 "units_static_param_nesting.c"
 
 
 

long ext_div(long a, long b);
int ext_back(int x);

long back_div(long a, long b) { return b == 0 ? a : a / b; }

long r_ext, r_back, r_ext_var;
long v7 = 7, v3 = 3;

void main(void)
{
    r_ext = ext_div(ext_div(100L, 7L), 3L);
    r_ext_var = ext_div(ext_div(1000L, v7), v3);
    r_back = back_div((long)ext_back(60), v7);
}
 
 
 
