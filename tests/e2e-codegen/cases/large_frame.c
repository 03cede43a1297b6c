/* One ADDFSR step adds at most 63, so 90 bytes take 63 + 27. */
void main(void)
{
  char buffer[90];
}
