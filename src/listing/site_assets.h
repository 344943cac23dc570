// The stylesheet and the script that every page of a published site shares.
#pragma once

#include <string_view>

namespace quillery {

inline constexpr std::string_view kSiteStylesheetName = "quillery.css";
inline constexpr std::string_view kSiteScriptName = "quillery.js";

std::string_view SiteStylesheet();
// Sorting and filtering the index; the pages read as they are without it.
std::string_view SiteScript();

}  // namespace quillery
