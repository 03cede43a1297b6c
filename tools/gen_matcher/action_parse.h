// Parsing an action's text (between the braces of a rule) into items.
#pragma once

#include <string>
#include <vector>

#include "action.h"

// Parses the text whose first line is first_line of file; errors name
// FILE:LINE. Returns false after an error.
bool sParseAction(const std::string &text, const std::string &file, int first_line, std::vector<ActItem> &out);
// Replaces $$ and $N in a C++ expression by the attribute entries they name.
std::string sSubstitute(const std::string &expr);
