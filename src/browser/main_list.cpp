// The one directory list of the program.
#include "browser/main_list.h"

#include <memory>

namespace quillery {
namespace {

std::unique_ptr<MacroDirList>& Slot() {
    static std::unique_ptr<MacroDirList> list;
    return list;
}

}  // namespace

MacroDirList* MainDirList() { return Slot().get(); }

MacroDirList& CreateMainDirList(uint32_t storageBytes) {
    Slot() = std::make_unique<MacroDirList>(storageBytes);
    return *Slot();
}

void DestroyMainDirList() { Slot().reset(); }

}  // namespace quillery
