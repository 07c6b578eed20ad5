// Thousands separators for number texts shown in fields and on the profile.
#pragma once

// Copies src into dest and inserts a comma between the groups of three
// digits of the integer part ("1234567.5" -> "1,234,567.5"; a minus sign is
// never followed by a comma). A text padded with leading white space is
// grouped inside its width: each comma takes the place of one padding
// character. dest holds room characters (src may be dest itself).
// Returns 1 when the digits were grouped or there was nothing to group, 0
// when the grouped text and its NUL would not fit in room characters (the
// test leaves leading padding out and counts a comma for every three
// characters after the first of the number, its minus sign included); then
// dest holds the ungrouped copy (cut to room - 1 characters when the text
// itself is longer).
int insert_commas(char* dest, const char* src, int room);
