// Stand-in for korvash-extended and korvash-traditional: prints the name it
// was installed under, then every argument it received (argv[0] included),
// each in brackets on its own line. Ends with the status in the environment
// variable FAKE_COMPILER_EXIT (default 0), or by the signal in
// FAKE_COMPILER_SIGNAL.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  self[length > 0 ? length : 0] = '\0';
  const char *name = strrchr(self, '/');
  printf("%s\n", name ? name + 1 : self);
  for (int i = 0; i < argc; ++i)
    printf("[%s]\n", argv[i]);
  fflush(stdout);
  if (const char *sig = getenv("FAKE_COMPILER_SIGNAL")) {
    signal(atoi(sig), SIG_DFL);
    raise(atoi(sig));
  }
  const char *status = getenv("FAKE_COMPILER_EXIT");
  return status ? atoi(status) : 0;
}
