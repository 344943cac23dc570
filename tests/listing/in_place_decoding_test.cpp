// A listing's words written into its line in place give the same bytes, in
// the same deliveries, as the same words appended through the sink's calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "capture_destination.h"
#include "listing/line_assembly.h"
#include "listing/xref.h"
#include "macro/decoder.h"

namespace quillery {
namespace {

using test::CaptureDestination;

// Passes every call on to a line assembly but keeps its line to itself, so
// the decoder appends through the calls.
class CallsOnly final : public DecodeSink {
public:
    explicit CallsOnly(LineAssembly& inner) : inner_(inner) {}
    void AppendText(std::string_view text) override { inner_.AppendText(text); }
    void AppendByte(uint8_t b) override { inner_.AppendByte(b); }
    void FlushIfLong() override { inner_.FlushIfLong(); }
    void EndListingLine() override { inner_.EndListingLine(); }
    void ViewerLineEnd() override { inner_.ViewerLineEnd(); }
    void ClearLine() override { inner_.ClearLine(); }
    uint16_t TabStopIndex() const override { return inner_.TabStopIndex(); }
    void SetTabStopIndex(uint16_t index) override { inner_.SetTabStopIndex(index); }
    int32_t ListingLineNumber() const override { return inner_.ListingLineNumber(); }
    void SetListingLineNumber(int32_t line) override { inner_.SetListingLineNumber(line); }
    void XrefAdd(std::string_view name, char kind, uint16_t line) override { inner_.XrefAdd(name, kind, line); }

private:
    // Held by reference, so the line assembly must outlive this wrapper. Both act on the same
    // line, which lets List flush the line assembly directly whichever way the decoder wrote.
    LineAssembly& inner_;
};

// Words of every kind, weighted towards long runs of characters and names,
// with line ends rare enough that lines pass 200 and 255 bytes.
MacroImage RandomBody(std::mt19937& random) {
    // Repeats are weights: class 0 holds 6 of the 22 places, classes 128 and 252 two each, the
    // others one.
    static const uint8_t kClasses[] = {0, 0, 0, 0, 0, 0, 1, 5, 13, 128, 128, 130, 252, 252, 248, 249, 250, 251, 253, 254, 255, 40};
    MacroImage image;
    const size_t words = 1 + random() % 3000;
    for (size_t i = 0; i < words; ++i) {
        uint8_t code = static_cast<uint8_t>(random());
        const uint8_t wordClass = kClasses[random() % std::size(kClasses)];
        // A third of the class 0 words become a blank, a tab, a tilde or an a, which a plain
        // random byte would seldom give.
        if (wordClass == 0 && random() % 3 == 0) code = static_cast<uint8_t>(" \t~a"[random() % 4]);
        if (wordClass == 0 && random() % 150 == 0) code = 10;
        if (wordClass == 252 && random() % 2 == 0) code = static_cast<uint8_t>(1 + random() % 63);
        image.bytes.push_back(code);
        image.bytes.push_back(wordClass);
    }
    if (random() % 2 == 0) image.bytes.push_back(0x41);  // half a word at the end
    return image;
}

// Deliveries stay separate instead of being joined, so a listing cut at other points differs even
// when its whole text is equal.
struct Listed {
    std::vector<CaptureDestination::Call> calls;
    std::vector<std::string> xref;
};

// The image comes by value because decoding moves its reading position; each run then starts at
// the first word of the same body.
Listed List(MacroImage image, OutputMode mode, bool lineNumbers, const DecodeOptions& options, bool inPlace) {
    CaptureDestination out;
    LineAssembly line;
    XrefTree xref;
    line.Configure(mode, lineNumbers);
    line.SetDestination(&out);
    line.SetCrossReference(&xref);
    line.SetHeaderTexts("TEST.WPM", "today");
    // Printer output goes out flush by flush, so only the other modes need a buffer to collect
    // blocks in.
    if (mode != OutputMode::Printer) line.ObtainOutputBuffer();
    CallsOnly calls(line);
    // The cast gives both branches one type, DecodeSink; LineAssembly and CallsOnly have no
    // conversion to each other, so the conditional would not compile without it.
    MacroDecoder decoder(inPlace ? static_cast<DecodeSink&>(line) : calls, options, 1);
    DecodeImage(decoder, image, true, [] { return true; }, [] { return false; });
    // The order matters: the flush moves the last unfinished line into the output buffer, and the
    // block write then delivers that buffer.
    line.FlushLine();
    line.WriteOutputBlock();
    Listed listed{out.calls, {}};
    xref.ForEachInOrder([&](const XrefEntry& entry) { listed.xref.push_back(entry.key); });
    return listed;
}

TEST(InPlaceDecoding, MatchesTheSinkCallsOnRandomBodies) {
    // The fixed seed gives the same bodies and options on each run, so the round number in a
    // failure message is enough to find the case again.
    std::mt19937 random(18);
    for (int round = 0; round < 400; ++round) {
        const MacroImage image = RandomBody(random);
        DecodeOptions options;
        options.wordPerfectMode = random() % 2 == 0;
        options.boldCommands = random() % 2 == 0;
        options.dotForSpace = random() % 2 == 0;
        options.genuineTabs = random() % 2 == 0;
        options.crossReference = random() % 2 == 0;
        // WordPerfect mode fixes the output mode to WPDoc, keeping decoder and line assembly in
        // agreement; otherwise printer and DOS text are equally likely.
        const OutputMode mode = options.wordPerfectMode ? OutputMode::WPDoc
                                                        : (random() % 2 == 0 ? OutputMode::Printer : OutputMode::DosText);
        const bool lineNumbers = random() % 2 == 0;
        const Listed inPlace = List(image, mode, lineNumbers, options, true);
        const Listed calls = List(image, mode, lineNumbers, options, false);
        SCOPED_TRACE(testing::Message() << "round " << round);
        // An assertion, not an expectation: with unequal counts the loop below could index past
        // the end of the shorter list.
        ASSERT_EQ(inPlace.calls.size(), calls.calls.size());
        for (size_t i = 0; i < calls.calls.size(); ++i) {
            EXPECT_EQ(inPlace.calls[i].kind, calls.calls[i].kind);
            EXPECT_EQ(inPlace.calls[i].bytes, calls.calls[i].bytes);
        }
        EXPECT_EQ(inPlace.xref, calls.xref);
    }
}

}  // namespace
}  // namespace quillery
