// The fixture tables another implementation made read back exactly as its dumps:
// every record, every index order, every seek; and indexes built by our own
// tool over the same tables walk in the same order.
#include <gtest/gtest.h>

#include "csv.h"
#include "dbase/dbase.h"
#include "dbase/table_helpers.h"
#include "dbase/table_types.h"
#include "dump.h"

using namespace table_helpers;

namespace {

// Pairs a fixture table with one of its fixture index files and the field the tool builds that
// same index over. The walk test reads the index file, and the tool test rebuilds the index from
// the field.
struct IndexCase {
    const char* table;
    const char* index;
    const char* field;
};
// MODELLIN has two indexes, one per field, and each other table has one.
const IndexCase kIndexes[] = {
    {"MODELLIN", "MLL_MAKE", "MAKE"}, {"MODELLIN", "MLL_CODE", "MODLINECOD"},
    {"MODLILAB", "MODLILAB", "SEQ"},  {"COLORM", "COLORM", "MLL_CODE"},
    {"COLOR", "COLOR", "CLR_CODE"},
};

// Reads NAME.DBF from the fixture directory and opens it from memory. read_bytes already records a
// failure if the file reads as empty.
DbTable* open_fixture(const std::string& table) {
    return db_open_table_bytes(table.c_str(), read_bytes(fixtures() / (table + ".DBF")));
}

TEST(FixtureTables, EveryRecordMatchesItsDump) {
    for (const char* name : {"CONFIG", "MODELLIN", "MODLILAB", "COLORM", "COLOR"}) {
        db_init();
        DbTable* table = open_fixture(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(dump_records(table),
                  read_text(fixtures() / "expected" / (std::string(name) + ".csv")))
            << name;
    }
    // Checked once, after the last table's pass.
    EXPECT_EQ(db_error_code(), 0);
}

TEST(FixtureTables, EveryIndexWalksInItsDumpedOrder) {
    for (const IndexCase& c : kIndexes) {
        db_init();
        DbTable* table = open_fixture(c.table);
        ASSERT_NE(table, nullptr);
        DbIndex* index = db_open_index_bytes(
            table, c.index, read_bytes(fixtures() / (std::string(c.index) + ".NTX")));
        ASSERT_NE(index, nullptr) << c.index;
        EXPECT_EQ(dump_order(table, index),
                  read_text(fixtures() / "expected" / (std::string(c.index) + ".order.csv")))
            << c.index;
    }
}

TEST(FixtureTables, IndexesBuiltByTheToolWalkInTheSameOrder) {
    for (const IndexCase& c : kIndexes) {
        db_init();
        std::vector<uint8_t> bytes = read_bytes(fixtures() / (std::string(c.table) + ".DBF"));
        // The index is built from the raw table bytes before the table is opened. The same bytes
        // then open the table, so the index and the table describe identical records.
        std::vector<uint8_t> built = make_index(bytes, c.field);
        DbTable* table = db_open_table_bytes(c.table, bytes);
        ASSERT_NE(table, nullptr);
        DbIndex* index = db_open_index_bytes(table, c.index, built);
        ASSERT_NE(index, nullptr) << c.index;
        EXPECT_EQ(dump_order(table, index),
                  read_text(fixtures() / "expected" / (std::string(c.index) + ".order.csv")))
            << c.index;
    }
}

TEST(FixtureTables, EverySeekLandsWhereTheDumpSays) {
    // Each row of seeks.csv holds table, index, key, a found flag, a record number and a deleted
    // flag. Row 0 is a header, so the loop starts at 1.
    auto lines = text_lines(read_text(fixtures() / "expected" / "seeks.csv"));
    ASSERT_GT(lines.size(), 1u);
    std::vector<std::string> cols;
    for (size_t n = 1; n < lines.size(); ++n) {
        ASSERT_TRUE(csv_split(lines[n], cols));
        ASSERT_EQ(cols.size(), 6u) << lines[n];
        db_init();
        DbTable* table = open_fixture(cols[0]);
        DbIndex* index = db_open_index_bytes(table, cols[1].c_str(),
                                             read_bytes(fixtures() / (cols[1] + ".NTX")));
        ASSERT_NE(index, nullptr);
        db_select_index(table, index);
        // Every seek starts from the top record, so the result does not depend on the previous
        // row.
        db_go_top(table);
        const bool found = db_seek(table, cols[2].c_str()) == DB_FOUND;
        EXPECT_EQ(found, cols[3] == "1") << lines[n];
        if (found) {
            // Only a found seek has a record number and deleted flag worth comparing.
            EXPECT_EQ(db_record_number(table), std::stoi(cols[4])) << lines[n];
            EXPECT_EQ(db_record_deleted(table), cols[5] == "1") << lines[n];
            EXPECT_EQ(db_at_end(table), 0);
        } else {
            // A failed seek leaves the table at its end, where fields are blank.
            EXPECT_NE(db_at_end(table), 0) << lines[n];
            // Field 1 is the first field (numbering starts at 1), and its text must be spaces of
            // the field's full width.
            EXPECT_EQ(std::string(db_field_text(db_field_at(table, 1))),
                      std::string(size_t(db_field_width(db_field_at(table, 1))), ' '));
        }
    }
}

}  // namespace
