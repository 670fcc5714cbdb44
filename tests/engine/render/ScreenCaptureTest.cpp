/*
 * Checks the way from the screen to a JPEG file: requests for a capture, the fill that paints the
 * image, and the encoder. A request only queues a handler; OnEndOfFrame, called by hand here, runs
 * the fill once and gives the image to the waiting handlers. The encoder tests use images made
 * directly, and Decode reads the files back with libjpeg so that size and colour can be compared
 * with what went in. Refused or corrected input is recognised by its line in the Runtime's log.
 */
#include "engine/core/Runtime.h"
#include "engine/render/JpegEncoder.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace engine::render {
namespace {

// The image a JPEG file decodes to, read back with libjpeg.
RgbImage Decode(const std::vector<std::uint8_t>& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the decompressor is created, because creation can
    // already report errors through it. The standard handler ends the process on a fatal error.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which chooses the defaults, and starting, which fixes the
    // output format. RgbImage needs three bytes per pixel in the order red, green, blue.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decompression has started.
    RgbImage image(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Decodes straight into the image's own row. Each read moves output_scanline on, which
        // ends the loop.
        JSAMPROW row = image.At(0, static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

// The seed is fixed, so every call gives the same bytes for the same size. Noise compresses badly,
// which makes the effect of quality on file size plain.
void FillNoise(RgbImage& image) {
    unsigned state = 12345;
    for (auto& byte : image.pixels) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after short cycles.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    Runtime runtime;
    Runtime::Scope scope{runtime};
    // The runtime's own instance, so each test starts with a capture that has no requests.
    ScreenCapture& capture = runtime.Single<ScreenCapture>();
};

TEST_F(ScreenCaptureTest, CaptureIsMadeAtTheEndOfTheFrameAtTheScreenSize) {
    int fills = 0;
    capture.SetFill([&](RgbImage& screen) {
        ++fills;
        // Paints red into the top row only, so the checks on rows 0 and 1 tell painted pixels from
        // untouched black ones.
        for (int x = 0; x < screen.width; ++x) screen.At(x, 0)[0] = 200;
    });
    std::vector<RgbImage> captured;
    capture.RequestCapture([&](const RgbImage& image) { captured.push_back(image); });
    capture.RequestCapture([&](const RgbImage& image) { captured.push_back(image); });
    // The handlers have not run yet: asking for a capture does not make one.
    EXPECT_TRUE(captured.empty());

    capture.OnEndOfFrame();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(fills, 1); // one read of the screen serves every request of the frame
    EXPECT_EQ(captured[0].width, 1280);
    EXPECT_EQ(captured[0].height, 720);
    EXPECT_TRUE(captured[0].IsValid());
    EXPECT_EQ(captured[0].At(5, 0)[0], 200);
    EXPECT_EQ(captured[0].At(5, 1)[0], 0);
    // Counts screens read, not handlers served: two requests, one capture.
    EXPECT_EQ(capture.Captures(), 1);

    capture.OnEndOfFrame();
    EXPECT_EQ(fills, 1) << "a frame without requests reads nothing";
}

TEST_F(ScreenCaptureTest, RequestMadeByACaptureHandlerWaitsForTheNextFrame) {
    int captures = 0;
    capture.RequestCapture([&](const RgbImage&) {
        ++captures;
        // Queued while the first request is being served. Were it served in the same frame, a
        // handler that always asks again would never let the frame end.
        capture.RequestCapture([&](const RgbImage&) { ++captures; });
    });
    capture.OnEndOfFrame();
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(capture.PendingRequests(), 1u);
    capture.OnEndOfFrame();
    EXPECT_EQ(captures, 2);
}

TEST_F(ScreenCaptureTest, ScreenSizeOutsideItsRangeIsRefused) {
    Screen::SetResolution(640, 360);
    // Each pair has one bad side: zero, negative or one past the maximum.
    const int bad[][2] = {{0, 100}, {100, 0}, {-5, 100}, {Screen::kMaxSide + 1, 100}};
    for (const auto& size : bad) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        // Emptied so that an earlier refusal cannot satisfy the check for this size.
        runtime.Logs().Clear();
        Screen::SetResolution(size[0], size[1]);
        EXPECT_EQ(Screen::width(), 640);
        EXPECT_EQ(Screen::height(), 360);
        EXPECT_TRUE(runtime.Logs().Contains("refused"));
    }
}

TEST_F(ScreenCaptureTest, FillThatChangesTheImageSizeGivesABlackScreen) {
    Screen::SetResolution(4, 2);
    // Replaces the 4x2 image with a 3x3 one. The handler must still get an image of the screen's
    // size, and the log names the wrong one.
    capture.SetFill([](RgbImage& screen) { screen = RgbImage(3, 3); });
    std::optional<RgbImage> captured;
    capture.RequestCapture([&](const RgbImage& image) { captured = image; });
    capture.OnEndOfFrame();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->width, 4);
    EXPECT_EQ(captured->height, 2);
    EXPECT_TRUE(captured->IsValid());
    EXPECT_TRUE(runtime.Logs().Contains("capture: the screen fill left an image of 3x3"));
}

TEST_F(ScreenCaptureTest, CapturedScreenEncodesToAJpegThatDecodesBackToTheScreenSize) {
    capture.SetFill([](RgbImage& screen) {
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                std::uint8_t* p = screen.At(x, y);
                p[0] = 30;
                p[1] = 140;
                p[2] = 220;
            }
    });
    std::vector<std::uint8_t> jpeg;
    capture.RequestCapture([&](const RgbImage& image) { jpeg = JpegEncoder::Encode(image, 100); });
    capture.OnEndOfFrame();

    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    // FF D8 is the marker that opens every JPEG file.
    EXPECT_EQ(jpeg[1], 0xD8);
    const RgbImage decoded = Decode(jpeg);
    EXPECT_EQ(decoded.width, 1280);
    EXPECT_EQ(decoded.height, 720);
    const std::uint8_t* centre = decoded.At(640, 360);
    // JPEG loses a little even at quality 100, through rounding and the change of colour space, so
    // the colours may be off by 3.
    EXPECT_NEAR(centre[0], 30, 3);
    EXPECT_NEAR(centre[1], 140, 3);
    EXPECT_NEAR(centre[2], 220, 3);
}

TEST(JpegEncoder, HigherQualityGivesLargerFiles) {
    RgbImage image(64, 48);
    FillNoise(image);
    const auto low = JpegEncoder::Encode(image, 10);
    const auto high = JpegEncoder::Encode(image, 95);
    ASSERT_FALSE(low.empty());
    EXPECT_GT(high.size(), low.size() * 2);
    EXPECT_EQ(Decode(low).width, 64);
    EXPECT_EQ(Decode(high).height, 48);
}

TEST(JpegEncoder, QualityOutsideItsRangeIsClamped) {
    // The encoder reports the clamping through the log, so this test needs a runtime in scope.
    Runtime runtime;
    Runtime::Scope scope(runtime);
    RgbImage image(16, 16);
    FillNoise(image);
    struct Case {
        int quality;
        int clampedTo;
    };
    for (Case c : {Case{-5, 1}, Case{0, 1}, Case{101, 100}, Case{1000, 100}}) {
        SCOPED_TRACE(c.quality);
        runtime.Logs().Clear();
        // Compares the files byte for byte: quality -5 must give exactly what quality 1 gives, and
        // 1000 what 100 gives.
        EXPECT_EQ(JpegEncoder::Encode(image, c.quality), JpegEncoder::Encode(image, c.clampedTo));
        EXPECT_TRUE(runtime.Logs().Contains("jpeg: quality " + std::to_string(c.quality) + " is outside 1 to 100"));
    }
}

TEST(JpegEncoder, ImageWhosePixelsDoNotMatchItsSizeGivesNoBytes) {
    Runtime runtime;
    Runtime::Scope scope(runtime);
    RgbImage wrong(4, 4);
    // A 4x4 image needs 4 × 4 × 3 = 48 bytes, so 10 do not match. The default image beside it
    // covers the case with no size.
    wrong.pixels.resize(10);
    const RgbImage cases[] = {RgbImage(), wrong};
    for (const auto& image : cases) {
        runtime.Logs().Clear();
        EXPECT_TRUE(JpegEncoder::Encode(image, 80).empty());
        EXPECT_TRUE(runtime.Logs().Contains("jpeg: cannot encode an image of"));
    }
}

}
}
