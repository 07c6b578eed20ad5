// Device errors of the substitute's DOS: the printer handle and the drive
// call the critical-error handler with what DOS passes, retry repeats the
// operation, and a disk error given up is reported as a failure; the device
// headers in memory; the script commands that make the faults.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/device_handles.h"
#include "platform/dos/devices.h"
#include "platform/dos/vectors.h"
#include "platform/dosfile/disk_state.h"
#include "platform/dosfile/dosfile.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/memory.h"
#include "platform/printer/printer.h"
#include "support/exit_trap.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

struct Call {
    int code;
    uint16_t ax;
    uint16_t segment;
    uint16_t offset;
    bool operator==(const Call&) const = default;
};

std::vector<Call> g_calls;
// Answers for the handler to give, in turn; once they run out it ignores.
std::vector<int> g_answers;
// Called before each answer (to mend the device, say).
void (*g_mend)(size_t call) = nullptr;

int recording_handler(int code, uint16_t ax, uint16_t segment, uint16_t offset) {
    g_calls.push_back({code, ax, segment, offset});
    const size_t n = g_calls.size() - 1;
    if (g_mend) g_mend(n);
    return n < g_answers.size() ? g_answers[n] : 0;
}

class DeviceErrors : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        g_answers.clear();
        g_mend = nullptr;
        dos_set_critical_error_handler(recording_handler);
        printer_set_state(PrinterState::Ready);
        ASSERT_TRUE(printer_set_sink("out.prn"));
    }
    void TearDown() override {
        dos_set_critical_error_handler(nullptr);
        disk_set_state(DiskState::Ready);
        printer_set_sink(nullptr);
        printer_set_state(PrinterState::Ready);
    }
    test_support::ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.path;
};

TEST_F(DeviceErrors, PrnHeaderNamesTheDevice) {
    const uint16_t prn = dos_device_header("PRN");
    std::string name;
    for (int i = 0; i < 8; ++i)
        name.push_back(
            static_cast<char>(mem_read8(kDosDeviceSegment, prn + kDosDeviceNameOffset + i)));
    EXPECT_EQ(name, "PRN     ");
    EXPECT_EQ(mem_read8(kDosDeviceSegment, prn + 5), 0x80);  // a character device
    mem_write8(kDosDeviceSegment, prn + kDosDeviceNameOffset, 'X');
    EXPECT_EQ(mem_read8(kDosDeviceSegment, prn + kDosDeviceNameOffset), 'P');  // read only
}

TEST_F(DeviceErrors, PrinterFaultRetriedOrIgnored) {
    const Call paper_out = {kCritOutOfPaper, 0x8100, kDosDeviceSegment, dos_device_header("PRN")};
    // Out of paper at the third byte; the first retry finds it still out,
    // paper is loaded before the second.
    printer_set_paper_left(2);
    g_answers = {1, 1};
    g_mend = [](size_t call) {
        if (call == 1) printer_set_state(PrinterState::Ready);
    };
    EXPECT_EQ(dos_write(kStdPrnHandle, "abcd", 4), 4);
    EXPECT_EQ(g_calls, (std::vector<Call>{paper_out, paper_out}));

    // Ignored: the byte is dropped and the write goes on.
    g_calls.clear();
    g_answers = {0};
    g_mend = nullptr;
    printer_set_paper_left(1);
    EXPECT_EQ(dos_write(kStdPrnHandle, "ef", 2), 2);
    EXPECT_EQ(g_calls.size(), 1u);
    printer_set_sink(nullptr);
    EXPECT_EQ(read_text(dir_ / "out.prn"), "abcde");

    // No program handler: the write fails at the byte.
    dos_set_critical_error_handler(nullptr);
    printer_set_state(PrinterState::Offline);
    EXPECT_EQ(dos_write(kStdPrnHandle, "g", 1), -1);
    EXPECT_EQ(dos_write(7, "g", 1), -1);
}

TEST_F(DeviceErrors, OutputStatusOfThePrinterHandle) {
    EXPECT_EQ(dos_output_status(kStdPrnHandle), 0xFF);
    printer_set_state(PrinterState::Offline);
    EXPECT_EQ(dos_output_status(kStdPrnHandle), 0x00);
    EXPECT_TRUE(g_calls.empty());  // not ready is an answer, not an error
    EXPECT_EQ(dos_output_status(5), -1);
}

TEST_F(DeviceErrors, DriveFaultsOnOpenAndRead) {
    write_file(dir_ / "DATA.BIN", "0123456789");
    // Not ready at the open: the handler retries once the drive is back.
    disk_set_state(DiskState::NotReady);
    g_answers = {1};
    g_mend = [](size_t) { disk_set_state(DiskState::Ready); };
    const int h = dos_open("DATA.BIN");
    ASSERT_GE(h, 5);
    EXPECT_EQ(g_calls, (std::vector<Call>{{kCritNotReady, 0x0402, 0, 0}}));

    // A read error: retried twice, then the read goes through.
    g_calls.clear();
    disk_set_state(DiskState::ReadError);
    g_answers = {1, 1};
    g_mend = [](size_t call) {
        if (call == 1) disk_set_state(DiskState::Ready);
    };
    char buf[4] = {};
    EXPECT_EQ(dos_read(h, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], (Call{kCritReadFault, 0x0602, 0, 0}));

    // Given up: the read fails with the device's DOS error and the buffer is
    // not taken for data; the position has not moved.
    g_mend = nullptr;
    g_answers.clear();
    disk_set_state(DiskState::ReadError);
    char untouched[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(dos_read(h, untouched, 4), -1);
    EXPECT_EQ(dos_error(), 30);
    EXPECT_EQ(std::string(untouched, 4), "xxxx");
    disk_set_state(DiskState::NotReady);
    EXPECT_EQ(dos_open("DATA.BIN"), -1);
    EXPECT_EQ(dos_error(), 21);
    EXPECT_EQ(dos_access_read("DATA.BIN"), -1);

    // A write-protected disk reads as usual.
    disk_set_state(DiskState::WriteProtected);
    g_calls.clear();
    EXPECT_EQ(dos_read(h, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "4567");
    EXPECT_TRUE(g_calls.empty());
    dos_close(h);
}

TEST(DiskFaults, HostErrorsMapToTheNearestDosError) {
    EXPECT_EQ(disk_fault_of_errno(EIO, false), kCritReadFault);
    EXPECT_EQ(disk_fault_of_errno(EIO, true), kCritWriteFault);
    EXPECT_EQ(disk_fault_of_errno(EROFS, true), kCritWriteProtect);
    EXPECT_EQ(disk_fault_of_errno(EACCES, true), kCritWriteProtect);
    EXPECT_EQ(disk_fault_of_errno(ENOMEDIUM, false), kCritNotReady);
    EXPECT_EQ(disk_fault_of_errno(ENXIO, false), kCritNotReady);
    EXPECT_EQ(disk_fault_of_errno(EINVAL, false), kCritGeneralFailure);
}

TEST(DeviceScript, PrinterAndDiskCommands) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(
        parse_script("printer paper-out-after 120\ndisk not-ready  # comment\n"
                     "disk read-error\ndisk write-protected\ndisk ready\nprinter offline\n",
                     out, error))
        << error;
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].op, ScriptOp::Printer);
    EXPECT_EQ(out[0].paper_left, 120);
    EXPECT_EQ(out[1].op, ScriptOp::Disk);
    EXPECT_EQ(out[1].disk, DiskState::NotReady);
    EXPECT_EQ(out[2].disk, DiskState::ReadError);
    EXPECT_EQ(out[3].disk, DiskState::WriteProtected);
    EXPECT_EQ(out[4].disk, DiskState::Ready);
    EXPECT_EQ(out[5].paper_left, -1);
    const struct {
        const char* line;
        const char* reason;
    } bad[] = {
        {"disk", "disk needs ready, not-ready, write-protected or read-error"},
        {"disk broken", "disk needs ready, not-ready, write-protected or read-error"},
        {"printer paper-out-after", "paper-out-after needs a byte count (a whole number from 0)"},
        {"printer paper-out-after -3",
         "paper-out-after needs a byte count (a whole number from 0)"},
        {"printer paper-out-after 5 6",
         "paper-out-after needs a byte count (a whole number from 0)"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(parse_script(b.line, out, error)) << b.line;
        EXPECT_EQ(error, std::string("script line 1: ") + b.line + ": " + b.reason);
    }
}

TEST(DeviceScript, CommandsTakeEffectWhenTheProgramWaits) {
    headless_reset();
    keyboard_clear();
    ASSERT_TRUE(headless_load_script_text("disk read-error\nprinter paper-out-after 1\nkey a\n"));
    {
        HostInputWait input_wait;  // a script only speaks to a wait for input
        while (!bios_key_peek()) {
        }
    }
    EXPECT_EQ(disk_state(), DiskState::ReadError);
    EXPECT_TRUE(printer_write('x'));
    EXPECT_FALSE(printer_write('y'));
    headless_reset();
    keyboard_clear();
    disk_set_state(DiskState::Ready);
    printer_set_state(PrinterState::Ready);
}

}  // namespace
