// The documents behind the account statement's rows:
//  - Tayrinti_fatura, "Evrak Ayrıntısı": an invoice's lines (FaturaGetir), its totals
//    (FaturaAltGetir) and its header fields;
//  - Tayrinti_tahsilat, "Evrak Ayrıntı": a collection's or payment's rows (Tahsilat)
//    and, when it was a card payment through the virtual POS (SanalposSiranoVer > 0),
//    "PDF Al" for its receipt.
// Both are modal windows created for one showing over the main connection. Their loads
// run off the GUI thread while the windows take no input; a load that fails shows its
// message and answers false, and the opener then does not show the window.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace dorvanto {

class DataGrid;
class ResultTable;
class ServerConnection;

// The settings every grid of the statement and its documents shares: rows and header
// 40 pixels, typed text searches, header filter buttons, footer, no group-by box.
void EvrakIzgarasiAyarla(DataGrid *grid);

class Tayrinti_fatura : public QDialog {
    Q_OBJECT
public:
    Tayrinti_fatura(ServerConnection &bagc, QWidget *sahip = nullptr);

    // FaturaGetir (lines of `carino`'s document `idno`), then FaturaAltGetir.
    bool Yukle(int carino, int idno);
    // Fits the columns, fills the labels, places the window, formats the numbers.
    void EnIyile();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Button2Click();   // "Excel Kaydet"
    void SutunlariYay();

    ServerConnection &m_bagc;
    ResultTable *fatura;
    ResultTable *alt;
    DataGrid *cxGrid1;
};

class Tayrinti_tahsilat : public QDialog {
    Q_OBJECT
public:
    Tayrinti_tahsilat(ServerConnection &con, QWidget *sahip = nullptr);

    // Tahsilat and SanalposSiranoVer for `idno`, on one proxy. "PDF Al" is shown
    // exactly when the sequence number is above 0.
    bool Yukle(int idno);
    void EnIyile();
    int sirano() const { return m_sirano; }

private:
    void belgeyazClick();   // "PDF Al"

    ServerConnection &con;
    int m_sirano = 0;
    ResultTable *TAH;
    DataGrid *cxGrid1;
    QPushButton *belgeyaz;
};

} // namespace dorvanto
