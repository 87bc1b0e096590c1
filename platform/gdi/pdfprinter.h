// The PDF driver: writes each job to the file its port names.
#pragma once

#include "printerdriver.h"

#include <memory>
#include <string>

namespace platform {

// A leading ~ of the port stands for the home folder. Nothing, with why in failure
// (Windows-1252), when the port names no file.
std::unique_ptr<PrinterDriver> OpenPdfPrinter(LPCSTR port, std::string &failure);

}  // namespace platform
