/*
 * Writes an open table's contents as CSV text. dump_records clears the selected index and walks
 * the records in record order. dump_order selects the given index and walks its entries in key
 * order, numbering them from 1. Either way the chosen index stays selected on the table
 * afterwards.
 */
#include "dump.h"

#include <string>

#include "csv.h"
#include "dbase/table_types.h"

std::string dump_records(DbTable* table) {
    std::string out = "RECNO,DELETED";
    const int fields = db_field_count(table);
    for (int i = 1; i <= fields; ++i)
        out += std::string(",") + db_field_name(db_field_at(table, i));
    out += "\n";
    db_select_index(table, nullptr);
    // Records are written while go-top and skip return 0; any other result ends the walk.
    for (int ok = db_go_top(table); ok == 0; ok = db_skip(table)) {
        out += std::to_string(db_record_number(table)) + (db_record_deleted(table) ? ",1" : ",0");
        for (int i = 1; i <= fields; ++i)
            out.append(",").append(csv_quote(db_field_text(db_field_at(table, i))));
        out += "\n";
    }
    return out;
}

std::string dump_order(DbTable* table, DbIndex* index) {
    std::string out = "POS,RECNO,DELETED,KEY\n";
    db_select_index(table, index);
    long pos = 1;
    for (int ok = db_go_top(table); ok == 0; ok = db_skip(table), ++pos) {
        // The current key is written as all key_size bytes, inside quotes.
        const uint8_t* key = ntx_current_key(*index);
        out += std::to_string(pos) + "," + std::to_string(db_record_number(table)) +
               (db_record_deleted(table) ? ",1," : ",0,") +
               csv_quote(std::string(reinterpret_cast<const char*>(key), size_t(index->key_size))) +
               "\n";
    }
    return out;
}
