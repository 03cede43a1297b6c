// The messages the reporter prints, read back from captured standard output.
#pragma once

#include <string>
#include <vector>

struct reported {
    int number;
    std::string text;
};

// Every "[NUMBER] TEXT" of the output, in order.
std::vector<reported> ParseMessages(const std::string &out);
