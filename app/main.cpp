// Entry point. The main window is not part of this build yet.
#include <cstdio>

int main() {
    std::puts("korvel: there is no window yet; the application shell is still being built.");
    return 0;
}
