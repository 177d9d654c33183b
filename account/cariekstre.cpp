/*
 * The statement tab over one ResultTable. Each showing starts a background load on a cloned
 * connection. YuklemeBitti then loads the rows on the GUI thread, recomputes the running balance
 * and re-enables the controls. The row menu, Excel and the chart read that same table.
 * m_yukleniyor is the shared gate: while it is set, a second load, the row detail, Excel and the
 * chart do nothing, and a customer change leaves the table to the running load.
 */
#include "account/cariekstre.h"

#include "account/bakiyegrafigi.h"
#include "account/ekstrehesap.h"
#include "account/evrakayrinti.h"
#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "common/yardimci.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace dorvanto {

namespace {
// The statement of `carino` into `hedef`, on a clone of the main connection; false
// when the clone cannot be opened or anything fails. Any thread; touches no control.
bool EkstreGetir(ServerConnection &klon, int carino, TableData &hedef)
{
    // Any exception, whether from opening, the call or the move, closes the clone and answers
    // false, so the caller only ever sees the flag.
    try {
        if (!BaglantiAc(klon, false))
            return false;
        {
            TServerMethods1Client istemci(klon);
            TableReader *r = istemci.CariEkstreVer(carino);
            if (!r)
                return false;
            hedef = std::move(r->data);
        }
        // Closed only after the proxy's scope has ended, so the proxy is gone before its
        // connection closes.
        klon.Close();
        return true;
    } catch (...) {
        klon.Close();
        return false;
    }
}
} // namespace

TCariEkstreSayfasi::TCariEkstreSayfasi(Oturum &oturum, QWidget *parent)
    : SekmeEkrani(parent), m_oturum(oturum), EKSTRE(new ResultTable(this))
{
    setObjectName(QStringLiteral("CariEkstreSayfasi"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(2);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid4"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid4DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Cari ekstre"));
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
    // IDNO is hidden and not offered in the column chooser, but it stays among the columns;
    // H1Click reads it from the table.
    std::vector<GridColumn> kolonlar = {
        GridColumn(QStringLiteral("CARINO")).hidden().notOffered().align(sol).startWidth(84),
        GridColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih")).align(sol).startWidth(104),
        GridColumn(QStringLiteral("TURADI"), QStringLiteral("Tür Adı")).align(sol).startWidth(244),
        GridColumn(QStringLiteral("EVRAK"), QStringLiteral("Evrak No")).align(sol).startWidth(180),
        GridColumn(QStringLiteral("BORC"), QStringLiteral("Borç")).align(sag).startWidth(130).sumInFooter(),
        GridColumn(QStringLiteral("ALACAK"), QStringLiteral("Alacak")).align(sag).startWidth(130).sumInFooter(),
        GridColumn(QStringLiteral("KUR"), QStringLiteral("Kur")).align(sol).startWidth(57),
        GridColumn(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")).align(sag).startWidth(130),
        GridColumn(QStringLiteral("D"), QStringLiteral("D")).align(Qt::AlignCenter).startWidth(51),
        GridColumn(QStringLiteral("IDNO")).hidden().notOffered().align(sol).startWidth(84),
        GridColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")).align(sol).startWidth(404),
    };
    cxGrid1->setColumns(std::move(kolonlar));
    EvrakIzgarasiAyarla(cxGrid1);
    cxGrid1->setRowIndicator(true);
    // the running balance follows the server's row order: no sorting by a column
    cxGrid1->setSortingAllowed(false);
    cxGrid1->bind(EKSTRE);
    kok->addWidget(cxGrid1, 1);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->setContentsMargins(4, 0, 4, 4);
    dugmeler->addStretch(1);
    m_grafik = new QPushButton(QStringLiteral("Bakiye Grafiği"), this);
    m_grafik->setObjectName(QStringLiteral("bakiyegrafigibtn"));
    m_excel = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    m_excel->setObjectName(QStringLiteral("ekstreexcelbtn"));
    for (QPushButton *d : {m_grafik, m_excel}) {
        d->setMinimumSize(130, 32);
        dugmeler->addWidget(d);
    }
    kok->addLayout(dugmeler);
    connect(m_grafik, &QPushButton::clicked, this, &TCariEkstreSayfasi::GrafikClick);
    connect(m_excel, &QPushButton::clicked, this, &TCariEkstreSayfasi::ExcelKaydetClick);

    popekstre = new QMenu(cxGrid1);
    popekstre->setObjectName(QStringLiteral("popekstre"));
    QAction *H1 = popekstre->addAction(QStringLiteral("Hareket İncele"));
    H1->setObjectName(QStringLiteral("H1"));
    connect(H1, &QAction::triggered, this, &TCariEkstreSayfasi::H1Click);
    QTableView *v = cxGrid1->view();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint &p) { popekstre->popup(v->viewport()->mapToGlobal(p)); });
    // A double click goes through the same path as the menu item, including its load guard.
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { H1Click(); });

    // Rows of another customer are never shown: a customer change empties the
    // statement, the next showing of the tab loads the new one.
    connect(&m_oturum, &Oturum::cariDegisti, this, [this] {
        // During a load the table is left alone, and the running load replaces its rows when it
        // ends.
        if (!m_yukleniyor && EKSTRE->active())
            EKSTRE->emptyTable();
        // The warning belonged to the previous customer, so the chart has no overdue mark until
        // VadeUyarisiniAl brings a new one.
        m_vadeUyarisi.clear();
    });
}

TCariEkstreSayfasi::~TCariEkstreSayfasi() = default;

void TCariEkstreSayfasi::goster() { sccariekstreShow(); }

void TCariEkstreSayfasi::VadeUyarisiniAl(const QString &metin) { m_vadeUyarisi = metin; }

void TCariEkstreSayfasi::sccariekstreShow()
{
    if (m_yukleniyor)
        return;   // one load at a time; the running one brings the rows
    m_yukleniyor = true;
    emit mesgul(true);
    // The grid and both buttons stay disabled until YuklemeBitti, the only place that enables them
    // again.
    cxGrid1->setEnabled(false);
    m_excel->setEnabled(false);
    m_grafik->setEnabled(false);
    // detach and beginUpdate are paired with attach and endUpdate in YuklemeBitti, so every load
    // must reach it, whether it succeeded or not.
    cxGrid1->detach();
    cxGrid1->beginUpdate();

    // Held through a shared_ptr so the worker lambda and its copies share one connection; that
    // lambda captures only shared values and the customer number, never `this` or a control.
    std::shared_ptr<ServerConnection> klon(m_oturum.Klon().release());
    // The customer number is read now, on the GUI thread, so a later customer change does not
    // alter the running request.
    const int carino = m_oturum.Carino();
    auto okunan = std::make_shared<TableData>();
    auto basarili = std::make_shared<bool>(false);
    Async([klon, carino, okunan, basarili] {
        *basarili = EkstreGetir(*klon, carino, *okunan);
    }).Await([this, okunan, basarili] { YuklemeBitti(*basarili, *okunan); }, this);
}

void TCariEkstreSayfasi::YuklemeBitti(bool basarili, TableData &okunan)
{
    // disableControls and enableControls bracket the copy so the bound grid refreshes once, and
    // enableControls also runs when the copy throws.
    if (basarili) {
        EKSTRE->disableControls();
        try {
            EKSTRE->loadFromReader(okunan);
        } catch (...) {
            basarili = false;
        }
        EKSTRE->enableControls();
    }
    // Over whatever the table holds: the new rows, or after a failure the previous ones.
    try {
        EkstreBakiyeHesapla(*EKSTRE);
    } catch (const TableError &) {
        // a statement without its balance columns cannot be shown as one
        EKSTRE->emptyTable();
        basarili = false;
    }
    ParaFormatla(*EKSTRE);
    cxGrid1->attach();
    cxGrid1->endUpdate();
    cxGrid1->setEnabled(true);
    m_excel->setEnabled(true);
    m_grafik->setEnabled(true);
    m_yukleniyor = false;
    emit mesgul(false);
    // A failed fetch, a failed copy and a missing balance column all end in the same connection
    // message.
    if (!basarili)
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, window());
    emit yuklemeBitti(basarili);
}

void TCariEkstreSayfasi::H1Click()
{
    if (m_yukleniyor)
        return;
    // A negative row (nothing focused) or a row past the table's end does nothing.
    const int r = cxGrid1->focusedRow();
    if (r < 0 || r >= EKSTRE->recordCount())
        return;
    const int turAlani = EKSTRE->fieldIndex(QStringLiteral("TURADI"));
    const int idAlani = EKSTRE->fieldIndex(QStringLiteral("IDNO"));
    if (turAlani < 0 || idAlani < 0)
        return;
    const QString turadi = EKSTRE->asString(r, turAlani);
    const int idno = EKSTRE->asInteger(r, idAlani);
    // For example, TURADI "Tahsilat" opens the collection window with IDNO alone, "Satış Faturası"
    // opens the invoice window with the customer number and IDNO, and any other kind does nothing.
    switch (EvrakTuruBul(turadi)) {
    case EvrakTuru::Fatura: {
        Tayrinti_fatura pencere(m_oturum.bagc, window());
        // A failed load has already shown its message, so the window is just dropped.
        if (!pencere.Yukle(m_oturum.Carino(), idno))
            return;
        // EnIyile must follow a successful Yukle, because it fills the labels and sizes from the
        // loaded tables.
        pencere.EnIyile();
        pencere.exec();
        return;
    }
    case EvrakTuru::Tahsilat: {
        Tayrinti_tahsilat pencere(m_oturum.bagc, window());
        if (!pencere.Yukle(idno))
            return;
        pencere.EnIyile();
        pencere.exec();
        return;
    }
    case EvrakTuru::Yok:
        return;
    }
}

void TCariEkstreSayfasi::ExcelKaydetClick()
{
    if (!m_yukleniyor)
        GridExcelKaydet(cxGrid1, window());
}

void TCariEkstreSayfasi::GrafikClick()
{
    if (m_yukleniyor)
        return;
    // The points are read from the table as it is now; with no warning text UyariTutari gives no
    // value and the chart draws only the balance series.
    TBakiyeGrafigi grafik(BakiyeGrafigiNoktalari(*EKSTRE), UyariTutari(m_vadeUyarisi), window());
    grafik.exec();
}

} // namespace dorvanto
