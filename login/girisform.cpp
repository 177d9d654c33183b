/*
 * Implements the login window. It fills the name and password from the settings file. On "Giriş"
 * it looks up the outside IP on a worker thread, picks the server endpoint from it, and logs in on
 * a cloned connection on a second worker. It then opens the update window, the request form or the
 * account choice, or accepts. Results return through Await callbacks on the GUI thread. The shared
 * Durum flag vazgec is set on close, cancel or destruction; it stops running lookups and makes
 * those callbacks leave the window untouched.
 */
#include "login/girisform.h"

#include "login/ayardosyasi.h"
#include "login/disipal.h"
#include "login/dosyaindir.h"
#include "login/makinekimligi.h"

#include "app/beklesin.h"
#include "app/cikis.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"

#include "requests/formistekyeni.h"
#include "account/seccari.h"

#include "common/adresler.h"
#include "common/dagitimdegerleri.h"
#include "server/servermethods.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvanto {

namespace {
// The style of the password edit: its mask character is "*".
class YildizliSifreStili : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the password-character hint is changed; every other hint goes to the wrapped style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

namespace {

const char *IletisimMetni =
    "Dorvanto Otomotiv Yedek Parça San. ve Tic. A.Ş.\n"
    "Organize Sanayi Bölgesi 12. Cadde No: 4\n"
    "Nilüfer / BURSA\n"
    "b2b@dorvanto.com.tr  •  0 224 000 00 00";
} // namespace

// Per-attempt state shared through a shared_ptr between the GUI and the worker: the clone to log
// in with, the machine id, a copy of the record, and the outcome that Await reads back.
struct Tgirisform::GirisIsi {
    std::unique_ptr<ServerConnection> klon;
    QString id;
    TSonucBilgisi kayit;
    bool basari = false;
};

Tgirisform::Tgirisform(ServerConnection &b, TSonucBilgisi &bi, QWidget *owner)
    : QDialog(owner), bagim(b), Bilgim(bi), m_durum(std::make_shared<Durum>())
{
    setObjectName(QStringLiteral("girisform"));
    setWindowTitle(QStringLiteral("Giriş"));
    // A window of its own (with its task-bar entry): it opens before the main window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(368, 550);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(24, 130, 24, 16);
    kok->setSpacing(8);

    auto *kutu = new QWidget(this);
    kutu->setObjectName(QStringLiteral("girispanel"));
    kutu->setAutoFillBackground(false);
    kutu->setStyleSheet(QStringLiteral("#girispanel { background: rgba(255,255,255,235); border-radius: 8px; }"));
    auto *izgara = new QGridLayout(kutu);
    izgara->setContentsMargins(16, 16, 16, 16);
    izgara->setVerticalSpacing(8);
    auto *l1 = new QLabel(QStringLiteral(" Kullanıcı Adı:"), kutu);
    auto *l2 = new QLabel(QStringLiteral(" Şifre:"), kutu);
    for (QLabel *l : {l1, l2}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    adi = new QLineEdit(kutu);
    adi->setObjectName(QStringLiteral("adi"));
    sifre = new QLineEdit(kutu);
    sifre->setObjectName(QStringLiteral("sifre"));
    sifre->setEchoMode(QLineEdit::Password);
    // The password shows as "*", whatever the platform's own mask character is.
    auto *yildizli = new YildizliSifreStili;
    // setStyle does not take ownership, so the edit is made the style's parent and deletes it.
    yildizli->setParent(sifre);
    sifre->setStyle(yildizli);
    for (QLineEdit *e : {adi, sifre}) {
        e->setMinimumHeight(30);
        BuyukHarfZorla(e);
        // The filter catches Enter in both edits; see eventFilter.
        e->installEventFilter(this);
    }
    hatirla = new QCheckBox(QStringLiteral("Beni hatırla"), kutu);
    hatirla->setObjectName(QStringLiteral("hatirla"));
    // Checked by default; AyarOku may uncheck it from the saved flag.
    hatirla->setChecked(true);
    izgara->addWidget(l1, 0, 0, 1, 2);
    izgara->addWidget(adi, 1, 0, 1, 2);
    izgara->addWidget(l2, 2, 0, 1, 2);
    izgara->addWidget(sifre, 3, 0, 1, 2);
    izgara->addWidget(hatirla, 4, 0, 1, 2);

    auto *dugmeler = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Giriş"), kutu);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), kutu);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *d : {Button1, Button2}) {
        d->setMinimumHeight(34);
        // No default button: Enter in the edits is handled only by eventFilter, so it does not
        // also click a button.
        d->setAutoDefault(false);
        d->setDefault(false);
    }
    Button1->setMinimumWidth(120);
    gif = new MesgulGostergesi(kutu);
    gif->setObjectName(QStringLiteral("gifgiris"));
    gif->hide();
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(gif);
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button2);
    izgara->addLayout(dugmeler, 5, 0, 1, 2);
    kok->addWidget(kutu);
    kok->addStretch(1);

    iletisim = new QLabel(QString::fromUtf8(IletisimMetni), this);
    iletisim->setObjectName(QStringLiteral("iletisim"));
    iletisim->setAlignment(Qt::AlignCenter);
    iletisim->setWordWrap(true);
    QFont kf = iletisim->font();
    kf.setPointSize(8);
    kf.setBold(false);
    iletisim->setFont(kf);
    iletisim->setStyleSheet(QStringLiteral("color: #10264a;"));
    kok->addWidget(iletisim);

    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgirisform::Button2Click);

    // The saved login is loaded after the widgets exist, because AyarOku writes into them.
    FormCreate();
    adi->setFocus();
}

Tgirisform::~Tgirisform()
{
    // a lookup still running gives up
    m_durum->vazgec = true;
}

void Tgirisform::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, GirisArkaPlani(size()));
    p.drawPixmap(20, 20, LogoResmi(QSize(328, 94)));
}

void Tgirisform::closeEvent(QCloseEvent *e)
{
    // Closing the window cancels any lookup that is still running.
    m_durum->vazgec = true;
    QDialog::closeEvent(e);
}

void Tgirisform::FormCreate()
{
    // The public image and web bases are used until the outside IP selects the real ones in
    // Devamet.
    const UcNokta genel = GenelUcNokta();
    SetResimTabanAdresi(genel.resimTabani);
    SetWebTabanAdresi(genel.webTabani);
    idsi = BilgisayarIdAl();
    AyarOku();
}

void Tgirisform::AyarOku()
{
    HatirlananGiris g;
    if (!dorvanto::AyarOku(AyarDosyasiYolu(), g))
        return;
    hatirla->setChecked(g.hatirla);
    // The name and password are filled only when the saved flag is set.
    if (g.hatirla) {
        adi->setText(g.isim);
        sifre->setText(g.sifre);
    }
}

void Tgirisform::AyarYaz()
{
    QString hata;
    // The name and password are written whatever the check box says; the flag decides only whether
    // AyarOku fills them in next time.
    if (!dorvanto::AyarYaz(AyarDosyasiYolu(), {adi->text(), sifre->text(), hatirla->isChecked()}, &hata))
        MesajGoster(QStringLiteral("Giriş bilgileri kaydedilemedi: ") + hata, mtUyari, YalnizTamam, vdTamam, this);
}

bool Tgirisform::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == adi || o == sifre)) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Enter is consumed by returning true, so the dialog itself never sees it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return o == adi ? adiKeyDown() : sifreKeyDown();
    }
    return QDialog::eventFilter(o, e);
}

bool Tgirisform::adiKeyDown()
{
    // A blank name, after Kirp, blocks the move to the password and keeps the focus on the name.
    if (Kirp(adi->text()).isEmpty()) {
        SistemSesiCal(QStringLiteral("beep"));
        StandartMesaj(QStringLiteral("Lütfen kullanıcı adını giriniz !"), QMessageBox::Warning, this);
        adi->selectAll();
        adi->setFocus();
        return true;
    }
    sifre->selectAll();
    sifre->setFocus();
    return true;
}

bool Tgirisform::sifreKeyDown()
{
    if (Kirp(sifre->text()).isEmpty()) {
        SistemSesiCal(QStringLiteral("beep"));
        StandartMesaj(QStringLiteral("Lütfen kullanıcı şifresini giriniz !"), QMessageBox::Warning, this);
        sifre->selectAll();
        sifre->setFocus();
        return true;
    }
    // Enter on a non-blank password starts a login, just as the button does.
    Button1Click();
    return true;
}

void Tgirisform::Button1Click()
{
    // one attempt at a time (Enter in the password edit also starts one)
    if (!Button1->isEnabled())
        return;
    // The button stays disabled until HazirDurumaDon re-enables it after a failed attempt.
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    Button1->setEnabled(false);
    auto durum = m_durum;
    // adres is written on the worker and read in Await; both lambdas hold it through the
    // shared_ptr.
    auto adres = std::make_shared<QString>();
    QPointer<MesgulGostergesi> g = gif;
    Async([durum, adres, g] {
        // The indicator is started on the GUI thread; the QPointer skips it if the window is
        // already gone.
        GuiIpligindeCalistir([g] {
            if (g)
                g->Baslat();
        });
        *adres = DisIpAl(&durum->vazgec);
    }).Await([this, durum, adres] {
        // After a cancel the callback returns at once, since the window may be closing.
        if (durum->vazgec)
            return;
        Button1->setText(QStringLiteral("Giriş!"));
        gif->Durdur();
        Devamet(*adres);
    }, this);
}

void Tgirisform::Button2Click()
{
    m_durum->vazgec = true;
    ProgramiBitir();
    reject();
}

void Tgirisform::HazirDurumaDon(bool adiOdakla)
{
    Button1->setEnabled(true);
    if (adiOdakla) {
        adi->selectAll();
        adi->setFocus();
    }
}

void Tgirisform::Devamet(const QString &adres)
{
    // A blank answer from the echo service gives an error message and re-enables the button,
    // leaving the focus where it was.
    if (Kirp(adres).isEmpty()) {
        MesajGoster(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyiniz !"), mtHata, YalnizTamam, vdTamam, this);
        HazirDurumaDon(false);
        return;
    }
    Bilgim.SetDisip(adres);

    // The endpoint stays for the rest of the run: every later clone carries it.
    const UcNokta u = UcNoktaSec(adres);
    // The host is set on bagim before Clone, so the clone connects to the chosen server.
    bagim.setHostName(u.sunucu);
    SetResimTabanAdresi(u.resimTabani);
    SetWebTabanAdresi(u.webTabani);

    Button1->setEnabled(false);
    auto is = std::make_shared<GirisIsi>();
    // The worker gets its own connection clone and a copy of the record, so it never touches bagim
    // or Bilgim.
    is->klon = bagim.Clone();
    is->id = idsi;
    is->kayit.Kopyala(Bilgim);
    auto durum = m_durum;
    Async([is, durum] { is->basari = SunucuGiris(*is, *durum); }).Await([this, is, durum] {
        if (durum->vazgec)
            return;
        gif->Durdur();
        if (!is->basari) {
            MesajGoster(QStringLiteral("Bağlantı Kurulamadı !"), mtHata, YalnizTamam, vdTamam, this);
            HazirDurumaDon(true);
            return;
        }
        Bilgim.Kopyala(is->kayit);
        // A server version that differs from this client's opens the update window, which ends the
        // program.
        if (Bilgim.Version() != dagitim::IstemciSurumu()) {
            GuncellemeAc();
            reject();   // reached only when the exit is recorded instead of done
            return;
        }
        // When no record exists for this machine, the request form opens and the program then
        // ends.
        if (!Bilgim.Varmi()) {
            IstekFormuAc();
            ProgramiBitir();
            reject();
            return;
        }
        // The record's name and password must match the typed text exactly, case included, and
        // AKTIF must be 1; anything else falls through to the wrong-credentials message.
        if (Bilgim.ADI() == adi->text() && Bilgim.SIFRE() == sifre->text()) {
            AyarYaz();
            if (Bilgim.AKTIF() == 1) {
                // Customer types 1 and 2 must pick an account first; cancelling that choice ends
                // the program.
                if (Bilgim.MusteriTipi() == 1 || Bilgim.MusteriTipi() == 2) {
                    if (!CariSecimiAc()) {
                        reject();
                        return;
                    }
                }
                accept();
                return;
            }
        }
        MesajGoster(QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"), mtUyari, YalnizTamam,
                    vdTamam, this);
        HazirDurumaDon(true);
    }, this);
}

// Runs on the worker thread; touches nothing but `is` and `durum`.
bool Tgirisform::SunucuGiris(GirisIsi &is, Durum &durum)
{
    // A failed connection returns false; the GUI callback then shows the failure.
    if (!BaglantiAc(*is.klon, false))
        return false;
    try {
        TServerMethods1Client istemci(*is.klon);
        TSonucBilgisi *kayit = istemci.BuyukGetir(is.id);
        // A missing record is turned into an exception so it takes the same path as a server
        // error.
        if (!kayit)
            throw ServerError(QStringLiteral("Sunucu bu bilgisayar için kayıt döndürmedi."));
        is.kayit.Kopyala(*kayit);
    } catch (...) {
        // Any exception's text is shown, the clone is closed, and the login counts as failed.
        StandartMesaj(HataMetni(std::current_exception()), QMessageBox::Critical, nullptr);
        is.klon->Close();
        return false;
    }
    is.klon->Close();
    is.klon.reset();
    // The machine details go into the worker's copy of the record; the Await callback copies it
    // into Bilgim.
    is.kayit.SetBilgiSayarAdi(BilgisayarAdiAl());
    is.kayit.SetBilgisayarKullanici(KullaniciAdiAl());
    is.kayit.SetIcip(YerelIpAl());
    is.kayit.SetBILGISAYARID(BilgisayarIdAl());
    // A second outside-IP lookup, also cancellable through durum; a cancel leaves the address
    // empty.
    is.kayit.SetDisip(DisIpAl(&durum.vazgec));
    return true;
}

bool Tgirisform::CariSecimiAc()
{
    Tseccari pencere(bagim, Bilgim, this);
    pencere.SepetSayisiYaz();
    pencere.TusSonuclari();
    // Any result other than Accepted ends the program, and false makes Devamet reject the login
    // window.
    if (pencere.exec() != QDialog::Accepted) {
        ProgramiBitir();
        return false;
    }
    return true;
}

void Tgirisform::GuncellemeAc()
{
    Tdosyaindir pencere(this, Bilgim.Version());
    pencere.bag = &bagim;
    pencere.exec();
}

void Tgirisform::IstekFormuAc()
{
    Tformistekyeni pencere(this);
    pencere.setWindowTitle(QStringLiteral("Dorvanto Otomotiv B2B İstek Formu"));
    // The form opens at an address built from the current web base and this machine's id.
    pencere.Git(IstekFormuAdresi(WebTabanAdresi(), idsi));
    pencere.exec();
}

} // namespace dorvanto
