// Owns the precompiled header the benchmarks of the sanitizer build reuse; it measures nothing.
int main() { return 0; }
