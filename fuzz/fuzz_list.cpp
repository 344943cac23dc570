// Fuzzes loading and listing a macro: the listing run in every mode, with and
// without the cross-reference, line numbers and the other switches.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dos/fatal.h"
#include "frame/config.h"
#include "frame/run_date.h"
#include "fuzz_input_file.h"
#include "listing/line_assembly.h"
#include "listing/destinations.h"
#include "listing/list_run.h"
#include "macro/macro_file.h"
#include "macro/macro_messages.h"

namespace {

using namespace quillery;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMacroMessageHandler([](const std::string&) {});
    SetMacroBellHandler([] {});
    RunDateText = "Sunday, December  5, 1993  9:05 am";
    const std::string path = fuzz::WriteInput(data, size);
    ListRunUi ui;
    for (int mode = 0; mode <= 5; ++mode) {
        for (int variant = 0; variant < 2; ++variant) {
            const bool on = variant == 1;
            config = ConfigRecord{};
            config.outputMode = static_cast<OutputMode>(mode);
            config.lineNumbers = on;
            config.boldCommands = on;
            config.dotForSpace = on;
            config.genuineTabs = on;
            config.crossReference = on;
            config.tabSet = static_cast<uint8_t>(on ? 1 : 2);
            InputFileName = path;
            OutputFileName = fuzz::SiblingPath("OUTPUT.LST");
            CancelRequest = 0;
            CountingDestination sink;
            ListRunOptions options;
            options.redirect = &sink;
            try {
                ListRun(ui, options);
            } catch (const dos::FatalErrorThrown&) {
            }
            if (Listing().LineBuffer().length != 0 || Listing().ListingLineNumber() != 1) __builtin_trap();
        }
    }
    ReleaseMacroImage();
    return 0;
}
