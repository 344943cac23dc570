// The index page of a published site: one row per macro, in the order given,
// with a filter box and sortable columns that the script adds; without the
// script every row shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "listing/site_frame.h"

namespace quillery {

struct IndexRow {
    MacroFacts facts;
    std::string pageHref;  // empty for a macro that could not be read
    std::string problem;   // why it could not be read
};

std::string RenderSiteIndex(std::string_view title, const std::vector<IndexRow>& rows);

}  // namespace quillery
