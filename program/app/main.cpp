// The program's entry: starts the windowing layer with the program's resources and WinMain.
#include "mainwnd.h"
#include "resourcemodule.h"

int main(int argc, char **argv) {
    return RunProgram(argc, argv, &korvelResources, WinMain);
}
