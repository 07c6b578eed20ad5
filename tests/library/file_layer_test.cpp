// The file layer over DOS handles: results and failures.
#include <gtest/gtest.h>

#include "library/file_layer.h"
#include "support/files.h"
#include "support/scratch_dir.h"

using namespace test_support;

// Seek origins 0, 1 and 2 count from the start, the current position and the end, and each call
// returns the new position.
TEST(FileLayer, ReadsSeeksAndFailsWithMinusOne) {
    ScratchDir dir;
    Bytes data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    write_file("data.bin", data);

    EXPECT_EQ(file_open("missing.bin", 0), -1);
    EXPECT_EQ(file_open("data.bin", 1), -1);  // read only is the only mode
    int h = file_open("data.bin", 0);
    ASSERT_GE(h, 0);
    uint8_t buf[64];
    EXPECT_EQ(file_read(h, buf, 10), 10);
    EXPECT_EQ(buf[9], 9);
    EXPECT_EQ(file_seek(h, 0, 1), 10);
    EXPECT_EQ(file_seek(h, -5, 2), 95);
    // From position 95 only 5 of the 100 bytes remain, so this read comes up short; the next one
    // returns 0 at the end, not -1.
    EXPECT_EQ(file_read(h, buf, 64), 5);
    EXPECT_EQ(buf[0], 95);
    EXPECT_EQ(file_read(h, buf, 64), 0);  // end of file
    EXPECT_EQ(file_seek(h, 40, 0), 40);
    EXPECT_EQ(file_seek(h, 0, 3), -1);
    EXPECT_EQ(file_close(h), 0);
    // Once closed, the handle is gone: closing it again, reading or seeking all give -1.
    EXPECT_EQ(file_close(h), -1);
    EXPECT_EQ(file_read(h, buf, 1), -1);
    EXPECT_EQ(file_seek(h, 0, 0), -1);
}
