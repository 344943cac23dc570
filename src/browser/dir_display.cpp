// The directory list's face: the layouts and the header rows.
#include "browser/dir_list.h"
#include "browser/number_mask.h"
#include "dos/dos.h"
#include "frame/run_date.h"
#include "ui/screen.h"

namespace quillery {
namespace {

constexpr uint8_t kHeaderAttr = 0x70;

std::string PaddedTo(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

void MacroDirList::SetDisplayMode(DisplayMode mode) {
    mode_ = mode;
    if (mode == DisplayMode::Long) {
        SetItemOrder(ui::ItemOrder::ColumnWise);
        descriptionsWanted_ = true;
    } else {
        SetItemOrder(ui::ItemOrder::RowWise);
        descriptionsWanted_ = false;
        LongDescriptionsLoaded = true;
    }
    SetTextWidth(TextWidthOfMode());
    ComputeCapacity();
    pending_ |= kRebuild;
}

void MacroDirList::RequestDescriptionsWhenMissing() {
    // Entries last read in the Short layout carry no descriptions, whatever
    // the flag says, so they are read again as well.
    if (mode_ == DisplayMode::Long && (!LongDescriptionsLoaded || !descriptionsRead_)) RequestReread();
}

void MacroDirList::ShowHeader() {
    ui::Screen& screen = ui::TheScreen();
    const std::tm now = ProgramNow();
    screen.WriteText(1, 1, HeaderDateText(now), kHeaderAttr);
    screen.WriteText(1, 11, HeaderTimeText(now), kHeaderAttr);
    // The directory field runs to the last column, so a shorter mask leaves
    // nothing of a longer one behind.
    constexpr int kDirectoryColumn = 28;
    screen.WriteText(1, kDirectoryColumn, PaddedTo("Directory " + listMask_, ui::kScreenCols - kDirectoryColumn + 1),
                     kHeaderAttr);
    screen.WriteText(2, 2, title_, kHeaderAttr);
    // The free space of the listed directory's drive.
    uint64_t freeBytes = 0;
    const char drive = listDirectory_.size() >= 2 && listDirectory_[1] == ':' ? listDirectory_[0] : 0;
    dos::FreeSpace(drive, freeBytes);
    screen.WriteText(2, 27, "Free: " + MaskedNumber(freeBytes, kSizeMask), kHeaderAttr);
    screen.WriteText(2, 44, "Used: " + MaskedNumber(TotalSize(), kSizeMask), kHeaderAttr);
    screen.WriteText(2, 65, "Files: " + MaskedNumber(EntryCount(), kCountMask), kHeaderAttr);
}

}  // namespace quillery
