// A server call started by a user action: the user waits for its answer, but the
// windows keep painting. The call runs on a worker thread; meanwhile the GUI thread
// runs its event loop with every keyboard and mouse input swallowed and the wait
// cursor shown, so nothing can be started twice or on half-loaded data.
#pragma once

#include <functional>

namespace dorvanto {

// Runs `is` on a worker thread and returns when it has ended; an exception raised by
// `is` is raised again here, on the calling (GUI) thread. `is` must touch no control.
void BekleyerekCalistir(const std::function<void()> &is);

} // namespace dorvanto
