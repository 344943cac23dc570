// Injected failures of the DOS layer's host calls, for tests that walk a
// writer through every call it makes and check what each failure leaves.
#pragma once

#include <atomic>
#include <cstdint>

namespace quillery::dos {

// Attribute: a change of a file's mode bits or of its kept attribute bits.
// FolderSync: the sync of a folder after a rename into it, whose failure
// cannot undo the rename and so is not one of the write.
enum class FaultCall : uint8_t { Open, Read, Write, Fsync, Rename, Close, Attribute, FolderSync };
inline constexpr unsigned kFaultCallKinds = 8;

// From now on, the nth call (1 = the next one) of that kind fails with the DOS
// error; 0 turns it off. The fault fires once.
void InjectFault(FaultCall call, unsigned nth, uint16_t error);
// Turns every fault off and sets the counts to 0.
void ClearFaults();
// Calls of that kind made since the last ClearFaults.
unsigned FaultCallCount(FaultCall call);

namespace detail {

struct FaultSlot {
    unsigned count = 0;  // calls made since the last ClearFaults
    unsigned failAt = 0; // the count at which the injected fault fires; 0: none
    uint16_t error = 0;
};
extern FaultSlot faultSlots[kFaultCallKinds];

// Counts a host call of that kind; the injected DOS error when this call is
// the one to fail, else 0. Costs an increment and a compare when off.
inline uint16_t TakeFault(FaultCall call) {
    FaultSlot& slot = faultSlots[static_cast<unsigned>(call)];
    // Counted atomically: threads may make host calls side by side.
    if (std::atomic_ref<unsigned>(slot.count).fetch_add(1, std::memory_order_relaxed) + 1 != slot.failAt) return 0;
    slot.failAt = 0;
    return slot.error;
}

}  // namespace detail
}  // namespace quillery::dos
