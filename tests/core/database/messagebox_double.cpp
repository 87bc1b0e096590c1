// The data file layer's message box for tests that do not start the windowing layer.
#include "messagebox_double.h"

#include "locofile.h"

#include <cstdio>

namespace {

std::vector<MessageBoxCall> &Calls() {
    static std::vector<MessageBoxCall> calls;
    return calls;
}

}  // namespace

MessageBoxCall InformationBox(const std::string &text, const char *caption) {
    MessageBoxCall call{0, text, std::nullopt, MB_OK | MB_ICONINFORMATION};
    if (caption != nullptr) {
        call.caption = caption;
    }
    return call;
}

const std::vector<MessageBoxCall> &MessageBoxCalls() {
    return Calls();
}

void ClearMessageBoxCalls() {
    Calls().clear();
}

std::string DescribeMessageBox(const MessageBoxCall &call) {
    char type[16];
    std::snprintf(type, sizeof type, "0x%04X", static_cast<unsigned>(call.type));
    return std::string("MessageBox(") + (call.owner == 0 ? "0" : "owner") + ", \"" + call.text +
           "\", " + (call.caption ? "\"" + *call.caption + "\"" : std::string("no caption")) +
           ", " + type + ")\n";
}

namespace {

INT16 RecordMessageBox(HWND hWndOwner, LPCSTR text, LPCSTR caption, UINT type) {
    MessageBoxCall call{hWndOwner, text, std::nullopt, type};
    if (caption != nullptr) {
        call.caption = caption;
    }
    std::fputs(DescribeMessageBox(call).c_str(), stderr);
    Calls().push_back(call);
    return IDOK;
}

// Takes the place of the program's MessageBox before any test runs.
[[maybe_unused]] const bool installed = (lpfnLocoMessage = RecordMessageBox, true);

}  // namespace
