// The balance chart's view comes from a module loaded at the first chart: a program
// linked like the client (the main window and every screen) does not hold Qt Charts
// until a chart window is made, and the view made then is Qt Charts' own, drawing the
// statement's points and the overdue amount.
#include "account/bakiyegrafigi.h"
#include "app/anaform.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QtTest>

using namespace dorvanto;

namespace {
bool ChartsYuklu()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("libQt6Charts");
}

// The line series of the chart in the view by name, with their colours, read through
// Qt's meta-objects (this program does not link Qt Charts; the points are checked in
// test_cariekstre).
QMap<QString, QColor> Seriler(QWidget *gorunum)
{
    QMap<QString, QColor> sonuc;
    auto *v = qobject_cast<QGraphicsView *>(gorunum);
    if (!v || !v->scene())
        return sonuc;
    for (QGraphicsItem *oge : v->scene()->items()) {
        QGraphicsObject *o = oge->toGraphicsObject();
        if (!o || !o->inherits("QChart"))
            continue;
        for (QObject *s : o->findChildren<QObject *>())
            if (s->inherits("QLineSeries"))
                sonuc.insert(s->property("name").toString(), s->property("color").value<QColor>());
    }
    return sonuc;
}
} // namespace

class TestBakiyeGrafigi : public QObject {
    Q_OBJECT
private slots:
    void chartsIlkGrafikteYuklenir()
    {
        // the main window keeps every screen of the client in this program
        const void *volatile ana = &TForm1::staticMetaObject;
        Q_UNUSED(ana);
        QVERIFY(!ChartsYuklu());
        const QVector<GrafikNoktasi> noktalar{{QDate(2026, 1, 5), 1500.0}, {QDate(2026, 2, 10), -250.5},
                                              {QDate(2026, 3, 1), 980.25}};
        TBakiyeGrafigi pencere(noktalar, 1234.56);
        QVERIFY(ChartsYuklu());
        QVERIFY(!pencere.findChild<QLabel *>(QStringLiteral("grafikyok")));
        QWidget *gorunum = pencere.findChild<QWidget *>(QStringLiteral("grafikgorunumu"));
        QVERIFY(gorunum);
        QCOMPARE(QByteArray(gorunum->metaObject()->className()), QByteArray("QChartView"));
        QCOMPARE(gorunum->parentWidget(), &pencere);
        // the balance, the zero line and the overdue amount, in their colours
        const QMap<QString, QColor> seriler = Seriler(gorunum);
        QCOMPARE(seriler.size(), 3);
        QCOMPARE(seriler.value(QString::fromUtf8(BakiyeSerisiAdi)), QColor(30, 90, 170));
        QCOMPARE(seriler.value(QStringLiteral("Sıfır")), QColor(Qt::gray));
        QCOMPARE(seriler.value(QStringLiteral("Vadesi geçmiş bakiye: 1.234,56 TL")), QColor(200, 20, 20));
        QCOMPARE(pencere.findChild<QLabel *>(QStringLiteral("sonbakiye"))->text(), QStringLiteral("Son bakiye: 980,25 B"));

        // a second chart, without the overdue warning, from the module already loaded
        TBakiyeGrafigi ikinci({}, std::nullopt);
        const QMap<QString, QColor> ikinciSeriler = Seriler(ikinci.findChild<QWidget *>(QStringLiteral("grafikgorunumu")));
        QCOMPARE(ikinciSeriler.keys(), (QStringList{QString::fromUtf8(BakiyeSerisiAdi), QStringLiteral("Sıfır")}));
        QCOMPARE(ikinci.findChild<QLabel *>(QStringLiteral("sonbakiye"))->text(), QStringLiteral("Ekstrede hareket yok."));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TestBakiyeGrafigi t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_bakiyegrafigi.moc"
