// The main window: login at creation against the stand-in server, customer-type
// layout, tab captions, the close confirmation, the message dialog's look. With
// DORVANTO_EKRAN_DIZINI set it also writes screenshots of the windows there.
#include "app/anaform.h"
#include "tests/app/anaformgiris.h"

#include "login/girisform.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"
#include "account/seccari.h"
#include "ordering/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"

#include "common/grid/datagrid.h"
#include "common/musteritipi.h"
#include "server/oturum.h"
#include "server/sonuctablosu.h"

#include "login/ayardosyasi.h"
#include "tests/support/testsunucusu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace dorvanto;
using dorvanto::test::Kayitci;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

class AnaFormTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    // Log of what the program asked the platform to do: `cikis` counts program exits and
    // `acilanAdresler` lists opened addresses. Kur runs once per run, Sifirla before every slot.
    Kayitci kayit;

    // QVERIFY inside a helper only returns from the helper, so a failed screenshot marks the test
    // failed while the calling slot keeps running.
    void Kaydet(QWidget *w, const char *ad) { QVERIFY(dorvanto::test::EkranKaydet(w, ad)); }
    // Keys of the columns the grid's column chooser offers, in its order.
    static QStringList Sunulanlar(DataGrid *g)
    {
        // The keys are read from each item's Qt::UserRole data, not from the caption the user
        // sees.
        QStringList l;
        auto *liste = g->columnChooser()->findChild<QListWidget *>(QStringLiteral("kolonListesi"));
        // If the chooser has no list named "kolonListesi", the loop never runs and the result is
        // an empty list.
        for (int i = 0; liste && i < liste->count(); ++i)
            l << liste->item(i)->data(Qt::UserRole).toString();
        return l;
    }
    // A control of the main window, by its designer name.
    template <typename T>
    static T *Bul(const QObject &f, const char *ad)
    {
        // Searches all descendants, so a control on any tab page, menu or embedded window is found
        // by its object name.
        T *w = f.findChild<T *>(QLatin1String(ad));
        if (!w)
            qWarning("no control %s", ad);
        return w;
    }
    // The caption of a tab page, as the tab control shows it.
    static QString SekmeBasligi(const TForm1 &f, QWidget *sayfa)
    {
        auto *s = Bul<RozetliSekmeler>(f, "sPageControl1");
        // indexOf gives -1 for a page not in the tab control, and tabText(-1) is an empty string,
        // so a wrong page shows up as a mismatch against "".
        return s->tabText(s->indexOf(sayfa));
    }
    std::unique_ptr<TForm1> Giris(const QString &id, const QString &ad, bool cariSec)
    {
        return dorvanto::test::AnaFormuAc(id, ad, cariSec);
    }

private slots:
    void initTestCase()
    {
        // Points QStandardPaths at test locations, so the settings file removed in init is never
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // as the program starts: its regional settings and look
        BolgeAyarlariniUygula();
        GorunumUygula(*qApp);
        QVERIFY(TurkceCevirileriYukle(*qApp));
        // One server serves every slot; if it fails to start, its own error text is the failure
        // message.
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        dorvanto::test::SunucuOrtami(*sunucu);
        kayit.Kur();
    }
    void init()
    {
        // Runs before every slot, so each test sees only its own message records and logins start
        // with no saved settings.
        MesajSinama::Ac();
        kayit.Sifirla();
        QFile::remove(AyarDosyasiYolu());
    }

    void tip3()
    {
        // Dealer login with no customer choice; the checks below expect customer type 3.
        auto f = Giris(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        // The spy exists before the wait on the user label below, so a start-up signal emitted
        // during that wait is still counted.
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        // QTRY_COMPARE polls up to the default five seconds while the header is filled.
        QTRY_COMPARE(Bul<QLabel>(*f, "kullanicilbl")->text(), QStringLiteral("BAYI"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Dorvanto Otomotiv B2B Programı"));
        // The application title is the program's own value; the platform's display
        // name stays unset, so that it is not appended to every window's title.
        QCOMPARE(UygulamaBasligi(), QStringLiteral("Dorvanto Otomotiv B2B"));
        // Qt returns applicationName as the display name when none is set, so this equality shows
        // it stayed unset.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        // The message goes through the MesajSinama seam, which records its title instead of
        // blocking; Temizle drops the record afterwards.
        StandartMesaj(QStringLiteral("Deneme"), QMessageBox::Warning, f.get());
        QCOMPARE(MesajSinama::Kayitlar().last().baslik, QStringLiteral("Dorvanto Otomotiv B2B"));
        MesajSinama::Temizle();
        QVERIFY(Bul<QLabel>(*f, "saticilbl")->text().contains(QStringLiteral(" Telefonu: ")));
        // Type 3 gets neither the customer change button nor the R1 action.
        QVERIFY(Bul<QToolButton>(*f, "musteritus")->isHidden());
        QVERIFY(!Bul<QAction>(*f, "R1")->isVisible());
        QCOMPARE(Bul<RozetliSekmeler>(*f, "sPageControl1")->count(), 9);
        const QStringList basliklar = {"Stok Listesi", "Sepet", "Önceki Siparişler", "Cari Ekstre", "Yeni Stoklar",
                                       "Kampanyalı Stoklar", "Duyurular", "Bakiyeler", "Sanal Pos"};
        // Captions are compared by position, so the order of the nine tabs is part of the check.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(Bul<RozetliSekmeler>(*f, "sPageControl1")->tabText(i), basliklar[i]);
        // With DORVANTO_WEBSITE unset both sides are the same text and the comparison always
        // holds; the next line still requires a non-empty caption.
        QCOMPARE(Bul<QAction>(*f, "WebSitesi1")->text(), qEnvironmentVariable("DORVANTO_WEBSITE", QString()).isEmpty()
                                              ? Bul<QAction>(*f, "WebSitesi1")->text() : qEnvironmentVariable("DORVANTO_WEBSITE"));
        QVERIFY(!Bul<QAction>(*f, "WebSitesi1")->text().isEmpty());
        // a caption written by the basket screen reaches its tab
        emit f->findChild<TSepetSayfasi *>()->baslikDegisti(QStringLiteral("12=Sepet"));
        QCOMPARE(SekmeBasligi(*f, Bul<QWidget>(*f, "ssepet")), QStringLiteral("12=Sepet"));
        // the picture shows what the start-up task loaded (header and banners)
        QTRY_VERIFY_WITH_TIMEOUT(baslangic.count() > 0, 30000);   // may have come during an earlier wait
        // Gives the last repaint a moment before the screenshot.
        QTest::qWait(50);
        Kaydet(f.get(), "ana-pencere-tip3");

        // Type 3: the basket's "Durum" column is hidden and not offered by the column
        // chooser; the rule names the grid's column.
        QCOMPARE(MusteriTipiKurali(QStringLiteral("sepet"), QStringLiteral("DURUM"), f->oturum().MusteriTipi()), false);
        DataGrid *sepet = Bul<DataGrid>(*f, "cxGrid2");
        // The column still exists in the grid; it is hidden and left out of the chooser, not
        // removed.
        QVERIFY(sepet->columnIndex(QStringLiteral("DURUM")) >= 0);
        QVERIFY(!sepet->isColumnVisible(QStringLiteral("DURUM")));
        QVERIFY(!sepet->isColumnOffered(QStringLiteral("DURUM")));
        sepet->showColumnChooser();
        QVERIFY(sepet->columnChooser());
        const QStringList sunulan = Sunulanlar(sepet);
        QVERIFY(sunulan.contains(QStringLiteral("STOKADI")));
        QVERIFY(!sunulan.contains(QStringLiteral("DURUM")));
        sepet->columnChooser()->close();

        // "Çıkış" asks; No keeps the window, Yes ends the program
        MesajSinama::SonrakiCevap(mrNo);
        Bul<QAction>(*f, "G1")->trigger();
        QVERIFY(f->isVisible());
        // No exit was requested, so the exit count is still zero.
        QCOMPARE(kayit.cikis, 0);
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"));
        QCOMPARE(MesajSinama::Kayitlar().last().varsayilan, QStringLiteral("Evet"));
        MesajSinama::SonrakiCevap(mrYes);
        // Closing the window asks the same question; with Yes queued the program exit is requested
        // once.
        f->close();
        QCOMPARE(kayit.cikis, 1);

        Bul<QAction>(*f, "WebSitesi1")->trigger();
        QCOMPARE(kayit.acilanAdresler, QStringList{sunucu->adres() + QStringLiteral("/")});
    }

    // The basket's "Durum" column is offered again for the other types.
    void durumSutunuDigerTiplerde_data()
    {
        // Rows: customer types 0, 1 and 4 show and offer the column, type 3 hides it.
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << true;
    }
    void durumSutunuDigerTiplerde()
    {
        QFETCH(int, tip);
        QFETCH(bool, gorunur);
        // A window built without login; the type is applied straight to the basket page instead of
        // coming from a session.
        TForm1 f;
        auto *sayfa = f.findChild<TSepetSayfasi *>();
        QVERIFY(sayfa);
        sayfa->MusteriTipiUygula(tip);
        DataGrid *sepet = Bul<DataGrid>(f, "cxGrid2");
        QCOMPARE(sepet->isColumnVisible(QStringLiteral("DURUM")), gorunur);
        QCOMPARE(sepet->isColumnOffered(QStringLiteral("DURUM")), gorunur);
        // A type with no rule for the column counts as visible, which value_or(true) expresses;
        // only type 3 yields false.
        QCOMPARE(MusteriTipiKurali(QStringLiteral("sepet"), QStringLiteral("DURUM"), tip).value_or(true), gorunur);
    }

    // The status legend under the tabs: its caption, then the six states, each with
    // its icon before its text.
    void durumAciklamasi()
    {
        TForm1 f;
        QWidget *panel = f.findChild<QWidget *>(QStringLiteral("durumpanel"));
        QVERIFY(panel);
        QList<QLabel *> etiketler;
        // Layout items that are not labels are skipped, so spacers or other widgets don't shift
        // the positions.
        for (int i = 0; i < panel->layout()->count(); ++i)
            if (auto *l = qobject_cast<QLabel *>(panel->layout()->itemAt(i)->widget()))
                etiketler << l;
        // Thirteen labels: the caption, then an icon and a text for each of the six states.
        QCOMPARE(etiketler.size(), 13);
        QCOMPARE(etiketler[0]->text(), QStringLiteral("Durum Açıklaması:    "));
        const QStringList metinler = {" Stok mevcut  ", " Telefon Açınız  ", " Yolda  ",
                                      " Tedarik Sürecinde ", " Özel Sipariş  ", " Yok  "};
        QList<QImage> simgeler;
        for (int i = 0; i < 6; ++i) {
            // State i uses labels 1+2i and 2+2i; for i = 2 ("Yolda") these are labels 5 and 6.
            QLabel *simge = etiketler[1 + 2 * i];
            QLabel *metin = etiketler[2 + 2 * i];
            // The icon labels carry only a pixmap; an empty pixmap fails with the state's text as
            // message.
            QVERIFY(simge->text().isEmpty());
            QVERIFY2(!simge->pixmap().isNull(), qPrintable(metinler[i]));
            QCOMPARE(metin->text(), metinler[i]);
            // Icon names follow {1, 2, 3, 5, 4, 0} by position: the fourth state ("Tedarik
            // Sürecinde") is durumsimge5 and the last ("Yok") durumsimge0.
            QCOMPARE(simge->objectName(), QStringLiteral("durumsimge%1").arg(QList<int>{1, 2, 3, 5, 4, 0}[i]));
            // Screen readers get the state's text without its padding spaces.
            QCOMPARE(simge->accessibleName(), metinler[i].trimmed());
            simgeler << simge->pixmap().toImage();
        }
        // six different icons
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j)
                QVERIFY2(simgeler[i] != simgeler[j], qPrintable(metinler[i] + metinler[j]));
    }

    void tip1()
    {
        // Sales-representative login with a customer chosen at start; this type shows the customer
        // change controls.
        auto f = Giris(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QTRY_COMPARE(Bul<QLabel>(*f, "kullanicilbl")->text(), QStringLiteral("SATICI"));
        QVERIFY(!Bul<QToolButton>(*f, "musteritus")->isHidden());
        QVERIFY(Bul<QAction>(*f, "R1")->isVisible());
        for (const char *izgara : {"stok", "sepet", "YENILER", "kampstok"})
            QCOMPARE(MusteriTipiKurali(QLatin1String(izgara), QStringLiteral("KALAN"), f->oturum().MusteriTipi()), true);
        // The customer chosen at login, kept to prove the change picks a different one.
        const int eski = f->oturum().sbilgi.CARINO();
        QVERIFY(eski > 0);
        QCOMPARE(Bul<QLabel>(*f, "cariadilbl")->text(), f->oturum().sbilgi.CariAdi());
        QTRY_VERIFY_WITH_TIMEOUT(baslangic.count() > 0, 30000);   // may have come during an earlier wait
        QTest::qWait(50);
        Kaydet(f.get(), "ana-pencere-tip1");

        // a stock list to be emptied by the change of customer
        QSignalSpy arama(f->findChild<StokListesiSayfasi *>(), &StokListesiSayfasi::aramaBitti);
        // A search that fills the stock grid, so the customer change can be seen to empty it.
        Bul<QLineEdit>(*f, "araedit")->setText(QStringLiteral("FREN"));
        Bul<QToolButton>(*f, "SpeedButton2")->click();
        QVERIFY(arama.wait(10000));
        QVERIFY(Bul<DataGrid>(*f, "cxGrid1")->table()->recordCount() > 0);
        // The customer statement tab is put in front and focus moved to the tab control, so moving
        // both back to the stock list after the change can be checked.
        Bul<RozetliSekmeler>(*f, "sPageControl1")->setCurrentWidget(Bul<QWidget>(*f, "sccariekstre"));
        Bul<RozetliSekmeler>(*f, "sPageControl1")->setFocus();
        sunucu->reset();

        // "Başka Cari Seç": another customer is chosen
        int yeni = 0;
        QString kod, cariAdi;
        ModalIsle<Tseccari>([&](Tseccari *s) {
            // "sBitBtn2" lists all customers, so a customer other than the current one is
            // available.
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);   // all customers
            ResultTable *t = s->findChild<ResultTable *>(QStringLiteral("CARILER"));
            DataGrid *g = s->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
            QVERIFY(t && g);
            const int c = t->fieldIndex(QStringLiteral("CARINO"));
            // Takes the first row with a positive customer number different from the old one; if
            // none exists, `yeni` stays 0 and the check after the click fails.
            for (int r = 0; r < t->recordCount(); ++r)
                if (t->asInteger(r, c) > 0 && t->asInteger(r, c) != eski) {
                    yeni = t->asInteger(r, c);
                    kod = t->asString(r, t->fieldIndex(QStringLiteral("CARIKOD")));
                    cariAdi = t->asString(r, t->fieldIndex(QStringLiteral("CARIADI")));
                    g->focusRow(r);
                    break;
                }
            // Confirms the row focused above as the new customer.
            QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("secbtn")), Qt::LeftButton);
        });
        Bul<QToolButton>(*f, "musteritus")->click();
        QVERIFY(yeni > 0);
        QCOMPARE(f->oturum().sbilgi.CARINO(), yeni);
        QCOMPARE(f->oturum().sbilgi.carikod(), kod);
        QCOMPARE(f->oturum().sbilgi.CariAdi(), cariAdi);
        // the header shows the new customer
        QCOMPARE(Bul<QLabel>(*f, "kullanicilbl")->text(), f->oturum().sbilgi.ADI());
        QCOMPARE(Bul<QLabel>(*f, "cariadilbl")->text(), cariAdi);
        QCOMPARE(Bul<QLabel>(*f, "saticilbl")->text(), f->oturum().sbilgi.SaticiAdi() + QStringLiteral(" Telefonu: ")
                                             + f->oturum().sbilgi.SaticiTelefon() + QStringLiteral(" email: ")
                                             + f->oturum().sbilgi.SaticiMail());
        // the basket of the new customer was loaded
        QList<int> sepetler;
        for (const QJsonValue &c : sunucu->calls())
            if (c[QStringLiteral("method")].toString() == QLatin1String("SepetVer2"))
                sepetler << c[QStringLiteral("params")].toArray().at(0).toInt();
        QVERIFY(sepetler.contains(yeni));
        // The old customer's basket must not be loaded again.
        QVERIFY(!sepetler.contains(eski));
        // The basket caption is the record count with the "=Sepet" suffix, e.g. 3 rows give
        // "3=Sepet".
        QCOMPARE(SekmeBasligi(*f, Bul<QWidget>(*f, "ssepet")), QString::number(Bul<DataGrid>(*f, "cxGrid2")->table()->recordCount()) + QStringLiteral("=Sepet"));
        // the stock list is empty, its tab in front, the search box focused and selected
        QCOMPARE(Bul<DataGrid>(*f, "cxGrid1")->table()->recordCount(), 0);
        QCOMPARE(SekmeBasligi(*f, Bul<QWidget>(*f, "sstoklistesi")), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(Bul<RozetliSekmeler>(*f, "sPageControl1")->currentWidget(), Bul<QWidget>(*f, "sstoklistesi"));
        // Focus goes to the search box with its old text selected, so typing replaces it.
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(Bul<QLineEdit>(*f, "araedit")));
        QCOMPARE(Bul<QLineEdit>(*f, "araedit")->selectedText(), QStringLiteral("FREN"));
        QCOMPARE(kayit.cikis, 0);

        // closed without a choice: the work goes on with the same customer, refreshed
        ModalIsle<Tseccari>([](Tseccari *s) { s->reject(); });
        emit f->findChild<StokListesiSayfasi *>()->baslikDegisti(QStringLiteral("5=Stok Listesi"));
        Bul<RozetliSekmeler>(*f, "sPageControl1")->setCurrentIndex(3);
        Bul<QToolButton>(*f, "musteritus")->click();
        QCOMPARE(f->oturum().sbilgi.CARINO(), yeni);
        // The caption set to "5=Stok Listesi" just above is back to zero rows.
        QCOMPARE(SekmeBasligi(*f, Bul<QWidget>(*f, "sstoklistesi")), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(Bul<RozetliSekmeler>(*f, "sPageControl1")->currentIndex(), 0);
        QCOMPARE(kayit.cikis, 0);
    }

    void tip4KampanyaSekmesiGizli()
    {
        auto f = Giris(QStringLiteral("DEMO-BAYI4"), QStringLiteral("BAYI4"), false);
        QVERIFY(f);
        // The DEMO-BAYI4 login must give customer type 4 for the checks below to test that type.
        QCOMPARE(f->oturum().MusteriTipi(), 4);
        auto *sekmeler = Bul<RozetliSekmeler>(*f, "sPageControl1");
        // The page still exists but its tab is not visible.
        QVERIFY(!sekmeler->isTabVisible(sekmeler->indexOf(Bul<QWidget>(*f, "skampanyali"))));
        QVERIFY(Bul<QToolButton>(*f, "musteritus")->isHidden());
        QVERIFY(!Bul<QAction>(*f, "R1")->isVisible());
        // Type 5 has no column rules at all.
        QVERIFY(MusteriTipiSutunKurallari(5).isEmpty());
    }

    // Qt's own texts the dealer meets are Turkish: the save dialog of "Excel Kaydet",
    // the edit context menu, the errors of the network layer.
    void qtMetinleriTurkce_data()
    {
        // Each row is a Qt translation context and its English source text.
        QTest::addColumn<QString>("baglam");
        QTest::addColumn<QString>("metin");
        QTest::newRow("dialog: look in") << "QFileDialog" << "Look in:";
        QTest::newRow("dialog: file name") << "QFileDialog" << "File &name:";
        QTest::newRow("dialog: save") << "QPlatformTheme" << "Save";
        QTest::newRow("dialog: cancel") << "QPlatformTheme" << "Cancel";
        QTest::newRow("menu: copy") << "QLineEdit" << "&Copy";
        QTest::newRow("menu: paste") << "QLineEdit" << "&Paste";
        QTest::newRow("network: refused") << "QAbstractSocket" << "Connection refused";
        QTest::newRow("json: unterminated") << "QJsonParseError" << "unterminated object";
    }
    void qtMetinleriTurkce()
    {
        QFETCH(QString, baglam);
        QFETCH(QString, metin);
        // translate returns the source text unchanged when no translation exists, so any
        // difference means the Turkish file loaded in initTestCase covers it.
        const QString ceviri = QCoreApplication::translate(baglam.toLatin1().constData(), metin.toLatin1().constData());
        QVERIFY2(ceviri != metin, qPrintable(baglam + ": " + metin));
    }

    // A badge on one tab leaves the tabs after it as they are drawn without it.
    void rozetSonrakiSekmeleriOrtmez()
    {
        // Builds a fresh tab control with three fixed-size tabs, selects the third, and samples
        // one pixel per tab 8 pixels below its top at its horizontal centre.
        auto renkler = [](const QString &ilk) {
            RozetliSekmeler s;
            s.Cubuk()->SetSekmeBoyutu(QSize(120, 50));
            for (const QString &b : {ilk, QStringLiteral("Önceki Siparişler"), QStringLiteral("Cari Ekstre")})
                s.addTab(new QWidget(&s), b);
            s.resize(500, 200);
            s.setCurrentIndex(2);
            s.show();
            // Lets the shown control paint before its tab bar is grabbed.
            QTest::qWait(20);
            const QImage im = s.tabBar()->grab().toImage();
            QList<QRgb> l;
            for (int i = 0; i < 3; ++i)
                l << im.pixel(s.tabBar()->tabRect(i).center().x(), s.tabBar()->tabRect(i).top() + 8);
            return l;
        };
        const QList<QRgb> rozetsiz = renkler(QStringLiteral("Stok Listesi"));
        // The "520=" prefix puts a badge on the first tab; the sampled colours must match the
        // unbadged drawing.
        const QList<QRgb> rozetli = renkler(QStringLiteral("520=Stok Listesi"));
        QCOMPARE(rozetli, rozetsiz);
        QCOMPARE(rozetli[0], rozetli[1]);   // two unselected tabs look alike
        QVERIFY(rozetli[1] != rozetli[2]);  // the selected one stands out
    }

    void mesajKutusu_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("evetHayir");
        QTest::addColumn<int>("varsayilan");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("odak");
        // Question messages have Yes/No with either default; the other types have only OK.
        QTest::newRow("soru hayir") << int(mtSoru) << true << int(vdHayir) << "Soru" << "Hayır";
        QTest::newRow("soru evet") << int(mtSoru) << true << int(vdEvet) << "Soru" << "Evet";
        QTest::newRow("hata") << int(mtHata) << false << int(vdTamam) << "Hata" << "Tamam";
        QTest::newRow("uyari") << int(mtUyari) << false << int(vdTamam) << "Uyarı" << "Tamam";
        QTest::newRow("bilgi") << int(mtBilgi) << false << int(vdTamam) << "Bilgi" << "Tamam";
    }
    void mesajKutusu()
    {
        QFETCH(int, tur);
        QFETCH(bool, evetHayir);
        QFETCH(int, varsayilan);
        QFETCH(QString, baslik);
        QFETCH(QString, odak);
        QWidget sahip;
        // A shown owner with a known geometry, so the dialog's centring can be measured against
        // it.
        sahip.setGeometry(100, 100, 600, 400);
        sahip.show();
        auto k = MesajKutusuOlustur(QStringLiteral("Deneme"), tur, evetHayir ? EvetHayir : YalnizTamam, varsayilan, &sahip);
        QCOMPARE(k->windowTitle(), baslik);
        QCOMPARE(k->font().pointSize(), 15);
        QCOMPARE(k->buttons().size(), evetHayir ? 2 : 1);
        k->show();
        // Focus arrives after the dialog is shown, hence the polling.
        QTRY_VERIFY(k->focusWidget());
        // The focused button is the default one, identified by its caption.
        QCOMPARE(qobject_cast<QAbstractButton *>(k->focusWidget())->text(), odak);
        // Allows two pixels of rounding between the dialog's and the owner's horizontal centres.
        QVERIFY(qAbs(k->frameGeometry().center().x() - sahip.frameGeometry().center().x()) <= 2);
        k->close();
        // through the seam: the answer, the sound
        MesajSinama::SonrakiCevap(evetHayir ? mrNo : mrOk);
        QCOMPARE(MesajGoster(QStringLiteral("Deneme"), tur, evetHayir ? EvetHayir : YalnizTamam, varsayilan),
                 evetHayir ? int(mrNo) : int(mrOk));
        // The sound is looked up by the type's integer value, so every type used in the data rows
        // must be between 0 and 3.
        const QString ses[] = {"exclamation", "hand", "asterisk", "question"};
        QCOMPARE(MesajSinama::Kayitlar().last().ses, ses[tur]);
    }
};

// Creates the application object the widgets need and runs every private slot in declaration
// order, each data row separately.
QTEST_MAIN(AnaFormTesti)
#include "test_anaform.moc"
