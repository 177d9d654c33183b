// The stand-in server's command line: --help, no note about a runtime folder, the
// seed before a registration in the same run, and a seed into a database that already
// holds data, which says so in Turkish and changes nothing.
#include "tests/support/testsunucusu.h"

#include "appserver/veritabani.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using dorvanto::test::TestSunucusu;

namespace {

// Result of one run. kod stays -1 when the program did not end normally within the wait, so any
// later comparison with 0 or 2 fails. In that case hata holds Qt's error text, then whatever was
// already on stderr.
struct Sonuc {
    int kod = -1;
    QString cikti, hata;
};

// Runs the server program to its end, without XDG_RUNTIME_DIR in its environment.
Sonuc calistir(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ortam);
    p.start(TestSunucusu::sunucuProgrami(), args);
    Sonuc s;
    // Waits up to two minutes. A timeout and a crash are treated the same way: return early
    // without reading stdout.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        s.hata = p.errorString() + u'\n' + QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    s.kod = p.exitCode();
    s.cikti = QString::fromUtf8(p.readAllStandardOutput());
    s.hata = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// SHA-256 of the file's whole contents. Equal digests before and after a run show the database
// bytes were not touched at all, not just that the row counts match.
QByteArray ozet(const QString &dosya)
{
    QFile f(dosya);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens the database through Vt and returns the single integer that the statement yields. It is
// used both for COUNT(*) and for one-column lookups such as a machine's customer number.
qint64 sayi(const QString &db, const char *sql)
{
    dorvanto::appserver::Vt vt(db);
    return vt.hazirla(sql).tekTam();
}

} // namespace

// dizin is one temporary folder shared by every case. Each case names its own database file inside
// it, so cases never read each other's data.
class TestSunucuKomut : public QObject {
    Q_OBJECT
    QTemporaryDir dizin;

private slots:
    // Both spellings of the help option go through the same checks, one data row each.
    void yardim_data()
    {
        QTest::addColumn<QString>("secenek");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }
    void yardim()
    {
        QFETCH(QString, secenek);
        // Help must go only to stdout. An empty hata proves nothing was written to stderr.
        const Sonuc s = calistir({secenek});
        QCOMPARE(s.kod, 0);
        QCOMPARE(s.hata, QString());
        QVERIFY(s.cikti.contains(QStringLiteral("kullanım:")));
        // Every option name must appear in the help text. QVERIFY2 names the first one missing.
        for (const char *o : {"--listen", "--db", "--seed", "--parts", "--search-limit", "--keep-alive-timeout",
                              "--keep-alive-requests", "--test-control", "--call-log-limit", "--allow-remote", "--init-only",
                              "--register", "--user", "--password", "--type", "--customer", "--version", "--help"})
            QVERIFY2(s.cikti.contains(QLatin1String(o)), o);
        // --help wins over everything else on the line, and needs no --db
        QCOMPARE(calistir({QStringLiteral("--parts"), QStringLiteral("20"), secenek}).kod, 0);
    }

    // An unknown option gives exit code 2. The error text and the usage go to stderr, and stdout
    // stays empty even though a --db was given.
    void bilinmeyenSecenek()
    {
        const Sonuc s = calistir({QStringLiteral("--db"), dizin.filePath(QStringLiteral("x.db")), QStringLiteral("--yok")});
        QCOMPARE(s.kod, 2);
        QVERIFY(s.hata.startsWith(QStringLiteral("dorvanto-appserver: bilinmeyen seçenek: --yok\nkullanım:")));
        QCOMPARE(s.cikti, QString());
    }

    // Neither a run to its end nor a serving server writes anything about a runtime
    // folder, with XDG_RUNTIME_DIR unset.
    void calismaKlasoruNotuYok()
    {
        // Builds and fills the database in a run that ends by itself, so the later serving run
        // needs no seed.
        const QString db = dizin.filePath(QStringLiteral("k.db"));
        const Sonuc s = calistir({QStringLiteral("--db"), db, QStringLiteral("--seed"), QStringLiteral("demo"),
                                  QStringLiteral("--parts"), QStringLiteral("50"), QStringLiteral("--init-only")});
        QCOMPARE(s.kod, 0);
        QCOMPARE(s.hata, QString());
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(ortam);
        // Port 0 lets the system pick a free port. That is why only the address prefix of the
        // announcement is checked.
        p.start(TestSunucusu::sunucuProgrami(), {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                                  QStringLiteral("--db"), db});
        // Blocks until the first output appears, which must be the listening line.
        QVERIFY(p.waitForReadyRead(20000));
        QVERIFY(p.readLine().startsWith("dorvanto-appserver: listening on 127.0.0.1:"));
        // After the stop request, the server must still end with code 0 and must have written
        // nothing to stderr while it served.
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    }

    // --seed demo and --register together: the demo data first, then the machine on it
    // (the demo's customer 1001 exists only after the seed).
    void tohumSonraKayit()
    {
        const QString db = dizin.filePath(QStringLiteral("tk.db"));
        // --register comes before --seed on the line, yet the demo data must be loaded first.
        // Otherwise customer 1001 would not exist for the new machine.
        const Sonuc s = calistir({QStringLiteral("--db"), db, QStringLiteral("--register"), QStringLiteral("MAKINE-1"),
                                  QStringLiteral("--user"), QStringLiteral("AHMET"), QStringLiteral("--password"),
                                  QStringLiteral("1"), QStringLiteral("--type"), QStringLiteral("3"),
                                  QStringLiteral("--customer"), QStringLiteral("1001"), QStringLiteral("--seed"),
                                  QStringLiteral("demo"), QStringLiteral("--parts"), QStringLiteral("40")});
        QVERIFY2(s.kod == 0, qPrintable(s.hata));
        // The catalogue size follows --parts exactly: 40 here.
        QCOMPARE(sayi(db, "SELECT COUNT(*) FROM stok"), 40);
        QCOMPARE(sayi(db, "SELECT carino FROM kullanici WHERE bilgisayarid = 'MAKINE-1'"), 1001);
        QCOMPARE(sayi(db, "SELECT COUNT(*) FROM kullanici"), 7);  // the six demo machines and this one
        // Exactly two non-empty stdout lines are expected, the seed message first and then the
        // registration.
        const QStringList satirlar = s.cikti.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 2);
        QVERIFY(satirlar[0].startsWith(QStringLiteral("dorvanto-appserver: demo verisi yüklendi (40 parça)")));
        QVERIFY(satirlar[1].startsWith(QStringLiteral("dorvanto-appserver: MAKINE-1 kaydedildi")));
    }

    // A seed into a database that holds data, of any kind, changes nothing and says so.
    void doluVeritabaninaTohum_data()
    {
        // hazirlik fills a fresh database; icerik is the count phrase the refusal message must
        // quote.
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("icerik");
        QTest::newRow("demo data") << QStringList{"--seed", "demo", "--parts", "45", "--init-only"}
                                   << QStringLiteral("45 parça, 60 cari, 6 kullanıcı");
        // A registration with no --customer still leaves one customer and one user, which is
        // enough to count as data.
        QTest::newRow("only a registered machine")
            << QStringList{"--register", "M9", "--user", "U", "--password", "P", "--type", "3"}
            << QStringLiteral("1 cari, 1 kullanıcı");
    }
    void doluVeritabaninaTohum()
    {
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, icerik);
        // The data tag goes into the file name, so each row starts from its own empty file.
        const QString db = dizin.filePath(QStringLiteral("dolu-%1.db").arg(QTest::currentDataTag()));
        const Sonuc h = calistir(QStringList{QStringLiteral("--db"), db} + hazirlik);
        QVERIFY2(h.kod == 0, qPrintable(h.hata));
        // The digest is taken after the preparation run and before the seed attempt.
        const QByteArray once = ozet(db);
        const Sonuc s = calistir({QStringLiteral("--db"), db, QStringLiteral("--seed"), QStringLiteral("demo"),
                                  QStringLiteral("--init-only")});
        QCOMPARE(s.kod, 0);
        QCOMPARE(s.hata, QString());
        QVERIFY2(s.cikti.startsWith(QStringLiteral("dorvanto-appserver: veritabanında zaten veri var (") + icerik),
                 qPrintable(s.cikti));
        QVERIFY(s.cikti.contains(QStringLiteral("veritabanı değiştirilmedi")));
        // The refusal must come before any insert; no UNIQUE constraint message may surface.
        QVERIFY(!s.cikti.contains(QStringLiteral("UNIQUE")));
        QCOMPARE(ozet(db), once);
    }
};

// Runs the cases under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSunucuKomut)
#include "test_sunucu_komut.moc"
