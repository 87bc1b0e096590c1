// The program's windows minimised and restored as one.
#include "iconic.h"

#include "stacking.h"
#include "windowtable.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <map>
#include <vector>

namespace platform {
namespace {

// The window that owns the widget's window, through owners of owners, or the widget's own when
// it has no owner.
QWidget *ProgramWindowOf(QWidget *widget) {
    QWindow *top = widget->windowHandle();
    while (top != nullptr && top->transientParent() != nullptr) {
        top = top->transientParent();
    }
    for (QWidget *each : QApplication::topLevelWidgets()) {
        if (each->windowHandle() == top) {
            return each;
        }
    }
    return widget;
}

bool IsOwnedBy(const QWidget *widget, const QWidget *owner) {
    const QWindow *window = widget->windowHandle();
    for (const QWindow *up = window != nullptr ? window->transientParent() : nullptr; up != nullptr;
         up = up->transientParent()) {
        if (up == owner->windowHandle()) {
            return true;
        }
    }
    return false;
}

class StateFollower;

// The follower of each window that has one, found by its window. Never destroyed, since a
// window may outlive the program's static objects.
std::map<const QWidget *, StateFollower *> &Followers() {
    static auto *followers = new std::map<const QWidget *, StateFollower *>;
    return *followers;
}

class StateFollower : public QObject {
public:
    StateFollower(QWidget *window, Qt::WindowStates refused)
        : QObject(window), window_(window), refused_(refused) {
        Followers()[window] = this;
    }
    ~StateFollower() override { Followers().erase(window_); }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::WindowStateChange) {
            return false;
        }
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        const Qt::WindowStates now = window_->windowState();
        if (now & refused_) {
            // Undone once the window manager has finished making the change.
            QMetaObject::invokeMethod(
                window_,
                [window = window_, refused = refused_] {
                    window->setWindowState(window->windowState() & ~refused);
                },
                Qt::QueuedConnection);
        }
        if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
            Minimised();
        } else if (!(now & Qt::WindowMinimized) && (before & Qt::WindowMinimized)) {
            Restored();
        }
        return false;
    }

private:
    // An owned window minimises the program instead, as the active window the program comes
    // back to; the program's window hides the windows it owns.
    void Minimised() {
        QWidget *program = ProgramWindowOf(window_);
        if (program != window_) {
            // Minimised with the program, as a window manager does with owned windows, it has
            // nothing more to do.
            if (!program->isMinimized()) {
                if (const auto found = Followers().find(program); found != Followers().end()) {
                    found->second->active_ = window_;
                }
                program->showMinimized();
            }
            return;
        }
        // The window manager may have taken the activation away already.
        if (QWidget *active = QApplication::activeWindow();
            active == window_ || (active != nullptr && IsOwnedBy(active, window_))) {
            active_ = active;
        }
        hidden_.clear();
        for (QWidget *each : QApplication::topLevelWidgets()) {
            if (each != window_ && each->isVisible() && IsOwnedBy(each, window_)) {
                hidden_.push_back({each, each->pos()});
            }
        }
        for (const Hidden &each : hidden_) {
            each.window->hide();
        }
    }

    // The program's window restored: the hidden windows shown again where they were, stacked
    // above it as before, and the one that was active active again.
    void Restored() {
        if (ProgramWindowOf(window_) != window_) {
            return;  // shown again by the program's window
        }
        std::vector<Hidden> shown = std::move(hidden_);
        hidden_.clear();
        // The active one last, so that a window manager that activates what it maps ends on it.
        std::stable_partition(shown.begin(), shown.end(),
                              [this](const Hidden &each) { return each.window != active_; });
        for (const Hidden &each : shown) {
            if (each.window != nullptr) {
                // Placed by its frame, as it stood: a window placed by the window manager would
                // otherwise come back moved by its frame's width.
                each.window->move(each.place);
                each.window->setWindowState(each.window->windowState() & ~Qt::WindowMinimized);
                each.window->show();
            }
        }
        if (const HWND hWnd = HandleOfWidget(window_); Lookup(hWnd) != nullptr) {
            BringToTop(hWnd);
        }
        for (const Hidden &each : shown) {
            if (each.window != nullptr && HandleOfWidget(each.window) == nullptr) {
                each.window->raise();  // a message box, above the window it belongs to
            }
        }
        if (active_ != nullptr && active_->isVisible() && !active_->isActiveWindow()) {
            active_->activateWindow();  // once the window system has it shown again
        }
        active_ = nullptr;
    }

    struct Hidden {
        QPointer<QWidget> window;
        QPoint place;  // of its frame
    };

    QWidget *window_;
    Qt::WindowStates refused_;
    std::vector<Hidden> hidden_;
    QPointer<QWidget> active_;
};

}  // namespace

void FollowFrameStates(QWidget *window, DWORD style) {
    Qt::WindowStates refused;
    if (!(style & WS_MAXIMIZEBOX)) {
        refused |= Qt::WindowMaximized | Qt::WindowFullScreen;
    }
    window->installEventFilter(new StateFollower(window, refused));
}

}  // namespace platform
