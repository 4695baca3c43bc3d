// A library for the tests that a launcher can load but that has no Init.
extern "C" __attribute__((visibility("default"))) int NotInit(void*, const wchar_t*) { return 0; }
