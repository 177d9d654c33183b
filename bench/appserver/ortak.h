// What the stand-in server's figure programs share: starting a server process on a
// database of its own (seeded when asked) and waiting for its "listening" line.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace dorvanto::bench {

struct SunucuSureci {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    int port = 0;

    ~SunucuSureci() { durdur(); }
    void durdur()
    {
        if (!p || p->state() == QProcess::NotRunning)
            return;
        p->terminate();
        if (!p->waitForFinished(20000))
            p->kill();
        p->waitForFinished(5000);
    }
};

// Seeds `db` with `parca` parts through `program`; answers the time in ms, or -1.
inline qint64 tohumla(const QString &program, const QString &db, int parca)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {QStringLiteral("--db"), db, QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--parts"),
                      QString::number(parca), QStringLiteral("--init-only")});
    if (!p.waitForFinished(900000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return t.elapsed();
}

// Starts `program` on `db` at a free loopback port with `ekler`; false when it does
// not listen within a minute.
inline bool baslat(SunucuSureci &s, const QString &program, const QString &db, const QStringList &ekler)
{
    s.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    s.p->start(program, QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--db"), db}
                            + ekler);
    static const QRegularExpression satir(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    while (s.p->waitForReadyRead(60000)) {
        while (s.p->canReadLine()) {
            const auto m = satir.match(QString::fromUtf8(s.p->readLine()));
            if (m.hasMatch()) {
                s.port = m.captured(1).toInt();
                return true;
            }
        }
    }
    return false;
}

} // namespace dorvanto::bench
