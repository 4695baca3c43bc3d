// Owns the precompiled header that the test programs reuse; it runs no test.
int main() { return 0; }
