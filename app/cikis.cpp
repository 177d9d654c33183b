/*
 * Ends the program through the hook set by SetCikisKancasi, or without one flushes stdout and
 * stderr and exits at once with status 0; a mutex guards the hook.
 */
#include "app/cikis.h"

#include <QMutex>

#include <cstdio>
#include <unistd.h>

namespace dorvanto {

namespace {
QMutex kilit;
std::function<void()> &kanca()
{
    static std::function<void()> k;
    return k;
}
} // namespace

void ProgramiBitir()
{
    std::function<void()> k;
    {
        QMutexLocker l(&kilit);
        // Copied under the lock and called outside it, so the hook may itself call SetCikisKancasi
        // without blocking on the mutex.
        k = kanca();
    }
    if (k) {
        k();
        return;
    }
    // _exit skips stdio's own flushing, so buffered output is written here first.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);
}

void SetCikisKancasi(std::function<void()> yeni)
{
    QMutexLocker l(&kilit);
    kanca() = std::move(yeni);
}

} // namespace dorvanto
