#pragma once
// The curves of a simulation as a PNG picture.
#include <string>
#include <vector>

#include "app/sim_report.h"

namespace gi {

bool writeSimPlot(const std::string& path, const std::string& title, const std::vector<SimRow>& rows,
                  std::string* error);

}  // namespace gi
