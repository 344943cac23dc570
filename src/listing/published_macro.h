// One macro made ready for a web site: its facts, its page listing, and the
// files beside its page (the original bytes, its DOS Text listing in UTF-8
// and its WP Doc listing). A value per macro, made from its file alone, so
// any number can be made side by side.
#pragma once

#include <cstdint>
#include <string>

#include "settings/config_record.h"
#include "listing/html_listing.h"
#include "listing/site_frame.h"

namespace quillery {

struct MacroSource {
    std::string dosPath;   // the full DOS path the file opens by
    std::string hostName;  // its name on the host, shown on the site
    uint32_t dosTime = 0;
    bool named = false;    // named on the command line (else found in a folder)
};

struct PublishedMacro {
    MacroFacts facts;
    // Why the macro cannot be published: the DOS error of opening or reading
    // it, else the problem in words (both empty when it can).
    uint16_t error = 0;
    std::string problem;
    // A file of a folder that is no macro: not part of the site.
    bool notAMacro = false;
    HtmlListing listing;
    std::string original;
    std::string textListing;
    std::string documentListing;
};

struct PublishSettings {
    ConfigRecord settings;  // the listing settings (the mode is set for each listing)
    std::string runDate;    // the date of the listings' page headers
    bool downloads = true;  // make the two listing files too
};

PublishedMacro PrepareMacro(const MacroSource& source, const PublishSettings& publish);

}  // namespace quillery
