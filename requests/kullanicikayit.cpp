/*
 * Lays out the request dialog, pre-fills its address edits from the server, validates the required
 * edits and sends their texts as one request. Both server tasks run through Async on the window's
 * cloned connection: the worker captures only copies and a shared result holder, never `this`, and
 * the continuation handed to Await carries the result back into the window. Two flags,
 * m_onDolduruluyor and m_gonderiliyor, record which task runs; Durum maps them to enabled widgets,
 * and Escape and "Kapat" consult m_gonderiliyor.
 */
#include "requests/kullanicikayit.h"

#include "requests/istekgonderimi.h"
#include "requests/istekpenceresi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/yardimci.h"
#include "server/baglanti.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvanto {

namespace {

// Every edit is at least 150 pixels wide and carries the field's caption as its accessible name.
QLineEdit *Kutu(QWidget *ebeveyn, const char *ad, const QString &erisimAdi)
{
    auto *e = new QLineEdit(ebeveyn);
    e->setObjectName(QLatin1String(ad));
    e->setAccessibleName(erisimAdi);
    e->setMinimumWidth(150);
    return e;
}

QLabel *Etiket(QWidget *ebeveyn, const char *ad, const QString &metin, QLineEdit *buddy)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(buddy);
    return l;
}

QLabel *Baslik(QWidget *ebeveyn, const char *ad, const QString &metin)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #12408c; padding: 6px 0 2px 0;"));
    return l;
}

} // namespace

Tkullanicikayit::Tkullanicikayit(ServerConnection &bagc, const TSonucBilgisi &sbilgi, QWidget *sahip)
    : QDialog(sahip), con(bagc.Clone())
{
    setObjectName(QStringLiteral("kullanicikayit"));
    Bilgim.Kopyala(sbilgi);
    idsi = Bilgim.BILGISAYARID();

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The ID can be selected with the mouse and copied.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1->setStyleSheet(QStringLiteral("background: #12408c; color: white; padding: 8px 12px;"));
    kok->addWidget(Label1);

    m_govde = new QWidget(this);
    m_govde->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(m_govde);
    g->setContentsMargins(16, 4, 16, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    firmaadi = Kutu(m_govde, "firmaadi", QStringLiteral("Firma Adı"));
    adres1 = Kutu(m_govde, "adres1", QStringLiteral("Adres"));
    adres2 = Kutu(m_govde, "adres2", QStringLiteral("Adres2"));
    ilce = Kutu(m_govde, "ilce", QStringLiteral("İlçe"));
    sehir = Kutu(m_govde, "sehir", QStringLiteral("Şehir"));
    telefon = Kutu(m_govde, "telefon", QStringLiteral("Telefon"));
    fax = Kutu(m_govde, "fax", QStringLiteral("Fax"));
    vd = Kutu(m_govde, "vd", QStringLiteral("Vergi Dairesi"));
    vn = Kutu(m_govde, "vn", QStringLiteral("Vergi No"));
    yetkili = Kutu(m_govde, "yetkili", QStringLiteral("Yetkili"));
    kullaniciadi = Kutu(m_govde, "kullaniciadi", QStringLiteral("Kullanıcı Adı"));
    sifre = Kutu(m_govde, "sifre", QStringLiteral("Şifre"));
    mail = Kutu(m_govde, "mail", QStringLiteral("Mail"));
    kargoambar = Kutu(m_govde, "kargoambar", QStringLiteral("Kargo Ambar"));
    // The new password is shown as "*" and kept in the edit only.
    sifre->setEchoMode(QLineEdit::Password);
    sifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    // Row counter shared by the two lambdas: headings take rows 0 and 8, edits take rows 1 to 7
    // and 9 to 12, so it ends at 13, the empty row that takes the spare height.
    int satir = 0;
    g->addWidget(Baslik(m_govde, "Label2", QStringLiteral("Firma Bilgileri")), satir++, 0, 1, 3);
    // One edit spanning columns 1 and 2.
    auto tek = [&](const char *ad, const QString &metin, QLineEdit *e) {
        g->addWidget(Etiket(m_govde, ad, metin, e), satir, 0);
        g->addWidget(e, satir++, 1, 1, 2);
    };
    // Two edits side by side in columns 1 and 2 under one label.
    auto cift = [&](const char *ad, const QString &metin, QLineEdit *sol, QLineEdit *sag) {
        g->addWidget(Etiket(m_govde, ad, metin, sol), satir, 0);
        g->addWidget(sol, satir, 1);
        g->addWidget(sag, satir++, 2);
    };
    tek("Label3", QStringLiteral("Firma Adı:"), firmaadi);
    tek("Label4", QStringLiteral("Adres:"), adres1);
    tek("Label5", QStringLiteral("Adres2:"), adres2);
    cift("Label6", QStringLiteral("İlçe/Şehir:"), ilce, sehir);
    cift("Label7", QStringLiteral("Telefon/Fax:"), telefon, fax);
    cift("Label8", QStringLiteral("Vergi Dairesi / No:"), vd, vn);
    tek("Label9", QStringLiteral("Yetkili:"), yetkili);
    g->addWidget(Baslik(m_govde, "Label10", QStringLiteral("Kullanıcı Bilgileri")), satir++, 0, 1, 3);
    tek("Label11", QStringLiteral("Kullanıcı Adı:"), kullaniciadi);
    tek("Label12", QStringLiteral("Şifre:"), sifre);
    tek("Label13", QStringLiteral("Mail:"), mail);
    tek("Label14", QStringLiteral("Kargo Ambar:"), kargoambar);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(satir, 1);
    kok->addWidget(m_govde, 1);

    const GonderKapatCubugu alt = GonderKapatCubuguKur(this);
    Button1 = alt.gonder;
    Button2 = alt.kapat;
    kok->addWidget(alt.cubuk);

    // Top to bottom, left before right.
    QWidget *sira[] = {firmaadi, adres1, adres2, ilce, sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre,
                       mail, kargoambar, Button1, Button2};
    // Links each widget to the next: 16 widgets make 15 tab links.
    for (std::size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);
    connect(Button1, &QPushButton::clicked, this, &Tkullanicikayit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    // At least 600 pixels wide; the height adds 12 to the laid-out height.
    resize(qMax(600, sizeHint().width()), sizeHint().height() + 12);

    Label1->setText(QStringLiteral("Bilgisayar ID: ") + idsi);
    // These two come from the passed result; the pre-fill sets only the address, phone and tax
    // edits, so it never overwrites them.
    kullaniciadi->setText(Bilgim.ADI());
    firmaadi->setText(Bilgim.CariAdi());
    OnDoldur();
    setWindowTitle(QString::fromUtf8(SifreDegistirmeIstegi));
}

Tkullanicikayit::~Tkullanicikayit() = default;

void Tkullanicikayit::Durum()
{
    // Edits are locked only during the pre-fill; during a send they stay editable while "Gönder"
    // is off.
    m_govde->setEnabled(!m_onDolduruluyor);
    Button1->setEnabled(!Mesgul());
}

void Tkullanicikayit::keyPressEvent(QKeyEvent *e)
{
    // Escape is the keyboard's "Kapat": ignored while a request is being sent.
    if (e->key() == Qt::Key_Escape && m_gonderiliyor) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace {
// Filled by the worker and read by the continuation; shared through a pointer so it lives until
// both are done.
struct OnDoldurmaSonucu {
    bool baglandi = false;
    TMobilCariBilgisi cari;
    QString hata;
};
} // namespace

void Tkullanicikayit::OnDoldur()
{
    m_onDolduruluyor = true;
    Durum();
    // Copies of the connection pointer and the ID keep the worker independent of the window's
    // members.
    auto baglanti = con;
    const QString id = idsi;
    auto sonuc = std::make_shared<OnDoldurmaSonucu>();
    Async([baglanti, id, sonuc] {
        try {
            // A refused connection returns with baglandi false and no error text: the edits stay
            // empty and the window stays usable.
            if (!BaglantiAc(*baglanti, true))
                return;
            sonuc->baglandi = true;
            sonuc->cari.Kopyala(*CariBilgisiGetir(*baglanti, id));
            baglanti->Close();
        } catch (...) {
            // Any exception becomes text, so the continuation sees an error as a non-empty hata.
            sonuc->hata = HataMetni(std::current_exception());
        }
    }).Await([this, sonuc] { OnDoldurmaBitti(sonuc->baglandi, sonuc->cari, sonuc->hata); }, this);
}

void Tkullanicikayit::OnDoldurmaBitti(bool baglandi, const TMobilCariBilgisi &cari, const QString &hata)
{
    m_onDolduruluyor = false;
    if (!hata.isEmpty()) {
        // The window is not for use without its data: it closes, and the error is
        // the default error display's.
        reject();
        VarsayilanHataGoster(hata);
        return;
    }
    if (baglandi) {
        adres1->setText(cari.ADRES1());
        adres2->setText(cari.ADRES2());
        ilce->setText(cari.ILCE());
        sehir->setText(cari.SEHIR());
        telefon->setText(cari.TEL1());
        fax->setText(cari.FAX1());
        vd->setText(cari.VERGIDAIRESI());
        vn->setText(cari.VERGINO());
    }
    Durum();
    // Focus goes to the first edit once the pre-fill has succeeded or the connection was refused.
    firmaadi->setFocus();
}

bool Tkullanicikayit::Dogrula()
{
    const struct {
        QLineEdit *kutu;
        const char *mesaj;
    } zorunlu[] = {
        {firmaadi, "Firma Adı boş olamaz !"},      {adres1, "Adres boş olamaz !"},
        {ilce, "İlçe Adı boş olamaz !"},           {sehir, "Şehir Adı boş olamaz !"},
        {telefon, "Telefon  boş olamaz !"},        {yetkili, "Yetkili  boş olamaz !"},
        {kullaniciadi, "Kullanıcı  boş olamaz !"}, {sifre, "Şifre  boş olamaz !"},
        {mail, "Mail  boş olamaz !"},
    };
    // Checked top to bottom; the first edit that Kirp leaves empty gets its text selected, the
    // focus and its warning, and the rest are not checked. adres2, fax, vd, vn and kargoambar may
    // stay empty.
    for (const auto &z : zorunlu) {
        if (Kirp(z.kutu->text()).isEmpty()) {
            z.kutu->selectAll();
            z.kutu->setFocus();
            MesajGoster(QString::fromUtf8(z.mesaj), mtUyari, YalnizTamam, vdTamam, this);
            return false;
        }
    }
    return true;
}

void Tkullanicikayit::Button1Click()
{
    if (Mesgul() || !Dogrula())
        return;
    // Texts go as typed, although validation looked at them through Kirp.
    CariIstegi istek;
    istek.firmaadi = firmaadi->text();
    istek.adres1 = adres1->text();
    istek.adres2 = adres2->text();
    istek.ilce = ilce->text();
    istek.sehir = sehir->text();
    istek.telefon = telefon->text();
    istek.fax = fax->text();
    istek.vd = vd->text();
    istek.vn = vn->text();
    istek.yetkili = yetkili->text();
    istek.kullaniciadi = kullaniciadi->text();
    istek.sifre = sifre->text();
    istek.mail = mail->text();
    istek.kargoambar = kargoambar->text();
    // Set before the worker starts, so Escape and "Kapat" are already blocked and Durum turns
    // "Gönder" off.
    m_gonderiliyor = true;
    Durum();
    auto baglanti = con;
    const QString id = idsi;
    struct Sonuc {
        bool baglandi = false;
        QString hata;
    };
    auto sonuc = std::make_shared<Sonuc>();
    // The request is captured by value, so edits changed during the send do not alter it.
    Async([baglanti, id, istek, sonuc] {
        try {
            // False here means BaglantiAc refused the connection, with no error text.
            sonuc->baglandi =
                CariIstegiGonder(*baglanti, id, QString::fromUtf8(SifreDegistirmeIstegi), istek);
        } catch (...) {
            sonuc->hata = HataMetni(std::current_exception());
        }
    }).Await([this, sonuc] { GonderimBitti(sonuc->baglandi, sonuc->hata); }, this);
}

void Tkullanicikayit::GonderimBitti(bool baglandi, const QString &hata)
{
    // The messages below run their own loop, in which the window may be destroyed; the guard keeps
    // the rest off a destroyed window.
    QPointer<Tkullanicikayit> pencere(this);
    if (!hata.isEmpty())
        VarsayilanHataGoster(hata);
    else if (baglandi)
        MesajGoster(QString::fromUtf8(IsteginizGonderildiMesaji), mtBilgi, YalnizTamam, vdTamam, this);
    // (a connection that could not be opened has shown its own message)
    if (!pencere)
        return;
    // Cleared only after the message is closed, so the send state lasts until the message is
    // dismissed.
    m_gonderiliyor = false;
    Durum();
    Button1->setFocus();
}

void Tkullanicikayit::Button2Click()
{
    // A send in progress keeps the window open; during the pre-fill it can still be closed.
    if (m_gonderiliyor)
        return;
    reject();
}

} // namespace dorvanto
