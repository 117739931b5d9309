#pragma once
// The page's localStorage as the preference store's item storage.
#include "platform/web/web_prefs.h"

namespace gi {

class LocalStorage : public ItemStorage {
 public:
  std::optional<std::map<std::string, std::string>> readAll(const std::string& prefix,
                                                            std::string* error) override;
  Write write(const std::string& name, const std::string& value, std::string* error) override;
  void remove(const std::string& name) override;
};

}  // namespace gi
