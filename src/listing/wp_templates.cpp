// The WordPerfect 5 templates, byte for byte. Variable-length codes are put
// together from their data so that their length fields always match it.
#include "listing/wp_templates.h"
#include "macro/wp_codes.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace quillery::wp_templates {

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the WordPerfect templates as byte vectors. Builder appends raw bytes, little-endian
// numbers and framed codes to one buffer; small helpers each wrap one data block in a code and
// return its bytes by value, and the Build functions join these. A nested code is finished before
// it goes into an outer one, so the outer length field covers it whole. All() runs the builders
// once and hands out the shared set. The name and font-size bytes are patched at fixed offsets
// declared in wp_document.h, so the number of bytes ahead of them must stay as it is.
class Builder {
public:
    // Bytes written as hex pairs separated by blanks: "4A 01 FF".
    Builder& Hex(std::string_view hex) {
        // Setting bit 0x20 folds A-F to lower case: 'C' becomes 'c' and gives 12. The text may
        // hold only hex digits and blanks.
        auto digit = [](char c) {
            return static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        };
        // A pair advances i twice, once here and once in the body, while a blank advances it once.
        // The two digits of a pair must stand together.
        for (size_t i = 0; i + 1 < hex.size(); ++i) {
            if (hex[i] == ' ') continue;
            bytes_.push_back(static_cast<uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
            ++i;
        }
        return *this;
    }
    Builder& Byte(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    Builder& Fill(size_t count, uint8_t b) {
        bytes_.insert(bytes_.end(), count, b);
        return *this;
    }
    Builder& Zeros(size_t count) { return Fill(count, 0); }
    Builder& U16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Builder& U16s(std::initializer_list<uint16_t> values) {
        for (uint16_t v : values) U16(v);
        return *this;
    }
    Builder& U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(v >> shift));
        return *this;
    }
    Builder& Text(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // The argument must not be this builder's own buffer, because a vector cannot insert a range
    // of itself.
    Builder& Append(const Bytes& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // A variable-length code: code, subfunction, length, data, length,
    // subfunction, code; the length counts the data and the four trailing bytes.
    Builder& Code(uint8_t code, uint8_t sub, const Bytes& data) {
        // The two length bytes, subfunction and code after the data make up the 4. Two data bytes
        // give length 6 and a code of 10 bytes in all, which is kJustifySize. The data must stay
        // below 65532 bytes for the sum to fit 16 bits.
        const auto length = static_cast<uint16_t>(data.size() + 4);
        Byte(code).Byte(sub).U16(length).Append(data).U16(length).Byte(sub).Byte(code);
        return *this;
    }
    Builder& Code(uint8_t code, uint8_t sub, const Builder& data) { return Code(code, sub, data.bytes_); }
    // An index record: packet type, packet length, packet position.
    Builder& Index(uint16_t type, uint32_t length, uint32_t position) {
        return U16(type).U32(length).U32(position);
    }
    // An index block header: marker, records (itself included), size, next block.
    Builder& BlockHeader(uint16_t records, uint16_t size, uint32_t next) {
        return U16(0xFFFB).U16(records).U16(size).U32(next);
    }
    // Moves the buffer out, so this is the last call on a builder.
    Bytes Take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

constexpr uint8_t kPageFormat = 0xD0;
constexpr uint8_t kFontChange = 0xD1;
constexpr uint8_t kDefinition = 0xD2;
constexpr uint8_t kLineNumbering = 0xD3;
constexpr uint8_t kAdvance = 0xD4;
constexpr uint8_t kHeaderFooter = 0xD5;
constexpr uint8_t kDate = 0xD8;
constexpr uint8_t kGraphics = 0xDA;
// Each header uses this attribute twice, to switch the size on before the name and off again
// later. Those two bytes are the font patch points, and both must receive the same number.
constexpr uint8_t kStoredFontAttribute = wp::kFinePrintAttribute;

// The old pair comes before the new one. In the templates the old values repeat the new values of
// the preceding code of the same kind, so a changed margin must also be changed in the code that
// follows it.
Builder Margins(uint8_t sub, uint16_t old1, uint16_t old2, uint16_t new1, uint16_t new2) {
    Builder data;
    data.U16s({old1, old2, new1, new2});
    Builder code;
    code.Code(kPageFormat, sub, data);
    return code;
}
Bytes LeftRight(uint16_t o1, uint16_t o2, uint16_t n1, uint16_t n2) { return Margins(1, o1, o2, n1, n2).Take(); }
Bytes TopBottom(uint16_t o1, uint16_t o2, uint16_t n1, uint16_t n2) { return Margins(5, o1, o2, n1, n2).Take(); }

// The hex text holds eight bytes, which makes a 16-byte code; offsets behind it count on that.
Bytes Advance(std::string_view hex) {
    Builder data;
    data.Hex(hex);
    return Builder().Code(kAdvance, 1, data).Take();
}

Bytes DateCode() {
    // 15 characters and 49 zeros fill a fixed field of 64 bytes.
    Builder data;
    data.Text("6, 3 1, 4 8:9 0").Zeros(49);
    return Builder().Code(kDate, 0, data).Take();
}

// The rule under the header; width is the line length in WordPerfect units.
Bytes HorizontalLine(std::string_view first12) {
    Builder data;
    // With twelve bytes from the caller the data comes to 117 bytes and the code to 125. In the WP
    // Doc header the second font byte lies behind this code, so its size is part of offset 326.
    data.Hex(first12).Zeros(20).Hex("64 00 00 00 00 00 00 00 64 00 64").Zeros(56).Byte(1).Zeros(17);
    return Builder().Code(kGraphics, 5, data).Take();
}

Bytes LineSpacing() {
    Builder data;
    data.Hex("00 01 34 01");
    return Builder().Code(kPageFormat, 2, data).Take();
}

Bytes FontChange(uint8_t byte26) {
    Builder data;
    data.Hex("00 A9 01 48 00 84 1C 7C 15 FC 08 00 00 00 00 10 40 8E 00 8B 06 C7 01 3B 00")
        .Byte(byte26)
        .Hex("3F FA A9 01 40");
    return Builder().Code(kFontChange, 1, data).Take();
}

// Each setting is five bytes, so the code is 18 bytes long, as kLineNumberingSize says.
Bytes LineNumberingCode(std::string_view oldSetting, std::string_view newSetting) {
    Builder data;
    data.Hex(oldSetting).Hex(newSetting);
    return Builder().Code(kLineNumbering, 5, data).Take();
}

Bytes BuildDocPrefix() {
    Builder b;
    // These 16 bytes are followed by a 50-byte index block, so the first packet starts at 66. 447
    // is the size of the whole prefix.
    b.Hex("FF 57 50 43").U32(447).Byte(1).Byte(10).Byte(0).Byte(0).U16(0).U16(0);
    b.BlockHeader(5, 50, 387);
    // Lengths and positions are written by hand and must follow the data below without gaps: 66 +
    // 18 = 84, 84 + 86 = 170, 170 + 130 = 300, 300 + 87 = 387. Resizing one packet means
    // correcting its length, all later positions, the next-block position and the total.
    b.Index(7, 18, 66).Index(2, 86, 84).Index(0x0200, 130, 170).Index(12, 87, 300);
    b.Text("Tms Rmn 10pt (AC)").Byte(0);
    b.Hex("4A 01 FF FF 84 00 34 00 5C 00 37 00 2C 00 2C 01 01 00 00 00 00 00 F4 01 63 B0 F4 01 "
          "5C 00 DC 1E 88 13 34 08 00 00 00 10 20 50 8E 00 40 8E 01 00 01 00 FE FE FE FE FE FE "
          "FE FF FF FF FF FF FE FF FF FE")
        .Fill(17, 0xFF)
        .Hex("FE FF FF");
    b.Hex("00 01 22 00").Fill(30, 0xFF);
    b.Hex("5E 2C 34 34 80 50 9C 88 28 40 40 50 88 28 38 28 54 50 50 50 50 50 50 50 50 50 50 2C "
          "2C 88 88 88 50 A0 7C 70 74 84 74 64 84 88 3C 48 78 68 9C 7C 84 64 84 7C 58 6C 88 7C "
          "A0 7C 7C 74 34 54 34 50 50 28 50 58 48 58 50 34 50 58 2C 2C 54 2C 88 58 58 58 58 40 "
          "40 34 58 48 70 48 48 48 54 50 54 88");
    b.Text("HP LaserJet Series II").Zeros(16).Text("HPLASEII.PRS").Byte(0);
    b.Hex("F4 01 5C 00 DC 1E 88 13 34 08 00 00 00 10 20 50 8E 00 40 8E 01 00 01 00 F0 00 F0 00 "
          "F0 00 68 01 30 30 12 46 B8");
    // This second block stands at 387, where the first one points, and a next position of 0 ends
    // the chain. Its size of 50 covers the header, two records and 20 zeros for two empty records,
    // so its data starts at 437.
    b.BlockHeader(5, 50, 0);
    b.Index(6, 8, 437).Index(8, 2, 445).Zeros(20);
    b.Hex("00 23 7C 00 5C 00 00 00").Hex("00 00");
    return b.Take();
}

Bytes BuildTabSet(bool quarterInch) {
    Builder data;
    auto halfInchStops = [&data] {
        // Gives 29 stops, 0 to 16800; the eleven FFFF words after them fill the table up to 40
        // entries, or 80 bytes.
        for (uint16_t stop = 0; stop <= 16800; stop = static_cast<uint16_t>(stop + 600)) data.U16(stop);
        data.Fill(11 * 2, 0xFF);
    };
    halfInchStops();
    data.Zeros(20);
    if (quarterInch) {
        // 3 + 22 + 15 stops make exactly 40 entries, so no filler is needed and both variants have
        // the same size.
        data.U16s({0, 600, 1200});
        for (uint16_t stop = 1500; stop <= 7800; stop = static_cast<uint16_t>(stop + 300)) data.U16(stop);
        for (uint16_t stop = 8400; stop <= 16800; stop = static_cast<uint16_t>(stop + 600)) data.U16(stop);
    } else {
        halfInchStops();
    }
    // The data is now 80 + 20 + 80 + 20 + 4 = 204 bytes, and the code around it 212, as
    // kTabSetSize says.
    data.Zeros(20).U16s({1200, 1200});
    return Builder().Code(kPageFormat, 4, data).Take();
}

Bytes BuildWpDocCodes() {
    Builder header;
    header.Hex("00 00 00 00 00 00 00 01 B6 00 03 00 00 00 00 00 96 CF");
    header.Append(Advance("00 06 5F 00 47 00 00 00"));
    header.Byte(wp::kAttributeOn).Byte(kStoredFontAttribute).Byte(wp::kAttributeOn);
    // Twelve characters that the real name overwrites. The field starts at 32 (two margin codes) +
    // 4 (start of the header code) + 18 + 16 + 3 = 73, which is kWpDocNameOffset.
    header.Text("Filename.doc");
    header.Hex("C1 E0 AC 11 18 15 24 00 C1");
    header.Append(DateCode()).Byte(0x83);
    header.Hex("C1 60 64 23 80 25 53 00 C1").Text("Page ").Byte(0x02).Byte(0x83).Byte(0x0A);
    header.Append(Advance("00 06 10 00 00 00 A6 00"));
    header.Append(HorizontalLine("00 00 00 03 D0 20 10 00 B0 04 FE 02"));
    header.Byte(wp::kAttributeOff).Byte(kStoredFontAttribute).Byte(wp::kAttributeOff);

    Builder b;
    b.Append(LeftRight(1200, 1200, 1200, 600));
    b.Append(TopBottom(1200, 1200, 600, 600));
    b.Code(kHeaderFooter, 0, header);
    b.Append(LineSpacing());
    b.Append(FontChange(0x02));
    return b.Take();
}

Bytes BuildPresentationCodes() {
    Builder boxOptions;
    boxOptions.Hex("01 0A 55 00 00 00");
    for (int i = 0; i < 8; ++i) boxOptions.Hex("C8 00");
    boxOptions.Hex("C3 0C C3 31 C4 0C C4").Zeros(33).Hex("01 00 11 11").Zeros(10);
    for (int i = 0; i < 4; ++i) boxOptions.Hex("C8 00");
    boxOptions.Hex("C3 0C C3 31 C4 0C C4").Zeros(33);

    Builder box;
    box.Hex("21 00 00 93 D0 20 E0 2E B0 04 58 02").Zeros(8);
    box.Hex("C8 00 C8 00 C8 00 C8 00 00 00 00 00 00 00 AC 0D C8 00 00 00 64 00 64 00 89 48 00 00 10");
    box.Zeros(50).Hex("01 00 00 00 78 1E 38 31").Zeros(10);

    Builder header;
    header.Hex("00 00 00 00 00 00 00 01 7E 01 02 00 00 00 00 00 66 90");
    // From here the margin codes inside the header form a chain of their own; the body code after
    // the header starts again from 1200, 600.
    header.Append(LeftRight(1200, 600, 1200, 600));
    header.Code(kDefinition, 7, boxOptions);
    header.Code(kGraphics, 2, box);
    header.Byte(0x0A);
    header.Append(Advance("00 06 5F 00 47 00 C8 00"));
    header.Append(LeftRight(1200, 600, 1800, 900));
    header.Byte(wp::kAttributeOn).Byte(kStoredFontAttribute).Byte(wp::kAttributeOn);
    // Name field at offset 379: 52 bytes up to the header data, then 327 bytes of header data
    // before the name.
    header.Text("Filename.doc");
    header.Hex("C1 E0 42 12 AE 15 30 00 C1");
    header.Append(DateCode()).Byte(0x83);
    header.Hex("C1 60 38 22 54 24 61 00 C1").Text("Page ").Byte(0x02);
    // The size is switched off right after the page number here, ahead of the rule, which puts the
    // second font byte at 489.
    header.Byte(wp::kAttributeOff).Byte(kStoredFontAttribute).Byte(wp::kAttributeOff).Byte(0x83).Byte(0x0A);
    header.Append(Advance("00 06 10 00 00 00 6E 01"));
    header.Append(HorizontalLine("00 00 00 03 4C 1D 10 00 08 07 C6 03"));
    header.Append(LeftRight(1800, 900, 1500, 600));

    Builder b;
    b.Append(Advance("00 06 6A 00 24 00 00 00"));
    b.Append(LeftRight(1200, 1200, 1200, 600));
    b.Append(TopBottom(1200, 1200, 600, 600));
    b.Code(kHeaderFooter, 0, header);
    b.Append(LeftRight(1200, 600, 1800, 1500));
    b.Append(TopBottom(600, 600, 600, 720));
    b.Append(LineSpacing());
    b.Append(FontChange(0x01));
    b.Append(LineNumberingCode("21 D0 02 01 00", "81 18 06 01 00"));
    return b.Take();
}

Bytes BuildJustifyLeft() {
    Builder data;
    data.Hex("01 00");
    return Builder().Code(kPageFormat, 6, data).Take();
}

}  // namespace

const Templates& All() {
    // The values are matched to the fields of Templates by order alone. All fields have the same
    // type, so a swapped pair would still compile.
    static const Templates templates{
        BuildDocPrefix(),
        BuildTabSet(false),
        BuildTabSet(true),
        BuildWpDocCodes(),
        BuildPresentationCodes(),
        LineNumberingCode("21 D0 02 01 00", "81 84 03 01 00"),
        LineNumberingCode("01 18 06 01 00", "01 18 06 01 00"),
        BuildJustifyLeft(),
    };
    return templates;
}

}  // namespace quillery::wp_templates
