// Directory list tests on drive C: of a sandbox: macro files built by the
// macro builder, time stamps set by hand, and a list whose reports are kept.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "browser/dir_list.h"
#include "dos/dos.h"
#include "dos/dos_fixture.h"
#include "support/macro_builder.h"

namespace quillery::test {

struct ListReport {
    uint16_t number;
    std::string text;
    bool operator==(const ListReport&) const = default;
};

// A DOS packed stamp from its parts.
constexpr uint32_t Stamp(int year, int month, int day, int hour = 0, int minute = 0) {
    return static_cast<uint32_t>(((year - 1980) << 9 | month << 5 | day)) << 16 |
           static_cast<uint32_t>(hour << 11 | minute << 5);
}

class BrowserTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        LongDescriptionsLoaded = false;
    }

    // A macro on C: (host name as given) with a description, padded to size
    // bytes when size is not 0, stamped when stamp is not 0.
    void Macro(const std::string& name, const std::string& description = "", size_t size = 0,
               uint32_t stamp = 0) const {
        MacroBuilder b;
        b.descriptions = {description};
        b.padToSize = size;
        WriteMacro(OnC(name), b.Build());
        if (stamp != 0) SetStamp(name, stamp);
    }
    void SetStamp(const std::string& name, uint32_t stamp) const {
        std::string dosPath = "C:\\" + name;
        for (char& c : dosPath)
            if (c == '/') c = '\\';
        ASSERT_EQ(dos::SetFileTime(dosPath, stamp), dos::kOk) << dosPath;
    }

    // A list in the main setup's form, reading mask, its reports kept.
    MacroDirList& NewList(const std::string& mask, DisplayMode mode = DisplayMode::Short,
                          SortOrder order = SortOrder::Name, uint32_t storage = MacroDirList::kStorageLimit) {
        list_ = std::make_unique<MacroDirList>(storage);
        list_->SetErrorProc([this](uint16_t n, std::string_view t) { reports.push_back({n, std::string(t)}); });
        list_->SetUpperCase(true, true);
        if (mode == DisplayMode::Long) list_->SetDisplayMode(DisplayMode::Long);
        list_->SetSortOrder(order);
        list_->SetDirectoryMask(mask, MacroDirList::kAllEntries);
        list_->SetMarkSymbols("*", "");
        list_->SetFilter(MacroFilter);
        return *list_;
    }

    static std::vector<std::string> Names(const MacroDirList& list) {
        std::vector<std::string> names;
        for (uint16_t i = 1; i <= list.EntryCount(); ++i) names.push_back(list.EntryAt(i).name);
        return names;
    }

    std::vector<ListReport> reports;
    std::unique_ptr<MacroDirList> list_;
};

}  // namespace quillery::test
