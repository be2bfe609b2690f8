#pragma once
// The installer's payload as the tests expect it: resource name, the file it
// is written as, the product it belongs to, and the file of this build or
// source tree whose bytes it carries.

#include <string>
#include <vector>

namespace corvane::installer::testing {

struct ExpectedPayloadFile {
  std::string resource;
  std::string file;
  std::string product;  // label of its product; empty for the read-me and the page
  std::string source;   // the file whose bytes it must carry
};

// In the order the installer writes them (ascending resource names).
std::vector<ExpectedPayloadFile> ExpectedPayload();

}  // namespace corvane::installer::testing
