// The one lock of the recording: a plain OS lock, since the win32 thread
// model of MinGW has no std::mutex. It only guards the recording's own
// table and file, never a drawing call.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <mutex>
#endif

namespace peldrin::record {

#if defined(_WIN32)
class Lock {
  public:
    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using Lock = std::mutex;
#endif

// Holds the lock for one scope.
class Held {
  public:
    explicit Held(Lock &lock) : lock_(lock) { lock_.lock(); }
    ~Held() { lock_.unlock(); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

  private:
    Lock &lock_;
};

}  // namespace peldrin::record
