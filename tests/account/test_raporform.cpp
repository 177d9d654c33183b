// Reports against the stand-in server, as the sales representative of the demo data:
// "Raporlar" with its date range, the orders grouped by representative with their
// footers, the stock items sold, failures that keep the rows; and the three customer
// PDF reports of the customer list's popup, each saved under its name and opened.
#include "account/belgeindir.h"
#include "account/raporform.h"
#include "account/seccari.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/yardimci.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/account/pencerebekle.h"
#include "tests/support/testsunucusu.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

using namespace dorvanto;
using dorvanto::test::PencereGozcusu;
using dorvanto::test::TestSunucusu;

// One test server serves all test functions. initTestCase fetches the two users, and init puts
// back the per-test state that individual tests change.
class RaporTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    // The port and read timeout are changed by basarisizYukleme and restored in init.
    ServerConnection bagc;
    TSonucBilgisi sbilgi;     // the sales representative (type 1)
    TSonucBilgisi yonetici;   // a user of type 2, who sees every representative's orders
    // Collects every address handed to the opener installed in initTestCase, so a test can check
    // which file would have been opened.
    QStringList acilan;
    const QDate ilk{2026, 6, 1}, son{2026, 12, 1};

    // Keeps only the params of the recorded calls with the given method name, in call order.
    // Counts begin at zero in each test because init resets the server.
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray a;
        for (const QJsonValue v : sunucu->calls())
            if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
                a.append(v.toObject().value(QStringLiteral("params")));
        return a;
    }

    std::unique_ptr<Traporform> pencere()
    {
        // The window gets a clone of bagc taken at call time; basarisizYukleme relies on this by
        // changing the port before calling pencere.
        auto p = std::make_unique<Traporform>(bagc.Clone(), yonetici);
        p->resize(1366, 768);
        p->show();
        p->findChild<QDateEdit *>(QStringLiteral("tarih1"))->setDate(ilk);
        p->findChild<QDateEdit *>(QStringLiteral("tarih2"))->setDate(son);
        return p;
    }
    void goster(Traporform *p)
    {
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("gosterbtn")), Qt::LeftButton);
    }
    void sekme(Traporform *p, int i)
    {
        QTabBar *b = p->findChild<QTabWidget *>(QStringLiteral("cxPageControl1"))->tabBar();
        // Clicks the centre of tab i, as a user would, instead of setting the current index
        // directly.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(i).center());
    }

    // Asks the same report over a separate connection with the same GunSayisi dates, giving
    // reference rows for the grid. Because this request reaches the same server, callers check the
    // call counts before using it.
    TableData dogrudan(bool siparis)
    {
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client c(b);
        const double t1 = GunSayisi(ilk), t2 = GunSayisi(son);
        return siparis ? c.RaporAlinanSiparisler(yonetici.Kopya(), t1, t2)->data
                       : c.RaporEnCokSatilanStoklar(yonetici.Kopya(), t1, t2)->data;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        SetBaglantiBekleyicisi([](int) {});
        // Records each address instead of opening it, and reports success.
        SetAdresAcici([this](const QString &a) {
            acilan << a;
            return true;
        });
        bagc.setHostName(sunucu->host());
        bagc.setPort(sunucu->port());
        // A one-second connect timeout keeps the unreachable-port case short.
        bagc.connectTimeoutMs = 1000;
        bagc.Open();
        // Both users are fetched by name over one open connection and copied before the connection
        // is closed. The two checks below confirm the demo data's types.
        sbilgi.Kopyala(*TServerMethods1Client(bagc).BuyukGetir(QStringLiteral("DEMO-SATICI")));
        yonetici.Kopyala(*TServerMethods1Client(bagc).BuyukGetir(QStringLiteral("DEMO-YONETICI")));
        bagc.Close();
        QCOMPARE(yonetici.MusteriTipi(), 2);
        QCOMPARE(sbilgi.MusteriTipi(), 1);
    }
    void init()
    {
        acilan.clear();
        // Puts back the timeout that basarisizYukleme lowers and the port it sets to 1.
        bagc.readTimeoutMs = 60000;
        bagc.setPort(sunucu->port());
        MesajSinama::Ac();
        sunucu->reset();
    }
    void cleanup() { MesajSinama::Kapat(); }

    void gunSayisi()
    {
        // Days are counted from 1899-12-30, so that date is 0 and 2026-12-01 is 46357.
        QCOMPARE(GunSayisi(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(GunSayisi(QDate(2026, 12, 1)), 46357.0);
    }

    // "Göster" on "Alınan Siparişler": the two dates as whole days, the rows grouped by
    // representative, collapsed, each group with its TUTAR sum and row count.
    void alinanSiparisler()
    {
        auto p = pencere();
        QCOMPARE(p->windowTitle(), QStringLiteral("Raporlar"));
        goster(p.get());
        const QJsonArray c = cagrilar(QStringLiteral("RaporAlinanSiparisler"));
        QCOMPARE(c.size(), 1);
        const QJsonArray prm = c[0].toArray();
        QCOMPARE(prm.size(), 3);
        // The first parameter is the user record. A FADI of YONETICI shows that the window sent
        // the type-2 user.
        QCOMPARE(prm[0].toObject().value("fields").toObject().value("FADI").toString(), QStringLiteral("YONETICI"));
        QCOMPARE(prm[1].toDouble(), GunSayisi(ilk));
        QCOMPARE(prm[2].toDouble(), GunSayisi(son));
        // Göster on the first tab asks only for the orders report.
        QVERIFY(cagrilar(QStringLiteral("RaporEnCokSatilanStoklar")).isEmpty());

        const TableData t = dogrudan(true);
        QVERIFY(t.rowCount > 10);
        // Maps each representative name to its TUTAR sum and row count, built from the direct rows
        // as the expected group summaries.
        QMap<QString, QPair<double, int>> gruplar;
        double toplam = 0;
        for (int r = 0; r < t.rowCount; ++r) {
            auto &g = gruplar[t.asString(r, t.indexOf("SATICIADI"))];
            g.first += t.asFloat(r, t.indexOf("TUTAR"));
            ++g.second;
            toplam += t.asFloat(r, t.indexOf("TUTAR"));
        }
        QVERIFY(gruplar.size() >= 2);
        auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGridsiparis"));
        QCOMPARE(g->table()->recordCount(), t.rowCount);
        QCOMPARE(g->groupedBy(), QStringLiteral("SATICIADI"));
        GridModel *m = g->gridModel();
        // One grid group is expected for each distinct representative name.
        QCOMPARE(m->groupCount(), gruplar.size());
        const int tutar = g->columnIndex(QStringLiteral("TUTAR")), tarih = g->columnIndex(QStringLiteral("TARIH"));
        auto para = [](double v) { return FormatFloat(QLatin1String(ParaBicimi), v); };
        QStringList adlar;
        for (int i = 0; i < m->groupCount(); ++i) {
            QVERIFY(!m->isGroupExpanded(i));
            // Group text has the form "caption : name", and the part after the first " : " is the
            // name.
            const QString ad = m->groupText(i).section(QStringLiteral(" : "), 1);
            adlar << ad;
            QVERIFY2(gruplar.contains(ad), qPrintable(m->groupText(i)));
            QCOMPARE(m->groupSummaryText(i, tutar), para(gruplar[ad].first));
            // The row count of each group is shown under the TARIH column, not under a count
            // column of its own.
            QCOMPARE(m->groupSummaryText(i, tarih), QString::number(gruplar[ad].second));
        }
        QStringList sirali = adlar;
        std::sort(sirali.begin(), sirali.end());
        // The group names must already appear in ascending order.
        QCOMPARE(adlar, sirali);
        QCOMPARE(g->footerText(QStringLiteral("TUTAR")), para(toplam));
        // The footer repeats both summaries over every row: the TUTAR total and the row count
        // under TARIH.
        QCOMPARE(g->footerText(QStringLiteral("TARIH")), QString::number(t.rowCount));
        QVERIFY(!g->isColumnVisible(QStringLiteral("SATICIADI")));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // "Satılan Stoklar" loads only its own table, and the other way round.
    void satilanStoklarAyriYuklenir()
    {
        auto p = pencere();
        goster(p.get());
        // Göster on the second tab must ask only for the stock report; the counts below show that
        // each click loads just the current tab.
        sekme(p.get(), 1);
        goster(p.get());
        QCOMPARE(cagrilar(QStringLiteral("RaporAlinanSiparisler")).size(), 1);
        QCOMPARE(cagrilar(QStringLiteral("RaporEnCokSatilanStoklar")).size(), 1);
        auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGridstok"));
        auto *gs = p->findChild<DataGrid *>(QStringLiteral("cxGridsiparis"));
        const int siparisSatiri = gs->table()->recordCount();
        sekme(p.get(), 0);
        goster(p.get());
        QCOMPARE(cagrilar(QStringLiteral("RaporAlinanSiparisler")).size(), 2);
        QCOMPARE(cagrilar(QStringLiteral("RaporEnCokSatilanStoklar")).size(), 1);
        // Going back and pressing Göster again asks for the orders a second time, the stock report
        // stays at one call, and the order rows stay the same in number.
        QCOMPARE(gs->table()->recordCount(), siparisSatiri);
        const TableData t = dogrudan(false);
        QVERIFY(t.rowCount > 0);
        QCOMPARE(g->table()->recordCount(), t.rowCount);
        double miktar = 0;
        for (int r = 0; r < t.rowCount; ++r)
            miktar += t.asFloat(r, t.indexOf("MIKTAR"));
        // The MIKTAR total uses the same money format as the TUTAR total.
        QCOMPARE(g->footerText(QStringLiteral("MIKTAR")), FormatFloat(QLatin1String(ParaBicimi), miktar));
    }

    // A load that fails keeps the rows shown and says so.
    void basarisizYukleme_data()
    {
        QTest::addColumn<QString>("ariza");
        QTest::newRow("server error") << "error";
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("server stalls") << "delay";
        QTest::newRow("answer is not JSON") << "garbage";
        QTest::newRow("server unreachable") << "";
    }
    void basarisizYukleme()
    {
        QFETCH(QString, ariza);
        // A short read timeout makes the stalled answer end as a failure quickly.
        bagc.readTimeoutMs = 1000;
        auto p = pencere();
        goster(p.get());
        auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGridsiparis"));
        const int n = g->table()->recordCount();
        QVERIFY(n > 0);
        // For the unreachable case the window is rebuilt on port 1, where the test expects nothing
        // to answer. A new window has no rows yet, so its expected count is 0.
        if (ariza.isEmpty()) {
            p.reset();
            bagc.setPort(1);
            p = pencere();
            g = p->findChild<DataGrid *>(QStringLiteral("cxGridsiparis"));
        } else {
            QVERIFY(sunucu->fault(QStringLiteral("RaporAlinanSiparisler"), ariza, 1, 3000));
        }
        goster(p.get());
        // Every other failure must keep the n rows loaded by the first Göster.
        QCOMPARE(g->table()->recordCount(), ariza.isEmpty() ? 0 : n);
        const auto m = MesajSinama::Kayitlar();
        QCOMPARE(m.size(), 1);
        if (ariza.isEmpty())
            QCOMPARE(m[0].metin, QString::fromUtf8(BaglantiKurulamiyorMesaji));
        else
            QVERIFY(m[0].standart && !m[0].metin.isEmpty());
    }

    // The customer list's popup: each report is asked with its dates, saved under
    // "rapor" + (report number + customer number) and opened; it holds the customer's data.
    void cariRaporlari_data()
    {
        // oge is the object name of the popup action. satirli ties the report to the focused
        // customer, and ikiTarih says whether the dialog's second date is shown.
        QTest::addColumn<QString>("oge");
        QTest::addColumn<int>("raporno");
        QTest::addColumn<bool>("satirli");
        QTest::addColumn<bool>("ikiTarih");
        QTest::newRow("Cari Özeti Göster") << "CariOzetiGoster1" << 6 << true << false;
        QTest::newRow("Cari Alış Satış Tablosu (Satıcılı)") << "CariAlisSatisTablosu1" << 7 << true << true;
        QTest::newRow("Cari Toplu Alacak Vadeleri") << "CariTopluAlacakVadeleri1" << 6 << false << false;
    }
    void cariRaporlari()
    {
        QFETCH(QString, oge);
        QFETCH(int, raporno);
        QFETCH(bool, satirli);
        QFETCH(bool, ikiTarih);
        Tseccari s(bagc, sbilgi);
        s.show();
        // Lists all customers so that a row can be focused.
        QTest::mouseClick(s.findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);   // all customers
        ResultTable *cariler = s.findChild<ResultTable *>(QStringLiteral("CARILER"));
        DataGrid *izgara = s.findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        QVERIFY(cariler && izgara);
        // a customer other than the logged-in one, with a representative
        int satir = -1;
        for (int r = 0; r < cariler->recordCount() && satir < 0; ++r)
            if (cariler->asInteger(r, cariler->fieldIndex("CARINO")) != sbilgi.CARINO())
                satir = r;
        QVERIFY(satir >= 0);
        izgara->focusRow(satir);
        const int carino = cariler->asInteger(satir, cariler->fieldIndex("CARINO"));
        const QString satici = cariler->asString(satir, cariler->fieldIndex("SATICISI"));
        const QString carikod = cariler->asString(satir, cariler->fieldIndex("CARIKOD"));
        // An untied report uses customer 0. For example, report 7 for customer 150 saves as
        // rapor157.pdf, and report 6 untied saves as rapor6.pdf.
        const int beklenenCari = satirli ? carino : 0;
        const QString dosya = QDir(BelgelerKlasoru()).filePath(QStringLiteral("rapor%1.pdf").arg(raporno + beklenenCari));
        // Removing the old file means the exists check below proves this run wrote it. The server
        // reset drops the calls made while the list was loading.
        QFile::remove(dosya);
        sunucu->reset();

        const QDate t1(2026, 9, 1), t2(2026, 11, 30);
        // Starts as the opposite of the expected value, so the comparison fails if the dialog
        // callback never runs.
        bool ikinciGorunur = !ikiTarih;
        QString baslik;
        PencereGozcusu<Ttarihsec> gozcu([&](Ttarihsec *w) {
            baslik = w->windowTitle();
            w->findChild<QDateEdit *>(QStringLiteral("tarih1"))->setDate(t1);
            auto *ikinci = w->findChild<QDateEdit *>(QStringLiteral("tarih2"));
            ikinciGorunur = ikinci->isVisible();
            ikinci->setDate(t2);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("secbtn")), Qt::LeftButton);
        });
        QAction *a = s.findChild<QMenu *>(QStringLiteral("PopupMenu1"))->findChild<QAction *>(oge);
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(gozcu.gosterilen, 1);
        QCOMPARE(baslik, QStringLiteral("Tarih Seç"));
        QCOMPARE(ikinciGorunur, ikiTarih);

        const QJsonArray c = cagrilar(QStringLiteral("RaporGetir"));
        QCOMPARE(c.size(), 1);
        const double g1 = GunSayisi(t1), g2 = ikiTarih ? GunSayisi(t2) : g1;
        // The parameters are: the report number twice, the user's Sirano, the customer number or
        // 0, the representative or the literal "SATICI", the first day, and a second day that
        // equals the first when only one date is shown.
        QCOMPARE(c[0].toArray(), (QJsonArray{raporno, raporno, sbilgi.Sirano(), beklenenCari,
                                             satirli ? satici : QStringLiteral("SATICI"), g1, g2}));
        QVERIFY(QFile::exists(dosya));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // The saved bytes must start with the PDF signature.
        QVERIFY(pdf.startsWith("%PDF"));
        if (satirli)
            QVERIFY2(pdf.contains(carikod.toLatin1()), qPrintable(carikod));
        QCOMPARE(acilan.size(), 1);
        // The opened address is the file URL of the saved path.
        QCOMPARE(QUrl(acilan[0]).toLocalFile(), dosya);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // A user of type 2 sends "." for all customers; cancelling the date dialog requests
    // nothing; a short report leaves no file and says so.
    void cariRaporuSinirlari()
    {
        // A copy of the representative with its type raised to 2; it shadows the member of the
        // same name.
        TSonucBilgisi yonetici;
        yonetici.Kopyala(sbilgi);
        yonetici.SetMusteriTipi(2);
        Tseccari s(bagc, yonetici);
        s.show();
        QAction *vadeler = s.findChild<QMenu *>(QStringLiteral("PopupMenu1"))->findChild<QAction *>(QStringLiteral("CariTopluAlacakVadeleri1"));
        {
            // Cancelling the dialog must lead to no RaporGetir call.
            PencereGozcusu<Ttarihsec> vazgec([](Ttarihsec *w) { w->reject(); });
            vadeler->trigger();
            QCOMPARE(vazgec.gosterilen, 1);
            QVERIFY(cagrilar(QStringLiteral("RaporGetir")).isEmpty());
        }
        const QString dosya = QDir(BelgelerKlasoru()).filePath(QStringLiteral("rapor6.pdf"));
        {
            PencereGozcusu<Ttarihsec> sec([](Ttarihsec *w) {
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("secbtn")), Qt::LeftButton);
            });
            vadeler->trigger();
        }
        // The fifth parameter, the representative, is "." for this type-2 user.
        QCOMPARE(cagrilar(QStringLiteral("RaporGetir")).at(0).toArray().at(4).toString(), QStringLiteral("."));
        QVERIFY(QFile::exists(dosya));
        QCOMPARE(acilan.size(), 1);

        // After a truncated answer, the file from the previous request must be gone, the opener
        // must not be called again, and exactly one message must be shown.
        QVERIFY(sunucu->fault(QStringLiteral("RaporGetir"), QStringLiteral("truncate")));
        {
            PencereGozcusu<Ttarihsec> sec([](Ttarihsec *w) {
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("secbtn")), Qt::LeftButton);
            });
            vadeler->trigger();
        }
        QVERIFY(!QFile::exists(dosya));   // the older copy is gone too
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar().at(0).metin, QString::fromUtf8(BelgeAlinamadiMesaji));

        // without a focused row the customer reports need, nothing is asked
        PencereGozcusu<Ttarihsec> hic;
        s.findChild<QMenu *>(QStringLiteral("PopupMenu1"))->findChild<QAction *>(QStringLiteral("CariOzetiGoster1"))->trigger();
        QCOMPARE(hic.gosterilen, 0);
    }
};

// Full application main, because the tests show windows and click widgets.
QTEST_MAIN(RaporTesti)
#include "test_raporform.moc"
