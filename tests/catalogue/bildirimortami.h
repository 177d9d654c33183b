// Helpers of the tests of the new-parts, campaign and announcement tabs and of the
// notices: a session logged in on the stand-in server, SQL on the server's database
// (to give it the answers a case needs), and an offscreen platform with two screens
// 1152 and 1153 pixels wide for the layout boundary.
#pragma once

#include "server/oturum.h"
#include "server/servermethods.h"
#include "tests/support/testsunucusu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVariant>

#include <sqlite3.h>

namespace dorvanto::test {

// Runs one statement with bound parameters on the server's database.
inline bool VtCalistir(const TestSunucusu &sunucu, const char *sql, const QVariantList &degerler = {})
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(sunucu.veritabani().toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *k = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &k, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < degerler.size(); ++i) {
        const QVariant &v = degerler[i];
        if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(k, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Int) {
            sqlite3_bind_int(k, i + 1, v.toInt());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(k, i + 1, v.toDouble());
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(k, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    ok = ok && sqlite3_step(k) == SQLITE_DONE;
    sqlite3_finalize(k);
    sqlite3_close(db);
    return ok;
}

// Points the session at the server and fills its record with the one registered
// for `makine` (the login's BuyukGetir).
inline bool OturumAc(Oturum &oturum, const TestSunucusu &sunucu, const QString &makine)
{
    oturum.bagc.setHostName(sunucu.host());
    oturum.bagc.setPort(sunucu.port());
    if (!BaglantiAc(oturum.bagc, false))
        return false;
    {
        TServerMethods1Client c(oturum.bagc);
        const TSonucBilgisi *b = c.BuyukGetir(makine);
        if (!b)
            return false;
        oturum.sbilgi.Kopyala(*b);
    }
    oturum.bagc.Close();
    return true;
}

// Before the QApplication: the offscreen platform with screen 0 1152 wide and screen
// 1 1153 wide (and screens 2 and 3 of 1366 × 768 and 1600 × 900 for pictures).
inline void IkiEkranliPlatform()
{
    const QString yol = QDir::temp().filePath(QStringLiteral("dorvanto-ekranlar-%1.json").arg(QCoreApplication::applicationPid()));
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens":[
 {"name":"E1152","x":0,"y":0,"width":1152,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
 {"name":"E1153","x":1152,"y":0,"width":1153,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
 {"name":"E1366","x":2305,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
 {"name":"E1600","x":3671,"y":0,"width":1600,"height":900,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + yol).toUtf8());
}

} // namespace dorvanto::test

// A QtTest main on the two-screen platform.
#define DORVANTO_IKI_EKRANLI_TEST(Sinif)                                                   \
    int main(int argc, char **argv)                                                        \
    {                                                                                      \
        dorvanto::test::IkiEkranliPlatform();                                              \
        QApplication app(argc, argv);                                                      \
        Sinif t;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&t, argc, argv);                                               \
    }
