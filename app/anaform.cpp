/*
 * Builds the main window TForm1 and starts the program. Kur lays out the header, the search row,
 * the banner strip, the tab pages, the status legend and the bottom ticker. EkranlariKur then puts
 * each tab's screen into its page and wires its signals, and BaslangicAdimlariniKur lists the
 * startup steps. ProgramiCalistir creates the application and the form and calls FormCreate, which
 * fills the session record, sets the server address and runs the login dialog. Only after a
 * successful login do the steps run on a worker thread; after them the m_baslangicSonrasi
 * callbacks run and baslangicBitti is emitted. All screens share the Oturum m_oturum, which holds
 * the connection bagc and the record sbilgi.
 */
#include "app/anaform.h"

#include "app/sekmeekrani.h"
#include "server/oturum.h"

#include "app/beklesin.h"
#include "app/cikis.h"
#include "app/dislar.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"

#include "catalogue/bannerlar.h"
#include "catalogue/bildirimler.h"
#include "catalogue/duyurusayfasi.h"
#include "catalogue/parcalistesi.h"
#include "catalogue/hizlisiparispenceresi.h"
#include "app/kayanserit.h"
#include "account/cariekstre.h"
#include "account/odeme.h"
#include "account/raporform.h"
#include "ordering/sepetislemleri.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/bakiyesiparisler.h"
#include "ordering/oncekisiparisler.h"
#include "ordering/siparisgorunumu.h"
#include "ordering/tumsiparisler.h"
#include "catalogue/stoklistesi.h"

#include "login/girisform.h"
#include "login/makinekimligi.h"
#include "account/seccari.h"
#include "requests/kullanicikayit.h"
#include "requests/mailform.h"

#include "common/adresler.h"
#include "common/dagitimdegerleri.h"
#include "server/sonuctablosu.h"

#include "common/grid/gridsimgeleri.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <cstdio>

namespace dorvanto {

namespace {
// The object name is set only when ad is given; with nullptr the label stays unnamed.
QLabel *Etiket(const QString &metin, QWidget *ebeveyn, const char *ad = nullptr)
{
    auto *l = new QLabel(metin, ebeveyn);
    if (ad)
        l->setObjectName(QLatin1String(ad));
    return l;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The session is created before Kur, because the screens built there take references to its
    // connection and record.
    m_oturum = new Oturum(this);
    Kur();
}

TForm1::~TForm1() = default;

void TForm1::Kur()
{
    // Child widgets inherit this font unless they set their own.
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPointSize(10);
    yazi.setBold(true);
    setFont(yazi);
    resize(1350, 652);

    auto *merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("merkez"));
    setCentralWidget(merkez);
    auto *kok = new QVBoxLayout(merkez);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // 1. Header
    auto *ust = m_ust = new QWidget(merkez);
    ust->setObjectName(QStringLiteral("ustpanel"));
    // This is the starting height; UstDuzeniAyarla changes it when the window is resized.
    ust->setFixedHeight(100);
    ust->setAutoFillBackground(true);
    QPalette up = ust->palette();
    up.setColor(QPalette::Window, Qt::white);
    ust->setPalette(up);
    auto *ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 6, 0);
    auto *logo = m_logo = new QLabel(ust);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(347, 100);
    // The logo is drawn at 347×100 here and redrawn at a scaled size in UstDuzeniAyarla.
    logo->setPixmap(LogoResmi(QSize(347, 100)));
    logo->setAccessibleName(QStringLiteral("Firma logosu"));
    ustDuzen->addWidget(logo);

    auto *etiketler = new QGridLayout;
    // little margin and no spacing above and below: the representative's line may wrap
    // onto a second line in a narrow, low window
    etiketler->setContentsMargins(10, 2, 10, 2);
    etiketler->setHorizontalSpacing(4);
    etiketler->setVerticalSpacing(0);
    // The captions go in column 0, aligned right, and their values in column 1 on the same rows 0
    // to 2.
    const char *basliklar[] = {"Kullanıcı: ", "Firma: ", "Temsilci: "};
    for (int i = 0; i < 3; ++i) {
        QLabel *b = Etiket(QString::fromUtf8(basliklar[i]), ust);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiketler->addWidget(b, i, 0);
    }
    // The labels show their object names until BaslikEtiketleriniYaz writes the real values.
    m_kullanicilbl = Etiket(QStringLiteral("kullanicilbl"), ust, "kullanicilbl");
    m_cariadilbl = Etiket(QStringLiteral("cariadilbl"), ust, "cariadilbl");
    m_saticilbl = Etiket(QStringLiteral("saticilbl"), ust, "saticilbl");
    m_cariadilbl->setWordWrap(true);
    m_saticilbl->setWordWrap(true);
    for (QLabel *l : {m_kullanicilbl, m_cariadilbl, m_saticilbl}) {
        l->setStyleSheet(QStringLiteral("color: #12408c;"));
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    etiketler->addWidget(m_kullanicilbl, 0, 1);
    etiketler->addWidget(m_cariadilbl, 1, 1);
    etiketler->addWidget(m_saticilbl, 2, 1);
    // Column 1 stretches, so the values take whatever width the logo and banner leave.
    etiketler->setColumnStretch(1, 1);
    ustDuzen->addLayout(etiketler, 1);

    m_banner1 = new QLabel(ust);
    m_banner1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    m_banner1->setFixedSize(409, 100);
    m_banner1->setAlignment(Qt::AlignCenter);
    m_banner1->setScaledContents(true);
    m_banner1->setAccessibleName(QStringLiteral("Reklam"));   // the banner fills its place at every size
    ustDuzen->addWidget(m_banner1);

    m_genelmenu = new QMenu(this);
    m_genelmenu->setObjectName(QStringLiteral("Genelmenu"));
    m_M1 = m_genelmenu->addAction(QStringLiteral("Mail Gönder"));
    m_M1->setObjectName(QStringLiteral("M1"));
    m_genelmenu->addSeparator();
    m_N4 = m_genelmenu->addAction(QStringLiteral("Şifre Değiştirme İsteği"));
    m_N4->setObjectName(QStringLiteral("N4"));
    m_genelmenu->addSeparator();
    QAction *hizliSiparis = m_genelmenu->addAction(QStringLiteral("Hızlı Sipariş"));
    hizliSiparis->setObjectName(QStringLiteral("HizliSiparis1"));
    connect(hizliSiparis, &QAction::triggered, this, &TForm1::HizliSiparisAc);
    m_genelmenu->addSeparator();
    // The website item starts with no text; FormCreate sets it from dagitim::WebSitesi().
    m_WebSitesi1 = m_genelmenu->addAction(QString());
    m_WebSitesi1->setObjectName(QStringLiteral("WebSitesi1"));
    m_genelmenu->addSeparator();
    m_G1 = m_genelmenu->addAction(QStringLiteral("Çıkış"));
    m_G1->setObjectName(QStringLiteral("G1"));
    m_genelmenu->addSeparator();
    m_R1 = m_genelmenu->addAction(QStringLiteral("Raporlar"));
    m_R1->setObjectName(QStringLiteral("R1"));
    // "Raporlar" stays hidden unless MusteriTipiDuzeni shows it for customer types 1 and 2.
    m_R1->setVisible(false);
    connect(m_R1, &QAction::triggered, this, &TForm1::R1Click);
    // M1Click, N4Click: the mail and the password-change request, each a modal window
    // for one showing.
    connect(m_M1, &QAction::triggered, this, [this] {
        // Each dialog lives on the stack: exec blocks until it closes, and it is destroyed when
        // the lambda returns.
        Tmailform f(m_oturum->bagc, m_oturum->sbilgi, this);
        f.exec();
    });
    connect(m_N4, &QAction::triggered, this, [this] {
        Tkullanicikayit f(m_oturum->bagc, m_oturum->sbilgi, this);
        f.exec();
    });
    connect(m_WebSitesi1, &QAction::triggered, this, &TForm1::WebSitesi1Click);
    // "Çıkış" goes through close(), so the confirmation in closeEvent is asked as well.
    connect(m_G1, &QAction::triggered, this, [this] { close(); });

    m_menutus = new QToolButton(ust);
    m_menutus->setObjectName(QStringLiteral("sSpeedButton1"));
    m_menutus->setIcon(Simge(QStringLiteral("menu")));
    m_menutus->setIconSize(QSize(48, 48));
    m_menutus->setPopupMode(QToolButton::MenuButtonPopup);
    m_menutus->setMenu(m_genelmenu);
    m_menutus->setToolTip(QStringLiteral("Menü"));
    m_menutus->setAccessibleName(QStringLiteral("Genel menü"));
    ustDuzen->addWidget(m_menutus);
    kok->addWidget(ust);

    // 2. Search row: the stock screen's search bar, "Başka Cari Seç", the busy
    // indicators of the screens (placed in EkranlariKur).
    m_aramaSatiri = new QWidget(merkez);
    m_aramaSatiri->setObjectName(QStringLiteral("arapanel"));
    m_aramaSatiri->setFixedHeight(35);
    auto *araDuzen = new QHBoxLayout(m_aramaSatiri);
    // one pixel above and below: the 20-pixel search box needs the rest of the 35
    araDuzen->setContentsMargins(6, 1, 6, 1);
    araDuzen->setSpacing(4);
    m_musteritus = new QToolButton(m_aramaSatiri);
    m_musteritus->setObjectName(QStringLiteral("musteritus"));
    m_musteritus->setText(QStringLiteral("Başka Cari Seç"));
    m_musteritus->setIcon(Simge(QStringLiteral("musteri")));
    m_musteritus->setIconSize(QSize(18, 18));
    m_musteritus->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_musteritus->setMinimumHeight(30);
    // The customer chooser stays hidden unless MusteriTipiDuzeni shows it for customer types 1 and
    // 2.
    m_musteritus->hide();
    connect(m_musteritus, &QToolButton::clicked, this, &TForm1::musteritusClick);
    const char *gifler[] = {"gifstokara", "gifyeniler", "gifkampanyali", "gifduyuru", "gifoncekiler", "gifekstre"};
    // The indicators follow the order of the names. EkranlariKur hands index 0 to the stock list,
    // 1 to the new stocks, 2 to the campaign stocks, 3 to the announcements, 4 to the previous
    // orders and 5 to the statement.
    for (int i = 0; i < 6; ++i) {
        m_gif[i] = new MesgulGostergesi(m_aramaSatiri);
        m_gif[i]->setObjectName(QLatin1String(gifler[i]));
        m_gif[i]->setAccessibleName(QStringLiteral("Yükleniyor"));
        m_gif[i]->hide();
    }
    kok->addWidget(m_aramaSatiri);

    // 3. Banner strip: no height until a banner is loaded.
    m_banner2 = new QLabel(merkez);
    m_banner2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    m_banner2->setFixedHeight(0);
    m_banner2->setAlignment(Qt::AlignCenter);
    // a banner wider than the window is scaled down to it (UstDuzeniAyarla), it never
    // widens the window
    m_banner2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_banner2->setAccessibleName(QStringLiteral("Reklam bandı"));
    kok->addWidget(m_banner2);

    // 4. Tab pages
    m_sekmeler = new RozetliSekmeler(merkez);
    m_sekmeler->setObjectName(QStringLiteral("sPageControl1"));
    m_sekmeler->Cubuk()->SetSekmeBoyutu(QSize(120, 50));
    m_sekmeler->setIconSize(QSize(22, 22));
    struct Sayfa { const char *ad; const char *baslik; const char *simge; };
    const Sayfa sayfalar[] = {
        {"sstoklistesi", "Stok Listesi", "stok"},       {"ssepet", "Sepet", "sepet"},
        {"sonceki", "Önceki Siparişler", "onceki"},     {"sccariekstre", "Cari Ekstre", "ekstre"},
        {"syeniler", "Yeni Stoklar", "yeni"},           {"skampanyali", "Kampanyalı Stoklar", "kampanya"},
        {"sTabSheetduyuru", "Duyurular", "duyuru"},     {"sTabbakiyeler", "Bakiyeler", "bakiye"},
        {"ss", "Sanal Pos", "pos"},
    };
    // Page indexes follow the sayfalar order, and EkranlariKur and MusteriTipiDuzeni address the
    // pages by these indexes; for example, m_sayfa[5] is the campaign page.
    for (int i = 0; i < 9; ++i) {
        m_sayfa[i] = new QWidget(m_sekmeler);
        m_sayfa[i]->setObjectName(QLatin1String(sayfalar[i].ad));
        m_sekmeler->addTab(m_sayfa[i], Simge(QLatin1String(sayfalar[i].simge), Qt::white),
                           QString::fromUtf8(sayfalar[i].baslik));
    }
    m_sekmeler->setCurrentIndex(0);
    kok->addWidget(m_sekmeler, 1);

    // 5. Status legend
    kok->addWidget(DurumAciklamasiKur(merkez));

    // 6. Bottom panel: the bottom banner strip (hidden until a banner is loaded) and
    // under it the news ticker line.
    m_panel5 = new QWidget(merkez);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    m_panel5->setFixedHeight(40);
    auto *altDuzen = new QVBoxLayout(m_panel5);
    altDuzen->setContentsMargins(0, 0, 0, 0);
    altDuzen->setSpacing(0);
    m_image3 = new QLabel(m_panel5);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->hide();
    m_altbanner = new KayanSerit(m_image3, m_panel5);
    m_altbanner->setObjectName(QStringLiteral("RealTimeMarquee1"));
    m_altbanner->setAccessibleName(QStringLiteral("Alt reklam bandı"));
    // The banner strip takes no height and stays hidden until a banner is loaded into it.
    m_altbanner->setFixedHeight(0);
    m_altbanner->hide();
    m_kayanyazi = new QWidget(m_panel5);
    m_kayanyazi->setObjectName(QStringLiteral("kayanyazialani"));
    m_kayanyazi->setFixedHeight(40);
    m_kayanyazi->setAutoFillBackground(true);
    QPalette kp = m_kayanyazi->palette();
    kp.setColor(QPalette::Window, QColor(0xFD, 0xFD, 0xFD));
    m_kayanyazi->setPalette(kp);
    m_kayanyazi->setLayout(new QHBoxLayout);
    m_kayanyazi->layout()->setContentsMargins(0, 0, 0, 0);
    m_kayanyaziSerit = new KayanYazi(m_kayanyazi);
    m_kayanyaziSerit->setObjectName(QStringLiteral("kayanyazi"));
    m_kayanyazi->layout()->addWidget(m_kayanyaziSerit);
    altDuzen->addWidget(m_altbanner);
    altDuzen->addWidget(m_kayanyazi);
    kok->addWidget(m_panel5);

    // Both calls come last, because they use the search row, the indicators, the pages, the
    // chooser button and the banner widgets built above.
    EkranlariKur();
    BaslangicAdimlariniKur();
}

namespace {
// Below this height the header gives the grids room: 76 instead of 100 pixels.
constexpr int AlcakPencere = 850;
constexpr int UstYuksekligi = 100;
constexpr int AlcakUstYuksekligi = 76;
// The header banner's width at the designed height, wide and narrow (≤ 1152) windows.
constexpr int UstBannerGenisligi = 409;
constexpr int DarUstBannerGenisligi = 240;
} // namespace

void TForm1::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    UstDuzeniAyarla();
}

void TForm1::UstDuzeniAyarla()
{
    // For a 1100×800 window: 800 < 850 gives h = 76, and 1100 ≤ 1152 gives a banner width of 240 ×
    // 76 / 100 = 182 in integer division. A 1400×900 window gives h = 100 and a width of 409.
    const int h = height() < AlcakPencere ? AlcakUstYuksekligi : UstYuksekligi;
    const int bannerGenisligi = (width() <= 1152 ? DarUstBannerGenisligi : UstBannerGenisligi) * h / UstYuksekligi;
    // The header is rebuilt only when its height or the banner's width actually changes, since
    // resizeEvent arrives often.
    if (m_ust->height() != h || m_banner1->width() != bannerGenisligi) {
        m_ust->setFixedHeight(h);
        // The logo keeps its 347:100 proportion; at h = 76 it is 263 pixels wide.
        const QSize logo(347 * h / UstYuksekligi, h);
        m_logo->setFixedSize(logo);
        m_logo->setPixmap(LogoResmi(logo));
        m_banner1->setFixedSize(bannerGenisligi, h);
        if (QMovie *film = m_banner1->movie()) {
            film->setScaledSize(m_banner1->size());
            film->jumpToFrame(film->currentFrameNumber());   // the frame shown is scaled now
        }
    }
    // The strip banner is fitted on every call, because any change of width matters to it.
    SeritBanneriSigdir(m_banner2, width());
}

void TForm1::SekmeBasligiYaz(QWidget *sayfa, const QString &baslik)
{
    // indexOf returns -1 for a page that is not in the tab widget, and then nothing is written.
    const int i = m_sekmeler->indexOf(sayfa);
    // an unchanged caption is not written again: writing it lays out the tab bar and
    // repaints the whole window, right after a list load
    if (i >= 0 && m_sekmeler->tabText(i) != baslik) {
        m_sekmeler->setTabText(i, baslik);
        m_sekmeler->Cubuk()->AdlariYaz();
        m_sekmeler->tabBar()->update();
    }
}

void TForm1::EkranlariKur()
{
    // The basket operations are shared: the stock screen adds to the basket, the
    // basket tab shows it. A customer change reloads the basket first.
    m_sepetIslem = new SepetIslemleri(m_oturum->bagc, m_oturum->sbilgi, *new ResultTable(this), this);
    // m_sepetIslem is the connection's context object, so the reload is dropped once the basket
    // operations are destroyed.
    connect(m_oturum, &Oturum::cariDegisti, m_sepetIslem, [this] { m_sepetIslem->SepetYukle(); });

    // The stock page is created before any Yerlestir call, because Yerlestir connects every
    // screen's search and focus requests to m_stokSayfasi.
    m_stokSayfasi = new StokListesiSayfasi(*m_oturum, *m_sepetIslem);
    auto *araDuzen = static_cast<QHBoxLayout *>(m_aramaSatiri->layout());
    // Left to right the row holds the stock search bar, "Başka Cari Seç", the six indicators and
    // then a stretch.
    araDuzen->addWidget(m_stokSayfasi->AramaCubugu());
    araDuzen->addWidget(m_musteritus);
    for (MesgulGostergesi *g : m_gif)
        araDuzen->addWidget(g);
    araDuzen->addStretch(1);

    Yerlestir(m_stokSayfasi, m_sayfa[0], m_gif[0]);
    Yerlestir(new TSepetSayfasi(*m_oturum, *m_sepetIslem), m_sayfa[1], nullptr);
    Yerlestir(new ParcaListesiSayfasi(ParcaListesiSayfasi::Tur::Yeniler, *m_oturum, *m_sepetIslem), m_sayfa[4], m_gif[1]);
    Yerlestir(new ParcaListesiSayfasi(ParcaListesiSayfasi::Tur::Kampanyali, *m_oturum, *m_sepetIslem), m_sayfa[5],
              m_gif[2]);
    Yerlestir(new DuyuruSayfasi(*m_oturum), m_sayfa[6], m_gif[3]);
    Yerlestir(new TOdemeSekmesi(*m_oturum), m_sayfa[8], nullptr);
    // Previous orders, the open balances in their tab, and the windows the stock grid opens.
    Yerlestir(new TOncekiSiparislerSayfasi(*m_oturum, *m_sepetIslem), m_sayfa[2], m_gif[4]);
    Yerlestir(new TBakiyelerSekmesi(*m_oturum), m_sayfa[7], nullptr);
    connect(m_stokSayfasi, &StokListesiSayfasi::siparisBakiyeleriIstendi, this,
            [this] { BakiyeSiparisleriAc(*m_oturum, this); });
    connect(m_stokSayfasi, &StokListesiSayfasi::siparisleriGosterIstendi, this,
            [this](int stokno) { SiparisHareketleriAc(*m_oturum, stokno, this); });
    connect(m_stokSayfasi, &StokListesiSayfasi::hizliSiparisIstendi, this, &TForm1::HizliSiparisAc);
    auto *ekstre = new TCariEkstreSayfasi(*m_oturum);
    Yerlestir(ekstre, m_sayfa[3], m_gif[5]);
    // the balance chart marks the amount of the basket tab's overdue warning
    auto *sepetSayfasi = findChild<TSepetSayfasi *>();
    connect(sepetSayfasi, &TSepetSayfasi::uyariYazildi, ekstre, [ekstre, sepetSayfasi] {
        // The warning label is looked up by name on each signal, and its current text is passed to
        // the statement screen.
        if (auto *uyari = sepetSayfasi->findChild<QLabel *>(QStringLiteral("lbluyarbakiye")))
            ekstre->VadeUyarisiniAl(uyari->text());
    });

    // This is connected after every screen has been put into m_ekranlar, so SekmeDegisti can find
    // each one.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, &TForm1::SekmeDegisti);
}

void TForm1::Yerlestir(SekmeEkrani *ekran, QWidget *sayfa, MesgulGostergesi *gif)
{
    // Adding the screen to the page's layout makes the page its parent, and SekmeDegisti relies on
    // that parent to match screens to tabs.
    auto *duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(ekran);
    m_ekranlar << ekran;
    // The page is captured, so each screen's caption goes to its own tab.
    connect(ekran, &SekmeEkrani::baslikDegisti, this, [this, sayfa](const QString &b) { SekmeBasligiYaz(sayfa, b); });
    // Screens given no indicator (the basket, balances and payment tabs) have their busy signal
    // left unconnected.
    if (gif)
        connect(ekran, &SekmeEkrani::mesgul, gif, &QWidget::setVisible);
    connect(ekran, &SekmeEkrani::aramaIstendi, m_stokSayfasi, &StokListesiSayfasi::MetinleAra);
    connect(ekran, &SekmeEkrani::oneGetirIstendi, this, [this, sayfa] {
        if (m_sekmeler->currentWidget() != sayfa)
            m_sekmeler->setCurrentWidget(sayfa);
    });
    connect(ekran, &SekmeEkrani::sekmeIstendi, this, &TForm1::SekmeyeGec);
    connect(ekran, &SekmeEkrani::aramaKutusunaDonIstendi, m_stokSayfasi, &StokListesiSayfasi::AramaKutusunuOdakla);
}

void TForm1::BaslangicAdimlariniKur()
{
    // In this order. The banner steps swallow their own errors; an error of any other
    // step ends the task.
    const BannerHedefleri hedefler{m_banner1, m_banner2, m_image3, m_altbanner, m_panel5};
    // The steps write tab captions on the GUI thread, while the window is there.
    const QPointer<TForm1> pencere(this);
    // Pages are matched by object name, for example "ssepet". Once the window is gone the QPointer
    // is null and the call does nothing.
    const SekmeBasligiYazici baslikYaz = [pencere](const QString &sayfa, const QString &baslik) {
        if (pencere)
            for (QWidget *s : pencere->m_sayfa)
                if (s->objectName() == sayfa)
                    pencere->SekmeBasligiYaz(s, baslik);
    };
    const QPointer<KayanYazi> kayanyazi(m_kayanyaziSerit);
    // The count is set by AcilisReklamAdetAl on the worker and read by AcilisReklamGoster
    // afterwards; it is shared and atomic because two threads use it.
    auto acilisadet = std::make_shared<std::atomic<int>>(0);   // _acilisadet
    using B = const ServerConnection &;
    using S = const TSonucBilgisi &;
    // The third field marks the steps whose exceptions BaslangicGoreviniBaslat catches and
    // discards.
    m_baslangicAdimlari = {
        {"AnaBilgiAl", [pencere](B, S) { AnaBilgiAl(pencere); }, false},
        {"KayanYaziAl", [kayanyazi](B b, S) { KayanYaziAl(b, kayanyazi); }, false},
        {"BannerREsimAl", [hedefler](B b, S) { BannerREsimAl(b, hedefler); }, true},
        {"BannerREsimAlUst", [hedefler](B b, S) { BannerREsimAlUst(b, hedefler); }, true},
        {"BannerREsimAlAlt", [hedefler](B b, S) { BannerREsimAlAlt(b, hedefler); }, true},
        {"AcilisReklamAdetAl", [acilisadet, baslikYaz](B b, S) { AcilisReklamAdetAl(b, *acilisadet, baslikYaz); }, true},
        {"BalonYaz", [baslikYaz](B b, S bilgi) { BalonYaz(b, bilgi, baslikYaz); }, false},
    };
    // This callback runs after all the steps have finished and shows the opening ads with the
    // count the steps found. A label's action either brings a tab to front or starts a stock
    // search with its text.
    m_baslangicSonrasi << [this, acilisadet] {
        AcilisReklamGoster(this, m_oturum->bagc, m_oturum->sbilgi, *acilisadet, [this](const EtiketEylemi &e) {
            if (e.tur == EtiketEylemi::Sekme)
                SekmeyeGec(e.sayfa);
            else if (e.tur == EtiketEylemi::Arama)
                m_stokSayfasi->MetinleAra(e.metin);
        });
    };
}

void TForm1::SekmeDegisti(int indeks)
{
    // Only the screen whose parent is the newly current page is asked to show itself; the other
    // screens are left untouched.
    QWidget *sayfa = m_sekmeler->widget(indeks);
    for (SekmeEkrani *e : std::as_const(m_ekranlar))
        if (e->parentWidget() == sayfa)
            e->goster();
}

void TForm1::HizliSiparisAc()
{
    // Nothing opens without the basket operations.
    if (!m_sepetIslem)
        return;
    // A single quick-order window is reused while m_hizliSiparis holds it; later calls only show,
    // raise and activate it.
    if (!m_hizliSiparis) {
        auto *p = new Thizlisiparis(*m_oturum, *m_sepetIslem, this);
        p->setAttribute(Qt::WA_DeleteOnClose);
        connect(p, &Thizlisiparis::sepetGosterIstendi, this, [this] { SekmeyeGec(QStringLiteral("ssepet")); });
        // its prices belong to the customer it was opened for
        connect(m_oturum, &Oturum::cariDegisti, p, &QWidget::close);
        m_hizliSiparis = p;
    }
    m_hizliSiparis->show();
    m_hizliSiparis->raise();
    m_hizliSiparis->activateWindow();
}

void TForm1::SekmeyeGec(const QString &sayfaAdi)
{
    // An unknown name, or a tab hidden for this customer type, changes nothing.
    for (QWidget *sayfa : m_sayfa)
        // a hidden tab (the campaign tab of customer type 4) is not brought to front
        if (sayfa->objectName() == sayfaAdi && m_sekmeler->indexOf(sayfa) >= 0
            && m_sekmeler->isTabVisible(m_sekmeler->indexOf(sayfa))) {
            m_sekmeler->setCurrentWidget(sayfa);
            return;
        }
}

bool TForm1::FormCreate()
{
    // The application title is the program's own value, not the platform's display
    // name: that one would be appended to the title of every window.
    SetUygulamaBasligi(QStringLiteral("Dorvanto Otomotiv B2B Programı"));
    setWindowTitle(QStringLiteral("Dorvanto Otomotiv B2B Programı"));
    SetMesajFontPuntosu(15);
    SetUygulamaBasligi(QStringLiteral("Dorvanto Otomotiv B2B"));
    setWindowTitle(QStringLiteral("Dorvanto Otomotiv B2B Programı"));

    TSonucBilgisi &sbilgi = m_oturum->sbilgi;
    // The record is reset to a default record before this machine's name, user, local IP and id
    // are written into it.
    sbilgi.Kopyala(TSonucBilgisi());
    sbilgi.SetBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi.SetBilgisayarKullanici(KullaniciAdiAl());
    sbilgi.SetIcip(YerelIpAl());
    sbilgi.SetBILGISAYARID(BilgisayarIdAl());

    // The server address is set before the login dialog, which logs in over this connection.
    m_oturum->bagc.setHostName(dagitim::GenelSunucuAdresi());
    m_oturum->bagc.setPort(dagitim::SunucuPortu());
    BaglantiMesajKancasiniKur();

    m_WebSitesi1->setText(dagitim::WebSitesi());

    // A false result makes ProgramiCalistir return 0 without showing the window; the startup steps
    // run only after a successful login.
    if (!GirisYap())
        return false;
    BaslangicGoreviniBaslat();
    return true;
}

bool TForm1::GirisYap()
{
    {
        // The login dialog is scoped, so it is destroyed before the checks that follow.
        Tgirisform giris(m_oturum->bagc, m_oturum->sbilgi, nullptr);
        if (giris.exec() != QDialog::Accepted) {
            ProgramiBitir();
            return false;
        }
    }
    // An empty Disip, after trimming, ends the program just as cancelling the login does.
    if (Kirp(m_oturum->sbilgi.Disip()).isEmpty()) {
        ProgramiBitir();
        return false;
    }
    MusteriTipiDuzeni(m_oturum->MusteriTipi());
    m_stokSayfasi->AramaKutusunuOdakla();
    return true;
}

void TForm1::MusteriTipiDuzeni(int tip)
{
    m_stokSayfasi->MusteriTipiUygula(tip);
    findChild<TSepetSayfasi *>()->MusteriTipiUygula(tip);
    for (ParcaListesiSayfasi *s : findChildren<ParcaListesiSayfasi *>())
        s->MusteriTipiUygula(tip);
    // Types 1 and 2 get the customer chooser and the reports, type 3 hides the reports, and type 4
    // also hides the campaign tab. Any other value changes only the pages' own settings.
    if (tip == 1 || tip == 2) {
        m_musteritus->show();
        m_R1->setVisible(true);
    } else if (tip == 3) {
        m_R1->setVisible(false);
    } else if (tip == 4) {
        m_sekmeler->setTabVisible(m_sekmeler->indexOf(m_sayfa[5]), false);
        m_R1->setVisible(false);
    }
}

void TForm1::AnaBilgiAl(const QPointer<TForm1> &pencere)
{
    // AnaBilgiAl runs as a startup step on the worker, so the label writing is posted to the GUI
    // thread, and it is skipped if the window no longer exists.
    GuiIpligindeCalistir([pencere] {
        if (pencere)
            pencere->BaslikEtiketleriniYaz();
    });
}

void TForm1::BaslikEtiketleriniYaz()
{
    const TSonucBilgisi &sbilgi = m_oturum->sbilgi;
    m_kullanicilbl->setText(sbilgi.ADI());
    m_cariadilbl->setText(sbilgi.CariAdi());
    m_saticilbl->setText(sbilgi.SaticiAdi() + QStringLiteral(" Telefonu: ") + sbilgi.SaticiTelefon()
                         + QStringLiteral(" email: ") + sbilgi.SaticiMail());
}

void TForm1::BaslangicGoreviniBaslat()
{
    // The steps run one after another on one worker, on a copy of the main connection
    // made here: a window closed meanwhile leaves the worker nothing freed to touch.
    const QList<BaslangicAdimi> adimlar = m_baslangicAdimlari;
    // Klon's connection is moved from its unique_ptr into a shared_ptr; the lambda's copies keep
    // it and the record alive for as long as the worker runs.
    std::shared_ptr<const ServerConnection> bagc(m_oturum->Klon().release());
    std::shared_ptr<const TSonucBilgisi> bilgi(m_oturum->BilgiKopyasi().release());
    Async([adimlar, bagc, bilgi] {
        for (const BaslangicAdimi &a : adimlar) {
            if (QCoreApplication::closingDown())
                return;   // the program is ending: the remaining steps have no window to fill
            // A step whose errors are not swallowed lets its exception leave the loop, and the
            // remaining steps are skipped.
            if (!a.hataYutulur) {
                a.calistir(*bagc, *bilgi);
                continue;
            }
            try {
                a.calistir(*bagc, *bilgi);
            } catch (...) {
            }
        }
    }).Await([this] {
        for (const std::function<void()> &adim : std::as_const(m_baslangicSonrasi))
            adim();
        emit baslangicBitti();
    }, this);
}

void TForm1::musteritusClick()
{
    {
        Tseccari pencere(m_oturum->bagc, m_oturum->sbilgi, this);
        // The counts are written before exec, as Tseccari requires; the dialog writes the chosen
        // customer into m_oturum->sbilgi.
        pencere.SepetSayisiYaz();
        pencere.TusSonuclari();
        pencere.exec();
    }
    // The labels are rewritten and cariDegisti is emitted however the dialog closed, so the basket
    // reloads and any quick-order window closes even if the record is unchanged.
    BaslikEtiketleriniYaz();
    m_oturum->CariDegisti();
    m_stokSayfasi->AramaKutusunuOdakla();
}

void TForm1::R1Click()
{
    // The reports window gets a clone of the connection, which it owns and which goes with it.
    Traporform pencere(m_oturum->Klon(), m_oturum->sbilgi, this);
    pencere.exec();
}

void TForm1::WebSitesi1Click()
{
    // A non-empty WebTabanAdresi() is preferred; otherwise the distribution's default address is
    // opened.
    AdresAc(WebTabanAdresi().isEmpty() ? dagitim::WebTabani() : WebTabanAdresi());
    m_stokSayfasi->AramaKutusunuOdakla();
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // Only "Yes" ends the program; any other answer ignores the close and the window stays open.
    if (MesajGoster(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), mtSoru, EvetHayir, vdEvet, this) == mrYes) {
        ProgramiBitir();
        e->accept();
        return;
    }
    e->ignore();
}

void BolgeAyarlariniUygula()
{
    // Money and dates follow the user's regional settings; a machine that has none
    // (the "C" locale of a bare system) gets the Turkish ones the dealers expect.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

int ProgramiCalistir(int argc, char **argv)
{
    // With --computer-id, the machine id is printed and the program exits before any application
    // object or window is created.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--computer-id") {
            std::printf("%s\n", BilgisayarIdAl().toUtf8().constData());
            return 0;
        }
    // the embedded browser of the request form shares the GL contexts
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dorvanto-b2b"));
    BolgeAyarlariniUygula();
    GorunumUygula(app);
    TurkceCevirileriYukle(app);
    TForm1 form;
    // A cancelled or failed login ends the program with exit code 0, without entering the event
    // loop.
    if (!form.FormCreate())
        return 0;
    // Maximised; without a window manager (a bare X server) the window still covers
    // the screen's work area.
    if (const QScreen *ekran = form.screen())
        form.setGeometry(ekran->availableGeometry());
    form.showMaximized();
    return app.exec();
}

} // namespace dorvanto
