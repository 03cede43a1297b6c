// The case table and the library call of the math-library sequence tests.
#pragma once

#include <string>

struct ocode;

struct Case {
    ocode *list;
    std::string expect;
};

// CALL routine,0 as listed: the instruction and its second word.
inline std::string Call(const char *routine) {
    return std::string("call ") + routine + ", 0; word2 " + routine;
}
