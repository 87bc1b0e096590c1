// The program's one message queue, run on Qt's event loop: posted messages wait here until
// GetMessage or PeekMessage takes them; sent messages go straight to the window's procedure.
#pragma once

#include "win16.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// A Qt key event kept beside the keyboard message made from it, so that dispatching the
// message to a control plays the very same key into its widget.
struct KeyEventCopy {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
    quint32 nativeScanCode = 0;
    quint32 nativeVirtualKey = 0;
    quint32 nativeModifiers = 0;
    QPointer<QWidget> receiver;
};

void PostKeyMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, const KeyEventCopy &key);
// The key event of a keyboard message taken from the queue, or nullptr.
const KeyEventCopy *KeyEventOf(const MSG &msg);
void ForgetKeyEvent(const MSG &msg);
// The key event of the keyboard message being dispatched, or nullptr.
const KeyEventCopy *DispatchedKeyEvent();

// Calls the window's procedure. A text or buffer argument travels beside the 32-bit lParam.
LRESULT Deliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, void *pointer);

// Gives a pointer argument a 32-bit stand-in for the procedure's lParam while a message is sent.
class PointerArgument {
public:
    PointerArgument(void *pointer, LPARAM lParam);
    ~PointerArgument();
    PointerArgument(const PointerArgument &) = delete;
    PointerArgument &operator=(const PointerArgument &) = delete;
    LPARAM lParam() const { return lParam_; }

private:
    bool pushed_ = false;
    LPARAM lParam_ = 0;
};
// The pointer that a stand-in lParam names, or nullptr.
void *PointerOfArgument(LPARAM lParam);

// Ends every wait for a message so that each loop looks at the queue and its own end again.
void WakeWaiters();
// Handles Qt's pending events without waiting; true when there were any.
bool ProcessPendingEvents();

enum class WaitResult { Message, Quit, Stopped };
// Waits until a message for hWnd (0: any) in the range is taken, or until stop says so.
WaitResult WaitForMessage(MSG *msg, HWND hWnd, UINT filterMin, UINT filterMax,
                          const std::function<bool()> &stop);
// The loop of a modal dialog or message box: dispatches every message until finished says so,
// handing each first to IsDialogMessage of the dialog when there is one.
void RunModalLoop(HWND dialog, const std::function<bool()> &finished);

// Empties the queue and forgets a pending quit.
void ClearQueue();
void InstallEventCounter();

}  // namespace platform
