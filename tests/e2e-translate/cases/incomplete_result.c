/* Declares functions whose struct or union result stays incomplete, which is legal until one is
   called or defined. */
struct S;
union U;
struct S make(void);
union U pick(int);
struct S (*maker)(void);
void take(struct S);
struct S *sp;
int n;
struct S defined(void) { return *sp; }
union U chosen(void) { }
void g(void)
{
    make();
    maker();
    pick(1);
    /* sizeof needs the complete type even though it would not call make. */
    n = sizeof make();
    *sp = make();
    n = make().a;
}
void h(struct S s) { }
