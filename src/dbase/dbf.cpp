// Reading and checking a dBASE III table file held in memory.
#include <cstdio>
#include <cstring>
#include <string>

#include "dbase/table_types.h"

namespace {

std::string format(const char* fmt, long a, long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

bool same_name(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? char(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? char(*b - 32) : *b;
        if (x != y) return false;
        if (x == 0) return true;
    }
}

}  // namespace

bool dbf_parse(std::vector<uint8_t> bytes, DbTable& table, std::string& why) {
    const size_t size = bytes.size();
    if (size < 32) {
        why = format("the file is %ld bytes long, shorter than a table header", long(size));
        return false;
    }
    const uint8_t* b = bytes.data();
    if (b[0] != 0x03) {
        why = format("unknown table kind 0x%02lx (a dBASE III table without memo is 0x03)", b[0]);
        return false;
    }
    const uint32_t count = db_u32(b + 4);
    const uint32_t header_length = db_u16(b + 8);
    const uint32_t record_length = db_u16(b + 10);
    if (header_length < 32 + 32 + 1 || header_length > size) {
        why = format("header length %ld does not fit a file of %ld bytes", long(header_length),
                     long(size));
        return false;
    }
    if (count > 0x7FFFFFFEu) {
        why = format("record count %lu is impossible", long(count));
        return false;
    }

    std::vector<DbField> fields;
    const uint32_t slots = (header_length - 32) / 32;
    bool terminated = false;
    uint32_t offset = 1;
    for (uint32_t s = 0; s < slots; ++s) {
        const uint8_t* d = b + 32 + 32 * s;
        if (d[0] == 0x0D) {
            terminated = true;
            break;
        }
        DbField field{};
        std::memcpy(field.name, d, 11);
        if (std::memchr(d, 0, 11) == nullptr) {
            why = format("field %ld has a name longer than 10 characters", long(s + 1));
            return false;
        }
        if (field.name[0] == 0) {
            why = format("field %ld has no name", long(s + 1));
            return false;
        }
        field.type = char(d[11]);
        switch (field.type) {
            case 'C':
                field.width = d[16] + 256 * d[17];
                field.decimals = 0;
                break;
            case 'N':
            case 'L':
            case 'D':
                field.width = d[16];
                field.decimals = d[17];
                break;
            default:
                why = format("field %ld has the unknown type 0x%02lx", long(s + 1), d[11]);
                return false;
        }
        if (field.width == 0) {
            why = format("field %ld has width 0", long(s + 1));
            return false;
        }
        for (const DbField& other : fields) {
            if (same_name(other.name, field.name)) {
                why = "field name " + std::string(field.name) + " is repeated";
                return false;
            }
        }
        field.offset = offset;
        offset += uint32_t(field.width);
        fields.push_back(field);
    }
    // A full descriptor area without its end mark may still end in a lone
    // 0x0D byte right before the records (writers that add only one byte).
    if (!terminated && header_length >= 33 + 32 * slots && b[32 + 32 * slots] == 0x0D) {
        terminated = true;
    }
    if (!terminated) {
        why = "the field descriptors have no end mark (0x0D) inside the header";
        return false;
    }
    if (fields.empty()) {
        why = "the table has no fields";
        return false;
    }
    if (offset != record_length) {
        why = format("record length %ld in the header, %ld from the fields", long(record_length),
                     long(offset));
        return false;
    }
    const uint64_t needed = uint64_t(header_length) + uint64_t(count) * record_length;
    if (needed > size) {
        why = format("%ld records need %ld bytes", long(count), long(needed)) +
              format(", the file holds %ld", long(size));
        return false;
    }
    for (uint32_t r = 0; r < count; ++r) {
        uint8_t flag = b[header_length + uint64_t(r) * record_length];
        if (flag != ' ' && flag != '*') {
            why = format("record %ld has the deletion flag 0x%02lx", long(r + 1), flag);
            return false;
        }
    }

    table.data = std::move(bytes);
    table.record_count = int32_t(count);
    table.header_length = header_length;
    table.record_length = record_length;
    table.fields = std::move(fields);
    for (DbField& f : table.fields)
        f.table = &table;
    table.record = 1;  // end of file at once when there are no records
    table.selected = nullptr;
    return true;
}
