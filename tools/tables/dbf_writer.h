// Writing dBASE III tables: the schema, the records and the file bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FieldDef {
    std::string name;
    char type;  // C, N, L or D
    int width;
    int decimals;
};

struct RowDef {
    bool deleted;
    std::vector<std::string> values;  // one per field, as text
};

// Schema CSV: name,type,width,decimals per line (a first line whose type
// column reads "type" is a heading). False with a message in why on bad input.
bool parse_schema(const std::string& text, std::vector<FieldDef>& fields, std::string& why);
// Data CSV: one record per line, a value per field. A first line
// "RECNO,DELETED,..." (the dump's own heading) means the first two columns
// are the record number and the deletion mark 0/1.
bool parse_rows(const std::string& text, size_t field_count, std::vector<RowDef>& rows,
                std::string& why);
// The table file. Character values are padded with blanks, numbers aligned
// right; a value wider than its field is refused.
bool build_dbf(const std::vector<FieldDef>& fields, const std::vector<RowDef>& rows,
               std::vector<uint8_t>& out, std::string& why);
