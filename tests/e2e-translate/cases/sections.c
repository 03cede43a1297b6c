#pragma udata mydata
unsigned char v;
#pragma code mycode
void f(void)
{
    v = 1;
}
#pragma udata
unsigned char w;
