// Writes the sample directory of macros.
int main() { return 0; }
