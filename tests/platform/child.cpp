// Test stand-in for a started program: child OUT ACTION [ARGS...]
// Writes every argument (argv[0] included) to OUT, one per line, then ends:
// ACTION "exit=N" exits with N, "signal=N" raises signal N.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
  if (argc < 3)
    return 99;
  FILE *out = fopen(argv[1], "w");
  if (out == nullptr)
    return 98;
  for (int i = 0; i < argc; ++i)
    fprintf(out, "%s\n", argv[i]);
  fclose(out);
  if (strncmp(argv[2], "signal=", 7) == 0) {
    signal(atoi(argv[2] + 7), SIG_DFL);
    raise(atoi(argv[2] + 7));
  }
  if (strncmp(argv[2], "exit=", 5) == 0)
    return atoi(argv[2] + 5);
  return 97;
}
