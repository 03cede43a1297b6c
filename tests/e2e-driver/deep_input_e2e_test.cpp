// Sources whose lists, chains and nesting are as long as the input makes
// them run through both compilers (and so through prelvash), on the default
// stack and under a small stack limit: each run ends in an object with exit
// status 0, or in a numbered error or fatal message with a non-zero status;
// never by a signal, a hang or a message without a number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/child_run.h"

namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string &text, long count)
{
  std::string out;
  out.reserve(text.size() * count);
  for (long i = 0; i < count; ++i)
    out += text;
  return out;
}

// `count` operands joined by `op`: a left-nested chain for + and ",".
std::string Operands(const std::string &operand, const std::string &op, long count)
{
  return operand + Repeat(op + operand, count - 1);
}

std::string Statements(long count)
{
  return "int x;\nvoid main(void){\n" + Repeat("x=1;\n", count) + "}\n";
}

std::string MacroChain(long count)
{
  std::string out;
  for (long i = 0; i < count; ++i)
    out += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n";
  return out + "int M0;\n";
}

enum class End {
  ObjectOrNumbered,  // an object, or a numbered error or fatal message
  Numbered,          // a numbered error or fatal message, no object
  ObjectOrFatal101,  // an object, or fatal 101 alone
};

struct Case {
  const char *name;
  std::string (*source)();
  End end;
  rlim_t address_space;  // 0: unlimited
  int message;           // the message number a failure must give; 0: any
};

// The case's name in the test's messages.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const long kDeep = 100000;

const Case kCases[] = {
    {"call_of_100000_arguments_without_prototype",
     [] { return "int f();\nvoid main(void){ f(" + Operands("1", ",", kDeep) + "); }\n"; },
     End::ObjectOrNumbered, 0, 0},
    {"comma_of_100000_operands",
     [] { return "int x;\nvoid main(void){ x = (" + Operands("x", ",", kDeep) + "); }\n"; },
     End::ObjectOrNumbered, 0, 0},
    {"sum_of_80001_operands_nested_left",
     [] { return "int x;\nvoid main(void){ x = " + Operands("x", "+", 80001) + "; }\n"; },
     End::ObjectOrNumbered, 0, 0},
    {"block_of_800000_statements", [] { return Statements(800000); }, End::ObjectOrNumbered, 0, 0},
    {"file_scope_of_2p20_identical_declarations", [] { return Repeat("int x;\n", 1L << 20); },
     End::ObjectOrNumbered, 0, 0},
    {"block_of_200000_statements_in_100_MB", [] { return Statements(200000); },
     End::ObjectOrFatal101, rlim_t{100} << 20, 101},
    {"define_body_of_10_MB",
     [] { return "#define X " + Repeat("a ", 5L << 20) + "\nint y;\n"; }, End::ObjectOrNumbered, 0, 0},
    {"chain_of_100000_macros", [] { return MacroChain(kDeep); }, End::ObjectOrNumbered, 0, 0},
    {"if_nested_100000_deep",
     [] { return Repeat("#if 1\n", kDeep) + "int x;\n" + Repeat("#endif\n", kDeep); },
     End::ObjectOrNumbered, 0, 0},
    {"parentheses_100000_deep_in_if",
     [] { return "#if " + Repeat("(", kDeep) + "1" + Repeat(")", kDeep) + "\nint x;\n#endif\n"; },
     End::ObjectOrNumbered, 0, 0},
    {"parentheses_100000_deep_in_c",
     [] {
       return "int x;\nvoid main(void){ x = " + Repeat("(", kDeep) + "x" + Repeat(")", kDeep) + "; }\n";
     },
     End::Numbered, 0, 1517},
    {"local_array_of_2147483647_bytes",
     [] { return std::string("void main(void){ unsigned char a[2147483647]; a[0]=1; }\n"); },
     End::ObjectOrNumbered, 0, 0},
    {"file_scope_array_of_70000_bytes",
     [] { return std::string("unsigned char a[70000];\nvoid main(void){}\n"); }, End::Numbered, 0, 0},
};

// A line of the compilers' and prelvash's messages: an optional position,
// the kind and the number.
const std::regex kNumberedLine("([^\\n]*:[0-9]+:)?(Error|Warning|Fatal|Message) \\[([0-9]+)\\] .*");
const std::regex kFailure("(Error|Fatal) \\[([0-9]+)\\]");

// Each run is generous beside the few seconds the largest source takes; the
// timeout only catches a hang.
const int kTimeoutSeconds = 180;
const rlim_t kSmallStack = rlim_t{256} << 10;

class DeepInput : public child_run::ScratchTest<testing::TestWithParam<Case>> {};

TEST_P(DeepInput, EndsInObjectOrNumberedMessage)
{
  const Case &c = GetParam();
  std::ofstream(dir_ / "deep.c", std::ios::binary) << c.source();
  for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
    for (rlim_t stack : {rlim_t{0}, kSmallStack}) {
      SCOPED_TRACE(std::string(compiler) + (stack ? " on a stack of 256 KB" : " on the default stack"));
      fs::remove(dir_ / "deep.o");
      child_run::Limits limits;
      limits.address_space = c.address_space;
      limits.stack = stack;
      limits.timeout_seconds = kTimeoutSeconds;
      child_run::Outcome o =
          child_run::Run(dir_, {std::string(KORVASH_BIN_DIR) + "/" + compiler, "-p", "8F8722", "deep.c"}, limits);
      ASSERT_FALSE(o.timed_out) << "still running after " << kTimeoutSeconds << " s\n" << o.out;
      ASSERT_TRUE(o.exited) << "ended by signal " << o.signal << "\n" << o.out;
      std::istringstream lines(o.out);
      std::string line;
      while (std::getline(lines, line))
        EXPECT_TRUE(line.empty() || std::regex_match(line, kNumberedLine)) << "unnumbered: " << line;
      if (o.status == 0) {
        EXPECT_NE(c.end, End::Numbered) << "an object where a numbered error was due\n" << o.out;
        EXPECT_TRUE(fs::exists(dir_ / "deep.o")) << o.out;
        continue;
      }
      std::smatch failure;
      ASSERT_TRUE(std::regex_search(o.out, failure, kFailure)) << "status " << o.status << " without an error\n"
                                                               << o.out;
      if (c.message != 0) {
        EXPECT_EQ(std::stoi(failure[2]), c.message) << o.out;
      }
      if (c.end == End::ObjectOrFatal101) {
        EXPECT_EQ(o.status, 1) << o.out;
      }
      EXPECT_FALSE(fs::exists(dir_ / "deep.o")) << o.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeepInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

}  // namespace
