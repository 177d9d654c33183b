// The order-movements window Ttumsiparisler ("Sipariş Hareketleri"): the customer's
// ordered lines with ordered, delivered and remaining quantities, for every part
// ("Tüm Siparişler") or for one ("Siparişleri Göster" on the stock grid). Read-only
// apart from "Excel Kaydet".
#pragma once

#include <QDialog>

class QPushButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;

class Ttumsiparisler : public QDialog {
    Q_OBJECT
public:
    // `stokno`: the part, 0 for every part.
    Ttumsiparisler(Oturum &oturum, int stokno, QWidget *sahip);
    ~Ttumsiparisler() override;

    // Loads the lines in the background on a clone of the main connection; the grid
    // takes no input meanwhile. An error closes the window and reaches the default
    // error display.
    void Getir();
    // Left 50, top 50, width screen - 100, height screen - 150.
    void Goster();
    bool yukleniyor() const { return m_yukleniyor; }

signals:
    void yuklendi(bool basarili);

private:
    Oturum &m_oturum;
    int m_stokno;
    ResultTable *bakiyesepet;
    DataGrid *cxGrid1;
    QPushButton *Button1;   // "Excel Kaydet"
    QPushButton *Button2;   // "Kapat"
    bool m_yukleniyor = false;
};

// Opens the window modally for `stokno` (0 = every part), owned by `sahip`.
void SiparisHareketleriAc(Oturum &oturum, int stokno, QWidget *sahip);

} // namespace dorvanto
