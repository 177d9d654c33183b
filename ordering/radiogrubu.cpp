/*
 * Builds a captioned box of exclusive radio buttons from a list of text and id entries, and
 * reports each choice the user makes through a single tiklandi signal. The idToggled and idClicked
 * handlers share m_yeniSecilen, so that a mouse choice, which raises both signals, is reported
 * only once.
 */
#include "ordering/radiogrubu.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace dorvanto {

RadioGrubu::RadioGrubu(const QString &baslik, QWidget *parent) : QGroupBox(baslik, parent)
{
    m_grup = new QButtonGroup(this);
    m_grup->setExclusive(true);
    m_duzen = new QVBoxLayout(this);
    m_duzen->setContentsMargins(6, 2, 6, 2);
    m_duzen->setSpacing(0);
    // An entry the user chooses, by mouse or from the keyboard (arrow keys, space), is
    // reported once; a click on the entry already chosen is reported too.
    connect(m_grup, &QButtonGroup::idToggled, this, [this](int id, bool secildi) {
        // Only a toggle to the checked state counts; the unchecked toggle of the previously chosen
        // button is ignored.
        if (!secildi || m_programla)
            return;
        m_yeniSecilen = id;
        emit tiklandi();
    });
    connect(m_grup, &QButtonGroup::idClicked, this, [this](int id) {
        // A mouse choice arrives here after its toggle with the same id, so it is swallowed once.
        // A click on the entry already chosen raises no toggle, finds -1 and is reported.
        if (m_yeniSecilen == id) {
            m_yeniSecilen = -1;
            return;
        }
        m_yeniSecilen = -1;
        emit tiklandi();
    });
}

void RadioGrubu::setSecenekler(const QVector<Secenek> &secenekler)
{
    const auto eskiler = m_grup->buttons();
    for (QAbstractButton *b : eskiler) {
        m_grup->removeButton(b);
        delete b;
    }
    m_secenekler = secenekler;
    for (int i = 0; i < m_secenekler.size(); ++i) {
        auto *b = new QRadioButton(m_secenekler[i].metin, this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_grup->addButton(b, i);
        m_duzen->addWidget(b);
    }
}

int RadioGrubu::itemIndex() const { return m_grup->checkedId(); }

void RadioGrubu::setItemIndex(int i)
{
    if (i < 0 || i >= count()) {
        // An exclusive group cannot uncheck its button directly.
        m_grup->setExclusive(false);
        for (QAbstractButton *b : m_grup->buttons())
            b->setChecked(false);
        m_grup->setExclusive(true);
        return;
    }
    // The flag keeps the toggle handler silent during this programmatic check.
    m_programla = true;
    m_grup->button(i)->setChecked(true);
    m_programla = false;
    m_yeniSecilen = -1;
}

int RadioGrubu::seciliId() const
{
    const int i = itemIndex();
    // The entry at the checked index gives the id; when nothing is chosen, the result is 0.
    return i >= 0 ? m_secenekler[i].id : 0;
}

QString RadioGrubu::seciliMetin() const
{
    const int i = itemIndex();
    return i >= 0 ? m_secenekler[i].metin : QString();
}

QRadioButton *RadioGrubu::dugme(int i) const { return qobject_cast<QRadioButton *>(m_grup->button(i)); }

} // namespace dorvanto
