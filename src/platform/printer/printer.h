// The printer port (DOS's PRN device, handle 4). Where its output goes is
// chosen by an option (printer_set_sink); its state can be set off line or
// out of paper (headless scripts), or to run out of paper after a number of
// bytes so that a fault can strike in the middle of a page.
#pragma once
#include <cstdint>
#include <string>

enum class PrinterState { Ready, Offline, PaperOut };

// The output-status query: 1 ready, 0 not ready (off line, out of paper, a
// disabled or missing print queue), -1 when the device could not be asked
// at all (printer_error() gives the reason).
int printer_output_status();
// printer_output_status() == 1.
bool printer_ready();
PrinterState printer_state();
// Write one byte; false on a device fault, whose critical-error code
// (platform/dos/vectors.h) printer_error() then gives: not ready when off
// line or when the print system refused a page, out of paper, a write
// failure of the output file. The byte is not taken then, so writing it
// again retries.
bool printer_write(uint8_t byte);
int printer_error();

// The state from now on (ends a countdown of printer_set_paper_left).
void printer_set_state(PrinterState state);
// Ready, and out of paper once `bytes` more bytes are taken.
void printer_set_paper_left(uint32_t bytes);

// Where output goes from now on; the earlier sink is finished first (a PDF's
// last pages written, a partly printed page sent as a page of its own).
//   "lp" or "lp:QUEUE"   each page to CUPS through `lp` as a PDF (the
//                        default destination, or QUEUE); readiness from
//                        `lpstat`
//   "NAME.pdf"           the pages as a PDF file (any letter case)
//   any other name       the bytes exactly as sent, to that file
//   nullptr              output is discarded (the default)
// False (and output discarded, `reason` set when given) if the file cannot
// be created; a pipe to a spooler must already have its reader.
bool printer_set_sink(const char* destination, std::string* reason = nullptr);
// Each printed document (everything up to a form feed) goes to a new PDF
// named showroom-print-NNN.pdf (the first free number) in `folder`, and one
// line on standard error says where: the window's default, so that a letter
// printed there can be found.
void printer_set_numbered_pdfs(const std::string& folder);
