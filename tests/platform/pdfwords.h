// The words of a PDF file and their boxes, as pdftotext -bbox reads them, in printer dots.
#pragma once

#include <string>
#include <vector>

struct PdfWord {
    std::string text;  // UTF-8
    double left, top, right, bottom;
};

struct PdfPage {
    double width, height;
    std::vector<PdfWord> words;
};

// Empty when the file cannot be read; a failure of the tool fails the test.
std::vector<PdfPage> ReadPdfWords(const std::string &path, int dotsPerInch);
