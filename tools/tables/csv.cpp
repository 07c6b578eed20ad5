/*
 * Splits comma-separated lines into fields with double-quote handling, quotes text the same way,
 * and cuts a text into lines, as the schema and data readers use them.
 */
#include "csv.h"

bool csv_split(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    size_t i = 0;
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                // A line that ends inside quotes is refused, and the fields found so far stay in
                // the vector.
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    // Two quotes in a row stand for one quote in the field, and a single quote
                    // closes it.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(field);
        // A trailing comma yields a last empty field, so "a," gives two fields, and an empty line
        // gives one empty field.
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

std::string csv_quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    // Only trailing empty lines are removed; empty lines in between stay.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
