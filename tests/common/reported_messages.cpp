/*
 * Picks the numbered messages out of captured text line by line and skips other lines.
 */
#include "tests/common/reported_messages.h"

#include <regex>
#include <sstream>

std::vector<reported> ParseMessages(const std::string &out) {
    std::vector<reported> found;
    static const std::regex s_line(R"(\[(\d+)\] (.*))");
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // "x [12] y" gives 12 and "y".
        std::smatch m;
        if (std::regex_search(line, m, s_line))
            found.push_back({std::stoi(m[1]), m[2]});
    }
    return found;
}
