a
#include "abc
b
#include <abc
c
