a
#include <abc