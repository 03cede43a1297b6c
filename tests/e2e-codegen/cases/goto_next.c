/* A branch to the next statement: D000 unoptimised, no word at all when optimised. */
void main(void)
{
  goto done;
done:
  ;
}
