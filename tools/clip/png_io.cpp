// Indexed PNG reading and writing over libpng.
#include "png_io.h"

#include "../common/file_bytes.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

// Closes the stream when a File goes out of scope, so every early return below releases the file
// without an explicit fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// Fills image with one byte per pixel, each a palette index, plus the palette as RGB triples. On
// any refusal, error names path and false is returned; image may then be partly filled. The order
// of steps is open, check the signature, create the libpng structs, read the header, check the
// type, set transforms, then read rows.
bool png_read_indexed(const std::string& path, IndexedImage& image, std::string& error) {
    std::string reason;
    File file(open_input_file(path, &reason));
    if (!file) {
        error = path + ": cannot read: " + reason;
        return false;
    }
    uint8_t sig[8];
    // These eight bytes are consumed from the stream here, which is why png_set_sig_bytes later
    // tells libpng they are already read.
    if (std::fread(sig, 1, 8, file.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        error = path + ": not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows;
    // libpng reports a decoding error by jumping back to this point, so every failure inside the
    // calls below ends here as "damaged PNG".
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": damaged PNG";
        return false;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    int colour_type = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    png_colorp plte = nullptr;
    int entries = 0;
    // Only colour type palette with a PLTE chunk of at least one entry passes. Grey or RGB
    // pictures are refused, and the message carries their colour type number.
    if (colour_type != PNG_COLOR_TYPE_PALETTE || png_get_PLTE(png, info, &plte, &entries) == 0 ||
        entries <= 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": not an indexed PNG with a palette (colour type " +
                std::to_string(colour_type) + ")";
        return false;
    }
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        // Asks png_read_image to undo the interlacing, so rows arrive in final top-to-bottom
        // order.
        png_set_interlace_handling(png);
    }
    // At depths 1, 2 and 4, several indices share a byte. For example, a 4-bit row of width 5 is 3
    // bytes in the file and becomes 5 bytes here.
    if (depth < 8) png_set_packing(png);  // one index per byte
    // Applies the transforms above to info, so the sizes read next describe the unpacked rows.
    png_read_update_info(png, info);
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    // Each side is limited to 65535 pixels before any pixel memory is allocated.
    if (image.width > 65535 || image.height > 65535) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": picture too large";
        return false;
    }
    // The row pointers point straight into pixels at steps of width bytes, so libpng decodes into
    // the image without a copy.
    image.pixels.assign(size_t{image.width} * image.height, 0);
    rows.resize(image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        rows[y] = image.pixels.data() + y * image.width;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    // plte points into memory owned by the libpng structs, so the palette is copied before
    // png_destroy_read_struct frees them.
    image.palette.resize(entries);
    for (int i = 0; i < entries; ++i)
        image.palette[i] = {plte[i].red, plte[i].green, plte[i].blue};
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

namespace {

// The libpng part of writing, kept free of objects that a longjmp could skip.
bool write_png(FILE* file, uint32_t width, uint32_t height, const png_color* plte, int entries,
               png_const_bytep const* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error during writing jumps here, and the caller turns false into "cannot write".
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The output is always 8 bits per index and not interlaced, whatever depth the picture had
    // when it was read.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte, entries);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Converts the palette to libpng's png_color and builds row pointers at steps of width bytes into
// pixels, then hands both to write_png.
bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string& error) {
    std::string reason;
    File file(open_output_file(path, &reason));
    if (!file) {
        error = path + ": cannot write: " + reason;
        return false;
    }
    std::vector<png_color> plte(image.palette.size());
    for (size_t i = 0; i < plte.size(); ++i) {
        plte[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
    }
    std::vector<png_const_bytep> rows(image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        rows[y] = image.pixels.data() + y * image.width;
    // fflush and ferror catch failures of data still buffered in the stream, which libpng does not
    // see. File closes the stream on either return.
    if (!write_png(file.get(), image.width, image.height, plte.data(),
                   static_cast<int>(plte.size()), rows.data()) ||
        std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}
