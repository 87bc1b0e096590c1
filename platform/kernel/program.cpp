// RunProgram, the start and end of Qt, and procedure instances.
#include "program.h"

#include "fonts.h"
#include "keyboard.h"
#include "messagequeue.h"
#include "mouse.h"
#include "resources.h"
#include "systemclasses.h"
#include "windows.h"

#include <QApplication>
#include <QStyleFactory>

#include <string>

namespace platform {
namespace {

constexpr const char *kStyle = "Windows";

// Qt's application, which lets the layer see each event before Qt's own handling of it.
class LayerApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override {
        return IsInputToADisabledWindow(receiver, event) || TakeMouseInput(receiver, event) ||
               QApplication::notify(receiver, event);
    }
};

QApplication *application = nullptr;

}  // namespace

void StartApplication(int &argc, char **argv) {
    if (application == nullptr) {
        application = new LayerApplication(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(kStyle)));
    QApplication::setFont(SystemFont());
    InstallKeyboardFilter();
    InstallEventCounter();
    RegisterSystemClasses();
}

void ShutDown() {
    DestroyAllWindows();
    ClearQueue();
    ResetCursor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete application;
    application = nullptr;
}

}  // namespace platform

using namespace platform;

int RunProgram(int argc, char **argv, const RESOURCEMODULE *resources, WINMAINPROC winMain) {
    static int qtArgc;
    qtArgc = argc;
    StartApplication(qtArgc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    const int result = winMain(InstanceOf(resources), nullptr, commandLine.data(), SW_SHOWNORMAL);
    ShutDown();
    return result;
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) {
    return proc;  // no thunk is needed: the procedure is called as it is
}

void FreeProcInstance(FARPROC) {}
