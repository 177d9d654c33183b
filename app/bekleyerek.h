// A server call started by a user action: the user waits for its answer, but the
// windows keep painting. The call runs on a worker thread; meanwhile the GUI thread
// runs its event loop with every keyboard and mouse input to the windows that were
// open when the call started swallowed, the wait cursor and a busy indicator shown,
// so nothing can be started twice or on half-loaded data. A message window opened
// during the wait (the connection check's) takes input as usual.
//
// Timers and the continuations of background loads still run during the wait. A
// window may be closed meanwhile; one that frees itself on closing (deleteLater) goes
// only after the caller has returned, so the caller never works on a freed window.
// When the application is asked to quit during the wait, the wait ends with the call
// (bounded by its read time-out).
#pragma once

#include <functional>

namespace dorvanto {

// Runs `is` on a worker thread and returns when it has ended; an exception raised by
// `is` is raised again here, on the calling (GUI) thread. `is` must touch no control.
// Without an application object, or off the GUI thread, `is` runs at once.
void BekleyerekCalistir(const std::function<void()> &is);

// A call runs through BekleyerekCalistir at the moment (the GUI thread's view).
bool BekleyerekCalisiyor();

// Makes the calls of user actions on the main connection (server/baglanti.h,
// EtkilesimliCagri) run through BekleyerekCalistir.
void BekleyerekCagriKancasiniKur();

} // namespace dorvanto
