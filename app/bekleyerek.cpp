#include "app/bekleyerek.h"

#include "app/gorunum.h"
#include "server/baglanti.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace dorvanto {

namespace {

int calisanCagri = 0;   // GUI thread only

// Swallows what the user types and clicks into the windows that were open when the
// call started. A window opened during the wait (a message box) is not one of them.
class GirdiEngeli : public QObject {
public:
    GirdiEngeli()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            m_pencereler.insert(w);
            if (QWindow *h = w->windowHandle())
                m_pencereler.insert(h);
        }
    }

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
            return eskiPencerede(o);
        case QEvent::DeferredDelete:
            // Nothing is freed under the caller's feet: what asked to be freed during
            // the wait (a window that frees itself on closing) goes after it.
            m_ertelenen.append(o);
            return true;
        default:
            // A window may still be closed (by the program or the window manager's
            // button: Qt delivers both alike); it is freed only after the wait.
            return QObject::eventFilter(o, e);
        }
    }

    // Asks again for the frees held back during the wait.
    void ertelenenleriBirak()
    {
        for (const QPointer<QObject> &o : std::as_const(m_ertelenen))
            if (o)
                o->deleteLater();
        m_ertelenen.clear();
    }

private:
    bool eskiPencerede(QObject *o) const
    {
        // a widget, or the window handle (QWindow) of a top-level widget
        auto *w = qobject_cast<QWidget *>(o);
        return m_pencereler.contains(w ? static_cast<QObject *>(w->window()) : o);
    }

    // The windows open when the call started and their handles; only compared,
    // never dereferenced (a window may be freed meanwhile).
    QSet<QObject *> m_pencereler;
    QList<QPointer<QObject>> m_ertelenen;
};

// The spinning busy indicator in the middle of the active window.
QPointer<QWidget> GostergeAc()
{
    QWidget *pencere = QApplication::activeWindow();
    if (!pencere) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
                pencere = w;
                break;
            }
    }
    if (!pencere)
        return {};
    auto *g = new MesgulGostergesi(pencere);
    g->setObjectName(QStringLiteral("bekleyerekGosterge"));
    g->setAccessibleName(QStringLiteral("Sunucunun cevabı bekleniyor"));
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->move((pencere->width() - g->width()) / 2, (pencere->height() - g->height()) / 2);
    g->raise();
    g->Baslat();
    return g;
}

} // namespace

bool BekleyerekCalisiyor() { return calisanCagri > 0; }

void BekleyerekCalistir(const std::function<void()> &is)
{
    std::exception_ptr hata;
    auto gorev = [&is, &hata] {
        try {
            is();
        } catch (...) {
            hata = std::current_exception();
        }
    };
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        gorev();
    } else {
        ++calisanCagri;
        GirdiEngeli engel;
        qApp->installEventFilter(&engel);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QPointer<QWidget> gosterge = GostergeAc();
        QEventLoop dongu;
        QFutureWatcher<void> izleyici;
        QObject::connect(&izleyici, &QFutureWatcher<void>::finished, &dongu, &QEventLoop::quit);
        izleyici.setFuture(QtConcurrent::run(gorev));
        // Input is swallowed by the filter, not held back: a click made during the wait
        // must not act once the call has ended.
        if (!izleyici.isFinished())
            dongu.exec();
        // The loop also ends when the application is asked to quit; the worker still
        // uses this frame, so wait for it (the read time-out bounds the wait).
        izleyici.waitForFinished();
        delete gosterge.data();
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(&engel);
        engel.ertelenenleriBirak();
        --calisanCagri;
    }
    if (hata)
        std::rethrow_exception(hata);
}

void BekleyerekCagriKancasiniKur() { SetEtkilesimliCagriKancasi(BekleyerekCalistir); }

} // namespace dorvanto
