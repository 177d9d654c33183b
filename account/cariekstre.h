// The tab "Cari Ekstre": the account statement of the current customer (CariEkstreVer,
// loaded in the background on every showing of the tab), its running balance with the
// debit/credit mark computed here, the document behind a row ("Hareket İncele" or a
// double click), "Excel Kaydet", and "Bakiye Grafiği", the running balance drawn over
// the statement's dates.
#pragma once

#include "app/sekmeekrani.h"

class QMenu;
class QPushButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
struct TableData;

class TCariEkstreSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    explicit TCariEkstreSayfasi(Oturum &oturum, QWidget *parent = nullptr);
    ~TCariEkstreSayfasi() override;

    bool yukleniyor() const { return m_yukleniyor; }

public slots:
    // The tab was shown: reload the statement (sccariekstreShow).
    void goster() override;
    // The overdue warning of the current customer (empty: none); the balance chart
    // marks its amount.
    void VadeUyarisiniAl(const QString &metin);

signals:
    // A load has ended (after its message, if any).
    void yuklemeBitti(bool basarili);

private:
    void sccariekstreShow();
    void YuklemeBitti(bool basarili, TableData &okunan);
    void H1Click();          // "Hareket İncele", the double click
    void ExcelKaydetClick();
    void GrafikClick();      // "Bakiye Grafiği"

    Oturum &m_oturum;
    ResultTable *EKSTRE;
    DataGrid *cxGrid1;
    QMenu *popekstre;
    QPushButton *m_excel;
    QPushButton *m_grafik;
    QString m_vadeUyarisi;
    bool m_yukleniyor = false;
};

} // namespace dorvanto
