/*
 * Runs the stock search page. A typed code is sent to the server on a worker thread through
 * StokListesiGetir, and on the GUI thread the answer replaces the rows of `stok`, to which
 * `cxGrid1` is bound, while the replaced rows are freed on the thread pool. AramayaBasla and
 * AramaBitti bracket every search: the first sets m_araniyor, disables the box and detaches the
 * grid, and the second undoes all three. StokKolonlariAyarla switches the layout-dependent columns
 * and widths on each grid resize, but during a search it only sets m_duzenBekliyor, which
 * AramaBitti then honours.
 */
#include "catalogue/stoklistesi.h"

#include "catalogue/aramakatlama.h"
#include "app/beklesin.h"
#include "app/gorunum.h"
#include "common/grid/datagrid.h"
#include "catalogue/fiyatsunumu.h"
#include "app/mesajgoster.h"
#include "server/sayibicimi.h"
#include "ordering/sepetislemleri.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokayarinti.h"
#include "server/oturum.h"
#include "server/transfernesneleri.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

namespace dorvanto {

// Example: 25 rows give "25=Stok Listesi".
QString StokListesiSayiBasligi(int satirSayisi)
{
    return QString::number(satirSayisi) + QLatin1Char('=') + QLatin1String(StokListesiBasligi);
}

// Every step runs on a clone of `bagc`, and any std::exception becomes false. `hedef` is written
// only on success, so on failure the caller's table keeps whatever it held.
bool StokListesiGetir(const ServerConnection &bagc, const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi,
                      TableData &hedef)
{
    try {
        std::unique_ptr<ServerConnection> klon = bagc.Clone();
        if (!BaglantiAc(*klon, false))
            return false;
        TableData tablo;
        {
            // The client lives only in this block, so it is gone before the clone is closed.
            TServerMethods1Client istemci(*klon);
            DataPacket *paket = istemci.StokAraGetir(kod, std::move(bilgi));
            if (!paket)
                return false;
            tablo = std::move(paket->data);
        }
        klon->Close();
        // A packet without an IND1 field is rejected before any formatting, so only stock answers
        // reach the grid.
        if (tablo.indexOf(QStringLiteral("IND1")) < 0)
            return false;  // not a stock answer
        ParaBicimiUygula(tablo);
        hedef = std::move(tablo);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Only Float columns change; every other column keeps its display format.
void ParaBicimiUygula(TableData &tablo)
{
    for (ColumnData &c : tablo.columns)
        if (c.def.type == FieldType::Float)
            c.def.displayFormat = QLatin1String(ParaBicimi);
}

// `genis` affects only the shown flag; the icon and footer settings are the same in both layouts.
// Each field gets at most one special cell type, matched by exact name.
GridColumn StokGridKolonu(const StokKolonu &k, int musteriTipi, const QString &izgara, bool genis)
{
    GridColumn c(k.alan, k.baslik, k.agirlik);
    if (k.alan == QLatin1String("DURUM"))
        c.status();
    else if (k.alan == QLatin1String("RESIM"))
        c.yesNo(YesNoIcon::Picture);
    else if (k.alan == QLatin1String("Y"))
        c.yesNo(YesNoIcon::New);
    else if (k.alan == QLatin1String("K"))
        c.yesNo(YesNoIcon::Campaign);
    else if (k.alan == QLatin1String("OEM1"))
        c.countInFooter();
    c.shown(KolonBaslangictaGorunur(k, musteriTipi, genis, izgara));
    c.offer(KolonTeklifEdilir(k, musteriTipi, izgara));
    return c;
}

// The rows are plain buffers (texts in one store per column): the GUI thread keeps
// no reference into them, every text it shows is a string of its own.
void EskiSatirlariBirak(TableData &&eski)
{
    // An empty table with no columns is dropped here, so no task is queued for nothing.
    if (eski.rowCount == 0 && eski.columns.empty())
        return;
    // The rows move into a heap object whose last owner is the pool task, so the reset inside the
    // task, not this function's return, destroys them.
    auto tasiyici = std::make_shared<TableData>(std::move(eski));
    QThreadPool::globalInstance()->start([tasiyici = std::move(tasiyici)]() mutable { tasiyici.reset(); });
}

namespace {

// `gridSatiri`: the row's index among the grid's rows (its colour), `tabloSatiri`: its row in `stok`.
void fiyatBlokuCiz(const ResultTable *stok, QPainter *p, const QStyleOptionViewItem &o, int gridSatiri, int tabloSatiri)
{
    // The selection state and the grid row together pick the background through FiyatHucreRengi.
    const bool secili = o.state & QStyle::State_Selected;
    // save and restore keep the font and pen set below from reaching the next cell the grid
    // paints.
    p->save();
    p->fillRect(o.rect, FiyatHucreRengi(gridSatiri, secili));
    // A missing table or a row outside it gets only the background.
    if (stok && tabloSatiri >= 0 && tabloSatiri < stok->recordCount()) {
        QString metin = FiyatBilgisiMetni(*stok, tabloSatiri);
        // The font is chosen for the text as returned, before its line breaks are normalised.
        const QFont yazi = FiyatBilgisiYazisi(o.font, metin, o.rect.size(), p->device());
        metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // A trailing break would add an empty last line to the aligned block.
        if (metin.endsWith(QLatin1Char('\n')))
            metin.chop(1);
        const QRect alan = o.rect.adjusted(FiyatBilgisiKenarBosluk, 0, -FiyatBilgisiKenarBosluk, 0);
        p->setFont(yazi);
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(alan, FiyatBilgisiHizasi, metin);
    }
    p->restore();
}

} // namespace

StokListesiSayfasi::StokListesiSayfasi(Oturum &oturum, SepetIslemleri &sepet, QWidget *parent)
    : SekmeEkrani(parent), m_oturum(oturum), m_sepet(sepet)
{
    setObjectName(QStringLiteral("StokListesiSayfasi"));
    // `stok` must exist before Kur, because the grid binds to it and the price block painter
    // captures its pointer.
    stok = new ResultTable(this);
    Kur();
    // A customer change empties the list through CariDegisti.
    connect(&m_oturum, &Oturum::cariDegisti, this, &StokListesiSayfasi::CariDegisti);
}

StokListesiSayfasi::~StokListesiSayfasi() = default;

void StokListesiSayfasi::Kur()
{
    // The search bar
    m_aramaCubugu = new QWidget(this);
    m_aramaCubugu->setObjectName(QStringLiteral("aramacubugu"));
    auto *araDuzen = new QHBoxLayout(m_aramaCubugu);
    araDuzen->setContentsMargins(0, 0, 0, 0);
    araDuzen->setSpacing(4);
    auto *araSimge = new QLabel(m_aramaCubugu);
    araSimge->setObjectName(QStringLiteral("arasimge"));
    araSimge->setPixmap(Simge(QStringLiteral("ara")).pixmap(24, 24));
    araSimge->setAccessibleName(QStringLiteral("Ara"));
    araDuzen->addWidget(araSimge);
    araedit = new QLineEdit(m_aramaCubugu);
    araedit->setObjectName(QStringLiteral("araedit"));
    araedit->setAccessibleName(QStringLiteral("Stok arama"));
    araedit->setFixedWidth(340);
    QFont af = araedit->font();
    af.setPixelSize(20);
    araedit->setFont(af);
    BuyukHarfZorla(araedit);
    araDuzen->addWidget(araedit);
    // The reference captures are used only while Kur runs. Buttons are added to the bar in call
    // order, so Ara, Temizle and Hızlı Sipariş appear left to right.
    auto dugme = [&](const QString &metin, const char *ad, const QString &simge) {
        auto *d = new QToolButton(m_aramaCubugu);
        d->setObjectName(QLatin1String(ad));
        d->setText(metin);
        d->setIcon(Simge(simge));
        d->setIconSize(QSize(18, 18));
        d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        d->setMinimumHeight(30);
        araDuzen->addWidget(d);
        return d;
    };
    SpeedButton2 = dugme(QStringLiteral("Ara"), "SpeedButton2", QStringLiteral("ara"));
    SpeedButton1 = dugme(QStringLiteral("Temizle"), "SpeedButton1", QStringLiteral("temizle"));
    SpeedButton3 = dugme(QStringLiteral("Hızlı Sipariş"), "SpeedButton3", QStringLiteral("sepet"));
    connect(SpeedButton3, &QAbstractButton::clicked, this, &StokListesiSayfasi::hizliSiparisIstendi);
    // The filter lets Enter start a search and lets typed characters be folded before they reach
    // the box; see eventFilter.
    araedit->installEventFilter(this);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &StokListesiSayfasi::SpeedButton2Click);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &StokListesiSayfasi::SpeedButton1Click);

    // The grid
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Stok listesi"));
    yerlesim->addWidget(cxGrid1);

    std::vector<GridColumn> kolonlar;
    // The painter keeps this pointer, not a copy, so it always draws from the rows currently in
    // `stok`.
    const ResultTable *tablo = stok;
    for (const StokKolonu &k : StokKolonlari()) {
        GridColumn c;
        if (k.alan == QLatin1String(FiyatBilgisiKolonu)) {
            // the grid hands the painter the table row; the colours go by the grid's row
            DataGrid *grid = cxGrid1;
            c = GridColumn::custom(k.alan, k.baslik, k.agirlik,
                                   [tablo, grid](QPainter *pn, const QStyleOptionViewItem &o, int r) {
                                       // `r` is the table row. gridRow maps it to the grid's row,
                                       // which sets the alternating colour.
                                       fiyatBlokuCiz(tablo, pn, o, grid->gridModel()->gridRow(r), r);
                                   });
            // Customer type 0 and the wide layout are assumed until MusteriTipiUygula and the
            // first resize, so the price block starts hidden unless a rule opens it.
            c.shown(KolonBaslangictaGorunur(k, 0, true));
            c.offer(KolonTeklifEdilir(k, 0));
        } else {
            c = StokGridKolonu(k, 0, QStringLiteral("stok"));
        }
        kolonlar.push_back(std::move(c));
    }
    cxGrid1->setColumns(std::move(kolonlar));
    // The wide row height matches m_genis, which starts true.
    cxGrid1->setRowHeight(GenisSatirYuksekligi);
    cxGrid1->setHeaderHeight(BaslikYuksekligi);
    cxGrid1->setRowIndicator(true);
    cxGrid1->setFilterButtons(true);
    cxGrid1->setColumnChooserEnabled(true);
    cxGrid1->setIncrementalSearch(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setSelectionColor(QColor::fromRgb(SeciliSatirRengi));
    // Bound only after the columns are set.
    cxGrid1->bind(stok);

    MenuKur();
    // The index is ignored and the focused row is used, as for the menu's Sepete Ekle.
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { cxGrid1DBTableView1DblClick(); });
    connect(cxGrid1, &DataGrid::resized, this, &StokListesiSayfasi::StokKolonlariAyarla);
}

void StokListesiSayfasi::MenuKur()
{
    popstok = new QMenu(cxGrid1);
    popstok->setObjectName(QStringLiteral("popstok"));
    QAction *S2 = popstok->addAction(QStringLiteral("Sepete Ekle"));
    S2->setObjectName(QStringLiteral("S2"));
    connect(S2, &QAction::triggered, this, &StokListesiSayfasi::cxGrid1DBTableView1DblClick);
    popstok->addSeparator();
    QAction *bakiye = popstok->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    bakiye->setObjectName(QStringLiteral("SiparisBakiyeleriniz1"));
    connect(bakiye, &QAction::triggered, this, &StokListesiSayfasi::siparisBakiyeleriIstendi);
    popstok->addSeparator();
    QAction *hareket = popstok->addAction(QStringLiteral("Siparişleri Göster"));
    hareket->setObjectName(QStringLiteral("SiparisleriGoster1"));
    connect(hareket, &QAction::triggered, this, [this] {
        // With no focused row (-1), no signal is sent.
        const int r = cxGrid1->focusedRow();
        if (r < 0)
            return;
        emit siparisleriGosterIstendi(AlanTamsayi(*stok, r, QStringLiteral("STOK_STOKNO")));
    });
    QTableView *v = cxGrid1->view();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so it is mapped from the viewport, not from the
    // view.
    connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint &nokta) {
        popstok->popup(v->viewport()->mapToGlobal(nokta));
    });
}

void StokListesiSayfasi::MusteriTipiUygula(int musteriTipi)
{
    m_musteriTipi = musteriTipi;
    for (const StokKolonu &k : StokKolonlari()) {
        // Layout-dependent columns are only hidden here, and only when the type's rule closes
        // them. Whether they show otherwise is left to StokKolonlariAyarla at the end.
        if (k.gorunum == StokKolonu::Gorunum::GenisDuzen || k.gorunum == StokKolonu::Gorunum::DarDuzen) {
            if (!KolonMusteriTipineAcik(k, musteriTipi))
                cxGrid1->setColumnVisible(k.alan, false);
        } else {
            // Every other column takes its start visibility for the new type in the current
            // layout, overriding what the user chose before.
            cxGrid1->setColumnVisible(k.alan, KolonBaslangictaGorunur(k, musteriTipi, m_genis));
        }
        cxGrid1->setColumnOffered(k.alan, KolonTeklifEdilir(k, musteriTipi));
    }
    // The switched columns and widths follow at once, or after the search when one is running.
    StokKolonlariAyarla();
}

bool StokListesiSayfasi::eventFilter(QObject *o, QEvent *e)
{
    if (o == araedit && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter is consumed, so the line edit does not also handle it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SpeedButton2Click();
            return true;
        }
        const QString yazilan = k->text();
        // Only printable text without Ctrl or Alt is folded, so shortcuts pass through unchanged.
        if (!yazilan.isEmpty() && yazilan.at(0).isPrint()
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QString katlanmis = AramaMetniKatla(yazilan);
            // When folding changes nothing, the key goes on to the box as typed. Otherwise the
            // folded text is inserted and the original key is dropped.
            if (katlanmis != yazilan) {
                araedit->insert(katlanmis);
                return true;
            }
        }
    }
    return QObject::eventFilter(o, e);
}

void StokListesiSayfasi::SpeedButton2Click()
{
    // Both checks keep a second search from starting while one runs.
    if (!araedit->isEnabled() || m_araniyor)
        return;
    AramayaBasla();
}

void StokListesiSayfasi::MetinleAra(const QString &metin)
{
    // the text goes into the box even during a search; the search itself then waits
    // for the box to be enabled, like Enter and "Ara"
    araedit->setText(metin);
    SpeedButton2Click();
}

void StokListesiSayfasi::AramaKutusunuOdakla()
{
    if (!araedit->isEnabled())
        return;
    araedit->selectAll();
    araedit->setFocus();
}

void StokListesiSayfasi::AramayaBasla()
{
    emit oneGetirIstendi();
    m_araniyor = true;
    // A pending layout from before is dropped; resizes during this search set it again.
    m_duzenBekliyor = false;
    araedit->setEnabled(false);
    emit mesgul(true);
    // detach and beginUpdate are undone in AramaBitti, which the completion step calls whatever
    // the outcome.
    cxGrid1->detach();
    cxGrid1->beginUpdate();
    cxGrid1->clearFilter();

    const QString kod = araedit->text();
    // The box text and the session's info are taken on the GUI thread before the worker starts,
    // and the worker then makes its own Kopya of the info.
    auto bilgi = std::shared_ptr<TSonucBilgisi>(m_oturum.BilgiKopyasi().release());
    auto tablo = std::make_shared<TableData>();
    // `tablo` and `basarili` are shared by both steps: the worker fills them and the completion
    // step reads them.
    auto basarili = std::make_shared<bool>(false);
    const ServerConnection *bagc = &m_oturum.bagc;
    Async([bagc, kod, bilgi, tablo, basarili] {
        *basarili = StokListesiGetir(*bagc, kod, bilgi->Kopya(), *tablo);
    }).Await([this, tablo, basarili] {
        if (*basarili) {
            // On failure `stok` is not touched here; AramaBitti empties it.
            stok->assign(std::move(*tablo));
            // assign() swapped the previous rows into `tablo`; tens of thousands of rows
            // take tens of milliseconds to free, so that happens off the GUI thread.
            EskiSatirlariBirak(std::move(*tablo));
        }
        AramaBitti(*basarili);
    }, this);
}

void StokListesiSayfasi::AramaBitti(bool basarili)
{
    // The flag is cleared and the box enabled before the focus call and the pending layout, since
    // both do nothing while either is still set.
    m_araniyor = false;
    araedit->setEnabled(true);
    cxGrid1->attach();
    cxGrid1->endUpdate();
    AramaKutusunuOdakla();
    emit mesgul(false);
    if (basarili) {
        emit baslikDegisti(StokListesiSayiBasligi(stok->recordCount()));
    } else {
        // A failed search leaves no earlier rows on screen under the plain caption.
        if (stok->active())
            stok->emptyTable();
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, window());
        emit baslikDegisti(QLatin1String(StokListesiBasligi));
    }
    // A resize during the search did not relayout the grid: the layout catches up now.
    // Without one the columns stay as they are (widths the user set, columns hidden).
    if (m_duzenBekliyor)
        StokKolonlariAyarla();
    // Emitted last, after the caption and any message.
    emit aramaBitti(basarili);
}

void StokListesiSayfasi::SpeedButton1Click()
{
    if (!araedit->isEnabled() || m_araniyor)
        return;
    // The caption resets only when there was a table to empty.
    if (stok->active()) {
        stok->emptyTable();
        emit baslikDegisti(QLatin1String(StokListesiBasligi));
    }
    emit oneGetirIstendi();
    // The layout is not rerun here, so the columns keep their current state.
    cxGrid1->clearFilter();
    araedit->clear();
    AramaKutusunuOdakla();
}

void StokListesiSayfasi::CariDegisti()
{
    if (stok->active())
        stok->emptyTable();
    // The caption shows 0 rows even when the table was already empty.
    emit baslikDegisti(StokListesiSayiBasligi(0));
    emit oneGetirIstendi();
    // the emptied list shows the columns of a fresh start at the window's size
    StokKolonlariAyarla();
    AramaKutusunuOdakla();
}

void StokListesiSayfasi::cxGrid1DBTableView1DblClick()
{
    // Ignored during a search, while the grid is detached and its rows are about to be replaced.
    if (m_araniyor)
        return;
    SatiriSepeteAc(window(), *stok, cxGrid1->focusedRow(), Kaynak::StokListesi, m_oturum.sbilgi, m_sepet);
}

void StokListesiSayfasi::StokKolonlariAyarla()
{
    if (!araedit->isEnabled() || m_araniyor) {
        m_duzenBekliyor = true;   // done once the search has finished
        return;
    }
    m_duzenBekliyor = false;
    // The layout choice comes from the window's width and the column widths from the grid's. A
    // 1152-pixel window is narrow and a 1153-pixel one wide.
    const int W = window()->width();
    m_genis = GenisDuzenMi(W);
    cxGrid1->beginUpdate();
    for (const StokKolonu &k : StokKolonlari()) {
        // Only the four layout prices and the price block switch here. Every other column keeps
        // the visibility that the user or MusteriTipiUygula gave it.
        if (GenisDuzenFiyatKolonu(k.alan))
            cxGrid1->setColumnVisible(k.alan, m_genis && KolonMusteriTipineAcik(k, m_musteriTipi));
        else if (k.alan == QLatin1String(FiyatBilgisiKolonu))
            cxGrid1->setColumnVisible(k.alan, !m_genis);
    }
    cxGrid1->setRowHeight(m_genis ? GenisSatirYuksekligi : DarSatirYuksekligi);
    // weight × unit for every visible column; in the narrow layout OEM1–OEM3 then 80 and
    // the price block 150 (the grid scrolls sideways when the columns exceed it)
    const QVector<StokKolonu> &kolonlar = StokKolonlari();
    // Visibility is read back after the switches, so widths go to exactly the columns now shown,
    // user choices included.
    QVector<bool> gorunur(kolonlar.size());
    for (int i = 0; i < kolonlar.size(); ++i)
        gorunur[i] = cxGrid1->isColumnVisible(kolonlar[i].alan);
    const QVector<int> genislik = StokKolonGenislikleri(gorunur, cxGrid1->width(), m_genis);
    // Hidden columns keep their last width.
    for (int i = 0; i < kolonlar.size(); ++i)
        if (gorunur[i])
            cxGrid1->setColumnWidth(kolonlar[i].alan, genislik[i]);
    cxGrid1->endUpdate();
}

} // namespace dorvanto
