// The desktop client's tests run without leak checks, under AddressSanitizer only: at exit
// LeakSanitizer stops every thread to scan it, and the software GL driver's worker threads
// now and then crash its tracer ("Tracer caught signal 11"), failing a test that passed.
// Address and undefined-behaviour checks stay on, and every other test program, the game's
// own binary included, still checks for leaks. These are defaults: ASAN_OPTIONS still wins.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
