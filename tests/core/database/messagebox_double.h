// A stand-in for the message box of the data file layer: records each call and answers IDOK.
#pragma once

#include "win16.h"

#include <optional>
#include <string>
#include <vector>

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::optional<std::string> caption;  // none when the caller passed no caption
    UINT type;

    bool operator==(const MessageBoxCall &) const = default;
};

// A box with an OK button and the information icon; caption nullptr for none.
MessageBoxCall InformationBox(const std::string &text, const char *caption);

// Every call since the last clear, in order.
const std::vector<MessageBoxCall> &MessageBoxCalls();
void ClearMessageBoxCalls();

// The line that each call also writes to standard error, so that a test of a process that ends
// can see its boxes in order with its other output.
std::string DescribeMessageBox(const MessageBoxCall &call);
