#pragma once

#include "inspection/inspection.h"

#include <string>
#include <string_view>

namespace inspection {

// How a question names the inspection it is about: by the file it was last saved to or
// opened from, its name without the folder and the ".naporis" ("Ленина 5 10.12.2026"); with
// no file, by its address and date ("ул. Ленина, 5, 10.12.2026"), by its object or locality
// when no address was typed, by its date alone when nothing was. Line breaks and other control
// characters become spaces, and a text longer than a line of a message is cut with "…".
std::string InspectionName(const Inspection& inspection, std::string_view file);

} // namespace inspection
