/*
 * Points XCOMPOSEFILE at /dev/null while an EmptyComposeTable lives, then restores the earlier
 * value or removes the variable if it was unset.
 */
#include "platform/compose_table.h"

#include <cstdlib>

namespace gi {
namespace {

constexpr char kVariable[] = "XCOMPOSEFILE";

}  // namespace

EmptyComposeTable::EmptyComposeTable() {
  if (const char* v = std::getenv(kVariable)) before_ = v;
  ::setenv(kVariable, "/dev/null", 1);
}

EmptyComposeTable::~EmptyComposeTable() {
  if (before_)
    ::setenv(kVariable, before_->c_str(), 1);
  else
    ::unsetenv(kVariable);
}

}  // namespace gi
