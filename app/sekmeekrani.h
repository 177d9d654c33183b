// A tab screen: the widget that fills one tab page of the main window. It builds and
// owns its controls and the result tables it loads, and talks to the main window only
// through the signals and the slot below; the main window places it in its page and
// connects them (TForm1::Yerlestir). See docs/architecture.md.
#pragma once

#include <QWidget>

namespace dorvanto {

class SekmeEkrani : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

public slots:
    // The screen's tab has become the current one (the tab page's OnShow).
    virtual void goster() {}

signals:
    // The tab caption, in the caption convention ("25=Stok Listesi").
    void baslikDegisti(const QString &baslik);
    // A background load of the screen runs (true) or has ended (false): the main
    // window shows the screen's busy indicator meanwhile.
    void mesgul(bool calisiyor);
    // "Search the stock for this text" (announcement and advertisement tags).
    void aramaIstendi(const QString &metin);
    // "Bring this tab to the front" (a search started from elsewhere, a customer change).
    void oneGetirIstendi();
    // "Make the tab page `sayfa` the current one" (its objectName: "skampanyali", ...).
    void sekmeIstendi(const QString &sayfa);
    // "Give the focus back to the stock search box".
    void aramaKutusunaDonIstendi();
};

} // namespace dorvanto
