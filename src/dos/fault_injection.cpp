// Injected failures of the DOS layer's host calls.
#include "dos/fault_injection.h"

namespace quillery::dos {

namespace detail {
FaultSlot faultSlots[kFaultCallKinds];
}  // namespace detail

void InjectFault(FaultCall call, unsigned nth, uint16_t error) {
    detail::FaultSlot& slot = detail::faultSlots[static_cast<unsigned>(call)];
    slot.failAt = nth == 0 ? 0 : slot.count + nth;
    slot.error = error;
}

void ClearFaults() {
    for (detail::FaultSlot& slot : detail::faultSlots) slot = {};
}

unsigned FaultCallCount(FaultCall call) { return detail::faultSlots[static_cast<unsigned>(call)].count; }

}  // namespace quillery::dos
