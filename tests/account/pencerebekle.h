// Tests of modal windows: counts the showings of windows of one type and runs a step on
// each (read its controls, press its buttons). Unlike a one-shot wait it never acts on
// a window of a later test: it ends with its scope.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dorvanto::test {

template <typename T>
class PencereGozcusu : public QObject {
public:
    explicit PencereGozcusu(std::function<void(T *)> islem = {}) : m_islem(std::move(islem))
    {
        qApp->installEventFilter(this);
    }
    ~PencereGozcusu() override { qApp->removeEventFilter(this); }
    int gosterilen = 0;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *p = qobject_cast<T *>(o); p && p->isWindow()) {
                ++gosterilen;
                QPointer<T> pencere(p);
                // after the window's own show handling, inside its modal loop
                QTimer::singleShot(0, this, [this, pencere] {
                    if (!pencere)
                        return;
                    if (m_islem)
                        m_islem(pencere);
                    if (pencere && pencere->isVisible())
                        pencere->close();
                });
            }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(T *)> m_islem;
};

} // namespace dorvanto::test
