// Printed pages as a PDF: US Letter paper, the 80 x 66 character grid at 10
// characters and 6 lines an inch in a fixed-pitch font, code page 437 shown
// as the Unicode characters it stands for.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer/printer_page.h"

class PdfDocument {
  public:
    // A document written to the file at `path` (created at once), or, with
    // an empty path, into memory (bytes()).
    explicit PdfDocument(const std::string& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // False when the file could not be created or a page not drawn.
    bool ok() const;
    void add_page(const PrinterPage& page);
    int pages() const { return pages_; }
    // Writes the end of the document; false on a write error.
    bool finish();
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    struct Cairo;
    std::unique_ptr<Cairo> c_;
    std::vector<uint8_t> bytes_;
    int pages_ = 0;
    bool finished_ = false;
};

// One document holding `pages` written to `path`; false on a write error.
bool write_pdf_file(const std::string& path, const std::vector<PrinterPage>& pages);
