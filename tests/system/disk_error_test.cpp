// A drive that fails while a picture is read: the critical-error box names
// the failure, Space reads again once the drive is back, Esc gives up and
// the load fails instead of using a buffer that was never filled.
#include <gtest/gtest.h>

#include "library/lib_error.h"
#include "pictures/clip.h"
#include "pictures/clip_fixture.h"
#include "system/critical_error.h"
#include "system_fixture.h"

using namespace system_test;

namespace {

constexpr uint16_t kW = 32;
constexpr uint16_t kH = 4;

// A raw 16-colour clip whose plane p holds bytes p * 16 + i.
void write_clip(const char* name) {
    clip_fixture::Bytes body;
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < kW * kH / 8; ++i)
            body.push_back(static_cast<uint8_t>(p * 16 + i));
    }
    test_support::write_file(
        name, clip_fixture::concat({clip_fixture::header(false, 0x44, kW, kH), body}));
}

class DiskError : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        install_error_handlers();
        lib_error_mode(1, 0);
        write_clip("pic.ecp");
    }
    void TearDown() override {
        remove_error_handlers();
        PcTest::TearDown();
    }
};

TEST_F(DiskError, ReadFailureDuringAPictureLoadThenRetry) {
    use_display(kDisplayText);
    std::vector<std::string> seen;
    key_observer() = [&](uint16_t) {
        seen.push_back(text_row(9, 27, 22));
        seen.push_back(text_row(10, 27, 22));
    };
    const ScreenCopy before = ScreenCopy::take();
    disk_set_state(DiskState::ReadError);
    script("key Space\ndisk ready\nkey Space\n");  // the first Space fails again
    Clip* clip = clip_load("pic.ecp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->plane[2][3], 2 * 16 + 3);
    clip_free(clip);
    EXPECT_EQ(seen, (std::vector<std::string>{"Data read failure     ", "while reading drive C:",
                                              "Data read failure     ", "while reading drive C:"}));
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(DiskError, PlanarScreenComesBackAfterTheRetry) {
    use_display(kDisplayVga16);
    fill_planes_with_noise();
    const ScreenCopy before = ScreenCopy::take();
    disk_set_state(DiskState::NotReady);
    script("disk ready\nkey Space\n");
    Clip* clip = clip_load("pic.ecp");
    ASSERT_NE(clip, nullptr);
    clip_free(clip);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(DiskError, EscGivesUpAndTheLoadFails) {
    use_display(kDisplayText);
    disk_set_state(DiskState::ReadError);
    script("key Esc\n");
    testing::internal::CaptureStderr();
    Clip* clip = clip_load("pic.ecp");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(clip, nullptr);
}

TEST_F(DiskError, AWriteProtectedDiskStillReads) {
    disk_set_state(DiskState::WriteProtected);
    Clip* clip = clip_load("pic.ecp");
    ASSERT_NE(clip, nullptr);
    clip_free(clip);
}

}  // namespace
