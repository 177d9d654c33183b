/*
 * Runs the server program as a child process on a private copy of a demo database. It learns the
 * listening port from the program's "listening on" output line. It then talks to the server over
 * raw HTTP: method calls under the REST path, plus control endpoints for the call log, reset and
 * fault injection. The demo database is built once per process and copied for each server, so
 * every instance starts from the same data. registerMachine runs the same program offline against
 * that copy.
 */
#include "tests/support/testsunucusu.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>

#include <mutex>

#include <csignal>
#include <sys/prctl.h>

namespace dorvanto::test {

QString TestSunucusu::sunucuProgrami()
{
    // A non-empty environment variable overrides the built-in program path.
    const QByteArray ortam = qgetenv("DORVANTO_APPSERVER");
    return ortam.isEmpty() ? QStringLiteral(DORVANTO_APPSERVER_YOLU) : QString::fromLocal8Bit(ortam);
}

// Built once per process through call_once, and the static directory keeps the file until exit. If
// initialisation fails, yol stays empty and later calls return empty without trying again, because
// the lambda completes normally.
QString TestSunucusu::demoVeritabani()
{
    static std::unique_ptr<QTemporaryDir> dizin;
    static QString yol;
    static std::once_flag bir;
    std::call_once(bir, [] {
        dizin = std::make_unique<QTemporaryDir>();
        const QString db = dizin->filePath(QStringLiteral("demo.db"));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(sunucuProgrami(), {QStringLiteral("--db"), db, QStringLiteral("--seed"), QStringLiteral("demo"),
                                   QStringLiteral("--init-only")});
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            yol = db;
    });
    return yol;
}

TestSunucusu::TestSunucusu(const QStringList &ekArgumanlar)
{
    // Each failure records a message in m_hata and returns early, leaving the server unstarted.
    const QString kaynak = demoVeritabani();
    if (kaynak.isEmpty()) {
        m_hata = QStringLiteral("demo veritabanı oluşturulamadı (%1)").arg(sunucuProgrami());
        return;
    }
    m_dizin = std::make_unique<QTemporaryDir>();
    m_db = m_dizin->filePath(QStringLiteral("sunucu.db"));
    // Each server writes to its own copy, so changes made by one test never reach the shared demo
    // file.
    if (!QFile::copy(kaynak, m_db)) {
        m_hata = QStringLiteral("veritabanı kopyalanamadı");
        return;
    }
    m_surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server ends with the test program even when that one crashes or is killed:
    // an orphan would keep the test runner's output pipe open and hang the whole run.
    m_surec.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Port 0 lets the system choose a free port. Because stderr is forwarded, the port line has to
    // arrive on stdout to be read below.
    m_surec.start(sunucuProgrami(), QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                                QStringLiteral("--db"), m_db, QStringLiteral("--test-control")}
                                        + ekArgumanlar);
    if (!m_surec.waitForStarted(10000)) {
        m_hata = QStringLiteral("sunucu başlatılamadı: ") + m_surec.errorString();
        return;
    }
    static const QRegularExpression satir(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray okunan;
    QDeadlineTimer sure(20000);
    while (!sure.hasExpired()) {
        // Lines already buffered are drained first, since they would not raise a new readyRead.
        // The wait is clamped to at least 1 ms, so a nearly expired timer never passes 0.
        if (m_surec.canReadLine() || m_surec.waitForReadyRead(int(std::max<qint64>(1, sure.remainingTime())))) {
            while (m_surec.canReadLine()) {
                const QString s = QString::fromUtf8(m_surec.readLine());
                const auto m = satir.match(s);
                if (m.hasMatch()) {
                    m_port = m.captured(1).toInt();
                    return;
                }
            }
        } else if (m_surec.state() != QProcess::Running) {
            break;
        }
    }
    m_hata = QStringLiteral("sunucu dinlemeye başlamadı");
    // A server that never reported its port is stopped so it cannot linger.
    stop();
}

TestSunucusu::~TestSunucusu() { stop(); }

// Asks the process to terminate and escalates to kill after 10 s. The port is cleared so later
// requests do not go to a stale address.
void TestSunucusu::stop()
{
    if (m_surec.state() == QProcess::NotRunning)
        return;
    m_surec.terminate();
    if (!m_surec.waitForFinished(10000)) {
        m_surec.kill();
        m_surec.waitForFinished(5000);
    }
    m_port = 0;
}

QString TestSunucusu::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

// Sends one HTTP/1.1 request with Connection: close and reads until the server closes the socket
// or the deadline passes. On a failed connect, or a reply without a header terminator, it returns
// a default Cevap. A POST always gets a Content-Length, even of 0.
TestSunucusu::Cevap TestSunucusu::istek(const QByteArray &yontem, const QByteArray &yol, const QByteArray &govde,
                                        int zamanAsimiMs) const
{
    Cevap c;
    QTcpSocket s;
    s.connectToHost(host(), quint16(m_port));
    if (!s.waitForConnected(5000))
        return c;
    QByteArray istek = yontem + ' ' + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!govde.isEmpty() || yontem == "POST")
        istek += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n";
    istek += "\r\n" + govde;
    s.write(istek);
    QByteArray gelen;
    QDeadlineTimer sure(zamanAsimiMs);
    while (!sure.hasExpired()) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(int(std::max<qint64>(1, sure.remainingTime())))) {
            if (s.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        gelen += s.readAll();
    }
    gelen += s.readAll();
    const qsizetype son = gelen.indexOf("\r\n\r\n");
    if (son < 0)
        return c;
    // The status is the second word of the first line: "HTTP/1.1 200 OK" gives 200. Header lines
    // keep their trailing \r until trimmed.
    const QList<QByteArray> basliklar = gelen.left(son).split('\n');
    const QList<QByteArray> ilk = basliklar.value(0).split(' ');
    c.durum = ilk.value(1).toInt();
    bool parcali = false;
    for (const QByteArray &b : basliklar) {
        const QByteArray k = b.trimmed().toLower();
        if (k.startsWith("content-type:"))
            c.icerikTuru = b.trimmed().mid(13).trimmed();
        if (k.startsWith("transfer-encoding:") && k.contains("chunked"))
            parcali = true;
    }
    QByteArray g = gelen.mid(son + 4);
    // Decodes a chunked body: a hex size line, the data, then CRLF. For example
    // "5\r\nhello\r\n0\r\n\r\n" yields "hello", and a zero size ends the body.
    if (parcali) {
        QByteArray d;
        qsizetype i = 0;
        while (i < g.size()) {
            const qsizetype e = g.indexOf("\r\n", i);
            if (e < 0)
                break;
            const int n = g.mid(i, e - i).toInt(nullptr, 16);
            if (n == 0)
                break;
            d += g.mid(e + 2, n);
            i = e + 2 + n + 2;
        }
        g = d;
    }
    c.govde = g;
    return c;
}

TestSunucusu::Cevap TestSunucusu::cagir(const QString &yontem, const QJsonArray &parametreler) const
{
    // Arguments travel as {"_parameters":[...]} in the POST body.
    const QByteArray govde = QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), parametreler}}).toJson(QJsonDocument::Compact);
    return istek("POST", "/datasnap/rest/TServerMethods1/" + yontem.toUtf8(), govde);
}

QJsonArray TestSunucusu::calls()
{
    const Cevap c = istek("GET", "/__control/calls");
    // A non-200 reply gives an empty list rather than an error.
    return c.durum == 200 ? QJsonDocument::fromJson(c.govde).array() : QJsonArray();
}

bool TestSunucusu::reset() { return istek("POST", "/__control/reset", "{}").durum == 200; }

bool TestSunucusu::fault(const QString &method, const QString &kind, int count, int ms, int after)
{
    QJsonObject o{{QStringLiteral("method"), method}, {QStringLiteral("kind"), kind},
                  {QStringLiteral("count"), count}, {QStringLiteral("ms"), ms}};
    // "after" is sent only when positive, so the server's own default applies otherwise.
    if (after > 0)
        o.insert(QStringLiteral("after"), after);
    return istek("POST", "/__control/fault", QJsonDocument(o).toJson(QJsonDocument::Compact)).durum == 200;
}

// The customer argument is passed only when non-zero. Success means the program exited normally
// with code 0 within 30 s.
bool TestSunucusu::registerMachine(const QString &id, const QString &user, const QString &pass, int type, int customer,
                                   int version)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList a{QStringLiteral("--db"), m_db, QStringLiteral("--register"), id, QStringLiteral("--user"), user,
                  QStringLiteral("--password"), pass, QStringLiteral("--type"), QString::number(type),
                  QStringLiteral("--version"), QString::number(version)};
    if (customer != 0)
        a << QStringLiteral("--customer") << QString::number(customer);
    p.start(sunucuProgrami(), a);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace dorvanto::test
