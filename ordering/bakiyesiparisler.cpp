/*
 * Shows the open balances of the current account's orders and lets the user delete a balance, set
 * a new quantity or, for customer type 2, change the price and discount. Every change goes through
 * Calistir: the window is marked busy, the change and a fresh BakiyeleriGetir run on a worker with
 * a cloned connection, and then the GUI thread swaps in the table. After that it focuses the same
 * line again by SIRANO and refreshes the totals, column widths and footer details. Tbakiyedegistir
 * and Tfiyatdegistir collect the new value before the change starts. Tbakiyesiparisler runs either
 * inside TBakiyelerSekmesi, which builds it on each showing and releases it on hide, or modally
 * through BakiyeSiparisleriAc.
 */
#include "ordering/bakiyesiparisler.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/musteritipi.h"
#include "ordering/sepethesap.h"
#include "ordering/siparisgorunumu.h"
#include "server/oturum.h"
#include "server/sonuctablosu.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace dorvanto {

namespace {

QPushButton *Dugme(const QString &metin, const char *ad, QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    d->setMinimumWidth(150);
    d->setMinimumHeight(32);
    return d;
}

// Plain-text format keeps values that came from the server from being read as rich text.
QLabel *Deger(const QString &metin, const char *ad, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QRect EkranAlani(const QWidget *w)
{
    const QScreen *e = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1366x768 area at the origin is assumed.
    return e ? e->geometry() : QRect(0, 0, 1366, 768);
}

} // namespace

// ---- Tbakiyedegistir ---------------------------------------------------------------------------

Tbakiyedegistir::Tbakiyedegistir(const BakiyeSatiri &s, int musteriTipi, QWidget *sahip)
    : QDialog(sahip, Qt::Tool)
{
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    auto *duzen = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Barkod:"), Deger(s.barkod, "barkod", this));
    form->addRow(QStringLiteral("Açıklama:"), Deger(s.aciklama, "adi", this));
    form->addRow(QStringLiteral("Finish Kod:"), Deger(s.finishKod, "finishkod", this));
    form->addRow(QStringLiteral("Marka:"), Deger(s.marka, "marka", this));
    form->addRow(QStringLiteral("Model:"), Deger(s.model, "model", this));
    form->addRow(QStringLiteral("Alınan sipariş:"), Deger(SadeSayi(s.miktar), "alinansiparis", this));
    form->addRow(QStringLiteral("Teslim Edilen:"), Deger(SadeSayi(s.teslimEdilen), "teslimedilen", this));
    QLabel *elimizde = Deger(s.eldeki, "elimizde", this);
    form->addRow(QStringLiteral("Elimizde:"), elimizde);
    // For customer type 0 the "Elimizde" row is hidden; the label is still created.
    if (musteriTipi == 0)
        form->setRowVisible(elimizde, false);
    form->addRow(QStringLiteral("Eski bakiye:"), Deger(SadeSayi(s.kalan), "eskibakiye", this));
    adet = new QSpinBox(this);
    adet->setObjectName(QStringLiteral("adet"));
    adet->setAccessibleName(QStringLiteral("Yeni bakiye"));
    // The range starts at 1, so the new balance can never be 0; typed values outside 1..1000 are
    // clamped by the spin box.
    adet->setRange(1, 1000);
    adet->setValue(1);
    adet->installEventFilter(this);
    form->addRow(QStringLiteral("Yeni bakiye:"), adet);
    duzen->addLayout(form);
    auto *dugmeler = new QHBoxLayout;
    auto *degistir = new QPushButton(QStringLiteral("Değiştir"), this);
    degistir->setObjectName(QStringLiteral("Button1"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("Button2"));
    dugmeler->addStretch(1);
    dugmeler->addWidget(degistir);
    dugmeler->addWidget(vazgec);
    duzen->addLayout(dugmeler);
    connect(degistir, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
    adet->setFocus();
}

int Tbakiyedegistir::yeniBakiye() const { return adet->value(); }

bool Tbakiyedegistir::eventFilter(QObject *o, QEvent *e)
{
    if (o == adet && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // interpretText commits what was typed, so the value read next is not the one from
            // before the edit. Enter is swallowed in every case, so it does not also reach the
            // dialog.
            adet->interpretText();
            if (adet->value() > 0)
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Tfiyatdegistir ----------------------------------------------------------------------------

Tfiyatdegistir::Tfiyatdegistir(const BakiyeSatiri &s, QWidget *sahip)
    : QDialog(sahip, Qt::Tool), m_kdv(s.kdv)
{
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setSizeGripEnabled(true);
    // Builds one money field: 2 decimals, 0 up to the given limit, a " TL" suffix and no arrows.
    // The event filter lets each key release refresh the preview.
    auto para = [this](const char *ad, const QString &baslik, double ust) {
        auto *e = new QDoubleSpinBox(this);
        e->setObjectName(QLatin1String(ad));
        e->setAccessibleName(baslik);
        e->setDecimals(2);
        e->setRange(0, ust);
        e->setSuffix(QStringLiteral(" TL"));
        e->setGroupSeparatorShown(true);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        return e;
    };
    _fiyat = para("_fiyat", QStringLiteral("Fiyat"), 999999999.99);
    _iskonto = para("_iskonto", QStringLiteral("İndirim Oranı %"), 100);
    _fiyat->setValue(s.birimFiyat);
    _iskonto->setValue(s.indirim1);
    LBLNET = new QLabel(QStringLiteral("Net Fiyat:"), this);
    LBLNET->setObjectName(QStringLiteral("LBLNET"));
    LABELKDV = new QLabel(QStringLiteral("Net Fiyat:"), this);
    LABELKDV->setObjectName(QStringLiteral("LABELKDV"));
    for (QLabel *l : {LBLNET, LABELKDV})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *duzen = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fiyat:"), _fiyat);
    form->addRow(QStringLiteral("İndirim Oranı %:"), _iskonto);
    form->addRow(QStringLiteral("Net Fiyat:"), LBLNET);
    form->addRow(QStringLiteral("KDV Dahil Fiyat:"), LABELKDV);
    duzen->addLayout(form);
    auto *dugmeler = new QHBoxLayout;
    auto *degistir = new QPushButton(QStringLiteral("Değiştir"), this);
    degistir->setObjectName(QStringLiteral("Button1"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("Button2"));
    dugmeler->addStretch(1);
    dugmeler->addWidget(degistir);
    dugmeler->addWidget(vazgec);
    duzen->addLayout(dugmeler);
    connect(degistir, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // changes with the mouse wheel follow the preview too
    connect(_fiyat, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::NetFiyatGoster);
    connect(_iskonto, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::NetFiyatGoster);
    setMinimumWidth(380);
}

double Tfiyatdegistir::fiyat() const { return _fiyat->value(); }
double Tfiyatdegistir::iskonto() const { return _iskonto->value(); }

bool Tfiyatdegistir::eventFilter(QObject *o, QEvent *e)
{
    // On a key release the typed text may not yet be committed to value(), so the preview reads
    // the text itself.
    if ((o == _fiyat || o == _iskonto) && e->type() == QEvent::KeyRelease)
        NetFiyatGoster();
    return QDialog::eventFilter(o, e);
}

void Tfiyatdegistir::NetFiyatGoster()
{
    // what is typed counts as soon as it reads as a number; what does not counts as 0
    auto oku = [](QDoubleSpinBox *e) {
        // cleanText drops the " TL" suffix. In a locale with "." for groups and "," for decimals,
        // "1.234,50" becomes "1234,50" and reads as 1234.5; an empty field reads as 0.
        QString metin = e->cleanText();
        metin.remove(e->locale().groupSeparator());
        bool ok = false;
        const double v = e->locale().toDouble(metin, &ok);
        return ok ? v : 0.0;
    };
    // The VAT rate is the one taken from the row when the dialog was made.
    const FiyatOnizleme o = NetFiyatHesapla(oku(_fiyat), oku(_iskonto), m_kdv);
    LBLNET->setText(o.net);
    LABELKDV->setText(o.kdvDahil);
}

// ---- Tbakiyesiparisler -------------------------------------------------------------------------

namespace {
// Carries the worker's error text to the continuation through a shared pointer, so neither side
// touches the window from the worker.
struct Hata {
    QString metin;
};
} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(Oturum &oturum, Kullanim kullanim, QWidget *sahip)
    : QDialog(sahip), m_oturum(oturum), m_kullanim(kullanim)
{
    setObjectName(QStringLiteral("bakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));
    if (kullanim == Kullanim::Gomulu)
        setWindowFlags(Qt::Widget);   // no border, a part of the tab page
    bakiyesepet = new ResultTable(this);
    Kur();
    // The customer type of the session decides the column set, with a different grid name for the
    // embedded and the modal use, and it also decides whether the price menu entry shows.
    const int tip = m_oturum.MusteriTipi();
    MusteriTipiSutunlariniUygula(*cxGrid2, QLatin1String(kullanim == Kullanim::Gomulu ? "bakiyesepet" : "bakiyesepetmodal"),
                                 tip);
    F1->setVisible(tip == 2);
    Button1->setVisible(kullanim == Kullanim::Modal);
}

Tbakiyesiparisler::~Tbakiyesiparisler()
{
    // the table goes before the grid: the grid's news of it must not reach the window
    disconnect(cxGrid2, nullptr, this, nullptr);
}

void Tbakiyesiparisler::Kur()
{
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->setSpacing(2);
    cxGrid2 = new DataGrid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->view()->setObjectName(QStringLiteral("cxGridDBTableView1"));
    cxGrid2->view()->setAccessibleName(QStringLiteral("Bakiye siparişler"));
    cxGrid2->setColumns(SiparisSatirKolonlari(SatirIzgarasi::Bakiye));
    cxGrid2->setRowHeight(40);
    cxGrid2->setHeaderHeight(40);
    cxGrid2->setFooterVisible(true);
    cxGrid2->setColumnChooserEnabled(true);
    cxGrid2->setFilterButtons(true);
    cxGrid2->setGroupByBoxVisible(false);
    cxGrid2->bind(bakiyesepet);
    duzen->addWidget(cxGrid2, 1);
    connect(cxGrid2, &DataGrid::resized, this, &Tbakiyesiparisler::KolonlariAyarla);
    // Focus moves made while busy are ignored; Calistir fetches the details itself once the reload
    // is in place.
    connect(cxGrid2, &DataGrid::focusedRowChanged, this, [this](int) {
        if (!m_mesgul)
            DipBilgiGetir();
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    B1 = PopupMenu1->addAction(QStringLiteral("Bakiyeyi Sil"));
    B1->setObjectName(QStringLiteral("B1"));
    PopupMenu1->addSeparator();
    B2 = PopupMenu1->addAction(QStringLiteral("Bakiye Değiştir"));
    B2->setObjectName(QStringLiteral("B2"));
    PopupMenu1->addSeparator();
    F1 = PopupMenu1->addAction(QStringLiteral("Fiyat Değiştir"));
    F1->setObjectName(QStringLiteral("F1"));
    F1->setVisible(false);
    connect(B1, &QAction::triggered, this, &Tbakiyesiparisler::B1Click);
    connect(B2, &QAction::triggered, this, &Tbakiyesiparisler::B2Click);
    connect(F1, &QAction::triggered, this, &Tbakiyesiparisler::F1Click);
    QTableView *v = cxGrid2->view();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint &p) { PopupMenu1->popup(v->viewport()->mapToGlobal(p)); });

    m_alt = new SiparisAltPaneli(this);
    m_alt->setFixedHeight(170);
    duzen->addWidget(m_alt);
    // The button area's layout is taken to be a vertical box. The stretch added first pushes the
    // buttons down, with Excel above Kapat.
    auto *dl = static_cast<QVBoxLayout *>(m_alt->dugmeAlani()->layout());
    Button1 = Dugme(QStringLiteral("Kapat"), "Button1", m_alt->dugmeAlani());
    Button2 = Dugme(QStringLiteral("Excel Kaydet"), "Button2", m_alt->dugmeAlani());
    dl->addStretch(1);
    dl->addWidget(Button2);
    dl->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { GridExcelKaydet(cxGrid2, this); });

    // on the balances tab the main window's legend already stands under the page
    if (m_kullanim == Kullanim::Modal)
        duzen->addWidget(DurumAciklamasiKur(this));
}

void Tbakiyesiparisler::Goster()
{
    // On a 1920x1080 screen at (0,0), h is 930 and the window is placed at (50, 75) with size
    // 1820x930.
    const QRect e = EkranAlani(this);
    const int h = e.height() - 150;
    setGeometry(e.x() + 50, e.y() + (e.height() - h) / 2, e.width() - 100, h);
}

// Only the grid and the three menu actions are disabled; the Kapat and Excel buttons stay usable.
void Tbakiyesiparisler::Mesgul(bool on)
{
    m_mesgul = on;
    cxGrid2->setEnabled(!on);
    for (QAction *a : {B1, B2, F1})
        a->setEnabled(!on);
}

void Tbakiyesiparisler::BakiyeAlalim() { Calistir({}, {}); }

void Tbakiyesiparisler::Calistir(std::function<void(ServerConnection &)> degisiklik, std::function<void()> sonra)
{
    // Only one load runs at a time. A call made while busy is dropped, together with any change it
    // carries.
    if (m_mesgul)
        return;
    // the focused line, found again after the reload by its number
    const int odak = cxGrid2->focusedRow();
    const int siraKolonu = bakiyesepet->fieldIndex(QStringLiteral("SIRANO"));
    // The focused row's index and its SIRANO are kept; SIRANO is -1 when there is no focused row
    // or no such column.
    const int odakSirano = (odak >= 0 && siraKolonu >= 0) ? bakiyesepet->asInteger(odak, siraKolonu) : -1;
    Mesgul(true);
    // Each run gets its own clone of the connection, and the worker captures only values and
    // shared pointers, never this.
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto tablo = std::make_shared<TableData>();
    auto hata = std::make_shared<Hata>();
    const int carino = m_oturum.Carino();
    // The change and the reload run in the same worker, so an exception in the change skips the
    // reload and only its text is stored.
    Async([klon, tablo, hata, carino, degisiklik] {
        try {
            if (degisiklik)
                degisiklik(*klon);
            BakiyeleriGetir(*klon, carino, *tablo);
        } catch (...) {
            hata->metin = HataMetni(std::current_exception());
        }
    }).Await([this, tablo, hata, odak, odakSirano, sonra] {
        if (!hata->metin.isEmpty()) {
            // nothing is reloaded: the table keeps what it showed
            Mesgul(false);
            VarsayilanHataGoster(hata->metin);
            emit yuklendi(false);
            return;
        }
        bakiyesepet->assign(std::move(*tablo));
        // Say row 7 had SIRANO 42. If 42 is now at row 3, row 3 is focused; if it is gone and 5
        // rows remain, clamp(7, 0, 4) gives 4; if the table is empty, nothing is focused.
        int hedef = -1;
        if (odakSirano >= 0 && bakiyesepet->locate(QStringLiteral("SIRANO"), odakSirano))
            hedef = bakiyesepet->recNo();
        else if (!bakiyesepet->isEmpty())
            hedef = std::clamp(odak, 0, bakiyesepet->recordCount() - 1);
        if (hedef >= 0)
            cxGrid2->focusRow(hedef);
        // The focus move above happened while still busy, so the row-change handler skipped it;
        // the details are fetched explicitly below.
        Mesgul(false);
        BakiyeToplamHesapla();
        KolonlariAyarla();
        DipBilgiGetir();
        // The follow-up, such as the "Bakiye Değiştirildi !" message, runs only when both the
        // change and the reload succeeded.
        if (sonra)
            sonra();
        emit yuklendi(true);
    }, this);
}

void Tbakiyesiparisler::BakiyeToplamHesapla()
{
    m_alt->ToplamYaz(SiparisToplamMetni(SiparisToplamHesapla(*bakiyesepet)));
}

void Tbakiyesiparisler::DipBilgiGetir()
{
    const int r = cxGrid2->focusedRow();
    const int idKolonu = bakiyesepet->fieldIndex(QStringLiteral("IDNO"));
    // Each call takes a new number. Say row A asks as 5 and the user then moves to row B, which
    // asks as 6: A's late answer sees 5 ≠ 6 and is dropped.
    const int istek = ++m_dipIstegi;
    // With no focused row or no IDNO column, empty details are written at once without a server
    // call.
    if (r < 0 || idKolonu < 0) {
        asagi.Kopyala(TSiparisDipAyrinti());
        DipBilgiYaz();
        return;
    }
    const int id = bakiyesepet->asInteger(r, idKolonu);
    std::shared_ptr<ServerConnection> klon = m_oturum.Klon();
    auto dip = std::make_shared<TSiparisDipAyrinti>();
    auto geldi = std::make_shared<bool>(false);
    Async([klon, dip, geldi, id] {
        *geldi = SiparisDipGetir(*klon, id, *dip, false);
    }).Await([this, dip, geldi, istek] {
        if (!*geldi || istek != m_dipIstegi)
            return;   // an error (shown by the default display) or a newer line meanwhile
        asagi.Kopyala(*dip);
        DipBilgiYaz();
    }, this);
}

void Tbakiyesiparisler::DipBilgiYaz()
{
    m_alt->DipYaz(asagi, false);
    emit dipYazildi();
}

void Tbakiyesiparisler::KolonlariAyarla()
{
    // The width compared is the screen's, not the window's.
    if (EkranAlani(this).width() >= 1153)
        SiparisKolonGenislikleri(*cxGrid2);
    else
        cxGrid2->bestFit();
}

bool Tbakiyesiparisler::OdakSatiri(BakiyeSatiri &s) const
{
    const int r = cxGrid2->focusedRow();
    // Refuses while busy, with no focused row, with an inactive table or with a row past the end.
    if (m_mesgul || r < 0 || !bakiyesepet->active() || r >= bakiyesepet->recordCount())
        return false;
    s = BakiyeSatiriOku(bakiyesepet->data(), r);
    return true;
}

void Tbakiyesiparisler::B1Click()
{
    BakiyeSatiri s;
    if (!OdakSatiri(s))
        return;
    // The delete question defaults to No, the change question below to Yes.
    if (MesajGoster(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), mtSoru, EvetHayir, vdHayir, this)
        != mrYes)
        return;
    // The logged-in record is copied on the GUI thread and captured by value together with the
    // row, for the worker's change.
    std::shared_ptr<TSonucBilgisi> bilgi = m_oturum.BilgiKopyasi();
    Calistir([bilgi, s](ServerConnection &k) { BakiyeSil(k, *bilgi, s); }, {});
}

void Tbakiyesiparisler::B2Click()
{
    BakiyeSatiri s;
    if (!OdakSatiri(s))
        return;
    if (MesajGoster(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), mtSoru, EvetHayir, vdEvet,
                    this)
        != mrYes)
        return;
    int yeni = 0;
    {
        // The dialog lives in its own block, so it is destroyed before the server work starts.
        Tbakiyedegistir pencere(s, m_oturum.MusteriTipi(), this);
        if (pencere.exec() != QDialog::Accepted)
            return;
        yeni = pencere.yeniBakiye();
    }
    std::shared_ptr<TSonucBilgisi> bilgi = m_oturum.BilgiKopyasi();
    Calistir([bilgi, s, yeni](ServerConnection &k) { BakiyeDegistirGonder(k, *bilgi, s, yeni); }, [this] {
        MesajGoster(QStringLiteral("Bakiye Değiştirildi !"), mtBilgi, YalnizTamam, vdTamam, this);
    });
}

void Tbakiyesiparisler::F1Click()
{
    // The action does nothing while hidden; the constructor shows it only for customer type 2.
    if (!F1->isVisible())
        return;
    BakiyeSatiri s;
    if (!OdakSatiri(s))
        return;
    double fiyat = 0, iskonto = 0;
    {
        Tfiyatdegistir pencere(s, this);
        if (pencere.exec() != QDialog::Accepted)
            return;
        fiyat = pencere.fiyat();
        iskonto = pencere.iskonto();
    }
    std::shared_ptr<TSonucBilgisi> bilgi = m_oturum.BilgiKopyasi();
    Calistir([bilgi, s, fiyat, iskonto](ServerConnection &k) { BakiyeFiyatGonder(k, *bilgi, s, fiyat, iskonto); },
             [this] { MesajGoster(QStringLiteral("Fiyat Değiştirildi !"), mtBilgi, YalnizTamam, vdTamam, this); });
}

// ---- the tab and the modal use --------------------------------------------------------------------

TBakiyelerSekmesi::TBakiyelerSekmesi(Oturum &oturum, QWidget *parent) : SekmeEkrani(parent), m_oturum(oturum)
{
    setObjectName(QStringLiteral("bakiyelersekmesi"));
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
}

void TBakiyelerSekmesi::goster()
{
    // Any earlier window is destroyed before a new one is built and loaded.
    delete benimbakiyesiparisler;
    benimbakiyesiparisler = new Tbakiyesiparisler(m_oturum, Tbakiyesiparisler::Kullanim::Gomulu, this);
    layout()->addWidget(benimbakiyesiparisler);
    benimbakiyesiparisler->show();
    benimbakiyesiparisler->BakiyeAlalim();
}

void TBakiyelerSekmesi::hideEvent(QHideEvent *e)
{
    // leaving the tab releases the window; the next showing builds and loads a new one
    if (!e->spontaneous() && benimbakiyesiparisler)
        benimbakiyesiparisler->deleteLater();
    SekmeEkrani::hideEvent(e);
}

void BakiyeSiparisleriAc(Oturum &oturum, QWidget *sahip)
{
    Tbakiyesiparisler pencere(oturum, Tbakiyesiparisler::Kullanim::Modal, sahip);
    pencere.Goster();
    // The load is started before exec, so its continuation runs inside the dialog's own event
    // loop.
    pencere.BakiyeAlalim();
    pencere.exec();
}

} // namespace dorvanto
