/*
 * Unit tests of the transfer objects: their defaults, field copying, JSON writing and reading, and
 * which inputs reading rejects. Objects are written to bytes with JsonYaz and read back by parsing
 * the bytes and passing the object to T::JsondanOku. Most checks therefore compare serialized text
 * rather than fields one by one, so every field JsonYaz writes is covered at once. doluKayit
 * supplies a record in which every setter has been used.
 */
#include "server/transfernesneleri.h"

#include <QJsonDocument>
#include <QtTest>

using namespace dorvanto;

namespace {
// Lets the JSON literals below be written with single quotes: every ' becomes ", so {'id':1} turns
// into {"id":1}.
QByteArray J(const char *s) { return QByteArray(s).replace(char(39), char(34)); }

// Passes 1 as JsonYaz's second argument, matching the 'id':1 that the expected wire texts below
// begin with.
template <class T> QByteArray metni(const T &n)
{
    QByteArray o;
    n.JsonYaz(o, 1);
    return o;
}

// Text that does not parse to a JSON object throws TransferError here, so malformed text and
// rejected content surface as the same exception in the rejected rows.
template <class T> std::unique_ptr<T> metindenOku(const QByteArray &metin)
{
    const QJsonDocument d = QJsonDocument::fromJson(metin);
    if (!d.isObject())
        throw TransferError(QStringLiteral("JSON değil"));
    return T::JsondanOku(QJsonValue(d.object()));
}

// Several values differ from the defaults (MusteriTipi 2 against 1, Version 4 against 1, Varmi
// true), so a field dropped by a copy or a round trip shows up as a byte difference.
TSonucBilgisi doluKayit()
{
    TSonucBilgisi s;
    s.SetBILGISAYARID("PC-1");
    s.SetSaticiMail("satis@example.com");
    s.SetSirano(11);
    s.SetCariAdi("Öz Oto Yedek Parça");
    s.SetSIFRE("gizli");
    s.SetSaticiNo(3);
    s.SetCARINO(1200);
    s.SetAKTIF(1);
    s.SetKullanicimail("k@example.com");
    s.SetADI("ayşe");
    s.SetSaticiTelefon("0212");
    s.Setcarikod("120.01");
    s.SetVarmi(true);
    s.SetSaticiAdi("Mehmet");
    s.SetBilgiSayarAdi("MAGAZA");
    s.SetDisip("203.0.113.5");
    s.SetIcip("10.0.0.2");
    s.SetBilgisayarKullanici("kasa");
    s.SetMusteriTipi(2);
    s.SetVersion(4);
    return s;
}
} // namespace

class TestTransferNesneleri : public QObject {
    Q_OBJECT
private slots:
    void sonucBilgisiDefaults()
    {
        TSonucBilgisi s;
        QCOMPARE(s.MusteriTipi(), 1);
        QCOMPARE(s.Version(), 1);
        QCOMPARE(s.CARINO(), 0);
        QVERIFY(!s.Varmi());
        QVERIFY(s.ADI().isEmpty());
    }

    void mobilStokDefaults()
    {
        TMobilStok m;
        // A fresh stock line already has a unit and a 20 percent tax rate, not empty values.
        QCOMPARE(m.Birim(), QString("ADET"));
        QCOMPARE(m.KDV(), 20.0);
        QCOMPARE(m.Fiyat(), 0.0);
        QVERIFY(m.Adi().isEmpty());
    }

    void otherDefaults()
    {
        QCOMPARE(TTusSonuclari().Goruldu(), 0);
        QVERIFY(TSiparisDipAyrinti().SaticiNotu().isEmpty());
        QCOMPARE(TMobilCariBilgisi().TLBAKIYE(), 0.0);
        QCOMPARE(TMobilSepet().SIRANO(), 0);
        QCOMPARE(TAcilisEkran().SiraNo(), 0);
        QVERIFY(TAcilisEkranlariki().Ekranlar().isEmpty());
    }

    // Both forms of copying are checked: Kopyala into an existing object and Kopya returning a new
    // one.
    void kopyalaCopiesEveryField()
    {
        const TSonucBilgisi kaynak = doluKayit();
        TSonucBilgisi hedef;
        hedef.Kopyala(kaynak);
        QCOMPARE(metni(hedef), metni(kaynak));
        const auto kopya = kaynak.Kopya();
        QCOMPARE(metni(*kopya), metni(kaynak));
    }

    // Kopyala takes the other fields from the source but leaves the target's PKod and DpKod as
    // they were: HEDEF-P survives and KAYNAK-P is not copied.
    void mobilStokKopyalaLeavesCodes()
    {
        TMobilStok kaynak;
        kaynak.SetStokNo(5);
        kaynak.SetAdi("Fren balatası");
        kaynak.SetFiyat(12.5);
        kaynak.SetPKod("KAYNAK-P");
        kaynak.SetDpKod("KAYNAK-DP");
        kaynak.SetBirim("TAKIM");
        TMobilStok hedef;
        hedef.SetPKod("HEDEF-P");
        hedef.SetDpKod("HEDEF-DP");
        hedef.Kopyala(kaynak);
        QCOMPARE(hedef.StokNo(), 5);
        QCOMPARE(hedef.Adi(), QString("Fren balatası"));
        QCOMPARE(hedef.Fiyat(), 12.5);
        QCOMPARE(hedef.Birim(), QString("TAKIM"));
        QCOMPARE(hedef.PKod(), QString("HEDEF-P"));
        QCOMPARE(hedef.DpKod(), QString("HEDEF-DP"));
    }

    // The wire form of a default object: type name, then id, then fields in declaration order,
    // with empty strings written as '' rather than null.
    void wireOrderAndEmptyStrings()
    {
        const QByteArray m = metni(TSonucBilgisi());
        QVERIFY(m.startsWith(J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FBILGISAYARID':'',"
                               "'FSaticiMail':'','FSirano':0,'FCariAdi':'','FSIFRE':'','FSaticiNo':0,'FCARINO':0,")));
        QVERIFY(!m.contains("null"));
        QVERIFY(m.endsWith(J("'FMusteriTipi':1,'FVersion':1}}")));
        // declaration order of the fields, not sorted
        QVERIFY(m.indexOf("FVarmi") < m.indexOf("FSaticiAdi"));
    }

    // Round trips cover a date stored as a fractional number, a string with quotes and a newline,
    // a negative fraction, and a list of nested objects, including a default-constructed one.
    void roundTrip()
    {
        const TSonucBilgisi s = doluKayit();
        QCOMPARE(metni(*metindenOku<TSonucBilgisi>(metni(s))), metni(s));

        TMobilSepet sepet;
        sepet.SetTARIH(45000.5);
        sepet.SetSTOKADI("Yağ \"filtresi\"\n");
        sepet.SetTUTAR(-0.1);
        QCOMPARE(metni(*metindenOku<TMobilSepet>(metni(sepet))), metni(sepet));

        TAcilisEkranlariki ekranlar;
        TAcilisEkran e;
        e.SetSiraNo(2);
        e.SetArama("#KAMPANYA#");
        ekranlar.SetEkranlar({e, TAcilisEkran()});
        const auto geri = metindenOku<TAcilisEkranlariki>(metni(ekranlar));
        QCOMPARE(geri->Ekranlar().size(), 2);
        QCOMPARE(geri->Ekranlar()[0].Arama(), QString("#KAMPANYA#"));
        QCOMPARE(metni(*geri), metni(ekranlar));
    }

    // Fields absent from "fields", or a missing "fields" object, leave the constructor's defaults
    // in place rather than zeroing them.
    void missingFieldsKeepDefaults()
    {
        const auto s = metindenOku<TSonucBilgisi>(J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FADI':'x'}}"));
        QCOMPARE(s->ADI(), QString("x"));
        QCOMPARE(s->MusteriTipi(), 1);
        QCOMPARE(s->Version(), 1);
        const auto m = metindenOku<TMobilStok>(J("{'type':'mobilstokunit.TMobilStok','id':1}"));
        QCOMPARE(m->Birim(), QString("ADET"));
        QCOMPARE(m->KDV(), 20.0);
    }

    // A JSON null reads as no object rather than as an error.
    void nullGivesNoObject() { QVERIFY(!TSonucBilgisi::JsondanOku(QJsonValue(QJsonValue::Null))); }

    // Each row is one input that reading must refuse: the wrong or a missing type name, a value of
    // the wrong JSON kind, 1.5 where an integer is expected, and "fields" given as an array.
    void rejected_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("wrong type") << J("{'type':'baglantiu.TTusSonuclari','id':1,'fields':{}}");
        QTest::newRow("no type") << J("{'id':1,'fields':{}}");
        QTest::newRow("string for int") << J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FCARINO':'5'}}");
        QTest::newRow("fraction for int") << J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FCARINO':1.5}}");
        QTest::newRow("number for bool") << J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FVarmi':1}}");
        QTest::newRow("number for string") << J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':{'FADI':5}}");
        QTest::newRow("fields not object") << J("{'type':'baglantiu.TSonucBilgisi','id':1,'fields':[]}");
    }
    // Besides the throw, the message must be non-empty and free of the replacement character. For
    // the fraction row it must also name the 32-bit integer rule.
    void rejected()
    {
        QFETCH(QByteArray, metin);
        QVERIFY_THROWS_EXCEPTION(TransferError, metindenOku<TSonucBilgisi>(metin));
        // the message reads as Turkish: no UTF-8 bytes taken for Latin-1 letters
        try {
            metindenOku<TSonucBilgisi>(metin);
        } catch (const TransferError &e) {
            const QString m = e.mesaj();
            QVERIFY2(!m.isEmpty(), "no message");
            for (const QString &bozuk : {QStringLiteral("Ã"), QStringLiteral("Ä"), QStringLiteral("Å"), QStringLiteral("\uFFFD")})
                QVERIFY2(!m.contains(bozuk), qPrintable(m));
            if (QByteArray(QTest::currentDataTag()) == "fraction for int")
                QVERIFY2(m.contains(QStringLiteral("32 bitlik tamsayı olmalı")), qPrintable(m));
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTransferNesneleri)
#include "test_transfernesneleri.moc"
