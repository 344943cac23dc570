// Fuzzes the viewer: a macro loaded and viewed in the Look command's window
// on the fake terminal, moved through by keys. The input's last byte says how
// many of the bytes before it are keys (each one a line or a page up or
// down); the rest is the macro. After every move the window's marks lie on
// words of the body, at most 24 rows show a line, and every cell of the 24
// window rows carries one of the viewer's two attributes.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "dos/fatal.h"
#include "fuzz_input_file.h"
#include "listing/viewer_pager.h"
#include "macro/macro_image.h"
#include "ui/fake_terminal.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using namespace quillery;

void Check(const ViewerPager& pager, uint16_t bodyStart, size_t imageSize) {
    const uint16_t top = pager.ViewTop(), bottom = pager.ViewBottom();
    if (top > bottom || bottom > imageSize) fuzz::Fail("the window's marks lie outside the image");
    if (pager.RowsShown() < 0 || pager.RowsShown() > kViewerRows) fuzz::Fail("more rows shown than the window has");
    if (bodyStart < imageSize && (top < bodyStart || (top - bodyStart) % 2 != 0 || (bottom - bodyStart) % 2 != 0))
        fuzz::Fail("a mark is not on a word of the body");
    const ui::Screen& screen = ui::TheScreen();
    for (int row = 2; row <= ui::kScreenRows; ++row)
        for (int col = 1; col <= ui::kScreenCols; ++col)
            if (const uint8_t attr = screen.At(row, col).attr; attr != 0x17 && attr != 0x1F)
                fuzz::Fail("a cell of the window is not the viewer's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t keys = std::min<size_t>(data[size - 1] % 32, size - 1);
    const size_t macroSize = size - 1 - keys;
    const uint8_t* keyBytes = data + macroSize;
    const std::string& path = fuzz::WriteInput(data, macroSize);
    try {
        LoadedMacro loaded = LoadMacroImage(path);
        if (!loaded.image) return 0;
        const uint16_t bodyStart = loaded.image->bodyStart;
        const size_t imageSize = loaded.image->bytes.size();
        ui::FakeTerminalScope scope;
        ui::Window window(2, 1, ui::kScreenRows, ui::kScreenCols, ui::FrameStyle::None, 0x17, 0x17);
        window.Open();
        DecodeOptions options;
        options.dotForSpace = (data[size - 1] & 0x80) != 0;
        ViewerPager pager(std::move(*loaded.image), window, options);
        pager.FirstPage();
        Check(pager, bodyStart, imageSize);
        for (size_t i = 0; i < keys; ++i) {
            switch (keyBytes[i] % 4) {
                case 0: pager.LineUp(); break;
                case 1: pager.LineDown(); break;
                case 2: pager.PageUp(); break;
                default: pager.PageDown(); break;
            }
            Check(pager, bodyStart, imageSize);
        }
    } catch (const dos::FatalErrorThrown&) {
    }
    return 0;
}
