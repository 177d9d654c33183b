#include "app/beklesin.h"

#include "app/mesajgoster.h"

#include "server/baglanti.h"
#include "server/tablodata.h"
#include "server/transfernesneleri.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace dorvanto {

QString HataMetni(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const ServerError &h) {
        return h.message();
    } catch (const TableError &h) {
        return h.message();
    } catch (const TransferError &h) {
        return h.mesaj();
    } catch (const std::exception &h) {
        return QString::fromUtf8(h.what());
    } catch (...) {
        return QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
}

void AsyncGorev::Await(std::function<void()> devam, QObject *baglam)
{
    QObject *sahip = baglam ? baglam : QCoreApplication::instance();
    auto *izleyici = new QFutureWatcher<QString>(sahip);
    QObject::connect(izleyici, &QFutureWatcher<QString>::finished, sahip, [izleyici, devam = std::move(devam)] {
        const QString hata = izleyici->result();
        izleyici->deleteLater();
        if (devam)
            devam();
        if (!hata.isEmpty())
            VarsayilanHataGoster(hata);
    });
    izleyici->setFuture(QtConcurrent::run([islem = std::move(m_islem)]() -> QString {
        try {
            if (islem)
                islem();
            return QString();
        } catch (...) {
            return HataMetni(std::current_exception());
        }
    }));
}

void GuiIpligindeCalistir(const std::function<void()> &f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;   // no GUI (any more): nothing to show
    if (QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    // Queued to the GUI thread and waited for; a blocking queued call would wait forever
    // once the GUI thread has stopped taking events (the program ending while a
    // background step still runs waits for that very step: a deadlock). The wait gives
    // up when the application object goes away; the step then did nothing.
    struct Durum {
        QSemaphore bitti;
    };
    auto durum = std::make_shared<Durum>();
    const QPointer<QCoreApplication> uygulama(app);
    QMetaObject::invokeMethod(app, [f, durum] {
        f();
        durum->bitti.release();
    }, Qt::QueuedConnection);
    while (!durum->bitti.tryAcquire(1, 50)) {
        if (!uygulama || QCoreApplication::closingDown())
            return;
    }
}

} // namespace dorvanto
