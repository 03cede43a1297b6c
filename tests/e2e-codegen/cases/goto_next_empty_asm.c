/* Even an empty _asm block keeps the optimiser away, so the goto stays as D000. */
void main(void)
{
  _asm _endasm
  goto done;
done:
  ;
}
