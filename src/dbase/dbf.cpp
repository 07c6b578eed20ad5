// Reading and checking a dBASE III table: its header at open, each record
// when it is read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dbase/table_types.h"
#include "platform/bytes/little_endian.h"

namespace {

std::string format(const char* fmt, long a, long b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The reason for a read that failed: the DOS error (file.error), or a file
// that ends before what its header promised.
int read_failure(const DbFile& file, std::string& why, const std::string& what) {
    if (file.error != 0) return DB_ERR_OPEN;
    why = "the file ends inside " + what;
    return DB_ERR_TABLE;
}

}  // namespace

int dbf_open(DbTable& table, std::string& why) {
    const uint32_t size = table.file.size;
    if (size < 32) {
        why = format("the file is %ld bytes long, shorter than a table header", long(size));
        return DB_ERR_TABLE;
    }
    const uint8_t* b = db_file_read(table.file, 0, 32);
    if (b == nullptr) return read_failure(table.file, why, "the header");
    if (b[0] != 0x03) {
        why = format("unknown table kind 0x%02lx (a dBASE III table without memo is 0x03)", b[0]);
        return DB_ERR_TABLE;
    }
    const uint32_t count = le32(b + 4);
    const uint32_t header_length = le16(b + 8);
    const uint32_t record_length = le16(b + 10);
    if (header_length < 32 + 32 + 1 || header_length > size) {
        why = format("header length %ld does not fit a file of %ld bytes", long(header_length),
                     long(size));
        return DB_ERR_TABLE;
    }
    if (count > 0x7FFFFFFEu) {
        why = format("record count %lu is impossible", long(count));
        return DB_ERR_TABLE;
    }
    b = db_file_read(table.file, 0, header_length);
    if (b == nullptr) return read_failure(table.file, why, "the header");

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
            return DB_ERR_TABLE;
        }
        if (field.name[0] == 0) {
            why = format("field %ld has no name", long(s + 1));
            return DB_ERR_TABLE;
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
                return DB_ERR_TABLE;
        }
        if (field.width == 0) {
            why = format("field %ld has width 0", long(s + 1));
            return DB_ERR_TABLE;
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
        return DB_ERR_TABLE;
    }
    if (fields.empty()) {
        why = "the table has no fields";
        return DB_ERR_TABLE;
    }
    // Names compare without regard to letter case; sorted, a repeated name
    // sits next to its twin (tables have up to hundreds of fields).
    std::vector<std::string> names;
    for (const DbField& f : fields) {
        std::string name = f.name;
        for (char& c : name)
            c = upper(c);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == names[i - 1]) {
            why = "field name " + names[i] + " is repeated";
            return DB_ERR_TABLE;
        }
    }
    if (offset != record_length) {
        why = format("record length %ld in the header, %ld from the fields", long(record_length),
                     long(offset));
        return DB_ERR_TABLE;
    }
    // The records must fit the file; each one's flag is checked when it is
    // read (a wrong flag means the length or the count is wrong).
    const uint64_t needed = uint64_t(header_length) + uint64_t(count) * record_length;
    if (needed > size) {
        why = format("%ld records need %ld bytes", long(count), long(needed)) +
              format(", the file holds %ld", long(size));
        return DB_ERR_TABLE;
    }

    table.current = nullptr;
    table.record_count = int32_t(count);
    table.header_length = header_length;
    table.record_length = record_length;
    table.fields = std::move(fields);
    for (DbField& f : table.fields)
        f.table = &table;
    table.record = 1;  // end of file at once when there are no records
    table.damaged = false;
    table.selected = nullptr;
    return 0;
}

int dbf_read_record(DbTable& table, int32_t record, std::string& why) {
    const uint64_t at = table.header_length + uint64_t(record - 1) * uint64_t(table.record_length);
    const uint8_t* r = db_file_read(table.file, at, table.record_length);
    if (r == nullptr) return read_failure(table.file, why, format("record %ld", long(record)));
    if (r[0] != ' ' && r[0] != '*') {
        why = format("record %ld has the deletion flag 0x%02lx", long(record), r[0]);
        return DB_ERR_TABLE;
    }
    table.current = r;
    return 0;
}
