// The window "Hızlı Sipariş" against the stand-in server, driven through its controls:
// Ctrl+V of the clipboard into the list and the lookups (one per distinct code, as the
// stock tab sends them), the chooser of "several parts", "Durdur", "Sepete Ekle" with a
// part already in the basket, a server failing in the middle and the retry; and its
// openers in the main window (the general menu and the stock tab's button).
#include "tests/app/anaformgiris.h"
#include "tests/catalogue/ortakoem.h"
#include "tests/login/modalbekle.h"
#include "tests/support/testsunucusu.h"

#include "app/anaform.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "catalogue/fiyatsunumu.h"
#include "catalogue/hizlisiparispenceresi.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "login/ayardosyasi.h"
#include "ordering/sepetislemleri.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

class TestHizliSiparisPenceresi : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends the standard locations to test folders, so the settings file removed later
    // is not the user's own.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // the program's regional settings, as at its start
        BolgeAyarlariniUygula();
        // Applies the program's look to the whole application.
        GorunumUygula(*qApp);
        SetBaglantiBekleyicisi([](int) {});
    }
    // As in the logic tests, plus message capture and the window itself, shown and exposed so key
    // and mouse events reach it.
    void init()
    {
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        // Message boxes are recorded instead of shown, with answers supplied by SonrakiCevap.
        MesajSinama::Ac();
        oturum = std::make_unique<Oturum>();
        oturum->bagc.setHostName(sunucu->host());
        oturum->bagc.setPort(sunucu->port());
        oturum->bagc.connectTimeoutMs = 1000;
        oturum->sbilgi.SetCARINO(1001);
        oturum->sbilgi.SetSirano(1);
        oturum->sbilgi.SetADI(QStringLiteral("BAYI"));
        oturum->sbilgi.SetMusteriTipi(3);
        sepet = std::make_unique<ResultTable>();
        islem = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepet);
        pencere = std::make_unique<Thizlisiparis>(*oturum, *islem);
        pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        // The grid is found by object name, the preview table as the window's first ResultTable
        // child.
        grid = pencere->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        QVERIFY(grid);
        tablo = pencere->findChild<ResultTable *>();
        QVERIFY(tablo);
    }
    // The window goes first, being built over oturum and islem; message capture is closed before
    // the server.
    void cleanup()
    {
        pencere.reset();
        islem.reset();
        sepet.reset();
        oturum.reset();
        MesajSinama::Kapat();
        sunucu.reset();
    }

    // A mixed list pasted with Ctrl+V on the grid: each line gets its state, each
    // distinct code is searched once with the stock tab's folding.
    void yapistirVeAra()
    {
        // Two parts sharing one OEM number make the OEM line "several parts".
        const QString oem = dorvanto::test::OrtakOemKur(*sunucu);
        QVERIFY(!oem.isEmpty());
        const QString barkod = barkodu(1010);
        QVERIFY(sunucu->reset());
        // Header, lower-case barcode, the OEM, an unknown code, the barcode with 12,5, a blank
        // line, the barcode as stored: five lines once the header and the blank one are dropped.
        yapistir(QStringLiteral("Kod\tAdet\n%1\t2\n%2\t1\nYOK-999-XYZ\t4\n%1\t12,5\n\n%3\t3\n")
                     .arg(barkod.toLower(), oem, barkod));
        QCOMPARE(sonuclar(), QStringList({"Bulundu", "Birden fazla parça", "Bulunamadı", "Hatalı miktar", "Bulundu"}));
        // one search per distinct code (the lower-case and the upper-case code are one)
        QStringList arananlar;
        // The first parameter of each StokAraGetir is the search text; lower and upper case of the
        // barcode yield one search.
        for (const QJsonValue v : cagrilar(QStringLiteral("StokAraGetir")))
            arananlar << v.toObject()[QStringLiteral("params")].toArray()[0].toString();
        arananlar.sort();
        QStringList beklenen{barkod, oem, QStringLiteral("YOK-999-XYZ")};
        beklenen.sort();
        QCOMPARE(arananlar, beklenen);
        // A found line takes the part's name.
        QCOMPARE(metin(0, "ADI"), barkoduAdi(1010));
        QVERIFY(!metin(0, "TUTAR").isEmpty());
        // A not-found line has no amount.
        QVERIFY(metin(2, "TUTAR").isEmpty());
        // the grid writes the amounts in the Turkish money format: "1.403,44" for 1403.44
        {
            QStringList gorunen, beklenen;
            bool binlik = false;
            // Expected figures come from the preview table's values through turkceTutar and are
            // compared, sorted, with what the grid shows in the same columns.
            const ResultTable &t = onizleme();
            QAbstractItemModel *model = grid->view()->model();
            for (const char *ad : {"NETFIYAT", "KDVDAHIL", "TUTAR"}) {
                const int k = t.fieldIndex(QLatin1String(ad));
                for (int r = 0; r < t.recordCount(); ++r) {
                    // Empty cells, as on unfound lines, show nothing and are skipped on both
                    // sides.
                    if (t.isNull(r, k))
                        continue;
                    beklenen << turkceTutar(t.asFloat(r, k));
                    binlik = binlik || t.asFloat(r, k) >= 1000;
                }
                // The grid's column for a field is looked up by name, since it need not match the
                // table's field index.
                const int g = grid->columnIndex(QLatin1String(ad));
                for (int r = 0; r < model->rowCount(); ++r)
                    if (const QString m = model->index(r, g).data(Qt::DisplayRole).toString(); !m.isEmpty())
                        gorunen << m;
            }
            // At least one amount is 1000 or more, so the thousands dot is exercised.
            QVERIFY(binlik);   // a thousands group is among them
            gorunen.sort();
            beklenen.sort();
            QCOMPARE(gorunen, beklenen);
        }
        // The summary label counts the five lines.
        QVERIFY(pencere->findChild<QLabel *>(QStringLiteral("ozet"))->text().startsWith(QStringLiteral("5 satır")));
        // A fixed size for the saved screenshot.
        pencere->resize(1366, 768);
        QTest::qWait(50);
        QVERIFY(dorvanto::test::EkranKaydet(pencere.get(), "hizli-siparis"));

        // the dealer picks the second part of the line with several parts
        dorvanto::test::ModalIsle<HizliParcaSecimi>([](HizliParcaSecimi *d) {
            auto *liste = d->findChild<QListWidget *>(QStringLiteral("adaylar"));
            liste->setCurrentRow(1);
            d->findChild<QPushButton *>(QStringLiteral("sec"))->click();
        });
        // Double-clicking the several-parts line opens the chooser.
        satiraCiftTikla(1);
        QCOMPARE(sonuclar()[1], QStringLiteral("Bulundu"));
        const HizliSatir &s = pencere->satirlar()[1];
        // The line now holds the picked candidate, and the grid shows that part's name.
        QCOMPARE(s.secilen, s.adaylar[1]);
        QCOMPARE(metin(1, "ADI"), AlanMetin(*s.stok, s.adaylar[1], QStringLiteral("ADI")));
    }

    // "Durdur" while codes are looked up: no further search starts.
    void durdur()
    {
        // Twelve distinct parts, one each.
        QString liste;
        for (int i = 0; i < 12; ++i)
            liste += barkodu(1001 + i) + QStringLiteral(";1\n");
        QVERIFY(sunucu->reset());
        // Slows StokAraGetir with the delay fault so the searches are still running when "Durdur"
        // is pressed.
        QVERIFY(sunucu->fault(QStringLiteral("StokAraGetir"), QStringLiteral("delay"), 100, 300));
        QSignalSpy bitti(pencere.get(), &Thizlisiparis::aramaBitti);
        QGuiApplication::clipboard()->setText(liste);
        grid->view()->setFocus();
        // Pasted directly rather than through yapistir, which would wait for the searches to end.
        QTest::keySequence(grid->view(), QKeySequence::Paste);
        auto *durdurTusu = pencere->findChild<QPushButton *>(QStringLiteral("durdur"));
        // During lookups the stop button and progress bar show and "Sepete Ekle" is disabled.
        QVERIFY(durdurTusu->isVisible());
        QVERIFY(pencere->findChild<QProgressBar *>(QStringLiteral("ilerleme"))->isVisible());
        QVERIFY(!pencere->findChild<QPushButton *>(QStringLiteral("sepeteEkle"))->isEnabled());
        QTest::mouseClick(durdurTusu, Qt::LeftButton);
        QVERIFY(bitti.wait(10000));
        const int arama = int(cagrilar(QStringLiteral("StokAraGetir")).size());
        // Only searches already started may have reached the server, at most EsZamanliArama of
        // them.
        QVERIFY2(arama <= Thizlisiparis::EsZamanliArama, qPrintable(QString::number(arama)));
        // Every line not searched stays "Bekliyor".
        QVERIFY(sonuclar().count(QStringLiteral("Bekliyor")) >= 12 - Thizlisiparis::EsZamanliArama);
        QVERIFY(!durdurTusu->isVisible());
        QVERIFY(pencere->findChild<QPushButton *>(QStringLiteral("sepeteEkle"))->isEnabled());

        // lines added again: the waiting lines are looked up with them, each code once
        QVERIFY(sunucu->reset());
        // The twelfth line, whose code is among those stopped.
        const QString tekrar = liste.section(u'\n', 11, 11);   // the last line, stopped
        yapistir(tekrar + u'\n');
        QCOMPARE(sonuclar().count(QStringLiteral("Bulundu")), 13);
        // Only the waiting codes are searched, once each; the pasted line's code is shared with an
        // earlier line and adds no search of its own.
        QCOMPARE(cagrilar(QStringLiteral("StokAraGetir")).size(), 12 - arama);
    }

    // "Sepete Ekle" with one part already in the basket: one question, the line changed
    // to the sum, the rest added, one reload after the calls, the basket asked for.
    void sepeteEkle()
    {
        // One part from the starting basket plus three from 1100 upward that are not yet in it.
        QVERIFY(islem->SepetYukle() == SepetIslemleri::Yukleme::Yuklendi);
        QVERIFY(sepet->recordCount() > 0);
        const QString sepettekiBarkod = AlanMetin(*sepet, 0, QStringLiteral("BARKOD"));
        const int sepettekiStok = AlanTamsayi(*sepet, 0, QStringLiteral("STOKNO"));
        const double sepettekiMiktar = AlanReel(*sepet, 0, QStringLiteral("MIKTAR"));
        QString liste = sepettekiBarkod + QStringLiteral("\t4\n");
        QVector<int> yeniler;
        for (int no = 1100; yeniler.size() < 3; ++no) {
            if (sepet->locate(QStringLiteral("STOKNO"), no))
                continue;
            yeniler << no;
            liste += barkodu(no) + QStringLiteral("\t2\n");
        }
        yapistir(liste);
        QCOMPARE(sonuclar(), QStringList({"Bulundu", "Bulundu", "Bulundu", "Bulundu"}));

        QVERIFY(sunucu->reset());
        MesajSinama::Temizle();
        // The question about the part already in the basket is answered Yes.
        MesajSinama::SonrakiCevap(mrYes);
        QSignalSpy sepetIstendi(pencere.get(), &Thizlisiparis::sepetGosterIstendi);
        QSignalSpy bitti(pencere.get(), &Thizlisiparis::gonderimBitti);
        QTest::mouseClick(pencere->findChild<QPushButton *>(QStringLiteral("sepeteEkle")), Qt::LeftButton);
        QVERIFY(bitti.wait(10000));
        const auto mesajlar = MesajSinama::Kayitlar();
        // One question for the part already in the basket, then the result message.
        QCOMPARE(mesajlar.size(), 2);   // the one question, then the result
        QVERIFY(mesajlar[0].metin.contains(sepettekiBarkod));
        QCOMPARE(mesajlar[1].metin, QStringLiteral("4 satır sepete eklendi."));
        // The basket is read once before sending and once after all calls.
        QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 2);   // before and once after
        QCOMPARE(cagrilar(QStringLiteral("SepetGuncelle2")).size(), 1);
        QCOMPARE(cagrilar(QStringLiteral("SepetEkle2")).size(), 3);
        // The window asks once for the basket to be shown.
        QCOMPARE(sepetIstendi.count(), 1);
        QVERIFY(sepet->locate(QStringLiteral("STOKNO"), sepettekiStok));
        // The existing line is at its old quantity plus 4; each new part is at 2.
        QCOMPARE(sepet->fieldByName(QStringLiteral("MIKTAR")).asFloat(), sepettekiMiktar + 4);
        for (int no : yeniler) {
            QVERIFY(sepet->locate(QStringLiteral("STOKNO"), no));
            QCOMPARE(sepet->fieldByName(QStringLiteral("MIKTAR")).asFloat(), 2.0);
        }
        QCOMPARE(sonuclar(), QStringList(4, QStringLiteral("Sepete eklendi")));
    }

    // The server fails at the 3rd of 5 new parts: the window says which lines went in;
    // a second "Sepete Ekle" sends only the others.
    void ortadaHataVeTekrar()
    {
        // An empty basket makes all five lines new adds.
        QVERIFY(islem->HepsiniSilSunucuda());
        QString liste;
        for (int i = 0; i < 5; ++i)
            liste += barkodu(1200 + i) + QStringLiteral(" 1\n");
        yapistir(liste);
        QVERIFY(sunucu->reset());
        // The error fault on SepetEkle2; the checks below expect the third call to fail.
        QVERIFY(sunucu->fault(QStringLiteral("SepetEkle2"), QStringLiteral("error"), 1, 0, 2));
        MesajSinama::Temizle();
        QSignalSpy bitti(pencere.get(), &Thizlisiparis::gonderimBitti);
        auto *ekle = pencere->findChild<QPushButton *>(QStringLiteral("sepeteEkle"));
        QTest::mouseClick(ekle, Qt::LeftButton);
        // while the lines are sent neither "Kapat" nor Escape closes the window
        if (bitti.isEmpty()) {
            QVERIFY(pencere->gonderiliyor());
            QTest::mouseClick(pencere->findChild<QPushButton *>(QStringLiteral("kapat")), Qt::LeftButton);
            QTest::keyClick(pencere.get(), Qt::Key_Escape);
            QVERIFY(pencere->isVisible());
        }
        QVERIFY(bitti.count() > 0 || bitti.wait(10000));
        QVERIFY(pencere->isVisible());
        // Exactly one message: the summary naming the lines that went in and those that did not.
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].metin,
                 QStringLiteral("2 satır sepete eklendi (satır 1, 2).\n3 satır eklenemedi (satır 3, 4, 5); nedenleri "
                                "listede. Eklenen satırlar yeniden gönderilmez."));
        QCOMPARE(sonuclar(), QStringList({"Sepete eklendi", "Sepete eklendi", "Eklenemedi", "Eklenemedi", "Eklenemedi"}));
        QVERIFY(!metin(2, "NEDEN").isEmpty());
        // Lines after the failing one carry the fixed not-sent text.
        QCOMPARE(metin(3, "NEDEN"), QString::fromUtf8(HizliGonderilmediMesaji));

        QVERIFY(sunucu->reset());
        QTest::mouseClick(ekle, Qt::LeftButton);
        QVERIFY(bitti.wait(10000));
        QCOMPARE(cagrilar(QStringLiteral("SepetEkle2")).size(), 3);
        QCOMPARE(sonuclar(), QStringList(5, QStringLiteral("Sepete eklendi")));
        QCOMPARE(sepet->recordCount(), 5);
    }

    // "Dosya Aç" reads a Windows-1254 list; "Excel Kaydet" writes the preview, which
    // reads back with its lines and states (the not-found line for the distributor).
    void dosyaAcVeExcelKaydet()
    {
        // A semicolon list in single-byte text with one found and one unknown code.
        QTemporaryDir dizin;
        const QString barkod = barkodu(1020);
        const QString csv = dizin.filePath(QStringLiteral("liste.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(barkod.toLatin1() + ";3\r\n\xDE" "AFT-YOK;1\r\n");   // 0xDE: Ş in Windows-1254
        }
        // The file chooser hook returns the path instead of opening a dialog, and is cleared right
        // after the click that used it.
        SetHizliDosyaSecici([csv](QWidget *) { return csv; });
        QSignalSpy bitti(pencere.get(), &Thizlisiparis::aramaBitti);
        QTest::mouseClick(pencere->findChild<QPushButton *>(QStringLiteral("dosyaAc")), Qt::LeftButton);
        SetHizliDosyaSecici({});
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sonuclar(), QStringList({"Bulundu", "Bulunamadı"}));
        // The unknown code is read with its Turkish letter intact.
        QCOMPARE(metin(1, "KOD"), QStringLiteral("ŞAFT-YOK"));

        const QString xlsx = dizin.filePath(QStringLiteral("onizleme.xlsx"));
        // The save dialog hook returns the workbook path in the same way.
        SetKaydetDiyalogu([xlsx](QWidget *, const QString &) { return xlsx; });
        QTest::mouseClick(pencere->findChild<QPushButton *>(QStringLiteral("excelKaydet")), Qt::LeftButton);
        SetKaydetDiyalogu({});
        QVector<QStringList> okunan;
        QString hata;
        QVERIFY2(XlsxIlkIkiSutun(xlsx, okunan, hata), qPrintable(hata));
        // The first two columns of the saved preview are the line number and the code, under a
        // header row.
        QCOMPARE(okunan, QVector<QStringList>({{"Satır", "Kod"}, {"1", barkod}, {"2", "ŞAFT-YOK"}}));
    }

    // The main window opens one window from the general menu and from the stock tab's
    // button; lines that went in bring the basket tab to the front.
    void anaPencereden()
    {
        // The test's own window is destroyed first, so the count below finds only the main
        // window's one.
        pencere.reset();
        dorvanto::test::SunucuOrtami(*sunucu);
        // Without a settings file the main form starts from its defaults.
        QFile::remove(AyarDosyasiYolu());
        auto f = dorvanto::test::AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        // The menu and button are looked at only after start-up has finished.
        QVERIFY(baslangic.wait(10000));
        auto *menu = f->findChild<QMenu *>(QStringLiteral("Genelmenu"));
        QAction *giris = menu->findChild<QAction *>(QStringLiteral("HizliSiparis1"));
        QVERIFY(giris);
        QCOMPARE(giris->text(), QStringLiteral("Hızlı Sipariş"));
        giris->trigger();
        auto *p = f->findChild<Thizlisiparis *>();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->windowTitle(), QStringLiteral("Hızlı Sipariş"));
        auto *tus = f->findChild<QToolButton *>(QStringLiteral("SpeedButton3"));
        QVERIFY(tus);
        QCOMPARE(tus->text(), QStringLiteral("Hızlı Sipariş"));
        QTest::mouseClick(tus, Qt::LeftButton);
        // The stock tab's button brings up the same window instead of a second one.
        QCOMPARE(f->findChildren<Thizlisiparis *>().size(), 1);

        const QString barkod = barkodu(1300);
        QSignalSpy aramaBitti(p, &Thizlisiparis::aramaBitti);
        QGuiApplication::clipboard()->setText(barkod + QStringLiteral("\t1\n"));
        auto *gorunum = p->findChild<DataGrid *>(QStringLiteral("cxGrid1"))->view();
        gorunum->setFocus();
        QTest::keySequence(gorunum, QKeySequence::Paste);
        QVERIFY(aramaBitti.wait(10000));
        QSignalSpy bitti(p, &Thizlisiparis::gonderimBitti);
        QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("sepeteEkle")), Qt::LeftButton);
        QVERIFY(bitti.wait(10000));
        auto *sepetSayfasi = f->findChild<QWidget *>(QStringLiteral("ssepet"));
        QVERIFY(sepetSayfasi);
        // QTRY_VERIFY polls until the basket tab shows, since the switch may come after the send
        // signal.
        QTRY_VERIFY(sepetSayfasi->isVisible());

        // another customer: the window with the old customer's prices closes
        QPointer<Thizlisiparis> acik(p);
        f->oturum().CariDegisti();
        QTRY_VERIFY(!acik);
    }

private:
    // Same filter of the server's call log as in the logic tests.
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray s;
        for (const QJsonValue v : sunucu->calls())
            if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
                s.append(v);
        return s;
    }
    QString barkodu(int stokno) { return stokAlani(stokno, "BARKOD"); }
    QString barkoduAdi(int stokno) { return stokAlani(stokno, "ADI"); }
    // The full stock list is fetched once into m_hepsi and never cleared in cleanup, so it serves
    // every later test; empty when the fetch fails or the stock number is absent.
    QString stokAlani(int stokno, const char *ad)
    {
        if (m_hepsi.rowCount == 0 && !StokListesiGetir(oturum->bagc, QString(), oturum->BilgiKopyasi(), m_hepsi))
            return {};
        const int no = m_hepsi.indexOf(QStringLiteral("STOK_STOKNO")), k = m_hepsi.indexOf(QLatin1String(ad));
        for (int r = 0; r < m_hepsi.rowCount; ++r)
            if (m_hepsi.asInt64(r, no) == stokno)
                return m_hepsi.asString(r, k);
        return {};
    }
    // Ctrl+V of `liste` on the grid, then waits for the lookups.
    void yapistir(const QString &liste)
    {
        // The spy is made before pasting, so a search that ends at once is not missed.
        QSignalSpy bitti(pencere.get(), &Thizlisiparis::aramaBitti);
        QGuiApplication::clipboard()->setText(liste);
        grid->view()->setFocus();
        QTest::keySequence(grid->view(), QKeySequence::Paste);
        QVERIFY(bitti.wait(10000));
    }
    // An amount as a Turkish dealer reads it, from its whole cents: "1.403,44".
    static QString turkceTutar(double tutar)
    {
        const qint64 kurus = qRound64(tutar * 100);
        QString lira = QString::number(qAbs(kurus) / 100);
        // Inserts a dot every three digits from the right: "1234567" takes one at 4, then at 1,
        // giving "1.234.567".
        for (int i = int(lira.size()) - 3; i > 0; i -= 3)
            lira.insert(i, u'.');
        return (kurus < 0 ? QStringLiteral("-") : QString()) + lira + u','
               + QStringLiteral("%1").arg(qAbs(kurus) % 100, 2, 10, QLatin1Char('0'));
    }
    ResultTable &onizleme() { return *tablo; }
    // The SONUC text of each preview line, in order.
    QStringList sonuclar()
    {
        QStringList s;
        const ResultTable &t = onizleme();
        const int k = t.fieldIndex(QStringLiteral("SONUC"));
        for (int r = 0; r < t.recordCount(); ++r)
            s << t.asString(r, k);
        return s;
    }
    // The text the preview table shows for a cell, found by field name.
    QString metin(int satir, const char *ad)
    {
        const ResultTable &t = onizleme();
        return t.displayText(satir, t.fieldIndex(QLatin1String(ad)));
    }
    // Scrolls the cell into view so its rectangle lies inside the viewport; a click selects the
    // line before the double click.
    void satiraCiftTikla(int satir)
    {
        QTableView *v = grid->view();
        const QModelIndex i = v->model()->index(satir, grid->columnIndex(QStringLiteral("KOD")));
        v->scrollTo(i);
        const QPoint yer = v->visualRect(i).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, yer);
    }

    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepet;
    std::unique_ptr<SepetIslemleri> islem;
    std::unique_ptr<Thizlisiparis> pencere;
    // Both point into the window, set in init and dangling once pencere is reset.
    DataGrid *grid = nullptr;
    ResultTable *tablo = nullptr;
    TableData m_hepsi;
};

QTEST_MAIN(TestHizliSiparisPenceresi)
#include "test_hizlisiparispenceresi.moc"
