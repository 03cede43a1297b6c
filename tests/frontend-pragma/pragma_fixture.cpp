#include "pragma_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>

#include "device/config_info.h"
#include "driver/main.h"
#include "frontend/cparse.h"
#include "frontend/pragma_config.h"
#include "frontend/scan.h"
#include "support/cerror.h"
#include "support/list.h"

void yyrestart(FILE *input);

namespace {
constexpr int kPragma = 1000, kIdentifier = 259;
// Never destroyed: what the records point to stays reachable for the whole run.
std::vector<pragma_record> *const s_records = new std::vector<pragma_record>;
}

LexResult LexPragmas(const std::string &text, int processor_code, bool generic)
{
  static bool lexer_ready = false;
  if (!lexer_ready) {
    yyinitlex();
    maxerror = 1 << 30;
    lexer_ready = true;
  }
  if (dependent_file_list == nullptr)
    dependent_file_list = list_create(sizeof(char *));
  processor = processor_code;
  generic_processor_flag = generic;
  SetProcessor(processor_code);
  pragma_config_initialize();

  // The stream reads straight from this copy's buffer, so the copy has to live until fclose.
  std::string source = text;
  FILE *input = fmemopen(const_cast<char *>(source.data()), source.size(), "r");
  yyin = input;
  yyrestart(input);
  yylineno = 1;
  strcpy(yyfilename, "t.c");
  in_asm = 0;
  resetlookahead();

  LexResult result;
  testing::internal::CaptureStdout();
  for (int token; (token = yylex()) != 0;) {
    result.tokens.push_back(token);
    if (token == kPragma) {
      pragma_record record;
      memcpy(&record, &yylval, sizeof record);
      result.pragmas.push_back(record);
      s_records->push_back(record);
    } else if (token == kIdentifier) {
      // Nothing here keeps an identifier's text, so it is released at once.
      free(yylval.text);
    }
  }
  result.output = testing::internal::GetCapturedStdout();
  fclose(input);
  return result;
}

std::vector<int> MessageNumbers(const std::string &output)
{
  std::vector<int> numbers;
  std::regex number(R"(\[(\d+)\])");
  for (std::sregex_iterator i(output.begin(), output.end(), number), end; i != end; ++i)
    numbers.push_back(std::stoi((*i)[1]));
  return numbers;
}

void ResetConfigBytes(int processor_code)
{
  // The defaults as first seen, per device.
  static std::map<int, std::vector<uint8_t>> defaults;
  int count = 0;
  config_byte_table *bytes = get_config_bytes(processor_code, &count);
  if (bytes == nullptr)
    return;
  auto found = defaults.find(processor_code);
  // The first call for a device takes the snapshot, so it must come before anything changes that
  // device's bytes.
  if (found == defaults.end()) {
    std::vector<uint8_t> values;
    for (int b = 0; b < count; ++b)
      values.push_back(bytes[b].value);
    found = defaults.emplace(processor_code, values).first;
  }
  for (int b = 0; b < count; ++b) {
    bytes[b].value = found->second[b];
    bytes[b].set_mask = 0;
  }
}
