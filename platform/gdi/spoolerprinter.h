// The spooler driver: sends each job to a queue of the system's print spooler.
#pragma once

#include "printerdriver.h"

#include <memory>
#include <string>

namespace platform {

// The queue the device names; nothing, with why in failure (Windows-1252), when the spooler has
// no such queue or does not answer within a few seconds.
std::unique_ptr<PrinterDriver> OpenSpoolerPrinter(LPCSTR device, std::string &failure);

}  // namespace platform
