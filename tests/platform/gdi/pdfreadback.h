// PDF files read back by the tools of poppler: the words and their boxes in printer dots, as
// pdftotext -bbox reads them, and pages drawn as grey images by pdftoppm.
#pragma once

#include <QImage>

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
// The words of the page line by line from the top, each line's from the left, joined by one
// blank; words within 10 dots of a line's top are on it.
std::vector<std::string> PdfPageLines(const PdfPage &page);

// Page number counted from 1, drawn at the given dots per inch; a null image when it fails.
QImage RenderPdfPage(const std::string &path, int page, int dotsPerInch);
// The same in colour, as RGB32.
QImage RenderPdfPageInColour(const std::string &path, int page, int dotsPerInch);
// The smallest rectangle holding every dark pixel; empty for a blank page.
QRect InkBox(const QImage &page);
// Of the ink pixels of two same-sized pictures, the share that has no ink of the other
// picture within a pixel, in the tile (a character's cell) where it is largest: near 0 for
// the same text, far from it where one character differs.
double InkMismatch(const QImage &a, const QImage &b, QSize tile);
