// Helpers of the mail and request window tests: what the stand-in server received
// (its call log and its outbox), the customer data it keeps for a computer, and a
// wait that measures how long the GUI thread was ever kept from its events.
#pragma once

#include "tests/support/testsunucusu.h"

#include "app/mesajgoster.h"
#include "server/baglanti.h"
#include "server/servermethods.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <functional>

namespace dorvanto::test {

// The parameters of every logged call of `yontem`, oldest first.
inline QList<QJsonArray> Cagrilar(TestSunucusu &sunucu, const QString &yontem)
{
    QList<QJsonArray> l;
    for (const QJsonValue &c : sunucu.calls())
        if (c.toObject().value(QStringLiteral("method")).toString() == yontem)
            l << c.toObject().value(QStringLiteral("params")).toArray();
    return l;
}

// One message of the server's outbox (table `giden`).
struct GidenMesaj {
    QString tur, bilgisayarid, baslik;
    QJsonObject icerik;   // every text of the call by its parameter name
};

// The outbox, oldest first, read from the server's database.
inline QList<GidenMesaj> Giden(const TestSunucusu &sunucu)
{
    QList<GidenMesaj> l;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(sunucu.veritabani().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return l;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *k = nullptr;
    sqlite3_prepare_v2(db, "SELECT tur, bilgisayarid, baslik, icerik FROM giden ORDER BY sirano", -1, &k, nullptr);
    auto metin = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(k, i)), sqlite3_column_bytes(k, i));
    };
    while (k && sqlite3_step(k) == SQLITE_ROW)
        l << GidenMesaj{metin(0), metin(1), metin(2), QJsonDocument::fromJson(metin(3).toUtf8()).object()};
    sqlite3_finalize(k);
    sqlite3_close(db);
    return l;
}

// The fields of the TMobilCariBilgisi the server answers for computer `id`, asked
// directly (not through the client).
inline QJsonObject CariBilgisi(const TestSunucusu &sunucu, const QString &id)
{
    const auto c = sunucu.cagir(QStringLiteral("MobilCariBilgisiGetir"), QJsonArray{0, id});
    return QJsonDocument::fromJson(c.govde)
        .object()
        .value(QStringLiteral("result"))
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("fields"))
        .toObject();
}

// Types `metin` into `w` one character at a time as the keyboard delivers it (key
// press and release with the character as text), Turkish letters too.
inline void Yaz(QWidget *w, const QString &metin)
{
    for (QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birak);
    }
}

// Waits up to `ms` for `kosul`, with a 10 ms timer ticking on the GUI thread;
// `enUzunBosluk` gets the longest time between two ticks (or the last tick and the
// end): how long the GUI thread was kept from its events.
inline bool TepkiliBekle(const std::function<bool()> &kosul, int ms, qint64 &enUzunBosluk)
{
    QElapsedTimer saat;
    saat.start();
    qint64 son = 0;
    enUzunBosluk = 0;
    QTimer tik;
    tik.setInterval(10);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        enUzunBosluk = std::max(enUzunBosluk, saat.elapsed() - son);
        son = saat.elapsed();
    });
    tik.start();
    const bool oldu = QTest::qWaitFor(kosul, ms);
    enUzunBosluk = std::max(enUzunBosluk, saat.elapsed() - son);
    return oldu;
}

// Points `bagc` at the stand-in server and fills `sbilgi` with the record of computer
// `id`, as the main window holds them after a login. False when the server does not
// answer or knows no such computer.
inline bool OturumAc(const TestSunucusu &sunucu, ServerConnection &bagc, TSonucBilgisi &sbilgi, const QString &id)
{
    bagc.setHostName(sunucu.host());
    bagc.setPort(sunucu.port());
    if (!BaglantiAc(bagc, false))
        return false;
    try {
        TServerMethods1Client c(bagc);
        sbilgi.Kopyala(*c.BuyukGetir(id));
    } catch (...) {
        return false;
    }
    sbilgi.SetBILGISAYARID(id);
    return true;
}

// The texts of the messages shown while the message seam is on, oldest first.
inline QStringList MesajMetinleri()
{
    QStringList l;
    for (const auto &m : MesajSinama::Kayitlar())
        l << m.metin;
    return l;
}

} // namespace dorvanto::test
