// PNG writing through libpng.
#include "platform/host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/vga/vga.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Frees whatever libpng objects were made; info is passed as null when only the write struct
    // exists.
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

bool png_write_rgb(const std::string& path, const uint32_t* pixels, int width, int height,
                   std::string& error) {
    std::string reason;
    std::unique_ptr<std::FILE, FileCloser> file(host_create_output(path, reason));
    if (!file) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    // Packed 0x00RRGGBB pixels become R, G, B bytes, so 0x00FF8000 gives FF 80 00. The file is
    // already created at this point, so a later failure leaves it empty or partial.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rows[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
        rows[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rows[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        error = "cannot write " + path + ": out of memory";
        return false;
    }
    // libpng jumps back here on an encoding error. The rows, the writer and the file were all made
    // earlier, so returning false still frees them and closes the file.
    if (setjmp(png_jmpbuf(w.png))) {
        error = "cannot write " + path + ": PNG encoding failed";
        return false;
    }
    png_init_io(w.png, file.get());
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y)
        png_write_row(w.png, &rows[static_cast<size_t>(y) * width * 3]);
    png_write_end(w.png, nullptr);
    // Data can still sit in the stdio buffer after png_write_end, so the flush reveals a failed
    // write, and ferror catches earlier ones.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool png_write_screen(const std::string& path, std::string& error) {
    VgaFrame frame = vga_frame_size();
    std::vector<uint32_t> pixels(static_cast<size_t>(frame.width) * frame.height);
    // A zero width or height gives no pixels and fails before any file is created.
    if (pixels.empty() || !vga_render(pixels, frame)) {
        error = "cannot write " + path + ": no picture to render";
        return false;
    }
    return png_write_rgb(path, pixels.data(), frame.width, frame.height, error);
}
