// What a reader sees in a PDF: pdftotext's text laid out as on the page,
// reduced to the words of each non-blank line.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The text of a PDF as pdftotext gives it, laid out as on the page (each
// page ended by a form feed).
inline std::string pdf_text(const std::filesystem::path& pdf) {
    const std::filesystem::path txt = pdf.string() + ".txt";
    const std::string cmd =
        "pdftotext -layout -enc UTF-8 '" + pdf.string() + "' '" + txt.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(txt, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words of each non-blank line, one space between them, and "\f" for
// each page end: what a reader sees, whatever spacing the extraction
// guesses.
inline std::vector<std::string> words_by_line(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    auto flush = [&] {
        std::string words;
        bool gap = false;
        for (char c : line) {
            if (c == ' ' || c == '\r') {
                gap = !words.empty();
            } else {
                if (gap) words.push_back(' ');
                words.push_back(c);
                gap = false;
            }
        }
        if (!words.empty()) out.push_back(words);
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
        } else if (c == '\f') {
            flush();
            out.emplace_back("\f");
        } else {
            line.push_back(c);
        }
    }
    flush();
    return out;
}
