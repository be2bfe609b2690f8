// Guards of function-local statics for Windows plug-ins and programs. Our code
// runs on one thread (a plug-in on its host's), so a guard needs no lock; the
// C++ runtime's version creates one that nothing releases when a host unloads
// the plug-in, losing a handle per load. The guard's first byte tells whether
// the static is initialized (the compiler checks it inline first).
#include <cstdint>

extern "C" {

int __cxa_guard_acquire(std::int64_t* guard) { return *reinterpret_cast<char*>(guard) == 0 ? 1 : 0; }

void __cxa_guard_release(std::int64_t* guard) { *reinterpret_cast<char*>(guard) = 1; }

void __cxa_guard_abort(std::int64_t*) {}

}  // extern "C"
