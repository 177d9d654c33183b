/*
 * Runs the built dorvanto-call program against a fake server and checks its exit status, stdout
 * and stderr. init gives each test a new SahteSunucu. The test sets the answer for one method with
 * cevapla, then runs the tool through calistir with --host and --port pointing at that server. It
 * compares the printed output and, through sonGovde, the request body the tool sent. Data-driven
 * tests cover option order and the failure paths with their exit codes 0, 1 and 2.
 */
#include "tests/server/sahtesunucu.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Swaps single quotes for double quotes so JSON can be written inside C string literals without
// escaping, e.g. {'a':1} becomes {"a":1}.
QByteArray J(const char *s) { return QByteArray(s).replace(char(39), char(34)); }

// kod stays -1 when the program did not finish in time, which no test expects, so a hang fails the
// comparison.
struct Sonuc {
    int kod = -1;
    QByteArray cikti;
    QString hata;
};

Sonuc calistir(const QStringList &arg)
{
    QProcess p;
    p.start(QStringLiteral(DORVANTO_CALL_YOLU), arg);
    Sonuc s;
    // On timeout the output is not read, so cikti and hata stay empty.
    if (!p.waitForFinished(30000))
        return s;
    s.kod = p.exitCode();
    s.cikti = p.readAllStandardOutput();
    s.hata = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}
} // namespace

class TestDorvantoCall : public QObject {
    Q_OBJECT
private slots:
    void init() { sunucu = std::make_unique<SahteSunucu>(); }
    void cleanup() { sunucu.reset(); }

    void tableResult()
    {
        // The null cell and the non-ASCII text check that the tool prints the table form byte for
        // byte, followed by one newline.
        const QByteArray tablo = J("{'columns':[{'name':'ID','type':'int'},{'name':'ADI','type':'string','size':50}],"
                                   "'rows':[[1,'Gönderilsin'],[2,null]]}");
        sunucu->cevapla("KargolarVer", "{\"result\":[" + tablo + "]}");
        const Sonuc s = calistir({"--host", "127.0.0.1", "--port", QString::number(sunucu->port()), "KargolarVer", "3"});
        QCOMPARE(s.kod, 0);
        QCOMPARE(s.cikti, tablo + "\n");
        // The command-line argument "3" must reach the server as a JSON number, not the string
        // "3".
        QCOMPARE(sunucu->sonGovde(), J("{'_parameters':[3]}"));
    }

    void objectArgumentAndResult()
    {
        sunucu->cevapla("TusSonuclariVer",
                        J("{'result':[{'type':'baglantiu.TTusSonuclari','id':1,'fields':{'FAlindi':4}}]}"));
        const Sonuc s = calistir({"--host", "127.0.0.1", "--port", QString::number(sunucu->port()), "TusSonuclariVer",
                                  J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FCARINO':12}}")});
        QCOMPARE(s.kod, 0);
        // The fake reply carries only FAlindi, yet the output lists every field with zeros, so the
        // tool prints its own full transfer form rather than echoing the reply.
        QCOMPARE(s.cikti, J("{'type':'baglantiu.TTusSonuclari','id':1,'fields':{'FAlindi':4,'FOnaylandi':0,"
                            "'FParcaliHazirlandi':0,'FSevkEdildi':0,'FHazirlandi':0,'FGoruldu':0}}\n"));
        QVERIFY(sunucu->sonGovde().contains(J("'FCARINO':12")));
    }

    // Options stand before or after the method, as command-line tools take them.
    void streamResult_data()
    {
        QTest::addColumn<bool>("sonda");
        QTest::newRow("options first") << false;
        QTest::newRow("--out after the method") << true;
    }
    void streamResult()
    {
        QFETCH(bool, sonda);
        // 5000 bytes plus "son" gives 5003, so the declared size in the reply, "size" and
        // "received" must all equal 5003.
        const QByteArray bayt = QByteArray(5000, '\x7f') + "son";
        sunucu->cevapla("BannerResimVer", "{\"result\":[5003,\"" + bayt.toBase64() + "\"]}");
        QTemporaryDir dir;
        const QString dosya = dir.filePath("banner.bin");
        const QStringList baglanti{"--host", "127.0.0.1", "--port", QString::number(sunucu->port())};
        const Sonuc s = calistir(sonda ? baglanti + QStringList{"BannerResimVer", "--out", dosya}
                                       : baglanti + QStringList{"--out", dosya, "BannerResimVer"});
        QCOMPARE(s.kod, 0);
        QCOMPARE(s.cikti, "{\"size\":5003,\"received\":5003,\"sha256\":\""
                              + QCryptographicHash::hash(bayt, QCryptographicHash::Sha256).toHex() + "\"}\n");
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bayt);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("server error") << QStringList{"CariDurumVer", "1"} << 1 << "Cari bulunamadı";
        QTest::newRow("unknown method") << QStringList{"Yok"} << 2 << "Bilinmeyen metot: Yok";
        QTest::newRow("argument count") << QStringList{"CariDurumVer"} << 2 << "1 argüman alır, 0 verildi";
        QTest::newRow("argument kind") << QStringList{"CariDurumVer", "\"bir\""} << 2 << "tamsayı olmalı";
        QTest::newRow("argument not json") << QStringList{"CariDurumVer", "bir"} << 2 << "JSON değil";
        QTest::newRow("unknown option") << QStringList{"CariDurumVer", "1", "--hizli"} << 2 << "Bilinmeyen seçenek: --hizli";
        // After "--" the token "--out" is an argument, so it fails JSON parsing instead of being
        // taken as an option.
        QTest::newRow("after --") << QStringList{"CariDurumVer", "--", "--out"} << 2 << "JSON değil";
    }
    void failures()
    {
        QFETCH(QStringList, arg);
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        // Set for every row, but only the "server error" row gets as far as the request; the
        // others must fail with exit 2 before connecting.
        sunucu->cevapla("CariDurumVer", J("{'error':'Cari bulunamadı'}"), 500);
        const Sonuc s = calistir(QStringList{"--host", "127.0.0.1", "--port", QString::number(sunucu->port())} + arg);
        QCOMPARE(s.kod, kod);
        QVERIFY2(s.hata.contains(mesaj), qPrintable(s.hata));
        // No failure may leave partial output on stdout.
        QVERIFY(s.cikti.isEmpty());
    }

    void closedPort()
    {
        const Sonuc s = calistir({"--host", "127.0.0.1", "--port", QString::number(KapaliPort()), "KargoVer"});
        QCOMPARE(s.kod, 1);
        // A failed connection counts as a connection failure, exit 1, not a usage error.
        QVERIFY2(s.hata.contains("bağlanılamadı"), qPrintable(s.hata));
    }

private:
    std::unique_ptr<SahteSunucu> sunucu;
};

QTEST_GUILESS_MAIN(TestDorvantoCall)
#include "test_dorvanto_call.moc"
