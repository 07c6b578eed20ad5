// CSV as the tables tool reads and writes it: comma-separated, fields
// optionally in double quotes with "" for a quote inside.
#pragma once
#include <string>
#include <vector>

// Splits one line; false when a quoted field is not closed.
bool csv_split(const std::string& line, std::vector<std::string>& fields);
// A field in double quotes.
std::string csv_quote(const std::string& text);
// The lines of a text (LF or CR LF ends), without empty trailing lines.
std::vector<std::string> text_lines(const std::string& text);
