/* The smallest function, whose whole code is the return word 0012. */
void main(void)
{
}
