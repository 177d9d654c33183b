// The tab "Cari Ekstre" against the stand-in server: the statement with the running
// balance computed here (checked against the server's own figures on a long statement
// that crosses zero), a failed reload that keeps the rows, the invoice and collection
// windows opened from a row, the receipt download, the export and the balance chart.
#include "account/bakiyegrafigi.h"
#include "account/belgeindir.h"
#include "account/cariekstre.h"
#include "account/evrakayrinti.h"
#include "app/dislar.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/yardimci.h"
#include "server/oturum.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/account/pencerebekle.h"
#include "tests/support/testsunucusu.h"

#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace dorvanto;
using dorvanto::test::PencereGozcusu;
using dorvanto::test::TestSunucusu;

namespace {
// Customer with a long statement (over 40 rows) whose balance crosses zero; init logs every test
// in as this customer.
constexpr int UzunEkstreCarisi = 1047;

// One statement row as the server sends it, read apart from the tab, so the tab's computed columns
// can be compared with it. d holds column D, the balance mark, which is a single space where the
// balance is zero.
struct SunucuSatiri {
    QString turadi;
    int idno = 0;
    double borc = 0, alacak = 0, bakiye = 0;
    QString d;
};
} // namespace

// Each test gets a fresh session and tab from init, logged in as UzunEkstreCarisi, against one
// test server started once in initTestCase. acilan collects every address the program asks to
// open, and acmaBasarili is what that opener reports back.
class CariEkstreTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<TCariEkstreSayfasi> sayfa;
    QStringList acilan;
    bool acmaBasarili = true;

    // Looked up by object name on each use, so it always belongs to the current tab.
    DataGrid *grid() const { return sayfa->findChild<DataGrid *>(QStringLiteral("cxGrid4")); }
    ResultTable *tablo() const { return grid()->table(); }

    // The server's statement as it answers it, with its own balance column.
    QVector<SunucuSatiri> sunucuEkstresi(int carino)
    {
        // Uses its own connection rather than the session's, but its CariEkstreVer still enters
        // the server's call log; tests therefore count calls before using it.
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client c(b);
        const TableData t = c.CariEkstreVer(carino)->data;
        QVector<SunucuSatiri> s;
        for (int r = 0; r < t.rowCount; ++r)
            s.push_back({t.asString(r, t.indexOf("TURADI")), int(t.asInt64(r, t.indexOf("IDNO"))),
                         t.asFloat(r, t.indexOf("BORC")), t.asFloat(r, t.indexOf("ALACAK")),
                         t.asFloat(r, t.indexOf("BAKIYE")), t.asString(r, t.indexOf("D"))});
        return s;
    }

    // Shows the tab and waits up to 20 s for yuklemeBitti. It returns the signal's boolean
    // argument, or false on timeout.
    bool yukle()
    {
        QSignalSpy bitti(sayfa.get(), &TCariEkstreSayfasi::yuklemeBitti);
        sayfa->goster();
        if (!bitti.wait(20000))
            return false;
        return bitti.first().first().toBool();
    }

    // Counts logged calls whose method equals yontem; each comparison adds 1 or 0.
    int cagriSayisi(const QString &yontem)
    {
        int n = 0;
        for (const QJsonValue v : sunucu->calls())
            n += v.toObject().value(QStringLiteral("method")).toString() == yontem;
        return n;
    }

    // A double click on the statement row `r`, through the grid's view.
    void satiraCiftTikla(int r)
    {
        // The table row is mapped to the view's row through the grid model, because the two may
        // differ. The TURADI cell is clicked first so the row is current before the double click.
        QTableView *v = grid()->view();
        const int gridSatiri = grid()->gridModel()->gridRow(r);
        const QModelIndex i = v->model()->index(gridSatiri, grid()->columnIndex(QStringLiteral("TURADI")));
        v->scrollTo(i);
        const QPoint p = v->visualRect(i).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    }

    // Searches the server's statement rather than the tab's table and returns the first matching
    // index, or -1. This index is used on the tab, which relies on the tab keeping the server's
    // order, as basliklaSiralanmaz checks.
    int satirBul(const std::function<bool(const SunucuSatiri &)> &kosul)
    {
        const QVector<SunucuSatiri> s = sunucuEkstresi(oturum->Carino());
        for (int r = 0; r < s.size(); ++r)
            if (kosul(s[r]))
                return r;
        return -1;
    }

    // Asks on a side connection for the row's virtual-POS sequence number; the tests treat 0 as no
    // receipt and any number above 0 as one.
    int sanalPosNumarasi(int idno)
    {
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        return TServerMethods1Client(b).SanalposSiranoVer(idno);
    }

    // Downloads the receipt directly: SAnalPosPdfVer returns a stream and sets boy to its length,
    // and AkisiOku reads that into veri. The result is the reference the tab's saved file must
    // equal.
    QByteArray makbuz(int sirano)
    {
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client c(b);
        qint64 boy = 0;
        QByteArray veri;
        QIODevice *akis = c.SAnalPosPdfVer(sirano, boy);
        AkisiOku(akis, boy, veri);
        return veri;
    }

private slots:
    // Runs once: Turkish locale for the expected number texts, one server for every test, a
    // do-nothing SetBaglantiBekleyicisi, and an address opener that records instead of opening.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        SetBaglantiBekleyicisi([](int) {});
        SetAdresAcici([this](const QString &a) {
            acilan << a;
            return acmaBasarili;
        });
    }
    void init()
    {
        oturum = std::make_unique<Oturum>();
        oturum->bagc.setHostName(sunucu->host());
        oturum->bagc.setPort(sunucu->port());
        // One second, so the unreachable-port cases fail quickly.
        oturum->bagc.connectTimeoutMs = 1000;
        oturum->sbilgi.SetCARINO(UzunEkstreCarisi);
        sayfa = std::make_unique<TCariEkstreSayfasi>(*oturum);
        sayfa->resize(1366, 700);
        sayfa->show();
        acilan.clear();
        acmaBasarili = true;
        MesajSinama::Ac();
        // Reset comes last, so call counts in each test start from that test's own calls.
        sunucu->reset();
    }
    void cleanup()
    {
        // The tab is destroyed before message capture closes. The save-dialog hook set by
        // excelKaydet is cleared so it does not reach later tests.
        sayfa.reset();
        MesajSinama::Kapat();
        SetKaydetDiyalogu({});
    }

    // Every row's balance and mark, computed here, equal the server's own figures on a
    // statement whose balance crosses zero again and again and settles exactly once.
    void uzunEkstreSunucuylaAyni()
    {
        QVERIFY(yukle());
        QCOMPARE(cagriSayisi(QStringLiteral("CariEkstreVer")), 1);
        // The first logged call is the statement request, with the customer number as its only
        // parameter.
        QCOMPARE(sunucu->calls().at(0).toObject().value("params").toArray(), (QJsonArray{UzunEkstreCarisi}));
        const QVector<SunucuSatiri> s = sunucuEkstresi(UzunEkstreCarisi);
        QVERIFY(s.size() > 40);
        ResultTable *t = tablo();
        QCOMPARE(t->recordCount(), s.size());
        const int b = t->fieldIndex(QStringLiteral("BAKIYE")), d = t->fieldIndex(QStringLiteral("D"));
        // isaretDegisimi counts direct flips between two non-blank marks; sifir counts rows whose
        // mark is blank, that is, whose balance is exactly zero.
        int isaretDegisimi = 0, sifir = 0;
        for (int r = 0; r < s.size(); ++r) {
            QVERIFY2(qAbs(t->asFloat(r, b) - s[r].bakiye) < 0.005,
                     qPrintable(QStringLiteral("satır %1: %2 / %3").arg(r).arg(t->asFloat(r, b)).arg(s[r].bakiye)));
            QCOMPARE(t->asString(r, d), s[r].d);
            // Marks B, B, A give one flip, while B, blank, A gives none, because a step touching
            // the blank row is not counted.
            if (r > 0 && s[r].d != s[r - 1].d && s[r].d != QLatin1String(" ") && s[r - 1].d != QLatin1String(" "))
                ++isaretDegisimi;
            sifir += s[r].d == QLatin1String(" ");
        }
        QVERIFY(isaretDegisimi >= 6);
        QCOMPARE(sifir, 1);
        // The shown text, not only the value, must match the money format.
        QCOMPARE(t->displayText(0, b), FormatFloat(QLatin1String(ParaBicimi), s[0].bakiye));
        // footer: the sums of debit and credit
        double borc = 0, alacak = 0;
        for (const SunucuSatiri &x : s) {
            borc += x.borc;
            alacak += x.alacak;
        }
        QCOMPARE(grid()->footerText(QStringLiteral("BORC")), FormatFloat(QLatin1String(ParaBicimi), borc));
        QCOMPARE(grid()->footerText(QStringLiteral("ALACAK")), FormatFloat(QLatin1String(ParaBicimi), alacak));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        QVERIFY(grid()->isEnabled());
    }

    // A click on a header does not reorder the rows: the balance follows the server's order.
    void basliklaSiralanmaz()
    {
        QVERIFY(yukle());
        // Clicked twice, 10 px into the BORC section, so both a first and a repeated header click
        // are covered; after each, table row r must still be grid row r.
        QHeaderView *h = grid()->view()->horizontalHeader();
        const int c = grid()->columnIndex(QStringLiteral("BORC"));
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 10, 5));
            for (int r = 0; r < tablo()->recordCount(); ++r)
                QCOMPARE(grid()->gridModel()->tableRow(r), r);
        }
    }

    // Showing the tab again reloads and recomputes from 0; a customer change empties it.
    void herGosterimdeYeniden()
    {
        QVERIFY(yukle());
        const int b = tablo()->fieldIndex(QStringLiteral("BAKIYE"));
        // If the running sum did not restart from zero on the second load, this last balance would
        // come out different.
        const double son = tablo()->asFloat(tablo()->recordCount() - 1, b);
        QVERIFY(yukle());
        QCOMPARE(tablo()->asFloat(tablo()->recordCount() - 1, b), son);
        QCOMPARE(cagriSayisi(QStringLiteral("CariEkstreVer")), 2);

        oturum->sbilgi.SetCARINO(1001);
        // The customer change alone must empty the table; the new customer's rows arrive only with
        // the next showing.
        oturum->CariDegisti();
        QCOMPARE(tablo()->recordCount(), 0);
        QVERIFY(yukle());
        QCOMPARE(tablo()->recordCount(), sunucuEkstresi(1001).size());
    }

    void bosEkstre()
    {
        // A customer with no movements loads successfully as an empty table and raises no message.
        oturum->sbilgi.SetCARINO(424242);
        QVERIFY(yukle());
        QCOMPARE(tablo()->recordCount(), 0);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // A reload that fails in any way keeps the rows of the last good one and says so.
    void basarisizYuklemeSatirlariKorur_data()
    {
        QTest::addColumn<QString>("ariza");
        QTest::newRow("server error") << "error";
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("server stalls") << "delay";
        QTest::newRow("answer is not JSON") << "garbage";
        // An empty ariza means no server fault; the session's port is pointed at 1 instead.
        QTest::newRow("server unreachable") << "";
    }
    void basarisizYuklemeSatirlariKorur()
    {
        QFETCH(QString, ariza);
        QVERIFY(yukle());
        const int n = tablo()->recordCount();
        const int b = tablo()->fieldIndex(QStringLiteral("BAKIYE"));
        const double son = tablo()->asFloat(n - 1, b);
        if (ariza.isEmpty()) {
            oturum->bagc.setPort(1);   // nothing listens there
        } else {
            // The read timeout is cut to one second for the fault cases, and one fault is set on
            // CariEkstreVer.
            oturum->bagc.readTimeoutMs = 1000;
            QVERIFY(sunucu->fault(QStringLiteral("CariEkstreVer"), ariza, 1, 3000));
        }
        // The failed load returns false; the last row keeps its balance, and its mark matches what
        // BakiyeIsareti gives for that balance.
        QVERIFY(!yukle());
        QCOMPARE(tablo()->recordCount(), n);
        QCOMPARE(tablo()->asFloat(n - 1, b), son);
        QCOMPARE(tablo()->asString(n - 1, tablo()->fieldIndex(QStringLiteral("D"))), BakiyeIsareti(son));
        const auto m = MesajSinama::Kayitlar();
        QCOMPARE(m.size(), 1);
        // Every kind of failure, malformed answers included, reaches the user exactly once, as the
        // connection message with error type.
        QCOMPARE(m[0].metin, QString::fromUtf8(BaglantiKurulamiyorMesaji));
        QCOMPARE(m[0].tur, int(mtHata));
        QVERIFY(grid()->isEnabled());
        QVERIFY(grid()->isAttached());
    }

    // An invoice row opens "Evrak Ayrıntısı" with its lines and totals; the general total
    // is the row's debit on the statement.
    void faturaAyrintisi()
    {
        QVERIFY(yukle());
        const int r = satirBul([](const SunucuSatiri &s) { return s.turadi == QStringLiteral("Toptan Satış Faturası"); });
        QVERIFY(r >= 0);
        const SunucuSatiri s = sunucuEkstresi(UzunEkstreCarisi)[r];
        QMap<QString, QString> etiketler;
        QString miktarToplami, satirSayisi, baslik;
        int satir = 0;
        // The step runs inside the window's modal loop. It records the title, every label whose
        // name starts with lbl, the line grid's footers and its row count, and then presses
        // Button1. The watcher closes the window if it is still open.
        PencereGozcusu<Tayrinti_fatura> gozcu([&](Tayrinti_fatura *w) {
            baslik = w->windowTitle();
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->objectName().startsWith(QLatin1String("lbl")))
                    etiketler.insert(l->objectName(), l->text());
            auto *g = w->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
            miktarToplami = g->footerText(QStringLiteral("STOKHAR_MIKTAR"));
            satirSayisi = g->footerText(QStringLiteral("OEMNO"));
            satir = g->table()->recordCount();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        satiraCiftTikla(r);
        QCOMPARE(gozcu.gosterilen, 1);
        QCOMPARE(baslik, QStringLiteral("Evrak Ayrıntısı"));

        // Expected values come from a separate connection: the totals from FaturaAltGetir, the
        // lines from FaturaGetir.
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client c(b);
        const TableData alt = c.FaturaAltGetir(s.idno)->data;
        const TableData satirlar = c.FaturaGetir(UzunEkstreCarisi, s.idno)->data;
        // At least two lines, so the footer sums add more than a single value.
        QVERIFY(satirlar.rowCount >= 2);
        QCOMPARE(satir, satirlar.rowCount);
        auto para = [](double v) { return FormatFloat(QLatin1String(ParaBicimi), v); };
        QCOMPARE(etiketler.value("lbltoplam"), para(alt.asFloat(0, alt.indexOf("TOPLAM"))));
        QCOMPARE(etiketler.value("lblindirimtoplam"), para(alt.asFloat(0, alt.indexOf("TOPLAMINDIRIM"))));
        QCOMPARE(etiketler.value("lblaratoplam"), para(alt.asFloat(0, alt.indexOf("MATRAH"))));
        QCOMPARE(etiketler.value("lblvergi"), para(alt.asFloat(0, alt.indexOf("KDVTUTAR"))));
        // The general total must equal the row's debit on the statement, not a figure from the
        // totals call.
        QCOMPARE(etiketler.value("lblgeneltoplam"), para(s.borc));
        double miktar = 0, net = 0;
        for (int i = 0; i < satirlar.rowCount; ++i) {
            miktar += satirlar.asFloat(i, satirlar.indexOf("STOKHAR_MIKTAR"));
            net += satirlar.asFloat(i, satirlar.indexOf("STOKHAR_NETTLTUTAR"));
        }
        // The subtotal must also equal the sum of the lines' net amounts, which ties the totals
        // call to the lines call.
        QCOMPARE(etiketler.value("lblaratoplam"), para(net));
        QCOMPARE(miktarToplami, para(miktar));
        QCOMPARE(satirSayisi, QString::number(satirlar.rowCount));
        QCOMPARE(etiketler.value("lblevrakno"), satirlar.asString(0, satirlar.indexOf("EVRAKNO")));
        QVERIFY(!etiketler.value("lbltemsilci").isEmpty());
        // FaturaGetir got the logged-in customer and the row's document
        QJsonArray p;
        for (const QJsonValue v : sunucu->calls())
            if (v.toObject().value("method").toString() == QStringLiteral("FaturaGetir"))
                p = v.toObject().value("params").toArray();
        // FaturaGetir must be called with the customer first and the row's IDNO second.
        QCOMPARE(p, (QJsonArray{UzunEkstreCarisi, s.idno}));
    }

    // The popup's "Hareket İncele" opens the collection window of the focused row; a
    // collection without a virtual-POS receipt has no "PDF Al".
    void tahsilatAyrintisiPdfsiz()
    {
        QVERIFY(yukle());
        int r = -1;
        const QVector<SunucuSatiri> s = sunucuEkstresi(UzunEkstreCarisi);
        // Looks for a Tediye row with sequence number 0; each candidate costs one
        // SanalposSiranoVer call on a side connection.
        for (int i = 0; i < s.size() && r < 0; ++i)
            if (s[i].turadi == QStringLiteral("Tediye") && sanalPosNumarasi(s[i].idno) == 0)
                r = i;
        QVERIFY(r >= 0);
        bool pdfGorunur = true;
        int satir = 0;
        QString baslik;
        // The step only reads, so the watcher is what closes the window.
        PencereGozcusu<Tayrinti_tahsilat> gozcu([&](Tayrinti_tahsilat *w) {
            baslik = w->windowTitle();
            pdfGorunur = w->findChild<QPushButton *>(QStringLiteral("belgeyaz"))->isVisible();
            satir = w->findChild<DataGrid *>(QStringLiteral("cxGrid1"))->table()->recordCount();
        });
        // The popup action works on the focused row, so focusRow must come first; the action is
        // triggered directly, without opening the menu.
        grid()->focusRow(r);
        auto *menu = sayfa->findChild<QMenu *>(QStringLiteral("popekstre"));
        QAction *h1 = menu->findChild<QAction *>(QStringLiteral("H1"));
        QCOMPARE(h1->text(), QStringLiteral("Hareket İncele"));
        h1->trigger();
        QCOMPARE(gozcu.gosterilen, 1);
        QCOMPARE(baslik, QStringLiteral("Evrak Ayrıntı"));
        // The collection window's grid shows exactly one row.
        QCOMPARE(satir, 1);
        QVERIFY(!pdfGorunur);
    }

    // A card payment's receipt: whole, it is written to the documents folder and handed to
    // the viewer; short, it leaves no file (not even the older copy) and the user is told.
    void makbuzIndirilir_data()
    {
        QTest::addColumn<bool>("kesik");
        QTest::newRow("whole") << false;
        QTest::newRow("truncated stream") << true;
    }
    void makbuzIndirilir()
    {
        QFETCH(bool, kesik);
        QVERIFY(yukle());
        int r = -1, sirano = 0;
        const QVector<SunucuSatiri> s = sunucuEkstresi(UzunEkstreCarisi);
        // The assignment inside the condition keeps the matching row's sequence number in sirano;
        // the loop ends at the first match because r is then set.
        for (int i = 0; i < s.size() && r < 0; ++i)
            if (s[i].turadi == QStringLiteral("Tahsilat") && (sirano = sanalPosNumarasi(s[i].idno)) > 0)
                r = i;
        QVERIFY(r >= 0);
        // Named after the sequence number, so 17 gives sanalposodeme17.pdf in the documents
        // folder.
        const QString dosya = QDir(BelgelerKlasoru()).filePath(QStringLiteral("sanalposodeme%1.pdf").arg(sirano));
        QDir().mkpath(BelgelerKlasoru());
        {
            // An older file with other contents is written first: the whole case must replace it,
            // and the truncated case must remove it.
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski makbuz");
        }
        if (kesik)
            QVERIFY(sunucu->fault(QStringLiteral("SAnalPosPdfVer"), QStringLiteral("truncate")));
        PencereGozcusu<Tayrinti_tahsilat> gozcu([&](Tayrinti_tahsilat *w) {
            auto *pdf = w->findChild<QPushButton *>(QStringLiteral("belgeyaz"));
            QVERIFY(pdf->isVisible());
            QCOMPARE(pdf->text(), QStringLiteral("PDF Al"));
            QTest::mouseClick(pdf, Qt::LeftButton);
        });
        satiraCiftTikla(r);
        QCOMPARE(gozcu.gosterilen, 1);
        if (!kesik) {
            QVERIFY(QFile::exists(dosya));
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray icerik = f.readAll();
            QVERIFY(icerik.startsWith("%PDF"));
            // Compared byte for byte with a direct download of the same receipt.
            QCOMPARE(icerik, makbuz(sirano));
            QCOMPARE(acilan.size(), 1);
            // The opener must receive a file URL whose local path is the saved file.
            QCOMPARE(QUrl(acilan[0]).toLocalFile(), dosya);
            QVERIFY(MesajSinama::Kayitlar().isEmpty());
        } else {
            QVERIFY(!QFile::exists(dosya));
            QVERIFY(acilan.isEmpty());
            const auto m = MesajSinama::Kayitlar();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].metin, QString::fromUtf8(BelgeAlinamadiMesaji));
        }
        // nothing half-written is left beside it
        const QStringList kalan = QDir(BelgelerKlasoru()).entryList(QDir::Files);
        // Any other file whose name contains sanalposodeme would be a partial download left
        // behind.
        for (const QString &ad : kalan)
            QVERIFY2(!ad.contains(QLatin1String("sanalposodeme")) || ad == QFileInfo(dosya).fileName(), qPrintable(ad));
        // Removed, so the next data row starts again from its own older file.
        QFile::remove(dosya);
    }

    // A detail load that fails opens no window and says why.
    void ayrintiYuklemesiBasarisiz_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<QString>("turadi");
        // Each of the four fault kinds is set on each of the four calls a detail load can make;
        // the last two rows point the session at port 1 instead.
        for (const char *a : {"error", "drop", "delay", "garbage"}) {
            QTest::addRow("invoice lines, %s", a) << "FaturaGetir" << a << "Toptan Satış Faturası";
            QTest::addRow("invoice totals, %s", a) << "FaturaAltGetir" << a << "Toptan Satış Faturası";
            QTest::addRow("collection, %s", a) << "Tahsilat" << a << "Tahsilat";
            QTest::addRow("receipt number, %s", a) << "SanalposSiranoVer" << a << "Tahsilat";
        }
        QTest::addRow("invoice, server unreachable") << "" << "" << "Toptan Satış Faturası";
        QTest::addRow("collection, server unreachable") << "" << "" << "Tahsilat";
    }
    void ayrintiYuklemesiBasarisiz()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, ariza);
        QFETCH(QString, turadi);
        QVERIFY(yukle());
        const int r = satirBul([&](const SunucuSatiri &s) { return s.turadi == turadi; });
        QVERIFY(r >= 0);
        if (yontem.isEmpty()) {
            oturum->bagc.setPort(1);
        } else {
            oturum->bagc.readTimeoutMs = 1000;
            QVERIFY(sunucu->fault(yontem, ariza, 1, 3000));
        }
        // Watchers without a step: they only count showings and would close any window that
        // appeared.
        PencereGozcusu<Tayrinti_fatura> fatura;
        PencereGozcusu<Tayrinti_tahsilat> tahsilat;
        satiraCiftTikla(r);
        QCOMPARE(fatura.gosterilen + tahsilat.gosterilen, 0);
        const auto m = MesajSinama::Kayitlar();
        QCOMPARE(m.size(), 1);
        // An unreachable server gives the fixed connection message; for server-side faults only a
        // non-empty standard message is required.
        if (yontem.isEmpty())
            QCOMPARE(m[0].metin, QString::fromUtf8(BaglantiKurulamiyorMesaji));
        else
            QVERIFY(m[0].standart && !m[0].metin.isEmpty());
        // the main connection is closed again
        QVERIFY(!oturum->bagc.Connected());
    }

    // While a detail load waits for a stalling server, the window keeps painting (its
    // event loop runs) but a second double click is not taken.
    void bekleyisteGirdiAlinmaz()
    {
        QVERIFY(yukle());
        const int r = satirBul([](const SunucuSatiri &s) { return s.turadi == QStringLiteral("Tahsilat"); });
        QVERIFY(sunucu->fault(QStringLiteral("Tahsilat"), QStringLiteral("delay"), 1, 800));
        int tik = 0;
        QTimer zaman;
        // The timer keeps firing during the load, which shows the event loop runs; on the third
        // tick, about 150 ms in, it double-clicks the same row again.
        connect(&zaman, &QTimer::timeout, this, [&] {
            ++tik;
            if (tik == 3)
                satiraCiftTikla(r);   // swallowed while the first load runs
        });
        zaman.start(50);
        PencereGozcusu<Tayrinti_tahsilat> gozcu;
        satiraCiftTikla(r);
        zaman.stop();
        // At least five ticks at 50 ms means the loop ran for about a quarter second or more while
        // the load waited.
        QVERIFY(tik >= 5);
        QCOMPARE(gozcu.gosterilen, 1);
        // A single Tahsilat call shows that the second double click started no load of its own.
        QCOMPARE(cagriSayisi(QStringLiteral("Tahsilat")), 1);
    }

    // "Excel Kaydet" writes every row with its numbers as numbers, the running balance too.
    void excelKaydet()
    {
        QVERIFY(yukle());
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("ekstre.xls"));
        // The save dialog is replaced: it returns yol only for the Excel filter and an empty path
        // otherwise.
        SetKaydetDiyalogu([yol](QWidget *, const QString &suzgec) {
            return suzgec == QStringLiteral("Excel|*.xls*") ? yol : QString();
        });
        QTest::mouseClick(sayfa->findChild<QPushButton *>(QStringLiteral("ekstreexcelbtn")), Qt::LeftButton);
        // The dialog answered .xls, but the file must appear as .xlsx.
        const QString yazilan = dizin.filePath(QStringLiteral("ekstre.xlsx"));
        QVERIFY(QFile::exists(yazilan));
        QProcess unzip;
        // The worksheet XML is read out of the archive with the unzip command, found through PATH.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), yazilan, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished(30000));
        const QString sayfa1 = QString::fromUtf8(unzip.readAllStandardOutput());
        // the balance is the seventh shown column (G), below the header row; a number
        // cell has no type attribute (a text cell would be t="s")
        QMap<int, double> bakiyeler;
        // Captures the row number and stored value of each G cell; the optional style attribute is
        // allowed, and a type attribute would keep a cell from matching.
        static const QRegularExpression hucre(QStringLiteral("<c r=\"G(\\d+)\"( s=\"\\d+\")?><v>([^<]*)</v>"));
        for (auto it = hucre.globalMatch(sayfa1); it.hasNext();) {
            const auto m = it.next();
            bakiyeler.insert(m.captured(1).toInt(), m.captured(3).toDouble());
        }
        const int b = tablo()->fieldIndex(QStringLiteral("BAKIYE"));
        QCOMPARE(bakiyeler.size(), tablo()->recordCount());
        int negatif = 0;
        for (int r = 0; r < tablo()->recordCount(); ++r) {
            // Table row r sits on sheet row r + 2, because sheet rows count from 1 and row 1 holds
            // the headers.
            QVERIFY(bakiyeler.contains(r + 2));
            QVERIFY(qAbs(bakiyeler.value(r + 2) - tablo()->asFloat(r, b)) < 1e-9);
            negatif += tablo()->asFloat(r, b) < 0;
        }
        // More than five negative balances, so the numbers were written with their signs.
        QVERIFY(negatif > 5);
    }

    // "Bakiye Grafiği" draws the running balance the tab holds, above and below zero, and
    // marks the overdue warning's amount; it asks the server nothing.
    void bakiyeGrafigi_data()
    {
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<double>("tutar");
        QTest::newRow("with an overdue warning")
            << "Vadesi 12 gün geçmiş 1.234,56 TL bakiyeniz bulunmaktadır. Lütfen ödemenizi yapınız." << 1234.56;
        QTest::newRow("without one") << "" << 0.0;
    }
    void bakiyeGrafigi()
    {
        QFETCH(QString, uyari);
        QFETCH(double, tutar);
        QVERIFY(yukle());
        // The warning text is handed to the tab directly, so the chart's amount needs no server
        // call.
        sayfa->VadeUyarisiniAl(uyari);
        // Counted after the load, so any call made by the chart button would raise it.
        const int cagrilar = sunucu->calls().size();
        QList<QPointF> noktalar;
        std::optional<double> gecikme;
        // Series are told apart by name: the balance series gives the points, and the series whose
        // name starts with GecikmeSerisiAdi gives the overdue amount as its first point's y.
        PencereGozcusu<TBakiyeGrafigi> gozcu([&](TBakiyeGrafigi *w) {
            auto *v = w->findChild<QChartView *>(QStringLiteral("grafikgorunumu"));
            for (QAbstractSeries *s : v->chart()->series()) {
                auto *l = qobject_cast<QLineSeries *>(s);
                if (l->name() == QString::fromUtf8(BakiyeSerisiAdi))
                    noktalar = l->points();
                else if (l->name().startsWith(QString::fromUtf8(GecikmeSerisiAdi)))
                    gecikme = l->at(0).y();
            }
        });
        QTest::mouseClick(sayfa->findChild<QPushButton *>(QStringLiteral("bakiyegrafigibtn")), Qt::LeftButton);
        QCOMPARE(gozcu.gosterilen, 1);
        const int b = tablo()->fieldIndex(QStringLiteral("BAKIYE"));
        QVERIFY(!noktalar.isEmpty());
        QCOMPARE(noktalar.last().y(), tablo()->asFloat(tablo()->recordCount() - 1, b));
        // Both extremes start at 0, so the check below needs a point strictly below zero and one
        // strictly above it.
        double enAz = 0, enCok = 0;
        for (const QPointF &p : noktalar) {
            enAz = std::min(enAz, p.y());
            enCok = std::max(enCok, p.y());
        }
        QVERIFY(enAz < 0 && enCok > 0);
        // time runs left to right
        for (int i = 1; i < noktalar.size(); ++i)
            QVERIFY(noktalar[i].x() >= noktalar[i - 1].x());
        // The overdue series exists exactly when a warning was given, and its height is the amount
        // in the warning.
        QCOMPARE(gecikme.has_value(), !uyari.isEmpty());
        if (gecikme)
            QCOMPARE(*gecikme, tutar);
        QCOMPARE(sunucu->calls().size(), cagrilar);
    }
};

QTEST_MAIN(CariEkstreTesti)
#include "test_cariekstre.moc"
