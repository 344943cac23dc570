// What a screen command works on, handed to it by the main loop: the
// directory list, the settings and the run date of the listing headers.
#pragma once

#include <string>

#include "browser/dir_list.h"
#include "settings/config_record.h"

namespace quillery {

struct CommandContext {
    MacroDirList& list;
    // The program's settings; the Setup command and the layout switch change them.
    ConfigRecord& settings;
    const std::string& runDate;
};

}  // namespace quillery
