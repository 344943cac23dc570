// The progress fields of a listing run on the screen while its output goes
// out: what the terminal shows at the moment of each output call, which may
// block for as long as a slow printer or device takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture_destination.h"
#include "frame/screen_recorder.h"
#include "list_run_fixture.h"
#include "listing/print_screen.h"

namespace quillery {
namespace {

using namespace test;

// Keeps, at every output call, the line number the terminal showed last.
class ShownAtOutput : public CaptureDestination {
public:
    explicit ShownAtOutput(const RecordingTerminal& terminal) : terminal_(terminal) {}
    void PrinterText(std::string_view text) override {
        Note();
        CaptureDestination::PrinterText(text);
    }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override {
        Note();
        return CaptureDestination::ClipboardSave(data, count);
    }
    std::vector<std::string> lineNumbers;

private:
    void Note() {
        const std::string field =
            terminal_.frames.empty() ? "<never rendered>" : Cols(terminal_.frames.back(), kProgressLineRow, 14, 19);
        lineNumbers.push_back(field.substr(0, field.find_last_not_of(' ') + 1));
    }
    const RecordingTerminal& terminal_;
};

std::vector<Word> Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + (i < count ? "\n" : "");
    return Text(text);
}

class PrintProgressTest : public ListRunTest {
protected:
    // Lists a macro of count lines on the progress screen in the mode; the
    // line number shown at each output call.
    std::vector<std::string> ShownAtEachOutput(OutputMode mode, int count) {
        settings.outputMode = mode;
        WriteMacro("M.WPM", Lines(count));
        RecordingScope scope;
        ShownAtOutput shown(scope.terminal());
        ScreenRunUi screenUi;
        EXPECT_EQ(ListRun(Job("M.WPM", {&shown}), screenUi).result, ListRunResult::Listed);
        return shown.lineNumbers;
    }
};

TEST_F(PrintProgressTest, EachPrinterLineGoesOutWithItsNumberOnTheScreen) {
    const std::vector<std::string> shown = ShownAtEachOutput(OutputMode::Printer, 30);
    // 30 lines, then the form feed that ends the listing.
    ASSERT_EQ(shown.size(), 31u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], std::to_string(std::min<size_t>(i + 1, 30))) << "output call " << i;
    }
}

TEST_F(PrintProgressTest, AClipboardBlockGoesOutWithTheLastLineNumberOnTheScreen) {
    EXPECT_EQ(ShownAtEachOutput(OutputMode::ClipboardSave, 750), std::vector<std::string>{"750"});
}

// Paths longer than their fields are shortened to fit the row: the drive, the
// first folder, "..." and the file name, never cut at the screen's edge.
TEST_F(PrintProgressTest, LongPathsAreShortenedToTheirFields) {
    const std::string deep = "FOLDER01/FOLDER02/FOLDER03/FOLDER04/FOLDER05/FOLDER06/FOLDER07/";
    std::filesystem::create_directories(box.Host(deep));
    WriteMacro(deep + "M.WPM", Lines(2));
    ListJob job = Job(deep + "M.WPM");
    ASSERT_GT(job.InputFileName.size(), 66u);
    RecordingScope scope;
    ScreenRunUi screenUi;
    ASSERT_EQ(ListRun(job, screenUi).result, ListRunResult::Listed);
    ASSERT_FALSE(scope.terminal().frames.empty());
    const ui::Screen& shown = scope.terminal().frames.back();
    for (const int row : {kProgressInputRow, kProgressOutputRow}) {
        const std::string field = Cols(shown, row, 14, 79);
        const std::string path = field.substr(0, field.find_last_not_of(' ') + 1);
        EXPECT_NE(path.find("\\...\\"), std::string::npos) << path;
        EXPECT_EQ(path.substr(0, 3), job.InputFileName.substr(0, 3)) << path;
        const std::string name = row == kProgressInputRow ? "\\M.WPM" : "\\M.LST";
        EXPECT_EQ(path.substr(path.size() - name.size()), name) << path;
        EXPECT_EQ(Cols(shown, row, 80, 80), " ") << "nothing reaches the last column";
    }
}

}  // namespace
}  // namespace quillery
