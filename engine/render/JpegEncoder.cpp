/*
 * Compresses an RGB image in memory to JPEG bytes through libjpeg. Encode checks the input, then
 * Compress makes the libjpeg calls that can fail, with a Context holding what must outlive a jump
 * out of the library. Compress reports only success or failure; Encode copies the bytes out, logs
 * the error and releases what libjpeg held.
 */
#include "engine/render/JpegEncoder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <jpeglib.h>

namespace engine::render {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; we jump
// back into Encode. The state lives on the heap so that it reads correctly after the jump.
struct Context {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
    auto* context = reinterpret_cast<Context*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, context->message);
    std::longjmp(context->jump, 1);
}

// The default handler prints to stderr; this one keeps libjpeg's warnings quiet.
void OnMessage(j_common_ptr) {}

// Returns false, with context.message set, when libjpeg gave up.
bool Compress(Context& context, const RgbImage& image, int quality) {
    jpeg_compress_struct& cinfo = context.cinfo;
    cinfo.err = jpeg_std_error(&context.errors);
    context.errors.error_exit = OnFatalError;
    context.errors.output_message = OnMessage;
    // Set before jpeg_create_compress, which keeps err and client_data while zeroing the rest, so
    // an error during creation also finds its Context.
    cinfo.client_data = &context;
    // Returns 0 when first called and 1 after OnFatalError jumps. The jump skips destructors, so
    // keep objects that own memory out of this function.
    if (setjmp(context.jump)) return false;

    jpeg_create_compress(&cinfo);
    // Starting from a null buffer and size 0 makes libjpeg allocate the output itself and grow it
    // as needed.
    jpeg_mem_dest(&cinfo, &context.buffer, &context.size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and also reset the quality, so this call belongs
    // between the two settings. TRUE below limits the quantisation tables to baseline values.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Widened before multiplying; a row of 640 pixels takes 1920 bytes.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg reads the rows but its interface takes them as writable.
        JSAMPROW row = const_cast<JSAMPROW>(image.pixels.data() + cinfo.next_scanline * stride);
        // Advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}

std::vector<std::uint8_t> JpegEncoder::Encode(const RgbImage& image, int quality) {
    // Compress reads rows through raw pointers, so the pixel count must match the size before it
    // starts.
    if (!image.IsValid()) {
        Log::Error("jpeg: cannot encode an image of " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) + " bytes");
        return {};
    }
    if (quality < kMinQuality || quality > kMaxQuality) {
        const int clamped = std::clamp(quality, kMinQuality, kMaxQuality);
        Log::Warning("jpeg: quality " + std::to_string(quality) + " is outside 1 to 100; using " +
                     std::to_string(clamped));
        quality = clamped;
    }
    auto context = std::make_unique<Context>();
    const bool done = Compress(*context, image, quality);
    std::vector<std::uint8_t> bytes;
    if (done) bytes.assign(context->buffer, context->buffer + context->size);
    else Log::Error(std::string("jpeg: encoding failed: ") + context->message);
    jpeg_destroy_compress(&context->cinfo);
    std::free(context->buffer);
    return bytes;
}

}
