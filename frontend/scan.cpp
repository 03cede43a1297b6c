// The lexer is not built yet: only its state and strstrip exist here.
#include "frontend/scan.h"

#include <cctype>
#include <cstring>

#include "support/cerror.h"

FILE *yyin;
int yylineno;

char *strstrip(char *s)
{
  size_t start = 0;
  while (s[start] != '\0' && isspace((unsigned char)s[start]))
    ++start;
  if (start > 0)
    memmove(s, s + start, strlen(s + start) + 1);
  size_t length = strlen(s);
  while (length > 0 && isspace((unsigned char)s[length - 1]))
    s[--length] = '\0';
  return s;
}
