// The demo program: `platform_demo [data] [modal] [about] [box]` opens those dialogs at start.
#include "demo.h"

int main(int argc, char **argv) {
    return RunProgram(argc, argv, &demoResources, DemoWinMain);
}
