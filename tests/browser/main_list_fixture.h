// Command tests on the program's one directory list over drive C: of a
// sandbox, set up as the main loop sets it up, its reports kept; the list is
// destroyed after each test.
#pragma once

#include <string>

#include "browser/browser_fixture.h"
#include "browser/command_context.h"
#include "browser/main_list.h"

namespace quillery::test {

class MainListTest : public BrowserTest {
protected:
    void TearDown() override {
        DestroyMainDirList();
        BrowserTest::TearDown();
    }
    // The main list reading mask (a new one each call), sorted by name, read.
    MacroDirList& MainList(DisplayMode mode = DisplayMode::Long, const std::string& mask = "C:\\*.*") {
        MacroDirList& list = CreateMainDirList();
        list.SetErrorProc([this](uint16_t n, std::string_view t) { reports.push_back({n, std::string(t)}); });
        list.SetUpperCase(true, true);
        if (mode == DisplayMode::Long) list.SetDisplayMode(DisplayMode::Long);
        list.SetSortOrder(SortOrder::Name);
        list.SetDirectoryMask(mask, MacroDirList::kAllEntries);
        list.SetMarkSymbols("*", "");
        list.SetFilter(MacroFilter);
        list.Refresh();
        return list;
    }
    // What the main loop hands a command: the main list, the fixture's
    // settings and run date.
    CommandContext Context() { return CommandContext{*MainDirList(), settings, runDate}; }
    // The bytes of a file on C:.
    std::string Bytes(const std::string& name) const { return box_.ReadFile("c/" + name); }

    ConfigRecord settings;
    std::string runDate = "Sunday, December  5, 1993  9:05 am";
};

}  // namespace quillery::test
