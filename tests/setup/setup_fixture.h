// Setup screen tests on the fake terminal: the main list over drive C: of a
// sandbox, a help file of our own whose topics are named by their numbers,
// the Shell stand-in present or not, and the cells of a screen as shown.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "browser/main_list_fixture.h"
#include "frame/program_texts.h"
#include "frame/screen_recorder.h"
#include "frame/shell.h"
#include "ui/keys.h"

namespace quillery::test {

class SetupTest : public MainListTest {
protected:
    void SetUp() override {
        MainListTest::SetUp();
        if (const char* old = std::getenv("QUILLERY_SHELL_CLIPBOARD")) savedClipboard_ = old;
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        ShellDetect();
        savedHelpFile_ = HelpFileName;
        std::string help = "QUILLERY HELP 1\n";
        for (int topic : {0, 2, 3, 4, 5, 6, 15})
            help += "@@topic " + std::to_string(topic) + " Topic number " + std::to_string(topic) + "\nText.\n";
        box_.WriteFile("HELP.HLP", help);
        HelpFileName = box_.Host("HELP.HLP");
    }
    void TearDown() override {
        HelpFileName = savedHelpFile_;
        if (savedClipboard_) setenv("QUILLERY_SHELL_CLIPBOARD", savedClipboard_->c_str(), 1);
        else unsetenv("QUILLERY_SHELL_CLIPBOARD");
        ShellDetect();
        MainListTest::TearDown();
    }
    void UnderShell() {
        setenv("QUILLERY_SHELL_CLIPBOARD", box_.Host("CLIP").c_str(), 1);
        ShellDetect();
    }

    // Runs a setup screen (or the command) with the keys on the fixture's
    // settings (and the main list, made when there is none); every key must be
    // used. The screens shown at each wait for a key are kept.
    template <typename Screen>
    void Run(Screen screen, const std::vector<ui::Key>& keys) {
        RecordingScope scope;
        for (const ui::Key key : keys) scope.terminal().Script(key);
        if constexpr (std::is_invocable_v<Screen, const CommandContext&>) {
            if (MainDirList() == nullptr) MainList(DisplayMode::Short);
            screen(Context());
        } else {
            screen();
        }
        EXPECT_TRUE(scope.terminal().ScriptDone()) << scope.terminal().KeysLeft() << " keys left";
        waits = scope.terminal().waits;
        final = ui::TheScreen();
    }
    // The screen when key number n (from 0) was read.
    const ui::Screen& Wait(size_t n) const { return waits.at(n); }
    // The help window's title row shows the topic it opened.
    static bool ShowsTopic(const ui::Screen& s, int topic) {
        return s.RowText(2).find(" Topic number " + std::to_string(topic) + " ") != std::string::npos;
    }

    std::vector<ui::Screen> waits;
    ui::Screen final;

private:
    std::optional<std::string> savedClipboard_;
    std::string savedHelpFile_;
};

// The keys that type text, and keys one after another.
inline std::vector<ui::Key> Typed(std::string_view text) {
    std::vector<ui::Key> keys;
    for (const char c : text) keys.push_back(ui::CharKey(c));
    return keys;
}
inline std::vector<ui::Key> operator+(std::vector<ui::Key> a, const std::vector<ui::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A menu text at (row, col): its characters, those over a '^' of hot in
// 0x1F and the others in 0x17.
inline void ExpectMenuText(const ui::Screen& s, int row, int col, std::string_view text, std::string_view hot) {
    EXPECT_EQ(Cols(s, row, col, col + static_cast<int>(text.size()) - 1), text) << "row " << row;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool bright = i < hot.size() && hot[i] == '^';
        EXPECT_EQ(s.At(row, col + static_cast<int>(i)).attr, bright ? 0x1F : 0x17)
            << "row " << row << " column " << col + static_cast<int>(i) << " '" << text[i] << "'";
    }
}

// A value at (row, col) in the value attribute.
inline void ExpectValue(const ui::Screen& s, int row, int col, std::string_view text) {
    EXPECT_EQ(Cols(s, row, col, col + static_cast<int>(text.size()) - 1), text) << "row " << row;
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(s.At(row, col + static_cast<int>(i)).attr, 0x1F) << "row " << row << " column " << col + i;
}

// The row blank from col to the right edge.
inline void ExpectBlankFrom(const ui::Screen& s, int row, int col) {
    EXPECT_EQ(Cols(s, row, col, 80), std::string(static_cast<size_t>(81 - col), ' ')) << "row " << row;
}

}  // namespace quillery::test
