// The keyboard filter, the virtual-key codes and the replay of keys into controls.
#include "keyboard.h"

#include "windowtable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace platform {
namespace {

constexpr LPARAM kWasDown = 1L << 30;
constexpr DWORD kReleased = 1UL << 31;

bool replaying = false;

constexpr std::pair<int, UINT> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},      {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},     {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},  {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Delete, VK_DELETE},
};

// Menus keep Qt's own keyboard handling.
bool IsMenuWidget(const QObject *object) {
    for (; object != nullptr; object = object->parent()) {
        if (qobject_cast<const QMenuBar *>(object) != nullptr ||
            qobject_cast<const QMenu *>(object) != nullptr) {
            return true;
        }
    }
    return false;
}

LPARAM KeyData(const QKeyEvent &event) {
    LPARAM data = 1 | static_cast<LPARAM>((event.nativeScanCode() & 0xFF) << 16);
    if (event.modifiers() & Qt::AltModifier) {
        data |= kAltHeld;
    }
    if (event.type() == QEvent::KeyRelease) {
        data |= kWasDown | static_cast<LPARAM>(kReleased);
    } else if (event.isAutoRepeat()) {
        data |= kWasDown;
    }
    return data;
}

UINT MessageOf(const QKeyEvent &event, UINT virtualKey) {
    const bool press = event.type() == QEvent::KeyPress;
    const bool alt =
        (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier);
    if (alt || virtualKey == VK_MENU || virtualKey == VK_F10) {
        return press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    return press ? WM_KEYDOWN : WM_KEYUP;
}

class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease &&
             type != QEvent::ShortcutOverride) ||
            replaying || !watched->isWidgetType() || IsMenuWidget(watched)) {
            return false;
        }
        const HWND hWnd = HandleOfWidget(watched);
        if (hWnd == nullptr) {
            return false;
        }
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // the key goes to the program, not to a Qt shortcut
            return true;
        }
        auto *widget = static_cast<QWidget *>(watched);
        const auto &keyEvent = static_cast<const QKeyEvent &>(*event);
        const UINT virtualKey = VirtualKeyOf(keyEvent.key());
        PostInputMessage(hWnd, MessageOf(keyEvent, virtualKey), static_cast<WPARAM>(virtualKey),
                         KeyData(keyEvent), keyEvent, widget);
        return true;
    }
};

}  // namespace

void InstallKeyboardFilter() {
    static KeyboardFilter *filter = nullptr;
    if (filter == nullptr) {
        filter = new KeyboardFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

UINT VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<UINT>(qtKey);  // Windows uses the same codes for letters and digits
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return static_cast<UINT>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    for (const auto &[key, virtualKey] : kKeys) {
        if (key == qtKey) {
            return virtualKey;
        }
    }
    return 0;
}

int QtKeyOf(UINT virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    }
    for (const auto &[key, code] : kKeys) {
        if (code == virtualKey) {
            return key;
        }
    }
    return Qt::Key_unknown;
}

void ReplayKey(const InputEvent &key, QWidget *target) {
    // Tab moves the focus only through the dialog manager, as in Windows.
    const int code = static_cast<const QKeyEvent &>(*key.event).key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        return;
    }
    QWidget *receiver = key.receiver;
    if (receiver == nullptr || HandleOfWidget(receiver) != HandleOfWidget(target)) {
        receiver = target;
    }
    if (receiver == nullptr) {
        return;
    }
    const bool outer = replaying;
    replaying = true;
    QCoreApplication::sendEvent(receiver, key.event.get());
    replaying = outer;
}

void SelectMenuBarFromKeyboard(QMenuBar *bar) {
    QWidget *window = bar->window();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    const bool outer = replaying;
    replaying = true;
    for (QKeyEvent *event : {&override, &press, &release}) {
        QCoreApplication::sendEvent(window, event);
    }
    replaying = outer;
}

Qt::KeyboardModifiers ModifiersOf(const MSG &msg) {
    const InputEvent *key = InputEventOf(msg);
    if (key == nullptr) {
        key = DispatchedInputEvent();
    }
    return key != nullptr ? key->event->modifiers() : QGuiApplication::queryKeyboardModifiers();
}

}  // namespace platform
