// Reading the table library's files: positioned reads through the DOS file
// layer with one read-ahead block per file, or bytes already in memory.
#include <algorithm>
#include <cstring>
#include <new>

#include "dbase/table_types.h"
#include "platform/dosfile/dosfile.h"

namespace {

// A read that misses the block starts a new one: small when it lands
// elsewhere (a seek's pages, scattered records), twice the last when it goes
// on forward from the last one (a walk in file order), up to the largest.
constexpr uint32_t kSmallBlock = 4096;
constexpr uint32_t kLargestBlock = 65536;  // also the longest header or record

}  // namespace

DbFile::~DbFile() {
    if (handle >= 0) dos_close(handle);
}

bool db_file_open(DbFile& file, const char* name) {
    file.handle = dos_open(name);
    if (file.handle < 0) {
        file.error = dos_error();
        return false;
    }
    const int32_t size = dos_file_size(file.handle);
    if (size < 0) {
        file.error = dos_error();
        return false;
    }
    file.size = uint32_t(size);
    file.block_capacity = std::min(file.size, kLargestBlock);
    file.block.reset(new (std::nothrow) uint8_t[std::max<uint32_t>(file.block_capacity, 1)]);
    if (!file.block) {
        file.error = -1;
        return false;
    }
    return true;
}

bool db_file_from_bytes(DbFile& file, std::vector<uint8_t> bytes) {
    if (bytes.size() > uint32_t(INT32_MAX)) {
        file.error = -1;  // more than a DOS file holds
        return false;
    }
    file.size = uint32_t(bytes.size());
    file.bytes = std::move(bytes);
    return true;
}

const uint8_t* db_file_read(DbFile& file, uint64_t offset, uint32_t length) {
    file.error = 0;
    if (offset + length > file.size) return nullptr;
    if (file.handle < 0) return file.bytes.data() + offset;
    const uint64_t start = file.block_start;
    const uint64_t end = start + file.block_length;
    if (offset >= start && offset + length <= end) return file.block.get() + (offset - start);
    if (length > file.block_capacity) return nullptr;

    const bool onward =
        file.block_length > 0 && offset >= start && offset <= end + file.block_length;
    uint32_t want = onward ? std::min(2 * file.block_length, kLargestBlock) : kSmallBlock;
    want = std::max(want, length);
    want = std::min(want, file.block_capacity);
    want = uint32_t(std::min<uint64_t>(want, file.size - offset));
    file.block_start = uint32_t(offset);
    file.block_length = 0;
    const int got = dos_read_at(file.handle, int32_t(offset), file.block.get(), want);
    if (got < 0) {
        file.error = dos_error();
        return nullptr;
    }
    file.block_length = uint32_t(got);
    if (uint32_t(got) < length) return nullptr;  // the file has become shorter
    return file.block.get();
}
