/* Standard C bars auto at file scope and static on parameters or block-scope functions. */
auto int file_auto;
overlay int file_overlay;
void (*fp)(static int a);
int main(void);
void f(void)
{
    static void inner(void);
    overlay near char n;
}
