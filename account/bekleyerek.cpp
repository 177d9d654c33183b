/*
 * Runs a blocking job on a worker thread while the GUI thread keeps its event loop running. An
 * application-wide event filter drops input, the wait cursor is shown, and any exception from the
 * job is carried back and rethrown to the caller.
 */
#include "account/bekleyerek.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace dorvanto {

namespace {
// Swallows what the user types and clicks while a call runs.
class GirdiEngeli : public QObject {
public:
    // It is installed on qApp, so it sees the events of every object; answering true drops an
    // event before any widget gets it.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            // the window manager's close button; a close made by the program passes
            return e->spontaneous();
        default:
            return QObject::eventFilter(o, e);
        }
    }
};
} // namespace

void BekleyerekCalistir(const std::function<void()> &is)
{
    std::exception_ptr hata;
    // Capturing `is` and `hata` by reference holds because this function does not return until the
    // task has ended.
    auto gorev = [&is, &hata] {
        try {
            is();
        } catch (...) {
            hata = std::current_exception();
        }
    };
    // Without an application object there is no event loop to keep alive, so the job simply runs
    // inline.
    if (!qApp) {
        gorev();
    } else {
        GirdiEngeli engel;
        qApp->installEventFilter(&engel);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop dongu;
        QFutureWatcher<void> izleyici;
        QObject::connect(&izleyici, &QFutureWatcher<void>::finished, &dongu, &QEventLoop::quit);
        izleyici.setFuture(QtConcurrent::run(gorev));
        if (!izleyici.isFinished())
            dongu.exec(QEventLoop::ExcludeUserInputEvents);
        // Makes sure the task has returned before `hata` is read and before the locals it captured
        // go out of scope.
        izleyici.waitForFinished();
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(&engel);
    }
    if (hata)
        std::rethrow_exception(hata);
}

} // namespace dorvanto
