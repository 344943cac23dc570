// Program entry: the full-screen program or a headless command.
int main() { return 0; }
