// The window's entry point as the familyday program finds it when it loads the window module.
#include "app/HeadlessRunner.h"
#include "client/ClientHost.h"

extern "C" {
/// The function that opens the program's window (fd::client::OpenWindow).
__attribute__((visibility("default"))) fd::OpenWindowFunction* fd_window_module_open() {
    return &fd::client::OpenWindow;
}
}
