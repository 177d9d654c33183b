// The browser view comes from a module loaded at its first use: a program that links
// the request windows does not hold the browser engine until a view is made, and the
// view made then is the engine's own, able to show a page.
#include "requests/formistekyeni.h"
#include "requests/webgorunumu.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace dorvanto;

namespace {
bool MotorYuklu()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("libQt6WebEngineCore");
}
} // namespace

class TestWebGorunumu : public QObject {
    Q_OBJECT
private slots:
    void motorIlkGorunumdeYuklenir()
    {
        QVERIFY(!MotorYuklu());
        Tformistekyeni pencere;
        QVERIFY(MotorYuklu());
        QWidget *gorunum = pencere.findChild<QWidget *>(QStringLiteral("sitem"));
        QVERIFY(gorunum);
        QCOMPARE(QByteArray(gorunum->metaObject()->className()), QByteArray("QWebEngineView"));
        QVERIFY(!pencere.findChild<QWidget *>(QStringLiteral("sitemyok")));

        // a page reaches it through the window's own navigation
        QTemporaryDir dizin;
        QFile sayfa(dizin.filePath(QStringLiteral("istek.html")));
        QVERIFY(sayfa.open(QIODevice::WriteOnly));
        sayfa.write("<html><head><title>İstek formu</title></head><body>ok</body></html>");
        sayfa.close();
        QSignalSpy yuklendi(gorunum, SIGNAL(loadFinished(bool)));
        pencere.Git(QUrl::fromLocalFile(sayfa.fileName()).toString());
        QVERIFY(yuklendi.wait(30000));
        QCOMPARE(yuklendi.first().first().toBool(), true);
        QCOMPARE(gorunum->property("url").toUrl(), QUrl::fromLocalFile(sayfa.fileName()));
        QCOMPARE(gorunum->property("title").toString(), QString::fromUtf8("İstek formu"));
    }
};

int main(int argc, char **argv)
{
    // as the client does before its application object
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebGorunumu t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_webgorunumu.moc"
