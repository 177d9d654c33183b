// Tab bar and page control that draw the tab caption convention (sekmebasligi.h):
// title centred with word wrap, the tab's image at the left, and the count as a red
// "(n)" badge in the top-right corner. Every page control of the program uses it.
#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace dorvanto {

class RozetliSekmeCubugu : public QTabBar {
    Q_OBJECT
public:
    explicit RozetliSekmeCubugu(QWidget *parent = nullptr);
    // Fixed tab size (120 x 50 on the main window); an empty size sizes by the title.
    // When the page control is narrower than its tabs at that size, the tabs share
    // its width (the titles wrap onto two lines) so that every tab stays reachable.
    void SetSekmeBoyutu(const QSize &boyut) { m_boyut = boyut; updateGeometry(); }
    // The width the tabs may take together (the page control's), 0 for no limit.
    void SetKullanilabilirGenislik(int genislik);
    // Each tab's accessible name: its title with its count, "Sepet (5)" (written again
    // whenever the tabs are laid out, which a new caption does).
    void AdlariYaz();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *e) override;

private:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

    QSize m_boyut;
    int m_kullanilabilir = 0;
};

class RozetliSekmeler : public QTabWidget {
    Q_OBJECT
public:
    explicit RozetliSekmeler(QWidget *parent = nullptr);
    RozetliSekmeCubugu *Cubuk() const { return m_cubuk; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    RozetliSekmeCubugu *m_cubuk;
};

} // namespace dorvanto
