// Declares puts itself and returns the C library's result for it.
extern "C" int puts(const char *);
int Say() { return puts("x"); }
