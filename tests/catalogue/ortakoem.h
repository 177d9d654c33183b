// Test data of the quick-order tests: two parts that share an OEM number, as an
// equivalent part carries the number of the original.
#pragma once

#include "tests/support/testsunucusu.h"

#include <QString>

#include <sqlite3.h>

namespace dorvanto::test {

// Gives part `ikinci` the OEM number (OEMNO) of part `ilk` as its OEM4, on the running
// server's database, and answers that number (empty on failure).
inline QString OrtakOemKur(TestSunucusu &sunucu, int ilk = 1001, int ikinci = 1005)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(sunucu.veritabani().toUtf8().constData(), &db) != SQLITE_OK)
        return {};
    sqlite3_busy_timeout(db, 5000);
    QString oem;
    sqlite3_stmt *k = nullptr;
    sqlite3_prepare_v2(db, "SELECT oemno FROM stok WHERE stokno = ?1", -1, &k, nullptr);
    sqlite3_bind_int(k, 1, ilk);
    if (sqlite3_step(k) == SQLITE_ROW)
        oem = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(k, 0)));
    sqlite3_finalize(k);
    sqlite3_prepare_v2(db, "UPDATE stok SET oem4 = ?1, aranan = aranan || ' ' || ?1 WHERE stokno = ?2", -1, &k,
                       nullptr);
    const QByteArray o = oem.toUtf8();
    sqlite3_bind_text(k, 1, o.constData(), int(o.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(k, 2, ikinci);
    const bool ok = !oem.isEmpty() && sqlite3_step(k) == SQLITE_DONE;
    sqlite3_finalize(k);
    sqlite3_close(db);
    return ok ? oem : QString();
}

} // namespace dorvanto::test
