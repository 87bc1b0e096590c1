// The message queue, its waits on Qt's event loop, and SendMessage, PostMessage, GetMessage,
// PeekMessage, TranslateMessage and DispatchMessage.
#include "messagequeue.h"

#include "testhooks.h"
#include "textcodec.h"
#include "windowtable.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace platform {
namespace {

constexpr size_t kKeptInputEvents = 256;
constexpr LPARAM kArgumentTag = 0x7E000000;
constexpr LPARAM kArgumentMask = 0x00FFFFFF;
constexpr int kDrainRounds = 100;

struct Queue {
    std::deque<MSG> messages;
    // Beside some messages, by the message's time, which is unique.
    std::map<DWORD, InputEvent> inputEvents;
    std::map<DWORD, std::function<void()>> userActions;
    bool quitPending = false;
    INT16 quitCode = 0;
    DWORD lastTime = 0;
};

Queue &TheQueue() {
    static Queue queue;
    return queue;
}

std::vector<QEventLoop *> waitingLoops;
std::vector<std::pair<LPARAM, void *>> pointerArguments;
LPARAM lastArgument = 0;
const InputEvent *dispatchedInput = nullptr;

// Counts the events Qt delivers, to tell when its queue has run dry.
unsigned deliveredEvents = 0;
QObject *drainTimer = nullptr;

class EventCounter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != drainTimer) {
            ++deliveredEvents;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Message times only grow, so that each message finds its own input event or user action.
DWORD NextMessageTime() {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    Queue &queue = TheQueue();
    queue.lastTime = std::max(queue.lastTime + 1, static_cast<DWORD>(clock.elapsed()));
    return queue.lastTime;
}

MSG MakeMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = NextMessageTime();
    const QPoint cursor = QCursor::pos();
    msg.pt = {static_cast<INT16>(cursor.x()), static_cast<INT16>(cursor.y())};
    return msg;
}

bool Matches(const MSG &msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    if (hWnd != nullptr && !IsSameOrChild(msg.hwnd, hWnd)) {
        return false;
    }
    return (filterMin == 0 && filterMax == 0) ||
           (msg.message >= filterMin && msg.message <= filterMax);
}

bool IsKeyMessage(const MSG &msg) {
    const InputEvent *input = InputEventOf(msg);
    return input != nullptr &&
           (input->event->type() == QEvent::KeyPress || input->event->type() == QEvent::KeyRelease);
}

// The message as the program gets it. A keyboard message goes to the window that has the focus
// when the program takes it, as in Windows, so that keys typed ahead follow the focus that the
// keys before them moved.
MSG HandedOut(const MSG &queued) {
    MSG msg = queued;
    if (IsKeyMessage(queued)) {
        if (const HWND focus = GetFocus()) {
            msg.hwnd = focus;
        }
    }
    return msg;
}

// Takes the user action at the front of the queue and does it.
void DoUserActionInFront() {
    Queue &queue = TheQueue();
    const auto found = queue.userActions.find(queue.messages.front().time);
    const std::function<void()> action = std::move(found->second);
    queue.userActions.erase(found);
    queue.messages.pop_front();
    action();  // it may post and send messages
}

bool TakeMessage(MSG *msg, HWND hWnd, UINT filterMin, UINT filterMax, bool remove) {
    Queue &queue = TheQueue();
    for (auto at = queue.messages.begin(); at != queue.messages.end();) {
        if (queue.userActions.contains(at->time)) {
            if (remove && at == queue.messages.begin()) {
                DoUserActionInFront();
                at = queue.messages.begin();
            } else {
                ++at;  // it waits until the input before it is taken
            }
            continue;
        }
        const MSG handed = HandedOut(*at);
        if (handed.hwnd != nullptr && Lookup(handed.hwnd) == nullptr) {
            queue.inputEvents.erase(at->time);
            at = queue.messages.erase(at);  // its window is gone
            continue;
        }
        if (Matches(handed, hWnd, filterMin, filterMax)) {
            *msg = handed;
            if (remove) {
                queue.messages.erase(at);
            }
            return true;
        }
        ++at;
    }
    const bool quitInRange =
        (filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax);
    if (queue.quitPending && hWnd == nullptr && quitInRange) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        queue.quitPending = !remove;
        return true;
    }
    return false;
}

void BlockUntilWoken() {
    QEventLoop loop;
    waitingLoops.push_back(&loop);
    loop.exec();
    waitingLoops.erase(std::find(waitingLoops.begin(), waitingLoops.end(), &loop));
}

// Runs Qt's loop once over what is pending; true when it delivered anything.
bool DrainOnce() {
    const unsigned before = deliveredEvents;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject *outerTimer = drainTimer;
    drainTimer = &timer;
    timer.start(0);
    loop.exec();
    drainTimer = outerTimer;
    return deliveredEvents != before;
}

LRESULT SendText(HWND hWnd, UINT message, WPARAM wParam, void *pointer) {
    return Deliver(hWnd, message, wParam, 0, pointer);
}

}  // namespace

void InstallEventCounter() {
    static EventCounter *counter = nullptr;
    if (counter == nullptr) {
        counter = new EventCounter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(counter);
    }
}

void PostInputMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                      const QInputEvent &event, QWidget *receiver) {
    Queue &queue = TheQueue();
    MSG msg = MakeMessage(hWnd, message, wParam, lParam);
    if (event.isSinglePointEvent()) {
        const QPoint screen =
            static_cast<const QSinglePointEvent &>(event).globalPosition().toPoint();
        msg.pt = {static_cast<INT16>(screen.x()), static_cast<INT16>(screen.y())};
    }
    queue.messages.push_back(msg);
    queue.inputEvents[msg.time] = {std::shared_ptr<QInputEvent>(event.clone()), receiver};
    while (queue.inputEvents.size() > kKeptInputEvents) {
        queue.inputEvents.erase(queue.inputEvents.begin());  // of messages never dispatched
    }
    WakeWaiters();
}

const InputEvent *InputEventOf(const MSG &msg) {
    const auto found = TheQueue().inputEvents.find(msg.time);
    return found == TheQueue().inputEvents.end() ? nullptr : &found->second;
}

void ForgetInputEvent(const MSG &msg) {
    TheQueue().inputEvents.erase(msg.time);
}

const InputEvent *DispatchedInputEvent() {
    return dispatchedInput;
}

void PostUserAction(std::function<void()> action) {
    Queue &queue = TheQueue();
    const MSG msg = MakeMessage(nullptr, WM_NULL, 0, 0);
    queue.messages.push_back(msg);
    queue.userActions[msg.time] = std::move(action);
    WakeWaiters();
}

LRESULT Deliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, void *pointer) {
    const WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return 0;
    }
    const PointerArgument argument(pointer, lParam);
    return record->windowProc(hWnd, message, wParam, argument.lParam());
}

PointerArgument::PointerArgument(void *pointer, LPARAM lParam) : lParam_(lParam) {
    if (pointer != nullptr) {
        lastArgument = (lastArgument + 1) & kArgumentMask;
        lParam_ = kArgumentTag | lastArgument;
        pointerArguments.emplace_back(lParam_, pointer);
        pushed_ = true;
    }
}

PointerArgument::~PointerArgument() {
    if (pushed_) {
        pointerArguments.pop_back();
    }
}

void *PointerOfArgument(LPARAM lParam) {
    for (auto at = pointerArguments.rbegin(); at != pointerArguments.rend(); ++at) {
        if (at->first == lParam) {
            return at->second;
        }
    }
    return nullptr;
}

void WakeWaiters() {
    for (QEventLoop *loop : waitingLoops) {
        loop->quit();
    }
}

bool ProcessPendingEvents() {
    bool any = false;
    for (int round = 0; round < kDrainRounds && DrainOnce(); ++round) {
        any = true;
        if (!TheQueue().messages.empty()) {
            break;
        }
    }
    return any;
}

WaitResult WaitForMessage(MSG *msg, HWND hWnd, UINT filterMin, UINT filterMax,
                          const std::function<bool()> &stop) {
    for (;;) {
        if (stop && stop()) {
            return WaitResult::Stopped;
        }
        if (TakeMessage(msg, hWnd, filterMin, filterMax, true)) {
            return msg->message == WM_QUIT ? WaitResult::Quit : WaitResult::Message;
        }
        if (!IsTestMode()) {
            BlockUntilWoken();
        } else if (!ProcessPendingEvents()) {
            ActiveTestHooks()->runIdleStepOrStop();
        }
    }
}

bool GetModalMessage(MSG *msg, const std::function<bool()> &finished) {
    const WaitResult result = WaitForMessage(msg, nullptr, 0, 0, finished);
    if (result == WaitResult::Quit) {
        PostQuitMessage(static_cast<INT16>(msg->wParam));
    }
    return result == WaitResult::Message;
}

void ClearQueue() {
    Queue &queue = TheQueue();
    queue.messages.clear();
    queue.inputEvents.clear();
    queue.userActions.clear();
    queue.quitPending = false;
}

}  // namespace platform

using namespace platform;

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd != nullptr && Lookup(hWnd) == nullptr) {
        return FALSE;
    }
    TheQueue().messages.push_back(MakeMessage(hWnd, message, wParam, lParam));
    WakeWaiters();
    return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Deliver(hWnd, message, wParam, lParam, nullptr);
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPCSTR text) {
    return SendText(hWnd, message, wParam, const_cast<char *>(text));
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPSTR buffer) {
    return SendText(hWnd, message, wParam, buffer);
}

BOOL GetMessage(MSG *msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    MSG taken;
    const WaitResult result = WaitForMessage(&taken, hWnd, filterMin, filterMax, {});
    if (msg != nullptr) {
        *msg = taken;
    }
    return result == WaitResult::Message ? TRUE : FALSE;
}

BOOL PeekMessage(MSG *msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    MSG taken;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    ProcessPendingEvents();
    bool found = TakeMessage(&taken, hWnd, filterMin, filterMax, remove);
    if (!found && IsTestMode() && ActiveTestHooks()->runIdleStep()) {
        ProcessPendingEvents();
        found = TakeMessage(&taken, hWnd, filterMin, filterMax, remove);
    }
    if (found && msg != nullptr) {
        *msg = taken;
    }
    return found ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG *msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    if (!IsKeyMessage(*msg)) {
        return FALSE;
    }
    const auto &key = static_cast<const QKeyEvent &>(*InputEventOf(*msg)->event);
    if (key.text().isEmpty()) {
        return FALSE;
    }
    const std::string text = FromUnicode(key.text());
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character is the next message taken, ahead of keys typed after it.
    TheQueue().messages.push_front(
        MakeMessage(msg->hwnd, charMessage,
                    static_cast<WPARAM>(static_cast<unsigned char>(text[0])), msg->lParam));
    return TRUE;
}

LONG DispatchMessage(const MSG *msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    const InputEvent *outer = dispatchedInput;
    const InputEvent *input = InputEventOf(*msg);
    const InputEvent copy = input != nullptr ? *input : InputEvent{};
    dispatchedInput = input != nullptr ? &copy : nullptr;
    if (input != nullptr) {
        ForgetInputEvent(*msg);
    }
    const LONG result = Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, nullptr);
    dispatchedInput = outer;
    return result;
}

void PostQuitMessage(INT16 exitCode) {
    TheQueue().quitPending = true;
    TheQueue().quitCode = exitCode;
    WakeWaiters();
}
