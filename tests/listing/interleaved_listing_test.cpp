// Two listings made side by side, word by word, with a description read
// between every two words, come out exactly as each one made alone: the
// decoder, line assembly, the cross-reference and the loaded macro share
// nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "capture_destination.h"
#include "list_run_fixture.h"
#include "listing/wp_document.h"
#include "listing/xref.h"
#include "macro/decoder.h"
#include "macro/description.h"
#include "macro/macro_image.h"

namespace quillery {
namespace {

using namespace test;

// One listing to a captured destination, taken one step at a time through
// the same stages as a listing run.
class SteppedListing {
public:
    // Sets up the line fully before the decoder gets it. Destination and cross-reference are
    // passed as pointers to this object's own members, so the object must stay where it was built.
    SteppedListing(const MacroImage& image, const ConfigRecord& settings, const std::string& macroName)
        : image_(image), settings_(settings) {
        line_.Configure(settings.outputMode, settings.lineNumbers);
        line_.SetDestination(&out_);
        // Name and date appear in page headers, so both must equal those of the run that this
        // listing is compared with.
        line_.SetHeaderTexts(macroName, kRunDate);
        line_.ObtainOutputBuffer();
        if (settings.outputMode == OutputMode::WPDoc) {
            // Goes straight to the destination, past the line's output buffer. It still comes
            // first because no block has been written yet.
            WriteDocumentStart(out_, {settings.outputMode, settings.tabSet, settings.headerFontSize, settings.lineNumbers},
                               macroName);
        }
        if (settings.crossReference) line_.SetCrossReference(&xref_);
        if (settings.lineNumbers && IsTextMode(settings.outputMode)) line_.PageHeader();
        DecodeOptions options;
        options.wordPerfectMode = !IsTextMode(settings.outputMode);
        options.boldCommands = settings.boldCommands;
        options.dotForSpace = settings.dotForSpace;
        options.genuineTabs = settings.genuineTabs;
        options.crossReference = settings.crossReference;
        // The decoder is optional because its options are only worked out in this body, after the
        // members have been constructed.
        decoder_.emplace(line_, options, image_.prefixInfo.productType);
    }

    // One word; false once there is none left.
    bool Step() {
        // Asked before decoding, so a call after the last word changes nothing and just returns
        // false again.
        if (!image_.WordRemains()) return false;
        decoder_->DecodeNext(image_, false);
        return true;
    }
    // Call once, after Step has returned false. The ending depends on the settings: a
    // cross-reference report if one was collected, else a form feed in text modes, else nothing.
    std::string Finish() {
        if (settings_.crossReference) {
            XrefReport(line_, xref_);
        } else if (IsTextMode(settings_.outputMode)) {
            line_.AppendByte(12);
            // Must come before ResetAfterRun, which leaves the line empty; the form feed has to be
            // in the output buffer by then.
            line_.FlushLine();
        }
        line_.ResetAfterRun();
        // Last, because the output still collected reaches the destination only with this write.
        line_.WriteOutputBlock();
        return out_.All();
    }

private:
    MacroImage image_;
    ConfigRecord settings_;
    CaptureDestination out_;
    LineAssembly line_;
    XrefTree xref_;
    std::optional<MacroDecoder> decoder_;
};

// Makes a macro with exactly one description, so that ReadDescription has a single known text to
// return for each product.
MacroBuilder Product(uint8_t productType, std::vector<Word> body, const std::string& description) {
    MacroBuilder m;
    m.productType = productType;
    m.descriptions = {description};
    m.body = std::move(body);
    return m;
}

// Lists each macro alone through Run, then steps both together and expects the same bytes, once
// for DOS text and once for a WordPerfect document.
TEST_F(ListRunTest, InterleavedListingsOfTwoProductsMatchTheirListingsAlone) {
    // Key 11 and 76 and the product commands name differently in the Shell
    // and in PlanPerfect; each body captures names of its own.
    const auto shellBody = Join({{KeyW(11), KeyW(76), ProductW(5), Cmd(53), Cmd(code::kAssign)}, Text("shell~ one\n"),
                                 {Var(1), Cmd(code::kLabel)}, Text("top~\t\n")});
    // The 230 letters make a line of more than 200 bytes, so this listing also covers long-line
    // handling while the other one is in progress.
    const auto planBody = Join({{KeyW(76), Cmd(code::kChain)}, Text("next.plm~\n"), {KeyW(11), ProductW(5)},
                                Text(std::string(230, 'p') + "\n"), {Cmd(code::kAssign)}, Text("plan~")});
    test::WriteMacro(box.Host("SHELL.SHM"), Product(2, shellBody, "Shell macro").Build());
    test::WriteMacro(box.Host("PLAN.PLM"), Product(9, planBody, "Plan macro").Build());

    for (const OutputMode mode : {OutputMode::DosText, OutputMode::WPDoc}) {
        SCOPED_TRACE(int(mode));
        settings.outputMode = mode;
        // All the options are switched on so that numbering, tabs, dots and cross-reference each
        // have state that could leak between the listings.
        settings.lineNumbers = true;
        settings.boldCommands = true;
        settings.dotForSpace = true;
        settings.genuineTabs = true;
        settings.crossReference = true;

        std::string alone[2];
        const char* names[2] = {"SHELL.SHM", "PLAN.PLM"};
        for (int i = 0; i < 2; ++i) {
            CaptureDestination out;
            ASSERT_EQ(Run(names[i], {&out, false}), ListRunResult::Listed) << last.message;
            alone[i] = out.All();
        }

        const LoadedMacro shell = LoadMacroImage(DosPath("SHELL.SHM"));
        const LoadedMacro plan = LoadMacroImage(DosPath("PLAN.PLM"));
        ASSERT_TRUE(shell.image && plan.image);
        // Each element is built in place inside the array, which keeps the pointers to its own
        // members valid.
        SteppedListing listings[2] = {{*shell.image, settings, "SHELL.SHM"}, {*plan.image, settings, "PLAN.PLM"}};
        bool more[2] = {true, true};
        while (more[0] || more[1]) {
            for (int i = 0; i < 2; ++i) {
                // The bodies differ in length; a listing that has run out is no longer stepped
                // while the other goes on to its end.
                if (more[i]) more[i] = listings[i].Step();
                // Reads the description of the other macro: after a step of SHELL.SHM, PLAN.PLM is
                // read, and the reverse.
                EXPECT_EQ(ReadDescription(DosPath(names[1 - i])).text, i == 0 ? "Plan macro" : "Shell macro");
            }
        }
        EXPECT_EQ(listings[0].Finish(), alone[0]);
        EXPECT_EQ(listings[1].Finish(), alone[1]);
        // Proves that each listing used names of its own product; equality alone would also hold
        // if both had used one common table.
        EXPECT_NE(alone[0].find("{PROG SYSTEM}"), std::string::npos);
        EXPECT_NE(alone[1].find("{Sort}"), std::string::npos);
    }
}

}  // namespace
}  // namespace quillery
