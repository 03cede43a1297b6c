/* A block with only a label also counts as in-line assembly, so the goto stays. */
void main(void)
{
  _asm
  here:
  _endasm
  goto done;
done:
  ;
}
