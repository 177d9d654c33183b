/*
 * Runs the "Cari Seçimi" dialog: eight status buttons and a search edit sit above a customer grid
 * bound to the ResultTable m_cariler, and a "Cari Bilgileri" panel beside the grid follows the
 * focused row. Every server exchange goes through SunucuIslemi, which opens the shared connection,
 * runs one call on a TServerMethods1Client and closes it again. Each list loader feeds the
 * returned reader into m_cariler through TabloyuDoldur, and on success SutunlariDuzenle refits the
 * columns and focuses the first shown row. Sec writes the focused row's CARINO, CARIKOD and
 * CARIADI into the caller's record and accepts, while Vazgec ends the program.
 */
#include "account/seccari.h"

#include "ordering/bakiyesiparisler.h"
#include "server/oturum.h"

#include "account/caribilgileri.h"
#include "account/raporform.h"
#include "common/grid/datagrid.h"

#include "app/beklesin.h"
#include "app/cikis.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"

#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "common/yardimci.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace dorvanto {

// m_cariler is created as a child of this dialog, so it lives exactly as long as the window and is
// ready before the grid binds to it further down.
Tseccari::Tseccari(ServerConnection &b, TSonucBilgisi &bi, QWidget *owner)
    : QDialog(owner), bag(b), bilgim(bi), m_cariler(new ResultTable(this))
{
    setObjectName(QStringLiteral("seccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    m_cariler->setObjectName(QStringLiteral("CARILER"));
    auto *kok = new QVBoxLayout(this);

    // Top: the eight buttons and the search edit.
    auto *ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("ustpanel"));
    auto *ustDuzen = new QVBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    auto *dugmeSatiri = new QHBoxLayout;
    dugmeSatiri->setSpacing(4);
    // n is the status code passed to DurumListesi; 0 is the exception and lists every customer
    // through TumCariler instead.
    struct Tanim { const char *ad; const char *ipucu; const char *simge; int n; };
    const Tanim tanimlar[] = {
        {"sBitBtn2", "Tüm Carileri Listeler", "liste", 0},
        {"sepettus", "Sipariş sepetinde \nstok olan carileri listeler.", "sepet", 1},
        {"alinditus", "Yeni Alınan \nSiparişleri Listeler", "alindi", 2},
        {"onaylanditus", "Onaylanan Siparişler", "onay", 3},
        {"goruldutus", "Görülen Siparişler", "goruldu", 4},
        {"parcalihazirlandi", "Eksik Hazırlanan siparişler", "eksik", 5},
        {"hazirlanditus", "Hazırlanan Siparişler", "hazir", 6},
        {"sevktus", "Sevk Edilen Siparişler", "sevk", 7},
    };
    for (const Tanim &t : tanimlar) {
        QToolButton *d = DurumDugmesi(QLatin1String(t.ad), QString::fromUtf8(t.ipucu), QLatin1String(t.simge));
        dugmeSatiri->addWidget(d, 1);   // the buttons take the room first, up to 155 each
        // n is copied out of the table entry because the lambda is called long after this
        // constructor and its local array are gone.
        const int n = t.n;
        if (n == 0)
            connect(d, &QToolButton::clicked, this, &Tseccari::TumCariler);
        else
            connect(d, &QToolButton::clicked, this, [this, n] {
                DurumListesi(n);
                // Only the basket list (code 1) sends focus back to the search edit with its text
                // selected; the other status lists leave focus where the click left it.
                if (n == 1)
                    AramaKutusunaDon();
            });
    }
    // With stretch factor 0 here and 1 on each button, spare width goes to the buttons until each
    // reaches its 155-pixel maximum, and only then to this stretch.
    dugmeSatiri->addStretch(0);
    ustDuzen->addLayout(dugmeSatiri);
    NEdit1 = new QLineEdit(ust);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setFixedWidth(620);
    QFont af = NEdit1->font();
    af.setPixelSize(22);
    NEdit1->setFont(af);
    NEdit1->setPlaceholderText(QStringLiteral("Cari kodu veya adı ile arayınız"));
    NEdit1->setAccessibleName(QStringLiteral("Cari arama"));
    BuyukHarfZorla(NEdit1);
    // Enter in the edit is caught in eventFilter, which runs Ara instead of letting the key reach
    // the dialog.
    NEdit1->installEventFilter(this);
    ustDuzen->addWidget(NEdit1);
    kok->addWidget(ust);

    // Middle: the grid and, behind a splitter, "Cari Bilgileri".
    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(QStringLiteral("sSplitter1"));
    // The customer grid: read-only, typed text searches the focused column, the
    // number of customers under CARIKOD, no group-by box; the hidden columns can be
    // shown through the column chooser.
    cxGrid1 = new DataGrid(bolucu);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Cari listesi"));
    std::vector<GridColumn> kolonlar;
    for (const QString &ad : CariGorunenSutunlar()) {
        GridColumn c(ad);
        if (ad == QLatin1String("CARIKOD"))
            c.countInFooter();
        kolonlar.push_back(std::move(c));
    }
    for (const QString &ad : CariGizliSutunlar())
        kolonlar.push_back(GridColumn(ad).hidden());
    cxGrid1->setColumns(std::move(kolonlar));
    cxGrid1->setRowIndicator(true);
    cxGrid1->setColumnChooserEnabled(true);
    cxGrid1->setIncrementalSearch(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setGroupByBoxVisible(false);
    // Binding comes after setColumns, so the grid already knows which columns are visible, hidden
    // or counted when the table's data arrives.
    cxGrid1->bind(m_cariler);
    cxGrid1->view()->installEventFilter(this);
    bolucu->addWidget(cxGrid1);

    auto *sag = new QWidget(bolucu);
    sag->setObjectName(QStringLiteral("sagpanel"));
    auto *sagDuzen = new QVBoxLayout(sag);
    sagDuzen->setContentsMargins(4, 0, 0, 0);
    m_bilgiKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), sag);
    m_bilgiKutusu->setObjectName(QStringLiteral("caribilgileri"));
    auto *form = new QFormLayout(m_bilgiKutusu);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    // Row -1 is used only to learn the rows' labels. Each label gets a value QLabel stored in
    // m_degerler under its etiket, and BilgileriGoster fills them later by the same key. A
    // repeated etiket would keep only the last label in the map.
    const QList<CariBilgiSatiri> bos = CariBilgiSatirlari(*m_cariler, -1);
    for (const CariBilgiSatiri &s : bos) {
        auto *deger = new QLabel(m_bilgiKutusu);
        deger->setObjectName(QStringLiteral("deger_") + s.etiket);
        deger->setWordWrap(true);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (s.sagaYasli)
            deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *etiket = new QLabel(s.etiket, m_bilgiKutusu);
        QFont kf = etiket->font();
        kf.setBold(true);
        etiket->setFont(kf);
        etiket->setAlignment(Qt::AlignRight | Qt::AlignTop);
        form->addRow(etiket, deger);
        m_degerler.insert(s.etiket, deger);
        if (s.ayiracSonra) {
            auto *cizgi = new QFrame(m_bilgiKutusu);
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFrameShadow(QFrame::Sunken);
            form->addRow(cizgi);
        }
    }
    // The panel stays hidden until a valid row has the focus.
    m_bilgiKutusu->hide();
    sagDuzen->addWidget(m_bilgiKutusu);
    sagDuzen->addStretch(1);
    sag->setMinimumWidth(380);
    bolucu->addWidget(sag);
    // The grid takes any change of the window's width, while the right panel keeps its size; the
    // panels start at 900 and 380 pixels.
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 0);
    bolucu->setSizes({900, 380});
    kok->addWidget(bolucu, 1);

    // Bottom: "Seç" and "Vazgeç".
    auto *alt = new QHBoxLayout;
    auto *sec = new QPushButton(Simge(QStringLiteral("onay")), QStringLiteral("Seç"), this);
    sec->setObjectName(QStringLiteral("secbtn"));
    auto *vazgec = new QPushButton(Simge(QStringLiteral("temizle"), QColor(190, 30, 30)), QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgecbtn"));
    for (QPushButton *d : {sec, vazgec}) {
        d->setMinimumSize(140, 40);
        d->setIconSize(QSize(24, 24));
        // Neither button becomes the dialog's default, so Enter is left to eventFilter's handling
        // instead of pressing a button.
        d->setAutoDefault(false);
    }
    alt->addWidget(sec);
    alt->addStretch(1);
    alt->addWidget(vazgec);
    kok->addLayout(alt);
    connect(sec, &QPushButton::clicked, this, &Tseccari::Sec);
    connect(vazgec, &QPushButton::clicked, this, &Tseccari::Vazgec);
    // The double-clicked row index is ignored: Sec reads the focused row, which the click has
    // already moved.
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { Sec(); });

    // Popup of the grid: the customer reports (raporform.h) and the open-balance orders
    // of the focused customer (bakiyesiparisler.h).
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *ozet = m_popup->addAction(QStringLiteral("Cari Özeti Göster"));
    ozet->setObjectName(QStringLiteral("CariOzetiGoster1"));
    m_popup->addSeparator();
    QAction *bakiye = m_popup->addAction(QStringLiteral("Bakiyelerini Göster"));
    bakiye->setObjectName(QStringLiteral("BakiyeleriniGoster1"));
    m_popup->addSeparator();
    QAction *alisSatis = m_popup->addAction(QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)"));
    alisSatis->setObjectName(QStringLiteral("CariAlisSatisTablosu1"));
    QAction *vadeler = m_popup->addAction(QStringLiteral("Cari Toplu Alacak Vadeleri"));
    vadeler->setObjectName(QStringLiteral("CariTopluAlacakVadeleri1"));
    connect(bakiye, &QAction::triggered, this, &Tseccari::BakiyeleriniGoster);
    // The focused row is read when an action is triggered, not when the menu opens. CariRaporuAc
    // itself does nothing without a usable row where the report needs one.
    auto rapor = [this](CariRaporu r) { CariRaporuAc(this, bag, bilgim, r, *m_cariler, cxGrid1->focusedRow()); };
    connect(ozet, &QAction::triggered, this, [rapor] { rapor(CariRaporu::CariOzeti); });
    connect(alisSatis, &QAction::triggered, this, [rapor] { rapor(CariRaporu::AlisSatis); });
    connect(vadeler, &QAction::triggered, this, [rapor] { rapor(CariRaporu::TopluAlacakVadeleri); });
    QTableView *gorunum = cxGrid1->view();
    gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gorunum, &QWidget::customContextMenuRequested, this,
            [this, gorunum](const QPoint &p) { m_popup->popup(gorunum->viewport()->mapToGlobal(p)); });

    // "Cari Bilgileri" follows the focused row; with none it is hidden.
    connect(cxGrid1, &DataGrid::focusedRowChanged, this, [this](int) { BilgileriGoster(); });

    // The search edit starts with the focus; showEvent sets it again once the window is shown and
    // placed.
    NEdit1->setFocus();
}

Tseccari::~Tseccari()
{
    // The grid and the table go with the window's children, after this destructor:
    // nothing of theirs may call back into the half-destroyed window.
    cxGrid1->view()->removeEventFilter(this);
    // Cutting every grid signal to this window stops focusedRowChanged and rowDoubleClicked from
    // reaching BilgileriGoster or Sec while the children are torn down.
    disconnect(cxGrid1, nullptr, this, nullptr);
    NEdit1->removeEventFilter(this);
}

QToolButton *Tseccari::DurumDugmesi(const QString &ad, const QString &ipucu, const QString &simge)
{
    auto *d = new QToolButton(this);
    d->setObjectName(ad);
    d->setToolTip(ipucu);
    d->setAccessibleName(ipucu);   // its text is a count only
    // 155 wide where there is room; on a 1024-pixel screen the eight buttons share it
    d->setMinimumSize(100, 60);
    d->setMaximumSize(155, 60);
    d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    d->setIcon(Simge(simge));
    d->setIconSize(QSize(36, 36));
    d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button text is a count, drawn large, bold and red.
    d->setStyleSheet(QStringLiteral("QToolButton { color: #d01010; font-weight: bold; font-size: 22px; }"));
    // The buttons are kept under their object names; SepetSayisiYaz and TusSonuclari look them up
    // by these same names.
    m_dugmeler.insert(ad, d);
    return d;
}

void Tseccari::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // screen() can be null before the window has been placed, so the primary screen is used
    // instead. With no screen at all, the geometry is left as it is.
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect alan = s->availableGeometry();
        // This leaves a 50-pixel margin on every side; an available area of 1920×1040 at the
        // origin gives a window of 1820×940 at (50, 50).
        setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100, alan.height() - 100);
    }
    NEdit1->setFocus();
}

bool Tseccari::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (enter && o == NEdit1) {
            // After the search, the edit's text is selected, so the next typing replaces it.
            Ara();
            AramaKutusunaDon();
            return true;
        }
        // Enter on the grid chooses the focused customer, as a double click does.
        if (enter && o == cxGrid1->view()) {
            Sec();
            // Returning true keeps the grid from also handling the key and moving its focused row.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The frame of every exchange of this window: open `bag` directly (no retries, no
// message), call, close. A failure reaches the default error display and the
// operation stops where it was.
template <typename F>
bool Tseccari::SunucuIslemi(F &&islem)
{
    try {
        bag.Open();
        {
            // The client is scoped so that it is destroyed before the connection is closed.
            TServerMethods1Client istemci(bag);
            islem(istemci);
        }
        bag.Close();
        return true;
    } catch (...) {
        // The connection is closed on failure as well, so the next exchange starts from a fresh
        // Open. The false result lets callers skip their screen updates.
        bag.Close();
        VarsayilanHataGoster(HataMetni(std::current_exception()));
        return false;
    }
}

void Tseccari::SepetSayisiYaz()
{
    int n = 0;
    if (!SunucuIslemi([&](TServerMethods1Client &c) { n = c.SepetSayisi(bilgim.Kopya()); }))
        return;
    // A count below 1 leaves the basket button blank; for example 0 shows nothing and 3 shows "3".
    m_dugmeler.value(QStringLiteral("sepettus"))->setText(n < 1 ? QString() : QString::number(n));
}

void Tseccari::TusSonuclari()
{
    TTusSonuclari t;
    if (!SunucuIslemi([&](TServerMethods1Client &c) {
            // A null result leaves t as default-constructed, and its values are written to the
            // buttons all the same.
            if (TTusSonuclari *s = c.TusSonuclariVer(bilgim.Kopya()))
                t.Kopyala(*s);
        }))
        return;
    // Unlike the basket count, these counts are written even when they are zero.
    auto yaz = [&](const char *ad, int n) { m_dugmeler.value(QLatin1String(ad))->setText(QString::number(n)); };
    yaz("alinditus", t.Alindi());
    yaz("onaylanditus", t.Onaylandi());
    yaz("goruldutus", t.Goruldu());
    yaz("parcalihazirlandi", t.ParcaliHazirlandi());
    yaz("hazirlanditus", t.Hazirlandi());
    yaz("sevktus", t.SevkEdildi());
}

void Tseccari::TabloyuDoldur(const TableReader &okuyucu)
{
    // Loading runs between disableControls and enableControls. On an exception the controls are
    // re-enabled before it is rethrown, so they are never left disabled, and the error then
    // reaches SunucuIslemi's handler.
    m_cariler->disableControls();
    try {
        m_cariler->loadFromReader(okuyucu);
        ParaFormatla(*m_cariler);
    } catch (...) {
        m_cariler->enableControls();
        throw;
    }
    m_cariler->enableControls();
}

void Tseccari::Ara()
{
    const QString aranan = CariAramaMetni(NEdit1->text());
    if (!SunucuIslemi([&](TServerMethods1Client &c) {
            // A null reader leaves the table as it was, yet the exchange counts as a success and
            // SutunlariDuzenle still runs.
            if (TableReader *r = c.CariAra(bilgim.Kopya(), aranan))
                TabloyuDoldur(*r);
        }))
        return;
    SutunlariDuzenle();
}

void Tseccari::TumCariler()
{
    // Clearing the edit first makes Ara search with the text derived from an empty edit, which is
    // how the full list is requested.
    NEdit1->clear();
    Ara();
    AramaKutusunaDon();
}

void Tseccari::DurumListesi(int n)
{
    if (!SunucuIslemi([&](TServerMethods1Client &c) {
            if (TableReader *r = c.CariSepetVer(bilgim.Kopya(), n))
                TabloyuDoldur(*r);
        }))
        return;
    SutunlariDuzenle();
}

// After a load: every column to the width of its content, then the first row shown
// gets the focus (which fills "Cari Bilgileri").
void Tseccari::SutunlariDuzenle()
{
    cxGrid1->bestFit();
    if (cxGrid1->rowCount() > 0)
        cxGrid1->focusRow(cxGrid1->gridModel()->tableRow(0));
    // The panel is refreshed explicitly because the focus may stay on the same row, or the grid
    // may be empty, and then no focus change fires.
    BilgileriGoster();
}

void Tseccari::BilgileriGoster()
{
    const int row = cxGrid1->focusedRow();
    if (row < 0 || row >= m_cariler->recordCount()) {
        m_bilgiKutusu->hide();
        return;
    }
    for (const CariBilgiSatiri &s : CariBilgiSatirlari(*m_cariler, row))
        if (QLabel *l = m_degerler.value(s.etiket))
            l->setText(s.deger);
    m_bilgiKutusu->show();
}

void Tseccari::Sec()
{
    const int row = cxGrid1->focusedRow();
    if (row < 0 || row >= m_cariler->recordCount())
        return;
    const int c = m_cariler->fieldIndex(QStringLiteral("CARINO"));
    // Without a CARINO column, or with a CARINO of 0 or less, nothing is chosen and the dialog
    // stays open.
    if (c < 0)
        return;
    const int carino = m_cariler->asInteger(row, c);
    if (carino <= 0)
        return;
    auto metin = [&](const char *alan) {
        const int i = m_cariler->fieldIndex(QLatin1String(alan));
        return i < 0 ? QString() : m_cariler->asString(row, i);
    };
    // These setters write straight into the caller's record through the reference, before accept,
    // so the opener can read the chosen customer once exec returns.
    bilgim.SetCARINO(carino);
    bilgim.Setcarikod(metin("CARIKOD"));
    bilgim.SetCariAdi(metin("CARIADI"));
    accept();
}

void Tseccari::Vazgec()
{
    // The program is ended first; reject then closes the dialog itself.
    ProgramiBitir();
    reject();
}

void Tseccari::AramaKutusunaDon()
{
    NEdit1->selectAll();
    NEdit1->setFocus();
}

void Tseccari::BakiyeleriniGoster()
{
    // The open-balance orders of the focused customer, in a window of their own: a
    // session on the same server whose record is a copy with the row's CARINO.
    const int row = cxGrid1->focusedRow();
    if (row < 0 || row >= m_cariler->recordCount())
        return;
    Oturum oturum;
    // Only the connection's parameters are copied; the session opens a connection of its own to
    // the same server.
    oturum.bagc.params() = bag.params();
    // The session's record is a copy of this window's record with the row's CARINO put in, so the
    // caller's record is left unchanged.
    oturum.sbilgi.Kopyala(bilgim);
    oturum.sbilgi.SetCARINO(m_cariler->asInteger(row, m_cariler->fieldIndex(QStringLiteral("CARINO"))));
    BakiyeSiparisleriAc(oturum, this);
}

} // namespace dorvanto
