// Dumps of an open table as CSV: every record in record order, or the
// entries of an index in key order.
#pragma once
#include <string>

#include "dbase/dbase.h"

// RECNO,DELETED,<field names> then one line per record, texts in quotes.
std::string dump_records(DbTable* table);
// POS,RECNO,DELETED,KEY then one line per entry in the index's order.
std::string dump_order(DbTable* table, DbIndex* index);
