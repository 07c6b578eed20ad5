/*
 * Turns a schema CSV and a data CSV into the bytes of a dBASE III table. parse_schema yields the
 * field list, and parse_rows needs its length to check each data line. build_dbf then lays out a
 * 32-byte header, one 32-byte descriptor per field, a 0x0D terminator, fixed-length records and a
 * closing 0x1A byte. Each step reports its first error in why and stops there.
 */
#include "dbf_writer.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>

#include "csv.h"

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool parse_schema(const std::string& text, std::vector<FieldDef>& fields, std::string& why) {
    fields.clear();
    std::vector<std::string> cols;
    auto lines = text_lines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        if (!csv_split(lines[n], cols) || cols.size() < 3 || cols.size() > 4) {
            why = "schema line " + std::to_string(n + 1) + ": expected name,type,width,decimals";
            return false;
        }
        // Only the first line may be a heading, and it is recognised by "type" or "TYPE" in its
        // second column.
        if (n == 0 && (trim(cols[1]) == "type" || trim(cols[1]) == "TYPE")) continue;  // heading
        FieldDef f{trim(cols[0]), 0, 0, 0};
        std::string type = trim(cols[1]);
        // A name of at most 10 characters fits the descriptor's name bytes with a zero after it.
        // An empty or multi-letter type leaves type 0, which the type check below refuses.
        bool ok = !f.name.empty() && f.name.size() <= 10 && type.size() == 1;
        if (ok) f.type = char(std::toupper(static_cast<unsigned char>(type[0])));
        try {
            // std::stoi throws on text without a leading number, which marks the field bad; a
            // missing or blank decimals column means 0.
            f.width = std::stoi(cols[2]);
            f.decimals = cols.size() == 4 && !trim(cols[3]).empty() ? std::stoi(cols[3]) : 0;
        } catch (...) {
            ok = false;
        }
        ok = ok && (f.type == 'C' || f.type == 'N' || f.type == 'L' || f.type == 'D');
        // Character widths may pass 255 because build_dbf stores their high byte in the
        // descriptor's decimals byte.
        ok = ok && f.width >= 1 && f.width <= (f.type == 'C' ? 65535 : 255);
        ok = ok && f.decimals >= 0 && f.decimals <= 255;
        if (f.type == 'L') ok = ok && f.width == 1;
        if (f.type == 'D') ok = ok && f.width == 8;
        if (!ok) {
            why = "schema line " + std::to_string(n + 1) + ": bad field " + lines[n];
            return false;
        }
        fields.push_back(f);
    }
    if (fields.empty()) {
        why = "the schema has no fields";
        return false;
    }
    return true;
}

bool parse_rows(const std::string& text, size_t field_count, std::vector<RowDef>& rows,
                std::string& why) {
    rows.clear();
    auto lines = text_lines(text);
    // The heading is detected by prefix, so output of dump_records can be fed back to rebuild a
    // table.
    bool with_marks = !lines.empty() && lines[0].rfind("RECNO,DELETED", 0) == 0;
    std::vector<std::string> cols;
    for (size_t n = with_marks ? 1 : 0; n < lines.size(); ++n) {
        const size_t want = field_count + (with_marks ? 2 : 0);
        if (!csv_split(lines[n], cols) || cols.size() != want) {
            why = "data line " + std::to_string(n + 1) + ": expected " + std::to_string(want) +
                  " values";
            return false;
        }
        RowDef row{false, {}};
        if (with_marks) {
            // Only a mark of exactly "1", blanks around it ignored, deletes the record; the record
            // number column is dropped unread.
            row.deleted = trim(cols[1]) == "1";
            cols.erase(cols.begin(), cols.begin() + 2);
        }
        row.values = cols;
        rows.push_back(row);
    }
    return true;
}

bool build_dbf(const std::vector<FieldDef>& fields, const std::vector<RowDef>& rows,
               std::vector<uint8_t>& out, std::string& why) {
    // The first byte of each record is its deletion mark, before the fields.
    uint32_t record_length = 1;
    for (const FieldDef& f : fields)
        record_length += uint32_t(f.width);
    if (record_length > 0xFFFF || fields.size() > 1000) {
        why = "the records would be longer than a table allows";
        return false;
    }
    // For 3 fields this is 32 + 96 + 2 = 130: the two extra bytes are the 0x0D terminator and a
    // zero byte after it.
    const uint32_t header_length = 32 + 32 * uint32_t(fields.size()) + 2;
    out.assign(header_length + rows.size() * record_length + 1, 0);
    std::time_t now = std::time(nullptr);
    std::tm date{};
    // If localtime fails, the date bytes stay zero.
    if (std::tm* t = std::localtime(&now)) date = *t;
    out[0] = 0x03;
    out[1] = uint8_t(date.tm_year);
    out[2] = uint8_t(date.tm_mon + 1);
    out[3] = uint8_t(date.tm_mday);
    put32(out, 4, uint32_t(rows.size()));
    put16(out, 8, header_length);
    put16(out, 10, record_length);
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        size_t at = 32 + 32 * i;
        for (size_t c = 0; c < f.name.size() && c < 10; ++c) {
            out[at + c] = uint8_t(std::toupper(static_cast<unsigned char>(f.name[c])));
        }
        out[at + 11] = uint8_t(f.type);
        out[at + 16] = uint8_t(f.width);
        // For C fields this byte holds the width's high byte, so width 300 stores 44 at +16 and 1
        // at +17.
        out[at + 17] = uint8_t(f.type == 'C' ? f.width >> 8 : f.decimals);
    }
    out[header_length - 2] = 0x0D;
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t at = header_length + r * record_length;
        out[at++] = rows[r].deleted ? '*' : ' ';
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = fields[i];
            std::string v = i < rows[r].values.size() ? rows[r].values[i] : "";
            // Numbers are trimmed before the width check and placed at the right, so " 42" in a
            // width-5 field becomes three blanks and 42.
            if (f.type == 'N') v = trim(v);
            if (v.size() > size_t(f.width)) {
                why = "record " + std::to_string(r + 1) + ": value \"" + v + "\" is wider than " +
                      f.name;
                return false;
            }
            std::string cell(size_t(f.width), ' ');
            if (f.type == 'N') {
                cell.replace(cell.size() - v.size(), v.size(), v);
            } else {
                // Other types start at the left and are padded with blanks.
                cell.replace(0, v.size(), v);
            }
            std::copy(cell.begin(), cell.end(), out.begin() + long(at));
            at += size_t(f.width);
        }
    }
    out.back() = 0x1A;
    return true;
}
