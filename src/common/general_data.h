#pragma once

#include "common/calendar_date.h"

#include <string>

// Step 1: the general data of an inspection, which the protocol, the inspection file and the
// journal all keep.
namespace common {

struct GeneralData {
    Date date;
    std::string locality;     // Mesto
    std::string address;      // MestoProverki
    std::string objectName;   // ObjName: the object and its characteristics
    std::string organisation; // NameOrg: the organisation that inspects
    std::string equipment;    // Oborud: the measuring equipment
    friend bool operator==(const GeneralData&, const GeneralData&) = default;
};

} // namespace common
