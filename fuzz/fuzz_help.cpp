// Fuzzes the help file: any bytes parse into topics or a damage report, the
// index is built, and the help window shows each topic (the first few) on the
// fake terminal, scrolls it and follows its first cross-reference.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_input_file.h"
#include "ui/fake_terminal.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

const std::string& HelpPath() {
    static const std::string path = [] {
        return quillery::fuzz::ScratchDirectory("qfuzz-help") + "/QUILLERY.HLP";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillery::ui;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HelpFile parsed = ParseHelpText(bytes);
    if (parsed.state == HelpFileState::Ok) IndexLines(parsed);
    // Topic 0 (the index) and an unknown topic are shown as well.
    std::vector<uint16_t> topics = {0, 0xFFFF};
    for (const auto& [number, topic] : parsed.topics) {
        for (const HelpLine& line : topic.lines)
            for (const HelpRef& ref : line.refs)
                if (ref.col < 0 || ref.len < 0 || size_t(ref.col) + size_t(ref.len) > line.text.size())
                    __builtin_trap();
        if (topics.size() < 6) topics.push_back(number);
    }

    const std::string& path = HelpPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    FakeTerminalScope scope;
    int status = 0;
    auto window = HelpWindow::Create(path, 3, 5, 23, 76, 0x17, 0x1F, 0x70, status);
    if (!window) __builtin_trap();
    for (uint16_t topic : topics) {
        scope.terminal().Script({kbPgDn, kbDown, kbEnd, kbUp, kbHome, kbTab, kbTab, Key{0, 0x0F}, kbEnter,
                                 kbPgDn, kbEsc});
        try {
            if (window->Process(topic) == HelpCommand::Topic) window->Process(topic);
        } catch (const NoMoreKeys&) {
        }
    }
    return 0;
}
