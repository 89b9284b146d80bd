#pragma once

// Data handed from one thread to another through Qt (a posted event, a
// runnable given to a thread pool) is ordered by Qt's own locks, which
// ThreadSanitizer cannot see into: the sender marks the object handed over
// once it is complete, and the receiver marks it on arrival, before it reads
// any of it. Elsewhere these cost nothing.

#if defined(__SANITIZE_THREAD__)
#define PDFORVEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PDFORVEL_THREAD_SANITIZER 1
#endif
#endif

#ifdef PDFORVEL_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);

inline void threadHandOffSent(void *object)
{
    __tsan_release(object);
}

inline void threadHandOffReceived(void *object)
{
    __tsan_acquire(object);
}
#else
inline void threadHandOffSent(void *) {}
inline void threadHandOffReceived(void *) {}
#endif
