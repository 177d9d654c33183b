// The stand-in server's row limit of a stock search: 10,000 rows unless it is started
// with --search-limit N; a missing, non-numeric or non-positive N is refused with
// exit code 2 before anything else happens.
#include "tests/support/testsunucusu.h"

#include "server/baglanti.h"
#include "server/servermethods.h"
#include "server/tablodata.h"
#include "server/transfernesneleri.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

namespace {

// 10,050 parts is 50 more than the default limit of 10,000, so the row without the option really
// cuts the answer. The rows Parcalar - 1 and Parcalar then test each side of the catalogue size.
constexpr int Parcalar = 10050;   // more parts than the default limit

// The exact line every refused value must write to standard error; hataliDegerReddedilir compares
// whole lines, so a change of the server's wording has to be copied here letter for letter.
const char *const SinirHatasi = "dorvanto-appserver: --search-limit 1 ya da daha büyük bir tam sayı olmalı";

// One server process on `db` with `ekler` on its command line.
class SinirliSunucu {
public:
    SinirliSunucu(const QString &db, const QStringList &ekler)
    {
        // Standard error goes straight to the test's own output, so the loop below sees only
        // standard output and its listening line.
        m_surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_surec.start(TestSunucusu::sunucuProgrami(),
                      QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), db}
                          + ekler);
        // Static, so the expression is built once and shared by every instance.
        static const QRegularExpression satir(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        // Each wait is bounded by 20 s; a line not yet ended stays buffered until canReadLine
        // reports it whole.
        while (m_surec.waitForReadyRead(20000)) {
            while (m_surec.canReadLine()) {
                const auto m = satir.match(QString::fromUtf8(m_surec.readLine()));
                if (m.hasMatch()) {
                    m_port = m.captured(1).toInt();
                    return;
                }
            }
        }
    }
    // A terminate asks for a normal exit; after 10 s the process is killed, and the last wait
    // gives the kill time to finish before the QProcess goes away.
    ~SinirliSunucu()
    {
        m_surec.terminate();
        if (!m_surec.waitForFinished(10000))
            m_surec.kill();
        m_surec.waitForFinished(5000);
    }
    int port() const { return m_port; }

    // The stock numbers StokAraGetir answers for `kod`, in their order; the ADI texts too.
    QList<qint64> ara(const QString &kod, QStringList *adlar = nullptr) const
    {
        // A new client connection on each search, so no search depends on the state an earlier one
        // left behind.
        ServerConnection b;
        b.setHostName(QStringLiteral("127.0.0.1"));
        b.setPort(m_port);
        b.Open();
        TServerMethods1Client v(b);
        DataPacket *p = v.StokAraGetir(kod, std::make_unique<TSonucBilgisi>());
        QList<qint64> nolar;
        // A missing packet gives an empty list, which the callers' size comparisons then report as
        // a failure.
        if (!p)
            return nolar;
        const TableData &t = p->data;
        const int no = t.indexOf(QStringLiteral("STOK_STOKNO"));
        const int adi = t.indexOf(QStringLiteral("ADI"));
        // The rows keep the server's order; every test compares these lists by position, so the
        // order is checked too.
        for (int r = 0; r < t.rowCount; ++r) {
            nolar << t.asInt64(r, no);
            if (adlar)
                *adlar << t.asString(r, adi);
        }
        return nolar;
    }

private:
    QProcess m_surec;
    int m_port = 0;
};

} // namespace

class TestAramaSiniri : public QObject {
    Q_OBJECT
    QTemporaryDir dizin;
    QString db;
    QList<qint64> hepsi;   // the whole catalogue in the server's order

private slots:
    void initTestCase()
    {
        QVERIFY(dizin.isValid());
        db = dizin.filePath(QStringLiteral("buyuk.db"));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // --init-only builds the demo database with Parcalar parts and exits, and 120 s leaves
        // room for the build; every later server in this test reads this file.
        p.start(TestSunucusu::sunucuProgrami(), {QStringLiteral("--db"), db, QStringLiteral("--seed"), QStringLiteral("demo"),
                                                 QStringLiteral("--parts"), QString::number(Parcalar),
                                                 QStringLiteral("--init-only")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // A limit of 2 × 10,050 = 20,100 cannot cut, so hepsi is the whole ordered answer, and
        // every limited search must return a prefix of it.
        SinirliSunucu s(db, {QStringLiteral("--search-limit"), QString::number(Parcalar * 2)});
        QVERIFY(s.port() > 0);
        // An empty search text matches every part, as the size check just after shows.
        hepsi = s.ara(QString());
        QCOMPARE(hepsi.size(), Parcalar);
    }

    void sinir_data()
    {
        QTest::addColumn<QStringList>("ekler");
        QTest::addColumn<int>("satir");
        QTest::newRow("without the option: 10000") << QStringList{} << 10000;
        QTest::newRow("one row") << QStringList{"--search-limit", "1"} << 1;
        QTest::newRow("25 rows") << QStringList{"--search-limit", "25"} << 25;
        QTest::newRow("one below the catalogue") << QStringList{"--search-limit", QString::number(Parcalar - 1)}
                                                 << Parcalar - 1;
        QTest::newRow("exactly the catalogue") << QStringList{"--search-limit", QString::number(Parcalar)} << Parcalar;
        // 50,000 is above the catalogue, so the answer stops at all 10,050 parts, not at the
        // limit.
        QTest::newRow("above the catalogue") << QStringList{"--search-limit", "50000"} << Parcalar;
        // The option still counts when it comes after another one: 12,000 is above the catalogue,
        // so all 10,050 parts come back, where the default limit would have given 10,000.
        QTest::newRow("with the other options") << QStringList{"--test-control", "--search-limit", "12000"} << Parcalar;
    }
    void sinir()
    {
        QFETCH(QStringList, ekler);
        QFETCH(int, satir);
        // Each data row starts its own server with its own command line on the shared database.
        SinirliSunucu s(db, ekler);
        QVERIFY(s.port() > 0);
        const QList<qint64> gelen = s.ara(QString());
        QCOMPARE(gelen.size(), satir);
        // the limit cuts the ordered answer: the first rows of the whole catalogue
        QCOMPARE(gelen, hepsi.mid(0, satir));
    }

    void sinirAramaKelimeleriyle()
    {
        // the words filter first, the limit cuts what they found
        SinirliSunucu tam(db, {QStringLiteral("--search-limit"), QStringLiteral("50000")});
        QStringList adlar;
        const QList<qint64> bulunan = tam.ara(QStringLiteral("FREN BALATASI"), &adlar);
        // More than 10 matches, so the limit of 7 below really cuts the found rows.
        QVERIFY(bulunan.size() > 10);
        SinirliSunucu s(db, {QStringLiteral("--search-limit"), QStringLiteral("7")});
        QStringList sinirliAdlar;
        // The limited answer must be the first seven of the unlimited one, in the same order.
        QCOMPARE(s.ara(QStringLiteral("FREN BALATASI"), &sinirliAdlar), bulunan.mid(0, 7));
        for (const QString &a : sinirliAdlar)
            QVERIFY2(a.contains(QStringLiteral("FREN BALATASI")), qPrintable(a));
    }

    void hataliDegerReddedilir_data()
    {
        QTest::addColumn<QStringList>("ekler");
        // Each row must end with exit code 2 and the same message; "beyond an int" does not fit in
        // 32 bits, and in "next option taken as value" --test-control is read as the limit's value
        // and refused, not skipped.
        QTest::newRow("zero") << QStringList{"--search-limit", "0"};
        QTest::newRow("negative") << QStringList{"--search-limit", "-5"};
        QTest::newRow("text") << QStringList{"--search-limit", "many"};
        QTest::newRow("digits and letters") << QStringList{"--search-limit", "12x"};
        QTest::newRow("fraction") << QStringList{"--search-limit", "1.5"};
        QTest::newRow("beyond an int") << QStringList{"--search-limit", "99999999999"};
        QTest::newRow("empty") << QStringList{"--search-limit", ""};
        QTest::newRow("value missing") << QStringList{"--search-limit"};
        QTest::newRow("next option taken as value") << QStringList{"--search-limit", "--test-control"};
    }
    // No channel mode is set here, so standard error stays separate and can be read in full after
    // the exit.
    void hataliDegerReddedilir()
    {
        QFETCH(QStringList, ekler);
        QProcess p;
        p.start(TestSunucusu::sunucuProgrami(),
                QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), db} + ekler);
        QVERIFY(p.waitForFinished(20000));
        // NormalExit tells a deliberate exit from a crash, and only then does the code 2 mean
        // anything.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        // the reason is the server's first own line (Qt may write its notes before it)
        QString neden;
        for (const QString &satir : QString::fromUtf8(p.readAllStandardError()).split(u'\n'))
            if (satir.startsWith(QLatin1String("dorvanto-appserver: "))) {
                neden = satir;
                break;
            }
        QCOMPARE(neden, QString::fromUtf8(SinirHatasi));
        // Standard output must not show the listening line: the refusal comes before the server
        // opens its port.
        QVERIFY2(!p.readAllStandardOutput().contains("listening"), "the server must not start");
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestAramaSiniri)
#include "test_arama_siniri.moc"
