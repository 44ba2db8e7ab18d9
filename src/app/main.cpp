// The familyday program: the windowed client, or the headless runner without a display.
int main() { return 0; }
