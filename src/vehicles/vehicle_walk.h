// Shared by the vehicle queries: the walk over the vehicle list and the
// helpers every query uses.
#pragma once
#include <cstddef>
#include <functional>

#include "dbase/dbase.h"

// Opens MODELLIN.DBF with MLL_MAKE.NTX, calls action(table, i) for the i-th
// vehicle (enabled makes in make order, each in index order) and closes all
// tables. Returns the number of vehicles walked.
int for_each_vehicle(const std::function<void(DbTable* table, int vehicle)>& action);

// A field's text and a code are the same text, whole, ignoring the case of
// a-z (so "ARVO    " equals "arvo    " but not "ARVO").
bool codes_equal(const char* a, const char* b);

// Copies at most size - 1 characters of text and a NUL into buffer.
void copy_text(char* buffer, size_t size, const char* text);

// Allocation for the query results: zero-filled, reported when it fails.
void* query_alloc(size_t count, size_t size, const char* what);
