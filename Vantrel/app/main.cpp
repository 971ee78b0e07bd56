#include <cstdio>

int main() {
    std::puts("Vantrel: the main window is not built yet.");
    return 0;
}
