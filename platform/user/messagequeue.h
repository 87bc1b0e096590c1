// The program's one message queue, run on Qt's event loop: posted messages wait here until
// GetMessage or PeekMessage takes them; sent messages go straight to the window's procedure.
#pragma once

#include "win16.h"

#include <QInputEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

// A Qt input event kept beside the keyboard or mouse message made from it, so that
// dispatching the message plays the very same event into the control's widget.
struct InputEvent {
    std::shared_ptr<QInputEvent> event;  // a copy of Qt's event
    QPointer<QWidget> receiver;          // the widget Qt gave it to
};

void PostInputMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                      const QInputEvent &event, QWidget *receiver);
// The input event of a message taken from the queue, or nullptr.
const InputEvent *InputEventOf(const MSG &msg);
void ForgetInputEvent(const MSG &msg);
// The input event of the message being dispatched, or nullptr.
const InputEvent *DispatchedInputEvent();

// Test mode: an act of the user that waits for the input given before it, such as putting
// the focus into a control before typing there. It is done when the program takes the next
// message after that input.
void PostUserAction(std::function<void()> action);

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
// The GetMessage of a modal loop, a dialog's or a message box's: waits for a message for any
// window until finished says so. False when the loop is to end, finished or at WM_QUIT, which
// it posts again for the program's own loop.
bool GetModalMessage(MSG *msg, const std::function<bool()> &finished);

// Empties the queue and forgets a pending quit.
void ClearQueue();
void InstallEventCounter();

}  // namespace platform
