// The add-to-basket dialog on its own: what it shows for each source, its totals, its
// keys and its results. No server: the photo address points nowhere.
#include "common/adresler.h"
#include "catalogue/asyncresim.h"
#include "app/mesajgoster.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokayarinti.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace dorvanto;

namespace {

// Builds a one-row stock packet. Values are set by column index, so v must stay in the same order
// as alanlar. k goes into column K, and kdvDahil goes into KDVDAHIL.
TableData stokSatiri(int k, double kdvDahil = 118.0)
{
    TableData t;
    const QList<QPair<QString, FieldType>> alanlar = {
        {"STOK_STOKNO", FieldType::Int}, {"BARKOD", FieldType::String}, {"ADI", FieldType::String},
        {"MARKA", FieldType::String},    {"FINISHKOD", FieldType::String}, {"MODEL", FieldType::String},
        {"FIYAT", FieldType::Float},     {"NETFIYAT", FieldType::Float}, {"KDVDAHIL", FieldType::Float},
        {"KDV", FieldType::Float},       {"INDIRIMYAZI", FieldType::String}, {"K", FieldType::Int}};
    for (const auto &a : alanlar)
        t.addColumn(FieldDef(a.first, a.second));
    const int r = t.appendRow();
    // The stock number 1042 matches the number the tests pass to the dialog's constructor.
    const QVariantList v = {1042, "AB-1200", QString::fromUtf8("FREN BALATASI"), "BOSCH", "FK-9", "CORSA",
                            150.0, 100.0, kdvDahil, 18.0, "25", k};
    for (int c = 0; c < v.size(); ++c)
        t.set(r, c, v[c]);
    return t;
}

// Builds a one-line basket whose MIKTAR is the given quantity. With a net price of 33.33 and 18 %
// tax, sepetSatiri expects 39.33 per unit (33.33 × 1.18 = 39.3294) and 117.99 for 3.
TableData sepetTablosu(double miktar)
{
    TableData t;
    const QList<QPair<QString, FieldType>> alanlar = {
        {"SIRANO", FieldType::Int},      {"STOKNO", FieldType::Int},   {"BARKOD", FieldType::String},
        {"STOKADI", FieldType::String},  {"MARKA", FieldType::String}, {"FINISHKOD", FieldType::String},
        {"MODEL", FieldType::String},    {"BIRIMFIYAT", FieldType::Float}, {"NETBIRIMFIYAT", FieldType::Float},
        {"KDV", FieldType::Float},       {"MIKTAR", FieldType::Float}};
    for (const auto &a : alanlar)
        t.addColumn(FieldDef(a.first, a.second));
    const int r = t.appendRow();
    const QVariantList v = {7, 2001, "XY-1", "YAG FILTRESI", "MANN", "F1", "ASTRA", 50.0, 33.33, 18.0, miktar};
    for (int c = 0; c < v.size(); ++c)
        t.set(r, c, v[c]);
    return t;
}

} // namespace

class TestStokAyrinti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The English locale gives "," as the thousands separator and "." as the decimal point, as
        // in "1,180.00".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // resimAdresiEtkinlesinceKurulur expects the stock number to be appended to this base.
        SetResimTabanAdresi("http://127.0.0.1:1/resimgoster.ashx?id=");
        MesajSinama::Ac();
    }
    void init() { MesajSinama::Temizle(); }

    void kontroller()
    {
        // Widgets are looked up by object name. The quantity box runs from 1 to 10000 and starts
        // at 1.
        Tstokayarinti d(nullptr, 5);
        QCOMPARE(d.windowTitle(), QString("Sepete Ekle"));
        for (const char *ad : {"barkod", "adi", "finishkod", "marka", "model", "AsyncResim1", "adet", "Label2",
                               "indirimoran", "birimfiyat", "indtutar", "kdvdahiltutar", "geneltutar",
                               "ParcaliTus1", "ParcaliTus2"})
            QVERIFY2(d.findChild<QWidget *>(ad), ad);
        QCOMPARE(d.adet->minimum(), 1);
        QCOMPARE(d.adet->maximum(), 10000);
        QCOMPARE(d.adet->value(), 1);
        QCOMPARE(d.ParcaliTus1->text(), QString::fromUtf8("Sipariş ekle"));
        QCOMPARE(d.ParcaliTus2->text(), QString::fromUtf8("Vazgeç"));
        QCOMPARE(d.Label2->text(), QString("Fiyat:"));
        QCOMPARE(d.indirimoran->text(), QString::fromUtf8("İndirim:"));
    }

    void kaynagaGore_data()
    {
        QTest::addColumn<int>("kaynak");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("fiyatEtiketi");
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("kdvDahil");
        QTest::addColumn<bool>("duzenlenir");
        // Stock rows with type 1 may edit the price, and type 3 may not.
        QTest::newRow("stock type 1") << int(Kaynak::StokListesi) << 0 << 1 << "Fiyat:"
                                      << QString::fromUtf8("İndirim: %25") << "118.01" << true;
        QTest::newRow("stock type 3") << int(Kaynak::StokListesi) << 0 << 3 << "Fiyat:"
                                      << QString::fromUtf8("İndirim: %25") << "118.01" << false;
        // K = 1 switches the price label and the discount text to their campaign forms.
        QTest::newRow("stock campaign") << int(Kaynak::StokListesi) << 1 << 3
                                        << QString::fromUtf8("Kampanyalı Fiyat:")
                                        << QString::fromUtf8("Kampanyalı 25") << "118.01" << false;
        // The row carries 118.01, but the new-parts source shows 118.00, which is the 100.00 net
        // price × 1.18.
        QTest::newRow("new products client tax") << int(Kaynak::YeniStoklar) << 0 << 2 << "Fiyat:"
                                                 << QString::fromUtf8("İndirim:  % 25") << "118.00" << true;
        QTest::newRow("campaign list type 1") << int(Kaynak::KampanyaListesi) << 0 << 1
                                              << QString::fromUtf8("Kampanyalı Fiyat:")
                                              << QString::fromUtf8("Kampanyalı 25") << "118.01" << false;
    }
    // The price, discount and tax fields are read-only for every source. Only the price field's
    // editability changes from row to row.
    void kaynagaGore()
    {
        QFETCH(int, kaynak);
        QFETCH(int, k);
        QFETCH(int, tip);
        QFETCH(QString, fiyatEtiketi);
        QFETCH(QString, indirim);
        QFETCH(QString, kdvDahil);
        QFETCH(bool, duzenlenir);
        ResultTable t;
        t.loadFromPacket(stokSatiri(k, 118.01));
        Tstokayarinti d(nullptr, 1042);
        d.Doldur(t, 0, Kaynak(kaynak), tip);
        QCOMPARE(d.barkod->text(), QString("AB-1200"));
        QCOMPARE(d.adi->text(), QString::fromUtf8("FREN BALATASI"));
        QCOMPARE(d.marka->text(), QString("BOSCH"));
        QCOMPARE(d.finishkod->text(), QString("FK-9"));
        QCOMPARE(d.model->text(), QString("CORSA"));
        QCOMPARE(d.birimfiyat->text(), QString("150.00"));
        QCOMPARE(d.indtutar->text(), QString("100.00"));
        QCOMPARE(d.kdvdahiltutar->text(), kdvDahil);
        QCOMPARE(d.Label2->text(), fiyatEtiketi);
        QCOMPARE(d.indirimoran->text(), indirim);
        QCOMPARE(!d.birimfiyat->isReadOnly(), duzenlenir);
        QVERIFY(d.indtutar->isReadOnly());
        QVERIFY(d.kdvdahiltutar->isReadOnly());
        QVERIFY(d.geneltutar->isReadOnly());
        // The first total starts from the server's tax-inclusive price...
        d.show();
        QCOMPARE(d.geneltutar->text(), QString("118.01"));
        // ...a quantity change from the field's value.
        d.adet->setValue(2);
        // After a change the total comes from the field: 2 × 118.00 = 236.00 for the new-parts
        // row, and 2 × 118.01 = 236.02 for the others.
        QCOMPARE(d.geneltutar->text(), kdvDahil == "118.00" ? QString("236.00") : QString("236.02"));
    }

    void miktarDegisince()
    {
        ResultTable t;
        t.loadFromPacket(stokSatiri(0, 118.0));
        Tstokayarinti d(nullptr, 1042);
        d.Doldur(t, 0, Kaynak::StokListesi, 3);
        d.show();
        QCOMPARE(d.geneltutar->text(), QString("118.00"));
        // 4 × 118.00 = 472.00.
        d.adet->setValue(4);
        QCOMPARE(d.geneltutar->text(), QString("472.00"));
        // Typing in the box: select all, type 10.
        d.adet->setFocus();
        d.adet->selectAll();
        QTest::keyClicks(d.adet, "10");
        QCOMPARE(d.adet->text(), QString("10"));
        // The total follows the typed text: 10 × 118.00 = 1,180.00, with the English thousands
        // separator.
        QCOMPARE(d.geneltutar->text(), QString("1,180.00"));
    }

    void birimFiyatDuzenlemesiToplamiDegistirmez()
    {
        ResultTable t;
        t.loadFromPacket(stokSatiri(0, 118.0));
        Tstokayarinti d(nullptr, 1042);
        d.Doldur(t, 0, Kaynak::StokListesi, 1);
        d.show();
        QVERIFY(!d.birimfiyat->isReadOnly());
        d.birimfiyat->setFocus();
        d.birimfiyat->selectAll();
        QTest::keyClicks(d.birimfiyat, "99");
        QTest::keyClick(d.birimfiyat, Qt::Key_Return);  // consumed: the dialog stays open
        QVERIFY(d.isVisible());
        // A result of 0 means the dialog has not been closed with a result.
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.birimfiyat->text(), QString("99"));  // Enter does not reformat the price
        QCOMPARE(d.birimfiyat->deger(), 99.0);
        // Editing the unit price to 99 changes neither the tax-inclusive price nor the total.
        QCOMPARE(d.kdvdahiltutar->text(), QString("118.00"));
        QCOMPARE(d.geneltutar->text(), QString("118.00"));
    }

    void sepetSatiri()
    {
        ResultTable t;
        t.loadFromPacket(sepetTablosu(3));
        Tstokayarinti d(nullptr, 2001);
        d.Doldur(t, 0, Kaynak::SepetSatiri, 1);
        d.show();
        // The quantity comes from the line's MIKTAR. The price stays read-only for a basket line
        // even with type 1.
        QCOMPARE(d.adet->value(), 3);
        QCOMPARE(d.adi->text(), QString("YAG FILTRESI"));
        QVERIFY(d.birimfiyat->isReadOnly());
        QCOMPARE(d.kdvdahiltutar->text(), QString("39.33"));
        QCOMPARE(d.geneltutar->text(), QString("117.99"));
    }

    void enterHemenOnaylar()
    {
        ResultTable t;
        t.loadFromPacket(stokSatiri(0));
        Tstokayarinti d(nullptr, 1042);
        d.Doldur(t, 0, Kaynak::StokListesi, 3);
        // The single shot runs inside exec's event loop. Return in the spin box's line edit
        // accepts at once with the starting quantity 1.
        QTimer::singleShot(0, &d, [&d] { QTest::keyClick(d.adet->findChild<QLineEdit *>(), Qt::Key_Return); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        double m = 0;
        QVERIFY(d.Miktar(m));
        QCOMPARE(m, 1.0);
    }

    void escapeHicbirSeyYapmaz()
    {
        Tstokayarinti d(nullptr, 1);
        QTimer::singleShot(0, &d, [&d] {
            // Escape is sent both to the dialog and to the spin box's line edit, and neither
            // closes it. Only Vazgeç ends the run here, with Rejected.
            QTest::keyClick(&d, Qt::Key_Escape);
            QTest::keyClick(d.adet->findChild<QLineEdit *>(), Qt::Key_Escape);
            QVERIFY(d.isVisible());
            d.ParcaliTus2->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }

    void kapatmaVazgecer()
    {
        Tstokayarinti d(nullptr, 1);
        // Closing the window while exec runs gives Rejected.
        QTimer::singleShot(0, &d, [&d] { d.close(); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }

    void bosAdetOnaylanmaz()
    {
        Tstokayarinti d(nullptr, 1);
        QTimer::singleShot(0, &d, [&d] {
            // An empty quantity makes "Sipariş ekle" show one warning, with the "enter a quantity"
            // text, and leaves the dialog open.
            d.adet->findChild<QLineEdit *>()->clear();
            d.ParcaliTus1->click();   // refused with a warning, the dialog stays
            QVERIFY(d.isVisible());
            d.ParcaliTus2->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].metin, QString::fromUtf8(AdetGirinizMesaji));
        QCOMPARE(k[0].tur, int(mtUyari));
    }

    // A typed quantity, confirmed with Enter or with "Sipariş ekle": the total follows
    // the typing; a whole number is handed over as typed (also above the spin range),
    // anything else is refused with a warning, the field back at its last valid value
    // and the total following it.
    void yazilanAdetinOnayi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("dugmeyle");
        QTest::addColumn<QString>("tutarYazinca");
        QTest::addColumn<bool>("onaylanir");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("alanSonra");
        QTest::addColumn<QString>("tutarSonra");
        const QString tam = QString::fromUtf8(AdetTamSayiMesaji), bos = QString::fromUtf8(AdetGirinizMesaji);
        for (bool dugme : {false, true}) {
            const char *s = dugme ? " / Sipariş ekle" : " / Enter";
            // 20000 × 118.00 = 2,360,000.00, and the number is accepted as typed even though it is
            // above the box's maximum of 10000.
            QTest::addRow("20000%s", s) << "20000" << dugme << "2,360,000.00" << true << 20000.0 << "" << "" << "";
            QTest::addRow("7%s", s) << "7" << dugme << "826.00" << true << 7.0 << "" << "" << "";
            // While "12,5" is being typed the field holds 12, so the total is 12 × 118 = 1,416.00.
            // The value is refused with the whole-number warning and the field stays at 12.
            QTest::addRow("12,5%s", s) << "12,5" << dugme << "1,416.00" << false << 0.0 << tam << "12" << "1,416.00";
            QTest::addRow("3.5%s", s) << "3.5" << dugme << "354.00" << false << 0.0 << tam << "3" << "354.00";
            // A typed 0 gives a total of 0.00. It is refused with the "enter a quantity" warning,
            // and the field goes back to 1 with the total back at 118.00.
            QTest::addRow("0%s", s) << "0" << dugme << "0.00" << false << 0.0 << bos << "1" << "118.00";
        }
    }
    void yazilanAdetinOnayi()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, dugmeyle);
        ResultTable t;
        t.loadFromPacket(stokSatiri(0, 118.0));
        Tstokayarinti d(nullptr, 1042);
        d.Doldur(t, 0, Kaynak::StokListesi, 3);
        QString yazinca, tutarYazinca, alanSonra, tutarSonra;
        // Runs inside exec. If the confirm left the dialog open, the field and total are recorded
        // and Vazgeç is clicked. For accepted rows those strings stay empty, matching the ""
        // columns.
        QTimer::singleShot(0, &d, [&] {
            auto *kutu = d.findChild<QSpinBox *>("adet");
            auto *satir = kutu->findChild<QLineEdit *>();
            auto *tutar = d.findChild<QLineEdit *>("geneltutar");
            kutu->setFocus();
            kutu->selectAll();
            QTest::keyClicks(satir, yazilan);
            yazinca = satir->text();
            tutarYazinca = tutar->text();
            if (dugmeyle)
                QTest::mouseClick(d.findChild<QPushButton *>("ParcaliTus1"), Qt::LeftButton);
            else
                QTest::keyClick(satir, Qt::Key_Return);
            if (d.isVisible()) {
                alanSonra = satir->text();
                tutarSonra = tutar->text();
                QTest::mouseClick(d.findChild<QPushButton *>("ParcaliTus2"), Qt::LeftButton);
            }
        });
        const int sonuc = d.exec();
        QCOMPARE(yazinca, yazilan);
        QTEST(tutarYazinca, "tutarYazinca");
        QTEST(alanSonra, "alanSonra");
        QTEST(tutarSonra, "tutarSonra");
        const auto k = MesajSinama::Kayitlar();
        QFETCH(bool, onaylanir);
        if (onaylanir) {
            QCOMPARE(sonuc, int(QDialog::Accepted));
            QVERIFY(k.isEmpty());
            double m = 0;
            // Miktar reports the confirmed quantity through its argument and returns true once the
            // dialog has accepted.
            QVERIFY(d.Miktar(m));
            QTEST(m, "miktar");
        } else {
            QCOMPARE(sonuc, int(QDialog::Rejected));
            QCOMPARE(k.size(), 1);
            QTEST(k[0].metin, "mesaj");
            QCOMPARE(k[0].tur, int(mtUyari));
        }
    }

    void resimAdresiEtkinlesinceKurulur()
    {
        Tstokayarinti d(nullptr, 1042);
        // The photo address stays empty until the dialog is shown. After that it becomes the base
        // address followed by the stock number 1042.
        QVERIFY(d.AsyncResim1->Url().isEmpty());
        d.show();
        QTRY_COMPARE(d.AsyncResim1->Url(), QString("http://127.0.0.1:1/resimgoster.ashx?id=1042"));
    }
};

QTEST_MAIN(TestStokAyrinti)
#include "test_stokayarinti.moc"
