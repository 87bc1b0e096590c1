// The mouse messages made from Qt's mouse events on controls, and their replay.
#include "mouse.h"

#include "windowtable.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>

namespace platform {
namespace {

struct ButtonMessages {
    Qt::MouseButton button;
    WPARAM held;
    UINT down;
    UINT up;
    UINT doubleClick;
};

constexpr ButtonMessages kButtons[] = {
    {Qt::LeftButton, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {Qt::RightButton, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {Qt::MiddleButton, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

const QEvent *replayed = nullptr;

// The message of a mouse event; 0 for those that Qt keeps: other buttons, and moves without a
// button held, which change nothing.
UINT MessageOf(const QMouseEvent &event) {
    if (event.type() == QEvent::MouseMove) {
        return event.buttons() != Qt::NoButton ? WM_MOUSEMOVE : 0;
    }
    for (const ButtonMessages &each : kButtons) {
        if (each.button == event.button()) {
            switch (event.type()) {
                case QEvent::MouseButtonPress:
                    return each.down;
                case QEvent::MouseButtonRelease:
                    return each.up;
                case QEvent::MouseButtonDblClick:
                    return each.doubleClick;
                default:
                    return 0;
            }
        }
    }
    return 0;
}

// The buttons held after the event, and Shift and Ctrl.
WPARAM KeyStateOf(const QMouseEvent &event) {
    WPARAM state = 0;
    for (const ButtonMessages &each : kButtons) {
        if (event.buttons() & each.button) {
            state |= each.held;
        }
    }
    if (event.modifiers() & Qt::ShiftModifier) {
        state |= MK_SHIFT;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        state |= MK_CONTROL;
    }
    return state;
}

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

}  // namespace

bool TakeMouseInput(QObject *receiver, QEvent *event) {
    if (event == replayed) {
        QSpontaneKeyEvent::setSpontaneous(event);
        return false;
    }
    // Only the window system's events are the user's; the layer's own are not queued.
    if (!IsMouseEvent(event->type()) || !event->spontaneous() || !receiver->isWidgetType()) {
        return false;
    }
    const WindowRecord *record = Lookup(HandleOfWidget(receiver));
    auto *widget = static_cast<QWidget *>(receiver);
    if (record == nullptr || !record->isChild()) {
        return false;  // Qt's own
    }
    const auto &mouse = static_cast<const QMouseEvent &>(*event);
    const UINT message = MessageOf(mouse);
    if (message == 0) {
        return false;
    }
    const QPoint at = widget->mapTo(record->widget, mouse.position().toPoint());
    PostInputMessage(record->handle, message, KeyStateOf(mouse), MAKELPARAM(at.x(), at.y()), mouse,
                     widget);
    event->accept();
    return true;
}

void ReplayMouse(const InputEvent &mouse, HWND control) {
    QWidget *receiver = mouse.receiver;
    if (receiver == nullptr || HandleOfWidget(receiver) != control) {
        return;  // its widget is gone
    }
    // The copy shares its point with Qt's record of the mouse, which later events move on; its
    // own fields and its point in the widget hold, and the event is made anew from them.
    const auto &made = static_cast<const QMouseEvent &>(*mouse.event);
    const QPointF at = made.position();
    QMouseEvent event(made.type(), at, receiver->mapTo(receiver->window(), at),
                      receiver->mapToGlobal(at), made.button(), made.buttons(), made.modifiers(),
                      made.pointingDevice());
    event.setTimestamp(made.timestamp());
    const QEvent *outer = replayed;
    replayed = &event;
    QCoreApplication::sendEvent(receiver, &event);
    replayed = outer;
}

}  // namespace platform
