// The printer: its state, the sinks its output goes to, and the page-based
// sinks built on the line-printer model of printer_page.h.
#include "platform/printer/printer.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos/vectors.h"
#include "platform/host/host_files.h"
#include "platform/printer/printer_lp.h"
#include "platform/printer/printer_page.h"
#include "platform/printer/printer_pdf.h"

namespace {

enum class SinkKind { None, Raw, Pdf, NumberedPdf, Lp };

struct Printer {
    PrinterState state = PrinterState::Ready;
    int64_t paper_left = -1;  // bytes until the paper runs out; -1 no limit
    int error = 0;
    SinkKind kind = SinkKind::None;
    std::FILE* raw = nullptr;
    std::unique_ptr<PdfDocument> pdf;
    std::string pdf_path;
    std::string folder;  // NumberedPdf
    std::string queue;   // Lp
    PageFeeder feeder;
};
Printer g_p;

std::string next_numbered_name(const std::string& folder) {
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "showroom-print-%03d.pdf", n);
        std::filesystem::path p = std::filesystem::path(folder) / name;
        std::error_code ec;
        if (!std::filesystem::exists(p, ec) && !ec) return p.string();
    }
    return {};
}

// Sends finished pages to a page-based sink; false when they could not go.
bool emit(const std::vector<PrinterPage>& pages) {
    if (pages.empty()) return true;
    switch (g_p.kind) {
        case SinkKind::Pdf:
            for (const PrinterPage& p : pages)
                g_p.pdf->add_page(p);
            return true;
        case SinkKind::NumberedPdf: {
            const std::string path = next_numbered_name(g_p.folder);
            if (path.empty() || !write_pdf_file(path, pages)) {
                std::fprintf(stderr, "Printer output not written to %s\n",
                             path.empty() ? g_p.folder.c_str() : path.c_str());
                return false;
            }
            std::fprintf(stderr, "Printer output written to %s\n", path.c_str());
            return true;
        }
        case SinkKind::Lp: {
            PdfDocument doc("");
            for (const PrinterPage& p : pages)
                doc.add_page(p);
            return doc.finish() && lp_print(g_p.queue, doc.bytes());
        }
        case SinkKind::None:
        case SinkKind::Raw:
            return true;
    }
    return true;
}

int fault_of_state() {
    switch (g_p.state) {
        case PrinterState::Ready:
            return 0;
        case PrinterState::Offline:
            return kCritNotReady;
        case PrinterState::PaperOut:
            return kCritOutOfPaper;
    }
    return 0;
}

bool ends_with_pdf(std::string_view s) {
    if (s.size() < 4) return false;
    std::string_view tail = s.substr(s.size() - 4);
    const char* want = ".pdf";
    for (size_t i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != want[i]) return false;
    }
    return true;
}

// Finishes the current sink and discards output from then on.
void close_sink() {
    switch (g_p.kind) {
        case SinkKind::Raw:
            std::fclose(g_p.raw);
            g_p.raw = nullptr;
            break;
        case SinkKind::Pdf:
        case SinkKind::NumberedPdf:
        case SinkKind::Lp:
            if (g_p.feeder.has_partial()) {
                std::vector<PrinterPage> last = g_p.feeder.take_finished();
                last.push_back(g_p.feeder.take_partial());
                emit(last);
            }
            if (g_p.pdf && !g_p.pdf->finish())
                std::fprintf(stderr, "Printer output not written to %s\n", g_p.pdf_path.c_str());
            g_p.pdf.reset();
            break;
        case SinkKind::None:
            break;
    }
    g_p.kind = SinkKind::None;
    g_p.feeder = PageFeeder{};
}

}  // namespace

int printer_output_status() {
    if (g_p.paper_left == 0) g_p.state = PrinterState::PaperOut;
    if (g_p.state != PrinterState::Ready) return 0;
    if (g_p.kind == SinkKind::Lp) {
        const int ready = lp_queue_ready(g_p.queue);
        if (ready < 0) g_p.error = kCritGeneralFailure;
        return ready;
    }
    return 1;
}

bool printer_ready() {
    return printer_output_status() == 1;
}

PrinterState printer_state() {
    return g_p.state;
}

bool printer_write(uint8_t byte) {
    if (g_p.paper_left == 0) g_p.state = PrinterState::PaperOut;
    if (const int fault = fault_of_state(); fault != 0) {
        g_p.error = fault;
        return false;
    }
    switch (g_p.kind) {
        case SinkKind::None:
            break;
        case SinkKind::Raw:
            if (std::fputc(byte, g_p.raw) == EOF) {
                std::clearerr(g_p.raw);
                g_p.error = kCritWriteFault;
                return false;
            }
            break;
        case SinkKind::Pdf:
        case SinkKind::NumberedPdf:
        case SinkKind::Lp: {
            // The byte is taken only once the pages it ends have gone out,
            // so that writing it again after a failure does not feed it twice.
            PageFeeder next = g_p.feeder;
            next.feed(byte);
            if (!emit(next.take_finished())) {
                g_p.error = g_p.kind == SinkKind::Lp ? kCritNotReady : kCritWriteFault;
                return false;
            }
            g_p.feeder = std::move(next);
            break;
        }
    }
    if (g_p.paper_left > 0) --g_p.paper_left;
    return true;
}

int printer_error() {
    return g_p.error;
}

void printer_set_state(PrinterState state) {
    g_p.state = state;
    g_p.paper_left = -1;
}

void printer_set_paper_left(uint32_t bytes) {
    g_p.state = PrinterState::Ready;
    g_p.paper_left = bytes;
}

bool printer_set_sink(const char* destination, std::string* reason) {
    close_sink();
    if (!destination) return true;
    const std::string_view s = destination;
    if (s == "lp" || s.substr(0, 3) == "lp:") {
        g_p.kind = SinkKind::Lp;
        g_p.queue = s.size() > 3 ? std::string(s.substr(3)) : std::string();
        return true;
    }
    if (ends_with_pdf(s)) {
        auto doc = std::make_unique<PdfDocument>(destination);
        if (!doc->ok()) return false;
        g_p.pdf = std::move(doc);
        g_p.pdf_path = destination;
        g_p.kind = SinkKind::Pdf;
        return true;
    }
    // A file, a device or a pipe to a print spooler; a pipe must have its
    // reader already, the program does not wait for one.
    std::string why;
    g_p.raw = host_create_output(destination, why);
    if (!g_p.raw) {
        if (reason) *reason = why;
        return false;
    }
    // Unbuffered, as DOS hands each byte to the device: the file holds every
    // byte the printer took, and a host error shows at the byte that failed.
    std::setvbuf(g_p.raw, nullptr, _IONBF, 0);
    g_p.kind = SinkKind::Raw;
    return true;
}

void printer_set_numbered_pdfs(const std::string& folder) {
    close_sink();
    g_p.kind = SinkKind::NumberedPdf;
    g_p.folder = folder;
}
