// Test archives through libarchive's writer.
#include "support/archive_maker.h"

#include <archive.h>
#include <archive_entry.h>
#include <cstdint>
#include <fstream>
#include <locale.h>
#include <sstream>

namespace quillery::test {

// Adds the items in order and stops at the first failure. Closing, freeing and restoring the
// locale still happen then, so a failed call leaks nothing and leaves the thread's locale as it
// was.
bool WriteArchive(const std::string& host, ArchiveKind kind, const std::vector<ArchiveItem>& items) {
    // Under a UTF-8 character set the ZIP writer marks a name that is not ASCII as UTF-8.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // uselocale changes the calling thread only and returns the locale to restore at the end. If
    // "C.UTF-8" could not be made, the current locale stays in use.
    const locale_t old = utf8 ? uselocale(utf8) : static_cast<locale_t>(nullptr);
    struct archive* a = archive_write_new();
    switch (kind) {
        case ArchiveKind::Zip: archive_write_set_format_zip(a); break;
        case ArchiveKind::SevenZip: archive_write_set_format_7zip(a); break;
        case ArchiveKind::TarGz:
            archive_write_set_format_pax_restricted(a);
            archive_write_add_filter_gzip(a);
            break;
    }
    bool ok = archive_write_open_filename(a, host.c_str()) == ARCHIVE_OK;
    for (const ArchiveItem& item : items) {
        if (!ok) break;
        struct archive_entry* entry = archive_entry_new();
        const bool folder = !item.name.empty() && item.name.back() == '/';
        archive_entry_copy_pathname(entry, item.name.c_str());
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, folder ? 0755 : 0644);
        archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(item.bytes.size()));
        archive_entry_set_mtime(entry, item.mtime, 0);
        // Anything but ARCHIVE_OK counts as failure, including a mere warning from libarchive.
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        if (ok && !folder && !item.bytes.empty())
            ok = archive_write_data(a, item.bytes.data(), item.bytes.size()) == static_cast<la_ssize_t>(item.bytes.size());
        archive_entry_free(entry);
    }
    // The close comes first in the condition so that it runs even when ok is already false. Its
    // result counts because closing writes the final parts of an archive, such as a ZIP's central
    // directory.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (old) uselocale(old);
    return ok;
}

namespace {

// CRC-16 as LHA computes it (polynomial 0xA001, reflected, starting at 0).
uint16_t LhaCrc(const std::string& bytes) {
    uint16_t crc = 0;
    for (const char c : bytes) {
        // Without the cast a byte from 0x80 up could be sign-extended and disturb the high half of
        // crc. A single byte 0x01 gives 0xC0C1.
        crc = static_cast<uint16_t>(crc ^ static_cast<unsigned char>(c));
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Low byte first: 0x1234 with width 2 appends 34 12. Bits above width bytes are dropped.
void PutLittleEndian(std::string& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t DosStamp(time_t t) {
    struct tm local;
    localtime_r(&t, &local);
    // tm_year counts from 1900 and the stamp from 1980, in seven bits, so years 1980 to 2107 fit.
    // 30 July 1993 gives 13, 7 and 30, packed as 0x1AFE. Seconds are halved to fit five bits.
    const uint32_t date = static_cast<uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    const uint32_t time = static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return date << 16 | time;
}

}  // namespace

bool WriteLha(const std::string& host, const std::vector<ArchiveItem>& items) {
    std::string out;
    for (const ArchiveItem& item : items) {
        std::string header = "-lh0-";
        PutLittleEndian(header, static_cast<uint32_t>(item.bytes.size()), 4);  // packed size
        PutLittleEndian(header, static_cast<uint32_t>(item.bytes.size()), 4);  // original size
        PutLittleEndian(header, DosStamp(item.mtime), 4);
        header += '\x20';  // the archive attribute
        header += '\0';    // header level 0
        header += static_cast<char>(item.name.size());
        header += item.name;
        PutLittleEndian(header, LhaCrc(item.bytes), 2);
        unsigned sum = 0;
        for (const char c : header) sum += static_cast<unsigned char>(c);
        // The size byte and the checksum byte cover what follows them, not themselves, so they are
        // added after the header is complete. The header is 22 bytes plus the name and its size
        // must fit one byte, which limits a name to 233 bytes.
        out += static_cast<char>(header.size());
        out += static_cast<char>(sum & 0xFF);
        out += header + item.bytes;
    }
    out += '\0';  // the end of the archive
    std::ofstream file(host, std::ios::binary | std::ios::trunc);
    file << out;
    return static_cast<bool>(file);
}

// Nothing else in the file is recomputed, so the equal length of from and to is what keeps stored
// offsets and name lengths valid.
bool PatchBytes(const std::string& host, const std::string& from, const std::string& to) {
    std::string bytes;
    {
        std::ifstream in(host, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    bool found = false;
    // The search resumes behind the inserted text, so a to that contains from is not replaced
    // again.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        found = true;
    }
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
    return found;
}

}  // namespace quillery::test
