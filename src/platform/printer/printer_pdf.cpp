/*
 * PdfDocument draws PrinterPage grids with Cairo onto a PDF surface that either writes a named
 * file or appends into bytes_ through a stream callback. The constructor scales the font so one
 * glyph advances exactly one column; add_page draws each row's text up to its last non-space and
 * ends the page; finish closes the surface once. The destructor finishes the document and, when
 * the last live document goes, releases Cairo's and fontconfig's process-wide caches.
 */
#include "platform/printer/printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/keyboard/cp437.h"

namespace {

constexpr double kPageWidth = 612;    // 8.5 inches in points
constexpr double kPageHeight = 792;   // 11 inches: 66 lines at 6 an inch
constexpr double kColumnWidth = 7.2;  // 10 characters an inch
constexpr double kLineHeight = 12;
// Centres the grid: (612 - 80 * 7.2) / 2 = 18 points each side.
constexpr double kLeft = (kPageWidth - kPageColumns * kColumnWidth) / 2;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// Documents alive. Cairo and fontconfig keep font caches for the whole
// process; they are let go when the last document is done, so that printing
// holds no memory between letters (and a run ends with none held).
int g_documents = 0;

// Writes one to three bytes, enough for code points below 0x10000; e.g. 0x2591 becomes E2 96 91.
void append_utf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The stream callback for in-memory documents; the closure is the document's bytes_, and every
// write is reported as a success.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct PdfDocument::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    double font_size = 12;
    ~Cairo() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
};

// The stream keeps the address of bytes_, which is why copying is deleted.
PdfDocument::PdfDocument(const std::string& path) : c_(std::make_unique<Cairo>()) {
    ++g_documents;
    c_->surface = path.empty() ? cairo_pdf_surface_create_for_stream(append_bytes, &bytes_,
                                                                     kPageWidth, kPageHeight)
                               : cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    c_->cr = cairo_create(c_->surface);
    cairo_select_font_face(c_->cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Size the font so that one character advances exactly one column.
    cairo_set_font_size(c_->cr, 12);
    cairo_text_extents_t e;
    cairo_text_extents(c_->cr, "M", &e);
    // E.g. if "M" advances 7.22 points at size 12, the size becomes 12 * 7.2 / 7.22, about 11.97;
    // a zero advance keeps size 12.
    if (e.x_advance > 0) c_->font_size = 12 * kColumnWidth / e.x_advance;
    cairo_set_font_size(c_->cr, c_->font_size);
}

PdfDocument::~PdfDocument() {
    // Finished while the surface still exists; the counter drops only after the context and
    // surface are destroyed, so the caches are released with nothing left using them.
    finish();
    c_.reset();
    if (--g_documents == 0) {
        cairo_debug_reset_static_data();
        FcFini();
    }
}

bool PdfDocument::ok() const {
    return cairo_surface_status(c_->surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(c_->cr) == CAIRO_STATUS_SUCCESS;
}

void PdfDocument::add_page(const PrinterPage& page) {
    // Pages added after finish are dropped.
    if (finished_) return;
    cairo_t* cr = c_->cr;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centres the font's ascent plus descent in the 12-point line, e.g. ascent 9.3, descent 2.4
    // gives (12 - 11.7) / 2 + 9.3 = 9.45 below the line's top.
    const double baseline = (kLineHeight - (fe.ascent + fe.descent)) / 2 + fe.ascent;
    for (int row = 0; row < kPageLines; ++row) {
        const auto& line = page.cells[static_cast<size_t>(row)];
        int end = kPageColumns;
        // Trailing spaces are trimmed; a blank row draws nothing, but cairo_show_page still emits
        // the page.
        while (end > 0 && line[static_cast<size_t>(end - 1)] == ' ')
            --end;
        if (end == 0) continue;
        std::string text;
        for (int col = 0; col < end; ++col)
            append_utf8(text, cp437_to_unicode(line[static_cast<size_t>(col)]));
        cairo_move_to(cr, kLeft, row * kLineHeight + baseline);
        cairo_show_text(cr, text.c_str());
    }
    cairo_show_page(cr);
    ++pages_;
}

bool PdfDocument::finish() {
    // A second call only reports the status, so the destructor's call after an explicit finish
    // does nothing more.
    if (finished_) return ok();
    finished_ = true;
    cairo_surface_finish(c_->surface);
    return ok();
}

bool write_pdf_file(const std::string& path, const std::vector<PrinterPage>& pages) {
    PdfDocument doc(path);
    // When the file cannot be created no page is drawn.
    if (!doc.ok()) return false;
    for (const PrinterPage& p : pages)
        doc.add_page(p);
    return doc.finish();
}
